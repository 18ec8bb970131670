// The scenery text rules shared by every reader.
#include "scenery/tekst_scenerii.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/sse2.h"

#include "platform/tekst.h"

namespace kresto {

std::string pelna_sciezka_scenerii(std::string_view sciezka_scenerii, std::string_view nazwa) {
    std::string wynik;
    wynik.reserve(sciezka_scenerii.size() + nazwa.size());
    wynik.append(sciezka_scenerii);
    wynik.append(nazwa);
    return wynik;
}

bool plik_scenerii_obecny(platforma& plat, const std::string& pelna_sciezka) {
    return plat.plik_istnieje(pelna_sciezka);
}

void podziel_na_slowa(std::string_view linia, slowa_linii& slowa) {
    slowa.clear();
    std::size_t od = 0;
    // A line that was not normalised may hold runs of blanks; no word is ever empty.
    const auto slowo_do = [&](std::size_t do_) {
        if (do_ > od) slowa.push_back(linia.substr(od, do_ - od));
        od = do_ + 1;
    };
#if KRESTO_SSE2
    // The blanks sixteen bytes at a time; the words end at them.
    std::size_t i = 0;
    const __m128i blank = _mm_set1_epi8(' ');
    for (; i + 16 <= linia.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(linia.data() + i));
        for (auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank))); m != 0; m &= m - 1)
            slowo_do(i + static_cast<std::size_t>(std::countr_zero(m)));
    }
    for (; i < linia.size(); ++i)
        if (linia[i] == ' ') slowo_do(i);
    slowo_do(linia.size());
#else
    while (od < linia.size()) {
        const std::size_t do_ = linia.find(' ', od);
        slowo_do(do_ == std::string_view::npos ? linia.size() : do_);
    }
#endif
}

namespace {

// Every keyword is lower-case ASCII, so OR-ing 0x20 into a byte gives the keyword's letter exactly
// when the byte is that letter in either case, which is what the case-folding comparison says.
bool jest_w(std::string_view linia, std::size_t od, std::string_view slowo) noexcept {
    if (linia.size() - od < slowo.size()) return false;
    for (std::size_t k = 1; k < slowo.size(); ++k)
        if ((linia[od + k] | 0x20) != slowo[k]) return false;
    return true;
}

}  // namespace

struct slowa_kluczowe_szukanie {
    // Every keyword but "track", "model", "switch" and "road" holds an "n", and those count
    // only beside "node": so the keywords are looked for around each "n" of the line, and a
    // line with "node" is searched again for the others.
    static unsigned szukaj(std::string_view l) noexcept {
        using s = slowa_kluczowe;
        unsigned bity = 0;
        const std::size_t n = l.size();
        // The bytes around the "n" tell which keywords can hold it there: "include" has "i"
        // before it and "c" after, "endtrack" "e" before and "dt" after, "unvis" "u" before
        // and "v" after, and "node", "normal" and "novis" an "o" after; no keyword ends in
        // "n". Most "n" of a scenery (in "end", in names) go no further.
        auto przy_n = [&](std::size_t i) {
            if (i + 1 >= n) return;
            const auto przed = [&](char z) { return i > 0 && (l[i - 1] | 0x20) == z; };
            switch (l[i + 1] | 0x20) {
                case 'c':
                    if (przed('i') && jest_w(l, i - 1, "include")) bity |= s::include_;
                    break;
                case 'd':
                    if (przed('e') && jest_w(l, i - 1, "endtrack")) bity |= s::endtrack_;
                    break;
                case 'v':
                    if (przed('u') && jest_w(l, i - 1, "unvis")) bity |= s::unvis_;
                    break;
                case 'o':
                    bity |= od_n(l, i);
                    break;
                default:
                    break;
            }
        };
#if KRESTO_SSE2
        // Sixteen places at a time, each tested with the bytes before and after it, so that
        // only the places where a keyword can stand reach the exact test. The places from 1
        // to n - 3 are tested this way; a keyword cannot begin at n - 2 or later, and the
        // place 0 is tested on its own.
        if (n >= 19) {
            if ((l[0] | 0x20) == 'n') przy_n(0);
            const auto maska = [&](std::size_t i) { return miejsca_przy_n(l.data() + i); };
            const auto blok = [&](std::size_t i, unsigned m) {
                for (; m != 0; m &= m - 1) przy_n(i + static_cast<std::size_t>(std::countr_zero(m)));
            };
            std::size_t i = 1;
            for (; i + 18 <= n; i += 16) blok(i, maska(i));
            // The rest as the last sixteen places, without those already tested.
            if (i < n - 2) blok(n - 18, maska(n - 18) & (~0u << (16 - (n - 2 - i))));
        } else {
            for (std::size_t i = 0; i < n; ++i)
                if ((l[i] | 0x20) == 'n') przy_n(i);
        }
        if (bity & s::node_) bity |= track_i_model(l);
#else
        constexpr std::uint64_t jedynki = 0x0101010101010101ull;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t slowo;
            std::memcpy(&slowo, l.data() + i, 8);
            // Zero bytes where the byte folds to "n"; the test may also flag bytes above a
            // true one, which the exact test below passes over.
            const std::uint64_t v = (slowo | (jedynki * 0x20)) ^ (jedynki * 'n');
            if (((v - jedynki) & ~v & (jedynki * 0x80)) == 0) continue;
            for (std::size_t j = i; j < i + 8; ++j)
                if ((l[j] | 0x20) == 'n') przy_n(j);
        }
        for (; i < n; ++i)
            if ((l[i] | 0x20) == 'n') przy_n(i);
        if (bity & s::node_) bity |= track_i_model(l);
#endif
        return bity;
    }

