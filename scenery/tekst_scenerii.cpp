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

bool czy_komentarz(std::string_view surowa) noexcept {
    return surowa.size() >= 2 && surowa[0] == '/' && surowa[1] == '/';
}

void podziel_na_slowa(std::string_view linia, slowa_linii& slowa) {
    slowa.clear();
    std::size_t od = 0;
    while (od < linia.size()) {
        std::size_t do_ = linia.find(' ', od);
        if (do_ == std::string_view::npos) do_ = linia.size();
        // A line that was not normalised may hold runs of blanks; no word is ever empty.
        if (do_ > od) slowa.push_back(linia.substr(od, do_ - od));
        od = do_ + 1;
    }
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
    // Every keyword but "track" and "model" holds an "n", and those two count only beside
    // "node": so the keywords are looked for around each "n" of the line, found sixteen (or
    // eight) bytes at a time, and a line with "node" is searched whole for the other two.
    static unsigned szukaj(std::string_view l) noexcept {
        using s = slowa_kluczowe;
        unsigned bity = 0;
        const std::size_t n = l.size();
        // The byte after the "n" tells which keywords can hold it there: "include" has a "c"
        // after it, "endtrack" a "d", "unvis" a "v", and "node", "normal" and "novis" an "o";
        // no keyword ends in "n". Most "n" of a scenery (in "end", in names) go no further.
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
        std::size_t i = 0;
#if KRESTO_SSE2
        const __m128i male = _mm_set1_epi8(0x20);
        const __m128i litera_n = _mm_set1_epi8('n');
        const auto blok = [&](std::size_t od, unsigned pomin) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l.data() + od));
            auto maska = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(v, male), litera_n)));
            for (maska &= ~0u << pomin; maska != 0; maska &= maska - 1)
                przy_n(od + static_cast<std::size_t>(std::countr_zero(maska)));
        };
        for (; i + 16 <= n; i += 16) blok(i, 0);
        // The rest as the last sixteen bytes of the line, without the bytes already looked at.
        if (i < n && n >= 16) {
            blok(n - 16, static_cast<unsigned>(16 - (n - i)));
            i = n;
        }
#else
        constexpr std::uint64_t jedynki = 0x0101010101010101ull;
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
#endif
        for (; i < n; ++i)
            if ((l[i] | 0x20) == 'n') przy_n(i);
        if (bity & s::node_) bity |= pelne(l);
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

    static unsigned pelne(std::string_view l) noexcept {
        using s = slowa_kluczowe;
        unsigned bity = 0;
        for (std::size_t i = 0; i < l.size(); ++i) {
            switch (l[i] | 0x20) {
                case 'i':
                    if (jest_w(l, i, "include")) bity |= s::include_;
                    break;
                case 'n':
                    bity |= od_n(l, i);
                    break;
                case 't':
                    if (jest_w(l, i, "track")) bity |= s::track_;
                    break;
                case 'e':
                    if (jest_w(l, i, "endtrack")) bity |= s::endtrack_;
                    break;
                case 'm':
                    if (jest_w(l, i, "model")) bity |= s::model_;
                    break;
                case 'u':
                    if (jest_w(l, i, "unvis")) bity |= s::unvis_;
                    break;
                default:
                    break;
            }
        }
        return bity;
    }
};

slowa_kluczowe::slowa_kluczowe(std::string_view linia) noexcept : bity_(slowa_kluczowe_szukanie::szukaj(linia)) {}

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
    int licznik = 0;
    for (std::size_t i = 2; i < slowa.size(); ++i) {
        if (!liczba_ze_slowa(slowa[i], wartosci[static_cast<std::size_t>(licznik)])) {
            licznik = 0;
            continue;
        }
        ++licznik;
        if (licznik == potrzebne) return true;
    }
    return false;
}

bool punkt_toru_liczbowy(const slowa_linii& slowa, double& x, double& y) {
    if (!czy_linia_punktu(slowa)) return false;
    if (!czy_liczba(slowa[0]) || !czy_liczba(slowa[1]) || !czy_liczba(slowa[2])) return false;
    x = liczba_z_tekstu(slowa[0]);
    y = liczba_z_tekstu(slowa[2]);
    return true;
}

bool wspolrzedne_modelu(const slowa_linii& slowa, double& x, double& y) {
    if (slowa.size() < 8) return false;
    x = liczba_z_tekstu(slowa[5]);
    y = liczba_z_tekstu(slowa[7]);
    return true;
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
