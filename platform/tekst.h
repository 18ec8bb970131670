// Text and number helpers of the runtime: case folding of 8-bit text, number reading, rounding.
#pragma once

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
// Whether the whole word reads as a number written with "." (sign, digits, fraction, exponent).
bool czy_liczba(std::string_view slowo) noexcept;
// czy_liczba and, when true, the word's liczba_z_tekstu in `wartosc`, in one reading (throws
// as liczba_z_tekstu does).
bool liczba_ze_slowa(std::string_view slowo, double& wartosc);

// Halves to the even neighbour.
double zaokraglij(double wartosc) noexcept;
double zaokraglij(double wartosc, int miejsca) noexcept;
// Rounded to a whole number that a 32-bit integer holds; otherwise throws blad_wykonania.
std::int32_t zaokraglij_do_int32(double wartosc);
// Remainder of the division by 360 with the sign of the dividend.
inline std::int32_t reszta_z_360(std::int32_t wartosc) noexcept { return wartosc % 360; }

}  // namespace kresto
