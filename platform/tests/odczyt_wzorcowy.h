// The number rule written again from its words, simply and slowly, as the reference of the tests
// that hold the program's scanner to it: a text whose blanks, tabs and line feeds are dropped,
// then [sign] digits [. digits] [E [sign] digits] read as far as they go, the value correctly
// rounded by the C library. It shares no code with the scanner, so that a slip in one shows.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/platforma.h"

namespace kresto::wzorzec {

inline bool cyfra(char z) { return z >= '0' && z <= '9'; }

// What the grammar takes from the start of a text: whether the mantissa has a digit, where the
// number ends, and the number's characters as strtod reads them.
struct przeczytane {
    bool liczba = false;
    std::size_t koniec = 0;
    std::string znaki;
};

inline przeczytane czytaj(std::string_view t) {
    przeczytane p;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) p.znaki += t[i++];
    std::size_t cyfry = 0;
    for (; i < t.size() && cyfra(t[i]); ++i, ++cyfry) p.znaki += t[i];
    if (i < t.size() && t[i] == '.') {
        p.znaki += t[i++];
        for (; i < t.size() && cyfra(t[i]); ++i, ++cyfry) p.znaki += t[i];
    }
    p.koniec = i;
    p.liczba = cyfry > 0;
    if (!p.liczba) return p;
    // An exponent belongs to the number only with a digit of its own.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::string wykladnik = "e";
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) wykladnik += t[j++];
        const std::size_t od = j;
        for (; j < t.size() && cyfra(t[j]); ++j) wykladnik += t[j];
        if (j > od) {
            p.znaki += wykladnik;
            p.koniec = j;
        }
    }
    return p;
}

// glibc's strtod rounds correctly, in the "C" locale of the tests. Beyond the largest double it
// gives an infinity: the rule's overflow. Below the smallest it gives zero or the subnormal.
inline double wartosc(const std::string& znaki) {
    const double w = std::strtod(znaki.c_str(), nullptr);
    if (std::isinf(w)) throw blad_wykonania("przepełnienie liczby");
    return w;
}

inline double liczba_z_tekstu(std::string_view tekst) {
    std::string bez_odstepow;
    for (char z : tekst)
        if (z != ' ' && z != '\t' && z != '\n') bez_odstepow += z;
    const przeczytane p = czytaj(bez_odstepow);
    return p.liczba ? wartosc(p.znaki) : 0.0;
}

inline bool czy_liczba(std::string_view s) {
    const przeczytane p = czytaj(s);
    return p.liczba && p.koniec == s.size();
}

inline bool liczba_ze_slowa(std::string_view slowo, double& wynik) {
    const przeczytane p = czytaj(slowo);
    if (!p.liczba || p.koniec != slowo.size()) return false;
    wynik = wartosc(p.znaki);
    return true;
}

}  // namespace kresto::wzorzec
