// Text and number helpers of the runtime: case folding of 8-bit text, number reading, rounding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kresto {

// Lower case of one Windows-1250 byte (ASCII letters and the letters of the code page).
unsigned char na_male(unsigned char znak) noexcept;
// Upper case of one Windows-1250 byte.
unsigned char na_wielkie(unsigned char znak) noexcept;
std::string na_male(std::string_view tekst);

// Unsigned byte order of the texts after every letter has been folded to lower case.
// Negative, zero or positive, like strcmp.
int porownaj_bez_wielkosci(std::string_view a, std::string_view b) noexcept;
bool rowne_bez_wielkosci(std::string_view a, std::string_view b) noexcept;
// Whether `igla` occurs in `tekst`, letters compared without regard to case.
bool zawiera_bez_wielkosci(std::string_view tekst, std::string_view igla) noexcept;

// Reading a number from text: blanks, tabs and line feeds anywhere are passed over; then an
// optional sign, digits, an optional "." with digits and an optional exponent (E, sign, digits)
// as far as they go. A text that does not begin with a number gives 0. A value beyond the
// range of a double throws blad_wykonania.
double liczba_z_tekstu(std::string_view tekst);
namespace detail {

// The form of almost every number of a scenery, "-12566.81": a sign, at most 19 digits with
// an optional "." among or after them, nothing else. Its value is then one exact division (a
// whole number of at most 2^53 by a power of ten up to 10^19), the correctly rounded value of
// the text as the full reading gives it. Inline, since scenery readings ask for millions of
// numbers; false for any other text, which the full reading then takes, whatever it is.
struct krotka_liczba {
    std::uint64_t mantysa = 0;
    int ulamek = 0;  // digits after the "."
    bool ujemna = false;
};

inline bool krotka(std::string_view t, krotka_liczba& k) noexcept {
    const char* z = t.data();
    const char* const koniec = z + t.size();
    if (z != koniec && (*z == '-' || *z == '+')) k.ujemna = *z++ == '-';
    const char* const cyfry_od = z;
    std::uint64_t m = 0;
    while (z != koniec && static_cast<unsigned char>(*z - '0') <= 9)
        m = m * 10 + static_cast<unsigned char>(*z++ - '0');
    const char* ulamek_od = z;
    std::size_t cyfry = static_cast<std::size_t>(z - cyfry_od);
    if (z != koniec && *z == '.') {
        ulamek_od = ++z;
        while (z != koniec && static_cast<unsigned char>(*z - '0') <= 9)
            m = m * 10 + static_cast<unsigned char>(*z++ - '0');
        cyfry += static_cast<std::size_t>(z - ulamek_od);
    }
    // 19 digits overflow neither the mantissa nor, as decimals, the powers of ten.
    if (z != koniec || cyfry == 0 || cyfry > 19 || m > (std::uint64_t{1} << 53)) return false;
    k.mantysa = m;
    k.ulamek = static_cast<int>(z - ulamek_od);
    return true;
}

inline double wartosc_krotkiej(const krotka_liczba& k) noexcept {
    static constexpr double potegi[20] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                          1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    double w = static_cast<double>(k.mantysa);
    if (k.ulamek > 0) w /= potegi[k.ulamek];
    return k.ujemna ? -w : w;
}

// liczba_ze_slowa and czy_liczba of a word that is not of the short form.
bool liczba_ze_slowa_pelna(std::string_view slowo, double& wartosc);
bool czy_liczba_pelna(std::string_view slowo) noexcept;

}  // namespace detail

// Whether the whole word reads as a number written with "." (sign, digits, fraction, exponent).
inline bool czy_liczba(std::string_view slowo) noexcept {
    if (detail::krotka_liczba k; detail::krotka(slowo, k)) return true;
    return detail::czy_liczba_pelna(slowo);
}

// czy_liczba and, when true, the word's liczba_z_tekstu in `wartosc`, in one reading (throws
// as liczba_z_tekstu does).
inline bool liczba_ze_slowa(std::string_view slowo, double& wartosc) {
    if (detail::krotka_liczba k; detail::krotka(slowo, k)) {
        wartosc = detail::wartosc_krotkiej(k);
        return true;
    }
    return detail::liczba_ze_slowa_pelna(slowo, wartosc);
}

// Halves to the even neighbour.
double zaokraglij(double wartosc) noexcept;
double zaokraglij(double wartosc, int miejsca) noexcept;
// Rounded to a whole number that a 32-bit integer holds; otherwise throws blad_wykonania.
std::int32_t zaokraglij_do_int32(double wartosc);
// Remainder of the division by 360 with the sign of the dividend.
inline std::int32_t reszta_z_360(std::int32_t wartosc) noexcept { return wartosc % 360; }

}  // namespace kresto