#if KRESTO_SSE2
    // Of the sixteen places from z on, those where przy_n goes on past the bytes around the
    // "n": bit k for z[k]. Reads z[-1] to z[17].
    static unsigned miejsca_przy_n(const char* z) noexcept {
        const auto wczytaj = [&](std::ptrdiff_t od) {
            return _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(z + od)), _mm_set1_epi8(0x20));
        };
        const auto rowne = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
        // Most sixteen bytes hold no "n" at all and need no more.
        const __m128i n_tu = rowne(wczytaj(0), 'n');
        if (_mm_movemask_epi8(n_tu) == 0) return 0u;
        const __m128i przed = wczytaj(-1);
        const __m128i po = wczytaj(1);
        const __m128i po2 = wczytaj(2);
        __m128i m = rowne(po, 'o');
        m = _mm_or_si128(m, _mm_and_si128(rowne(przed, 'i'), rowne(po, 'c')));
        m = _mm_or_si128(m, _mm_and_si128(rowne(przed, 'u'), rowne(po, 'v')));
        m = _mm_or_si128(m, _mm_and_si128(_mm_and_si128(rowne(przed, 'e'), rowne(po, 'd')), rowne(po2, 't')));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(m, n_tu)));
    }
#endif

    // The first place of the text that passes the bytes around its "n" as przy_n tests them:
    // every keyword found in a line of the text is found at such a place ("track" and "model"
    // count only beside "node"). A place at a line's start or end sees the line end beside it,
    // which is none of the bytes tested for, as the line alone sees nothing there.
    static std::size_t pierwsze_mozliwe(std::string_view l) noexcept {
        const std::size_t n = l.size();
#if KRESTO_SSE2
        if (n >= 19) {
            if ((l[0] | 0x20) == 'n') return 0;
            std::size_t i = 1;
            for (; i + 18 <= n; i += 16)
                if (const unsigned m = miejsca_przy_n(l.data() + i); m != 0)
                    return i + static_cast<std::size_t>(std::countr_zero(m));
            if (i < n - 2) {
                const unsigned m = miejsca_przy_n(l.data() + n - 18) & (~0u << (16 - (n - 2 - i)));
                if (m != 0) return n - 18 + static_cast<std::size_t>(std::countr_zero(m));
            }
            return n;
        }
#endif
        for (std::size_t i = 0; i < n; ++i)
            if ((l[i] | 0x20) == 'n') return i;
        return n;
    }

    // "track", "model", "switch" and "road", the keywords without an "n".
    static unsigned track_i_model(std::string_view l) noexcept {
        using s = slowa_kluczowe;
        unsigned bity = 0;
        const std::size_t n = l.size();
        const auto przy = [&](std::size_t i) {
            const char z = static_cast<char>(l[i] | 0x20);
            if (z == 't' && jest_w(l, i, "track")) bity |= s::track_;
            if (z == 'm' && jest_w(l, i, "model")) bity |= s::model_;
            if (z == 's' && jest_w(l, i, "switch")) bity |= s::switch_;
            if (z == 'r' && jest_w(l, i, "road")) bity |= s::road_;
        };
        std::size_t i = 0;
#if KRESTO_SSE2
        if (n >= 17) {
            const auto maska = [&](std::size_t od) {
                const auto wczytaj = [&](std::size_t k) {
                    return _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(l.data() + k)),
                                        _mm_set1_epi8(0x20));
                };
                const auto rowne = [](__m128i v, char z) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(z)); };
                const __m128i tu = wczytaj(od);
                const __m128i po = wczytaj(od + 1);
                const __m128i m = _mm_or_si128(_mm_or_si128(_mm_and_si128(rowne(tu, 't'), rowne(po, 'r')),
                                                            _mm_and_si128(rowne(tu, 'm'), rowne(po, 'o'))),
                                               _mm_or_si128(_mm_and_si128(rowne(tu, 's'), rowne(po, 'w')),
                                                            _mm_and_si128(rowne(tu, 'r'), rowne(po, 'o'))));
                return static_cast<unsigned>(_mm_movemask_epi8(m));
            };
            const auto blok = [&](std::size_t od, unsigned m) {
                for (; m != 0; m &= m - 1) przy(od + static_cast<std::size_t>(std::countr_zero(m)));
            };
            for (; i + 17 <= n; i += 16) blok(i, maska(i));
            // A keyword cannot begin at n - 1; the places up to n - 2 as the last sixteen.
            if (i < n - 1) blok(n - 17, maska(n - 17) & (~0u << (16 - (n - 1 - i))));
            return bity;
        }
