// The number reading as it was before its short path: the reference of the tests that hold the
// short path to the same values, the same accepted words and the same overflow.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/platforma.h"

namespace kresto::wzorzec {

inline bool czy_cyfra(char z) { return z >= '0' && z <= '9'; }
inline bool czy_pomijany(char z) { return z == ' ' || z == '\t' || z == '\n'; }

// Decimal order of magnitude of a number text without its sign: the power of ten of its first
// significant digit. Only its sign matters, so the exponent is cut short when huge.
inline long rzad_wielkosci(const char* z, std::size_t n) noexcept {
    std::size_t i = 0;
    long rzad = 0;
    bool znaleziona = false;
    long calkowite = 0;
    for (; i < n && czy_cyfra(z[i]); ++i)
        if (znaleziona || z[i] != '0') {
            znaleziona = true;
            ++calkowite;
        }
    if (znaleziona) {
        rzad = calkowite - 1;
    } else if (i < n && z[i] == '.') {
        long zera = 0;
        for (++i; i < n && z[i] == '0'; ++i) ++zera;
        rzad = -(zera + 1);
    }
    while (i < n && z[i] != 'e' && z[i] != 'E') ++i;
    if (i < n) {
        ++i;
        bool ujemny = false;
        if (i < n && (z[i] == '+' || z[i] == '-')) ujemny = z[i++] == '-';
        long e = 0;
        for (; i < n && czy_cyfra(z[i]); ++i) e = std::min(e * 10 + (z[i] - '0'), 1000000L);
        rzad += ujemny ? -e : e;
    }
    return rzad;
}

// The correctly rounded value of a number text ([sign] digits [. digits] [e [sign] digits]),
// read by the C++ library rather than the C runtime: the user's locale (whose decimal separator
// may be a comma) does not touch it, and every runtime the program is built with gives the same
// bits, where the C runtimes do not all round correctly. A value too large for a double
// throws; one too small reads as zero.
inline double odczyt_dziesietny(const char* tekst) {
    const std::size_t n = std::strlen(tekst);
    std::size_t i = 0;
    bool ujemna = false;
    if (i < n && (tekst[i] == '+' || tekst[i] == '-')) ujemna = tekst[i++] == '-';
    double wynik = 0;
    const auto r = std::from_chars(tekst + i, tekst + n, wynik, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        if (rzad_wielkosci(tekst + i, n - i) > 0) throw blad_wykonania("przepełnienie liczby");
        wynik = 0;
    } else if (r.ec != std::errc()) {
        wynik = 0;
    }
    return ujemna ? -wynik : wynik;
}

// The characters of one number: on the stack for the usual short words, on the heap beyond.
// Scenery readings call the number rule millions of times.
class bufor_liczby {
public:
    void push_back(char z) {
        if (dlugosc_ + 1 < sizeof(stos_)) {
            stos_[dlugosc_++] = z;
            return;
        }
        if (duzy_.empty()) duzy_.assign(stos_, dlugosc_);
        duzy_.push_back(z);
        ++dlugosc_;
    }
    const char* c_str() {
        if (!duzy_.empty()) return duzy_.c_str();
        stos_[dlugosc_] = '\0';
        return stos_;
    }

private:
    char stos_[64];
    std::size_t dlugosc_ = 0;
    std::string duzy_;
};

// What one reading of the number grammar found: [sign] digits [. digits] [E [sign] digits].
struct skan_liczby {
    bool ujemna = false;
    bool cyfry = false;         // the mantissa has a digit: without one the text is no number
    std::uint64_t mantysa = 0;  // the significant digits, while there are at most 19
    int znaczace = 0;           // significant digits (leading zeros do not count)
    int wykladnik = 0;          // power of ten of the mantissa's last digit, exponent included
    bool wielki_wykladnik = false;
    std::size_t koniec = 0;  // where the number ends: the text is a number when at its end
};

// The one reader of the grammar. `pomijaj`: blanks, tabs and line feeds anywhere are passed
// over (the rule of liczba_z_tekstu), otherwise the number ends at one. `zbieraj`: the
// characters of the number, without what was passed over, go to `bufor` for the full reading; an
// exponent without digits is no part of the number.
template <bool pomijaj, bool zbieraj>
inline skan_liczby skanuj_liczbe(std::string_view t, bufor_liczby* bufor) {
    skan_liczby s;
    const std::size_t n = t.size();
    auto pomin = [&](std::size_t& j) {
        if constexpr (pomijaj)
            while (j < n && czy_pomijany(t[j])) ++j;
    };
    auto zapisz = [&](char z) {
        if constexpr (zbieraj) bufor->push_back(z);
    };
    auto cyfra = [&](char z) {
        s.cyfry = true;
        zapisz(z);
        if (s.mantysa == 0 && z == '0') return;
        if (++s.znaczace <= 19) s.mantysa = s.mantysa * 10 + static_cast<std::uint64_t>(z - '0');
    };
    std::size_t i = 0;
    pomin(i);
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        s.ujemna = t[i] == '-';
        zapisz(t[i]);
        ++i;
        pomin(i);
    }
    for (; i < n && czy_cyfra(t[i]); ++i, pomin(i)) cyfra(t[i]);
    if (i < n && t[i] == '.') {
        zapisz('.');
        ++i;
        for (pomin(i); i < n && czy_cyfra(t[i]); ++i, pomin(i)) {
            cyfra(t[i]);
            --s.wykladnik;
        }
    }
    s.koniec = i;
    if (!s.cyfry) return s;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        pomin(j);
        char znak = 0;
        if (j < n && (t[j] == '+' || t[j] == '-')) znak = t[j++];
        pomin(j);
        const std::size_t cyfry_od = j;
        int e = 0;
        for (; j < n && czy_cyfra(t[j]); ++j, pomin(j)) {
            if (e > 100000)
                s.wielki_wykladnik = true;
            else
                e = e * 10 + (t[j] - '0');
        }
        if (j > cyfry_od) {
            s.wykladnik += znak == '-' ? -e : e;
            s.koniec = j;
            if constexpr (zbieraj) {
                zapisz('e');
                if (znak != 0) zapisz(znak);
                for (std::size_t k = cyfry_od; k < j; ++k)
                    if (czy_cyfra(t[k])) zapisz(t[k]);
            }
        }
    }
    return s;
}

