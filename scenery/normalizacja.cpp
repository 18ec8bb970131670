// The two line normalisers.
#include "scenery/normalizacja.h"

#include <array>
#include <bit>

#include "platform/sse2.h"

namespace kresto {
namespace {

// 0: kept as it is; 1: becomes a blank (blank, ";", tab); 2: "/", which the scenery form turns.
template <bool ukosniki>
constexpr std::array<unsigned char, 256> klasy() {
    std::array<unsigned char, 256> k{};
    k[' '] = 1;
    k[';'] = 1;
    k['\t'] = 1;
    if (ukosniki) k['/'] = 2;
    return k;
}

// Replacing, trimming and collapsing in one pass gives the same text as doing them one after
// another: every separator becomes a blank first, and only blanks are trimmed and collapsed.
template <bool ukosniki>
void normalizuj(std::string& linia) {
    static constexpr std::array<unsigned char, 256> klasa = klasy<ukosniki>();
    char* const tekst = linia.data();
    const std::size_t n = linia.size();
    auto klasa_znaku = [&](std::size_t i) { return klasa[static_cast<unsigned char>(tekst[i])]; };

    // Most scenery lines are already in form; skip the part that needs no change, which ends
    // with a kept character (or is empty), so the rewrite below can start right there.
    std::size_t i = 0;
#if KRESTO_SSE2
    // Sixteen bytes at a time while they hold no tab, no ";" and no blank before a blank, and
    // the line does not begin with a blank: such a part is in form but for its "/", which are
    // turned here. The part then ends where a blank stands alone between kept characters.
    if (n > 0 && tekst[0] != ' ') {
        const __m128i blank = _mm_set1_epi8(' ');
        const __m128i tab = _mm_set1_epi8('\t');
        const __m128i srednik = _mm_set1_epi8(';');
        const __m128i ukosnik = _mm_set1_epi8('/');
        const __m128i odwrotny = _mm_set1_epi8('\\');
        // Tests the sixteen bytes at `od` (with the byte after each) and turns their "/".
        const auto w_formie = [&](std::size_t od) {
            auto* blok = reinterpret_cast<__m128i*>(tekst + od);
            const __m128i v = _mm_loadu_si128(blok);
            const __m128i dalej = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tekst + od + 1));
            const __m128i zle = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, srednik)),
                                             _mm_and_si128(_mm_cmpeq_epi8(v, blank), _mm_cmpeq_epi8(dalej, blank)));
            if (_mm_movemask_epi8(zle) != 0) return false;
            if (ukosniki) {
                const __m128i u = _mm_cmpeq_epi8(v, ukosnik);
                if (_mm_movemask_epi8(u) != 0)
                    _mm_storeu_si128(blok, _mm_or_si128(_mm_andnot_si128(u, v), _mm_and_si128(u, odwrotny)));
            }
            return true;
        };
        bool calosc = true;
        for (; i + 17 <= n; i += 16) {
            if (!w_formie(i)) {
                calosc = false;
                break;
            }
        }
        // The rest as the sixteen bytes before the last one, which must be a kept character:
        // then the whole line is in form. Bytes tested twice were in form the first time.
        if (calosc && i < n && n >= 17 && klasa_znaku(n - 1) != 1 && w_formie(n - 17)) {
            if (klasa_znaku(n - 1) == 2) tekst[n - 1] = '\\';
            return;
        }
        if (i > 0 && tekst[i - 1] == ' ') --i;
    }
#endif
    while (i < n) {
        if (klasa_znaku(i) == 0) {
            ++i;
        } else if (tekst[i] == ' ' && i > 0 && i + 1 < n && klasa_znaku(i + 1) == 0) {
            i += 2;
        } else {
            break;
        }
    }
    if (i == n) return;

    std::size_t w = i;
    bool przerwa = false;
    for (; i < n; ++i) {
        char z = tekst[i];
        const unsigned char k = klasa[static_cast<unsigned char>(z)];
        if (k == 1) {
            przerwa = true;
            continue;
        }
        if (k == 2) z = '\\';
        if (przerwa && w > 0) tekst[w++] = ' ';
        przerwa = false;
        tekst[w++] = z;
    }
    linia.resize(w);
}

}  // namespace

void normalizuj_linie(std::string& linia) { normalizuj<true>(linia); }

void slowa_surowej_linii(std::string_view surowa, std::string& bufor, std::vector<std::string_view>& slowa) {
    static constexpr std::array<unsigned char, 256> klasa = klasy<true>();
    const std::size_t n = surowa.size();
    // The line is written while it is cut, not copied first; the buffer only grows.
    if (bufor.size() < n) bufor.resize(n);
    slowa.clear();
    const char* const zrodlo = surowa.data();
    char* const tekst = bufor.data();
    std::size_t od = 0;
    const auto slowo_do = [&](std::size_t do_) {
        if (do_ > od) slowa.emplace_back(tekst + od, do_ - od);
        od = do_ + 1;
    };
    std::size_t i = 0;
#if KRESTO_SSE2
    // The same classes as the table, sixteen bytes at a time.
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i srednik = _mm_set1_epi8(';');
    const __m128i ukosnik = _mm_set1_epi8('/');
    const __m128i odwrotny = _mm_set1_epi8('\\');
    // Writes the sixteen bytes at `od` with their "/" turned and ends a word at each separator
    // among them from `pierwszy` on (0 to 16).
    const auto blok16 = [&](std::size_t od, unsigned pierwszy) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(zrodlo + od));
        const __m128i u = _mm_cmpeq_epi8(v, ukosnik);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(tekst + od),
                         _mm_or_si128(_mm_andnot_si128(u, v), _mm_and_si128(u, odwrotny)));
        const __m128i przerwy =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, blank), _mm_cmpeq_epi8(v, tab)), _mm_cmpeq_epi8(v, srednik));
        for (auto m = static_cast<unsigned>(_mm_movemask_epi8(przerwy)) >> pierwszy << pierwszy; m != 0; m &= m - 1)
            slowo_do(od + static_cast<std::size_t>(std::countr_zero(m)));
    };
    for (; i + 16 <= n; i += 16) blok16(i, 0);
    // The rest as the last sixteen bytes, without those already cut: they are written again
    // from the line as they were.
    if (i < n && n >= 16) {
        blok16(n - 16, static_cast<unsigned>(16 - (n - i)));
        i = n;
    }
#endif
    for (; i < n; ++i) {
        const char z = zrodlo[i];
        const unsigned char k = klasa[static_cast<unsigned char>(z)];
        tekst[i] = k == 2 ? '\\' : z;
        if (k == 1) slowo_do(i);
    }
    slowo_do(n);
}

void normalizuj_linie_ini(std::string& linia) { normalizuj<false>(linia); }

bool pusta_po_normalizacji(std::string_view surowa) noexcept {
    static constexpr std::array<unsigned char, 256> klasa = klasy<true>();
    for (const char z : surowa)
        if (klasa[static_cast<unsigned char>(z)] != 1) return false;
    return true;
}

}  // namespace kresto
