// The text of one lamp entry of latarnie.scm: the number form and the line built from the
// configured include syntax.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kresto {

// A value as the entry writes it: at most 15 significant digits, "." as the decimal point,
// a "0" before the point below 1, no trailing zeros and no point when nothing follows it;
// a text that reads as 0 becomes "0.0". Magnitudes of 1e15 and more, and non-zero ones below
// 1e-4, are written with an exponent ("1E+15", "-2.5E-05").
std::string formatuj_liczbe(double wartosc);
// The same, appended to `cel`.
void dopisz_liczbe(std::string& cel, double wartosc);

// The rotation of a lamp: taken to the nearest whole number (halves to the even one), then to
// 0..359. Throws blad_wykonania when the value lies outside the range of a 32-bit integer.
std::int32_t obrot_latarni(double kat);

// "latarnia_" and the number, with leading zeros up to five digits.
std::string nazwa_latarni(std::int64_t nrl);

// What the configuration says about the entry.
struct skladnia_latarni {
    std::string_view includ_latarni;
    std::string_view skladnia_includu;
    std::string_view tekstura;
};

// The entry line without its line end: "include ", the lamp include, a blank, one item and a
// blank for each recognised character of the syntax (n name, t texture, x, z height, y,
// r rotation, 0; letters in any case), then "end". `linia` is overwritten.
void zloz_wpis_latarni(std::string& linia, const skladnia_latarni& skladnia, double wx, double wy, double wysokosc,
                       std::int32_t obrot, std::int64_t nrl);

// The entry of a lamp from its raw values: the height is z1 plus the added height, the
// rotation that of obrot_latarni.
std::string wpis_latarni(const skladnia_latarni& skladnia, double wysokosc_doliczana, double wx, double wy, double z1,
                         double kat, std::int64_t nrl);

}  // namespace kresto
