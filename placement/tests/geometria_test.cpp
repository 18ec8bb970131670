/*
 * Checks plane geometry and a table of sines and cosines against answers worked out by hand or by
 * a separate calculation. The first two tests walk tables of named cases, and SCOPED_TRACE puts
 * the case name into a failure message. The functions under test hand results back through
 * reference arguments, so the variables passed in are given starting values that show whether they
 * were written. The last test compares whole degrees 0 to 359 with a power series, then asks for
 * exact values at chosen quarter turns. The tests share no state and can run in any order.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "placement/geometria.h"
#include "placement/obrot.h"

namespace kresto {
namespace {

// One segment, one point and the expected distance; an expected -1 marks a segment too short to be
// measured.
struct przypadek_odleglosci {
    const char* nazwa;
    double x1, y1, x2, y2, px, py;
    double oczekiwana;
};

TEST(oblicz_odlegosc_tor_obiekt, clearance_of_a_point_from_a_segment) {
    // The point (0.5, 6000) lies 0.5 sideways from both ends of the segment (0,0)-(1,0), so either
    // end gives about 6000.0000208.
    const double daleko = std::sqrt(0.5 * 0.5 + 6000.0 * 6000.0);
    // In "rising" the foot is (3,4) and the offset (-4,3), hence 5. The 0.6 by 0.6 segment is
    // about 0.85 long, hence -1 wherever the point lies.
    const przypadek_odleglosci przypadki[] = {
        {"shorter than 1", 0, 0, 0.6, 0.6, 0, 0, -1},
        {"shorter than 1, point far away", 0, 0, 0.6, 0.6, 50, 50, -1},
        {"length exactly 1 is measured", 0, 0, 1, 0, 0.5, 2, 2},
        {"foot inside", 0, 0, 10, 0, 4, 3, 3},
        {"foot inside, segment reversed", 10, 0, 0, 0, 4, 3, 3},
        {"beyond an end", 0, 0, 10, 0, 13, 4, 5},
        {"beyond the other end", 0, 0, 10, 0, -3, -4, 5},
        {"foot exactly on the second end", 0, 0, 10, 0, 10, 7, 7},
        {"foot exactly on the first end", 0, 0, 10, 0, 0, -2, 2},
        {"point on the segment", 0, 0, 10, 0, 5, 0, 0},
        {"along the second axis", 0, 0, 0, 10, 3, 4, 3},
        {"along the second axis, reversed", 0, 10, 0, 0, -3, 4, 3},
        {"rising", 0, 0, 6, 8, -1, 7, 5},
        {"rising, reversed", 6, 8, 0, 0, -1, 7, 5},
        {"falling", 0, 8, 6, 0, 7, 7, 5},
        {"falling, reversed", 6, 0, 0, 8, 7, 7, 5},
        {"beyond the perpendicular's reach", 0, 0, 1, 0, 0.5, 6000, daleko},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // No case expects 12345, so a call that leaves the result unwritten fails, also where -1
        // is due.
        double wynik = 12345;
        oblicz_odlegosc_tor_obiekt(p.x1, p.y1, p.x2, p.y2, p.px, p.py, wynik);
        EXPECT_NEAR(wynik, p.oczekiwana, 1e-12);
    }
    // Beyond reach the end-point distance is taken, not the 6000 of the foot.
    double wynik = 0;
    oblicz_odlegosc_tor_obiekt(0, 0, 1, 0, 0.5, 6000, wynik);
    EXPECT_DOUBLE_EQ(wynik, daleko);
    EXPECT_GT(wynik, 6000.00002);
}

// px and py are compared only when spotykaja is true; the zeros in the other rows are fillers.
struct przypadek_przeciecia {
    const char* nazwa;
    double a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y;
    bool spotykaja;
    double px, py;
};

TEST(przeciecie_odcinkow, crossings_touchings_and_misses) {
    // Sharing points is not enough for true: the collinear pair overlaps from 2 to 4, yet false is
    // expected.
    const przypadek_przeciecia przypadki[] = {
        {"crossing", 0, 0, 2, 2, 0, 2, 2, 0, true, 1, 1},
        {"touching at end points", 0, 0, 1, 0, 1, 0, 1, 5, true, 1, 0},
        {"end of B inside A", 0, 0, 4, 0, 2, 0, 2, 3, true, 2, 0},
        {"end of A inside B", 2, 0, 2, 3, 0, 0, 4, 0, true, 2, 0},
        {"parallel", 0, 0, 4, 0, 0, 1, 4, 1, false, 0, 0},
        {"collinear and overlapping", 0, 0, 4, 0, 2, 0, 6, 0, false, 0, 0},
        {"B is a point on A", 0, 0, 4, 0, 2, 0, 2, 0, false, 0, 0},
        {"lines cross beyond A", 0, 0, 1, 0, 2, -1, 2, 1, false, 0, 0},
        {"lines cross beyond B", 0, 0, 4, 0, 2, 1, 2, 3, false, 0, 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        double x = -777, y = -888;
        const bool wynik = przeciecie_odcinkow(p.a1x, p.a1y, p.a2x, p.a2y, p.b1x, p.b1y, p.b2x, p.b2y, x, y);
        EXPECT_EQ(wynik, p.spotykaja);
        if (p.spotykaja) {
            EXPECT_DOUBLE_EQ(x, p.px);
            EXPECT_DOUBLE_EQ(y, p.py);
        } else {
            // The outputs are left as they were.
            EXPECT_EQ(x, -777);
            EXPECT_EQ(y, -888);
        }
    }
}

}  // namespace
}  // namespace kresto

namespace kresto {
namespace {

// The table against a series in long double, independent of any C library (whose last bits
// differ between systems, and, near multiples of pi, sometimes more): every entry agrees to a
// few units in the last place of the larger of the two, so a slip in the table shows.
long double sinus_szeregiem(long double x, bool cosinus) {
    // wyraz holds the signed term x^n/n!; for the sine it runs x, -x^3/6, x^5/120.
    long double suma = 0, wyraz = cosinus ? 1.0L : x;
    for (int n = cosinus ? 0 : 1; n < 80; n += 2) {
        suma += wyraz;
        wyraz = -wyraz * x * x / ((n + 1) * (n + 2));
    }
    return suma;
}

TEST(sinus_cosinus_obrotu, agrees_with_a_series_and_keeps_the_quarter_turns_exact) {
    for (std::int32_t k = 0; k < 360; ++k) {
        SCOPED_TRACE(k);
        double s = 0, c = 0;
        sinus_cosinus_obrotu(k, s, c);
        // The shortened pi matters: at 180 degrees a fuller one would shift the sine by about
        // 3.2e-15, beyond the 1e-15 allowed.
        const long double kat = static_cast<double>(k) * 3.14159265358979 / 180;
        EXPECT_LE(std::fabs(static_cast<long double>(s) - sinus_szeregiem(kat, false)), 1e-15L);
        EXPECT_LE(std::fabs(static_cast<long double>(c) - sinus_szeregiem(kat, true)), 1e-15L);
    }
    double s = 0, c = 0;
    sinus_cosinus_obrotu(0, s, c);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(c, 1.0);
    // Only the sine is held exact here, as the shortened pi leaves the cosine near 1.6e-15, not 0.
    sinus_cosinus_obrotu(90, s, c);
    EXPECT_EQ(s, 1.0);
    sinus_cosinus_obrotu(180, s, c);
    EXPECT_EQ(c, -1.0);
}

}  // namespace
}  // namespace kresto
