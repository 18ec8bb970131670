#include <gtest/gtest.h>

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
    EXPECT_THROW(obrot_latarni(3e9), blad_wykonania);
    EXPECT_THROW(obrot_latarni(-3e9), blad_wykonania);
}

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
        const skladnia_latarni s{"latarnie/latarnia1.inc", p.skladnia, p.tekstura};
        EXPECT_EQ(wpis_latarni(s, 0.2, p.wx, p.wy, p.z1, p.kat, p.nrl), p.linia);
    }
}

}  // namespace
}  // namespace kresto
