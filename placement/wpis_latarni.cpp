// The lamp entry text.
#include "placement/wpis_latarni.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/platforma.h"
#include "platform/tekst.h"

namespace kresto {

namespace {

// The general form with 15 significant digits (as %.15g, but never with the decimal comma of
// a user's locale) gives the digits and the choice between positional and exponent form; the
// exponent then takes the runtime's capital E, with its sign and at least two digits.
std::size_t zapis_15_cyfr(double wartosc, char (&bufor)[64]) {
    const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, wartosc, std::chars_format::general, 15);
    const std::size_t dl = static_cast<std::size_t>(wynik.ptr - bufor);
    char* e = static_cast<char*>(std::memchr(bufor, 'e', dl));
    if (e != nullptr) *e = 'E';
    return dl;
}

}  // namespace

void dopisz_liczbe(std::string& cel, double wartosc) {
    char bufor[64];
    const std::size_t dl = zapis_15_cyfr(wartosc, bufor);
    const std::string_view tekst(bufor, dl);
    // A value at the top of the range rounds to 15 digits beyond it; such a text reads back as
    // no number at all, and certainly not as 0.
    bool zero = false;
    try {
        zero = liczba_z_tekstu(tekst) == 0;
    } catch (const blad_wykonania&) {
        zero = false;
    }
    if (zero) {
        cel += "0.0";
        return;
    }
    // The general form already writes "0." and "-0." below 1, so no "0" is missing before the point.
    cel += tekst;
}

std::string formatuj_liczbe(double wartosc) {
    std::string wynik;
    dopisz_liczbe(wynik, wartosc);
    return wynik;
}

std::int32_t obrot_latarni(double kat) {
    std::int32_t obrot = reszta_z_360(zaokraglij_do_int32(kat));
    if (obrot < 0) obrot += 360;
    return obrot;
}

std::string nazwa_latarni(std::int64_t nrl) {
    char bufor[32];
    std::snprintf(bufor, sizeof bufor, "latarnia_%05lld", static_cast<long long>(nrl));
    return bufor;
}

void zloz_wpis_latarni(std::string& linia, const skladnia_latarni& skladnia, double wx, double wy, double wysokosc,
                       std::int32_t obrot, std::int64_t nrl) {
    linia.clear();
    linia += "include ";
    linia += skladnia.includ_latarni;
    linia += ' ';
    for (const char znak : skladnia.skladnia_includu) {
        switch (znak) {
            case 'n':
            case 'N':
                linia += nazwa_latarni(nrl);
                break;
            case 't':
            case 'T':
                linia += skladnia.tekstura;
                break;
            case 'x':
            case 'X':
                dopisz_liczbe(linia, wx);
                break;
            case 'z':
            case 'Z':
                dopisz_liczbe(linia, wysokosc);
                break;
            case 'y':
            case 'Y':
                dopisz_liczbe(linia, wy);
                break;
            case 'r':
            case 'R':
                dopisz_liczbe(linia, obrot);
                break;
            case '0':
                linia += '0';
                break;
            default:
                continue;
        }
        linia += ' ';
    }
    linia += "end";
}

std::string wpis_latarni(const skladnia_latarni& skladnia, double wysokosc_doliczana, double wx, double wy, double z1,
                         double kat, std::int64_t nrl) {
    const double wysokosc = z1 + wysokosc_doliczana;
    const std::int32_t obrot = obrot_latarni(kat);
    std::string linia;
    zloz_wpis_latarni(linia, skladnia, wx, wy, wysokosc, obrot, nrl);
    return linia;
}

}  // namespace kresto
