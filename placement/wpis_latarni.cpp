// The lamp entry text.
#include "placement/wpis_latarni.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/platforma.h"
#include "platform/tekst.h"

namespace kresto {

namespace {

constexpr int cyfr = 15;

// The positional form of a magnitude from 1 up to 10^15, exactly as the general form writes
// it, from whole numbers: a run writes hundreds of thousands of coordinates, and the general
// conversion spends most of its time on cases that these never are. The value is m * 2^-k
// with k > 0; times 10^p (p the digits after the point that 15 significant digits leave) it
// fits 128 bits, and its remainder below 2^k rounds it as the conversion does, to the nearest
// and the even one at a tie. 0 when the value is outside that range or rounds up to 10^15
// (then the exponent form may apply), and the general conversion decides.
std::size_t zapis_pozycyjny(double wartosc, char (&bufor)[64]) {
    static constexpr std::uint64_t potegi[] = {1,
                                               10,
                                               100,
                                               1000,
                                               10000,
                                               100000,
                                               1000000,
                                               10000000,
                                               100000000,
                                               1000000000,
                                               10000000000,
                                               100000000000,
                                               1000000000000,
                                               10000000000000,
                                               100000000000000,
                                               1000000000000000};
    const double v = std::fabs(wartosc);
    if (!(v >= 1 && v < 1e15)) return 0;
    // Digits before the point: the powers of ten up to 10^15 are exact doubles.
    int calkowite = 1;
    while (calkowite < cyfr && v >= static_cast<double>(potegi[calkowite])) ++calkowite;
    const int po_przecinku = cyfr - calkowite;
    std::uint64_t bity = 0;
    std::memcpy(&bity, &v, sizeof bity);
    const int wykladnik = static_cast<int>(bity >> 52) - 1075;  // v = m * 2^wykladnik, below 0 here
    const std::uint64_t m = (bity & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int k = -wykladnik;
    const unsigned __int128 iloczyn = static_cast<unsigned __int128>(m) * potegi[po_przecinku];
    std::uint64_t n = static_cast<std::uint64_t>(iloczyn >> k);
    const unsigned __int128 reszta = iloczyn - (static_cast<unsigned __int128>(n) << k);
    const unsigned __int128 polowa = static_cast<unsigned __int128>(1) << (k - 1);
    if (reszta > polowa || (reszta == polowa && (n & 1) != 0)) ++n;
    if (n >= potegi[cyfr]) return 0;
    // Whole part, then the fraction without its trailing zeros.
    std::uint64_t ulamek = n % potegi[po_przecinku];
    const std::uint64_t calosc = n / potegi[po_przecinku];
    char* z = bufor;
    if (wartosc < 0) *z++ = '-';
    z = std::to_chars(z, bufor + sizeof bufor, calosc).ptr;
    if (ulamek != 0) {
        int miejsca = po_przecinku;
        while (ulamek % 10 == 0) {
            ulamek /= 10;
            --miejsca;
        }
        *z++ = '.';
        char cyfry_ulamka[cyfr];
        for (int i = miejsca - 1; i >= 0; --i) {
            cyfry_ulamka[i] = static_cast<char>('0' + ulamek % 10);
            ulamek /= 10;
        }
        std::memcpy(z, cyfry_ulamka, static_cast<std::size_t>(miejsca));
        z += miejsca;
    }
    return static_cast<std::size_t>(z - bufor);
}

// The general form with 15 significant digits (as %.15g, but never with the decimal comma of
// a user's locale) gives the digits and the choice between positional and exponent form; the
// exponent then takes the runtime's capital E, with its sign and at least two digits.
std::size_t zapis_15_cyfr(double wartosc, char (&bufor)[64]) {
    const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, wartosc, std::chars_format::general, cyfr);
    const std::size_t dl = static_cast<std::size_t>(wynik.ptr - bufor);
    char* e = static_cast<char*>(std::memchr(bufor, 'e', dl));
    if (e != nullptr) *e = 'E';
    return dl;
}

}  // namespace

void dopisz_liczbe(std::string& cel, double wartosc) {
    char bufor[64];
    // Of 1 or more, the text is never 0.
    if (const std::size_t dl = zapis_pozycyjny(wartosc, bufor); dl != 0) {
        cel.append(bufor, dl);
        return;
    }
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
    // As "%05lld" writes it: at least five characters, a sign among them, zeros after the sign.
    const bool ujemna = nrl < 0;
    const std::uint64_t wartosc = ujemna ? 0 - static_cast<std::uint64_t>(nrl) : static_cast<std::uint64_t>(nrl);
    char cyfry[24];
    const auto dl = static_cast<std::size_t>(std::to_chars(cyfry, cyfry + sizeof cyfry, wartosc).ptr - cyfry);
    const std::size_t szerokosc = ujemna ? 4 : 5;
    std::string wynik = "latarnia_";
    if (ujemna) wynik += '-';
    if (dl < szerokosc) wynik.append(szerokosc - dl, '0');
    wynik.append(cyfry, dl);
    return wynik;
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