#endif
        for (; i < n; ++i) przy(i);
        return bity;
    }

    // The keywords that begin with the "n" at i.
    static unsigned od_n(std::string_view l, std::size_t i) noexcept {
        using s = slowa_kluczowe;
        if (jest_w(l, i, "node")) return s::node_;
        if (jest_w(l, i, "normal")) return s::normal_;
        if (jest_w(l, i, "novis")) return s::novis_;
        return 0;
    }
};

slowa_kluczowe::slowa_kluczowe(std::string_view linia) noexcept : bity_(slowa_kluczowe_szukanie::szukaj(linia)) {}

std::size_t slowa_kluczowe::pierwsze_mozliwe(std::string_view tekst) noexcept {
    return slowa_kluczowe_szukanie::pierwsze_mozliwe(tekst);
}

bool czy_wpis_include(std::string_view linia) noexcept { return slowa_kluczowe(linia).include(); }
bool czy_naglowek_toru(std::string_view linia) noexcept { return slowa_kluczowe(linia).naglowek_toru(); }
bool czy_koniec_toru(std::string_view linia) noexcept { return slowa_kluczowe(linia).koniec_toru(); }
bool czy_tor_niewidoczny(std::string_view naglowek) noexcept { return slowa_kluczowe(naglowek).tor_niewidoczny(); }
bool czy_wpis_modelu(std::string_view linia) noexcept { return slowa_kluczowe(linia).model(); }

rodzaj_include rodzaj_wpisu_include(std::size_t liczba_slow) noexcept {
    if (liczba_slow >= 5) return rodzaj_include::parametryczny;
    if (liczba_slow >= 3) return rodzaj_include::zwykly;
    return rodzaj_include::pominiety;
}

bool skanuj_parametry_include(const slowa_linii& slowa, int potrzebne, std::array<double, 4>& wartosci) {
    return skanuj_parametry_include(slowa.size(), potrzebne, wartosci,
                                    [&](std::size_t i, double& w) { return liczba_ze_slowa(slowa[i], w); });
}

bool punkt_toru_liczbowy(const slowa_linii& slowa, double& x, double& y) {
    return punkt_toru_liczbowy(slowa, x, y, [&](std::size_t i, double& w) {
        w = liczba_z_tekstu(slowa[i]);
        return true;
    });
}

bool wspolrzedne_modelu(const slowa_linii& slowa, double& x, double& y) {
    return wspolrzedne_modelu(slowa.size(), x, y, [&](std::size_t i) { return liczba_z_tekstu(slowa[i]); });
}

bool czy_include_latarni(std::string_view slowo, std::string_view includ_latarni) noexcept {
    if (slowo.size() != includ_latarni.size()) return false;
    for (std::size_t i = 0; i < slowo.size(); ++i) {
        const unsigned char a = static_cast<unsigned char>(slowo[i] == '/' ? '\\' : slowo[i]);
        const unsigned char b = static_cast<unsigned char>(includ_latarni[i] == '/' ? '\\' : includ_latarni[i]);
        if (na_male(a) != na_male(b)) return false;
    }
    return true;
}

}  // namespace kresto
