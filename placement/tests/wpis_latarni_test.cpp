/*
 * Checks the lamp entry text from its parts up to the whole line: number form, lamp name,
 * rotation, then the entry that joins them. Tables of literal cases pin the exact texts and
 * angles, while two tests compute the expected text with a standard library conversion and
 * compare. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "placement/wpis_latarni.h"
#include "platform/platforma.h"

namespace kresto {
namespace {

TEST(formatuj_liczbe, number_texts) {
    const struct {
        double wartosc;
        const char* tekst;
    } przypadki[] = {
        {1234.5, "1234.5"},
        {-4512.25, "-4512.25"},
        {8003.5, "8003.5"},
        {0.35, "0.35"},
        {-0.3, "-0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.0 / 3.0, "-0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {0, "0.0"},
        {-0.0, "0.0"},
        {270, "270"},
        {-1, "-1"},
        {100, "100"},
        {0.0001, "0.0001"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {-1.5e-5, "-1.5E-05"},
        {123456789012345678.0, "1.23456789012346E+17"},
        // 15 digits of the largest double round beyond the range: still written, not refused.
        {1.7976931348623157e308, "1.79769313486232E+308"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        EXPECT_EQ(formatuj_liczbe(p.wartosc), p.tekst);
    }
}

// The texts of 1 and more are formed from whole numbers rather than by the general conversion:
// they must be its texts exactly, at ties, next to powers of ten and where rounding carries.
TEST(formatuj_liczbe, same_texts_as_the_general_conversion) {
    // The reference: the standard conversion at the same 15 digits, with only the exponent letter
    // changed.
    const auto ogolny = [](double v) {
        char bufor[64];
        const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, v, std::chars_format::general, 15);
        // std::to_chars writes no terminating zero, so the end pointer must bound the string.
        std::string t(bufor, wynik.ptr);
        for (char& z : t)
            if (z == 'e') z = 'E';
        return t;
    };
    // With 15 digits before the point, a half is an exact tie: 123456789012345.5 goes up to the
    // even ...346, and 123456789012344.5 stays at ...344. 999999999999999.5 carries to 10^15,
    // where the whole-number path returns 0 and the general conversion writes "1E+15".
    std::vector<double> wartosci = {1,
                                    9.999999999999999,
                                    99.99999999999999,
                                    123456789012345.5,  // ties: to the even digit
                                    123456789012344.5,
                                    -123456789012345.5,
                                    999999999999999.4,
                                    999999999999999.5,
                                    12345678901234.25,
                                    1.0000000000000002,
                                    -39406.96,
                                    92.17,
                                    4503599627370495.5};
    // Each power of ten is taken with its nearest double on either side, which is where the count
    // of digits before the point changes. The range passes both limits of the whole-number path, 1
    // and 10^15.
    for (int k = 0; k <= 16; ++k) {
        const double p = std::pow(10.0, k);
        for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300)}) {
            wartosci.push_back(v);
            wartosci.push_back(-v);
        }
    }
    // The constant seed lets a failure recur on the next run.
    std::mt19937_64 los(20261230);
    for (int i = 0; i < 200000; ++i) {
        // Any mantissa at magnitudes from 1/2 to 2^51, and short decimals as sceneries hold them.
        const std::uint64_t bity = (los() >> 12) | (static_cast<std::uint64_t>(1022 + los() % 53) << 52);
        double v = 0;
        std::memcpy(&v, &bity, sizeof v);
        wartosci.push_back(i % 2 == 0 ? v : -v);
        // The cast to signed comes before the subtraction, which would wrap in unsigned
        // arithmetic. The values run from -100000.00 to 99999.99.
        wartosci.push_back(static_cast<double>(static_cast<std::int64_t>(los() % 20000000) - 10000000) / 100);
    }
    for (const double v : wartosci) {
        const std::string oczekiwany = ogolny(v);
        // Zero is the one deliberate difference from the reference, as formatuj_liczbe writes
        // "0.0" for it.
        if (oczekiwany == "0" || oczekiwany == "-0") continue;
        // Stops at the first mismatch instead of reporting up to hundreds of thousands; hexfloat
        // shows the exact double.
        ASSERT_EQ(formatuj_liczbe(v), oczekiwany) << std::hexfloat << v;
    }
}

// The sign counts towards the width of five, so -7 gives "latarnia_-0007". The minimum is included
// because its magnitude does not fit the signed type.
TEST(nazwa_latarni, five_digits_at_least_as_the_printf_form) {
    for (const std::int64_t nrl :
         {std::int64_t{1}, std::int64_t{0}, std::int64_t{42}, std::int64_t{99999}, std::int64_t{100000},
          std::int64_t{1234567890123}, std::int64_t{-7}, std::int64_t{-12345}, std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min()}) {
        char oczekiwany[40];
        std::snprintf(oczekiwany, sizeof oczekiwany, "latarnia_%05lld", static_cast<long long>(nrl));
        EXPECT_EQ(nazwa_latarni(nrl), oczekiwany);
    }
}

TEST(obrot_latarni, whole_degrees_from_0_to_359) {
    const struct {
        double kat;
        int obrot;
    } przypadki[] = {
        {-90.4, 270}, {360, 0},  {0.5, 0},    {-0.5, 0},  {1.5, 2},   {2.5, 2},   {-0.4, 0},
        {-1, 359},    {450, 90}, {-450, 270}, {89.5, 90}, {90.5, 90}, {719.6, 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.kat);
        EXPECT_EQ(obrot_latarni(p.kat), p.obrot);
    }
    // Beyond about 2.147e9 either way the rounded angle has no 32-bit value, and the call must
    // throw.
    EXPECT_THROW(obrot_latarni(3e9), blad_wykonania);
    EXPECT_THROW(obrot_latarni(-3e9), blad_wykonania);
}

// One row: the syntax pattern and texture, the raw values before height and rotation are worked
// out, and the full line expected.
struct przypadek_wpisu {
    const char* nazwa;
    const char* skladnia;
    const char* tekstura;
    double wx, wy, z1, kat;
    long long nrl;
    const char* linia;
};

TEST(wpis_latarni, entry_lines) {
    const przypadek_wpisu przypadki[] = {
        {"worked example", "n x z y r 0 t", "none", -4512.25, 8003.5, -0.5, -90.4, 7,
         "include latarnie/latarnia1.inc latarnia_00007 -4512.25 -0.3 8003.5 270 0 none end"},
        {"empty pattern", "", "none", 1, 2, 3, 4, 1, "include latarnie/latarnia1.inc end"},
        {"pattern without blanks", "nxzyr", "none", 1, 2, 3, 4, 1,
         "include latarnie/latarnia1.inc latarnia_00001 1 3.2 2 4 end"},
        {"pattern with blanks", "n x z y r", "none", 1, 2, 3, 4, 1,
         "include latarnie/latarnia1.inc latarnia_00001 1 3.2 2 4 end"},
        {"capitals and commas", "N,X,Z,Y,R", "none", 1, 2, 3, 4, 1,
         "include latarnie/latarnia1.inc latarnia_00001 1 3.2 2 4 end"},
        {"empty texture keeps its blank", "n t x", "", 5, 0, 0, 0, 12,
         "include latarnie/latarnia1.inc latarnia_00012  5 end"},
        {"height and coordinate of exactly 0", "x z y r", "none", 0, 1, -0.2, 0.5, 1,
         "include latarnie/latarnia1.inc 0.0 0.0 1 0.0 end"},
        {"letters repeat, others add nothing", "xx?q0", "none", 2.5, 0, 0, 0, 1,
         "include latarnie/latarnia1.inc 2.5 2.5 0 end"},
        {"five digits", "n", "", 0, 0, 0, 0, 12345, "include latarnie/latarnia1.inc latarnia_12345 end"},
        {"beyond five digits", "n", "", 0, 0, 0, 0, 100000, "include latarnie/latarnia1.inc latarnia_100000 end"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The members are string views, so the texts must outlive the call; here they are string
        // literals.
        const skladnia_latarni s{"latarnie/latarnia1.inc", p.skladnia, p.tekstura};
        EXPECT_EQ(wpis_latarni(s, 0.2, p.wx, p.wy, p.z1, p.kat, p.nrl), p.linia);
    }
}

}  // namespace
}  // namespace kresto