// The value of a reading when one exact operation on two doubles gives it: a whole number of
// at most 2^53 and a power of ten up to 10^22 are both exact, so one multiplication or
// division of them is the correctly rounded value of the text, as the full reading gives it.
inline bool wartosc_dokladna(const skan_liczby& s, double& wynik) noexcept {
    if (s.znaczace > 19 || s.wielki_wykladnik) return false;
    if (s.mantysa == 0) {
        wynik = s.ujemna ? -0.0 : 0.0;
        return true;
    }
    if (s.mantysa > (std::uint64_t{1} << 53) || s.wykladnik < -22 || s.wykladnik > 22) return false;
    static constexpr double potegi[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double w = static_cast<double>(s.mantysa);
    w = s.wykladnik < 0 ? w / potegi[-s.wykladnik] : w * potegi[s.wykladnik];
    wynik = s.ujemna ? -w : w;
    return true;
}

// The value of a number that the reading found; the rare one without an exact value is read
// again, collecting its characters for the full reading.
template <bool pomijaj>
inline double wartosc(std::string_view tekst, const skan_liczby& s) {
    double wynik = 0;
    if (wartosc_dokladna(s, wynik)) return wynik;
    bufor_liczby znaki;
    skanuj_liczbe<pomijaj, true>(tekst, &znaki);
    return odczyt_dziesietny(znaki.c_str());
}

inline double liczba_z_tekstu(std::string_view tekst) {
    const skan_liczby s = skanuj_liczbe<true, false>(tekst, nullptr);
    if (!s.cyfry) return 0.0;
    return wartosc<true>(tekst, s);
}

inline bool liczba_ze_slowa(std::string_view slowo, double& wynik) {
    const skan_liczby s = skanuj_liczbe<false, false>(slowo, nullptr);
    if (!s.cyfry || s.koniec != slowo.size()) return false;
    wynik = wartosc<false>(slowo, s);
    return true;
}

inline bool czy_liczba(std::string_view s) noexcept {
    const skan_liczby w = skanuj_liczbe<false, false>(s, nullptr);
    return w.cyfry && w.koniec == s.size();
}

}  // namespace kresto::wzorzec
