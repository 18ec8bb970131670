#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "placement/krzywe_torow.h"
#include "placement/obserwator_latarni.h"

namespace kresto {
namespace {

// The distance of a point from the segment a-b.
double od_odcinka(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The pieces of a curve stray from it by no more than the chord error, in no more pieces than
// the limit, its ends exact; a straight track is one piece.
TEST(krzywe_torow, pieces_follow_the_curve_within_the_chord_error) {
    struct przypadek {
        const char* nazwa;
        krzywa_sceny k;
        std::size_t najwiecej_punktow;
    } przypadki[] = {
        {"straight", {krzywa_sceny::rodzaj::tor, 0, 0, 0, 0, 0, 0, 100, 30, 0}, 2},
        {"quarter of a circle of 300 m",
         {krzywa_sceny::rodzaj::tor, 0, 0, 165.685, 0, 0, -165.685, 300, 300, 0},
         std::size_t{krzywe_torow::max_kawalkow} + 1},
        {"s-bend of a switch", {krzywa_sceny::rodzaj::zwrotnica, -17, 2, 12, 0, -12, 0, 17, -2, 0}, 100},
        {"a tight loop", {krzywa_sceny::rodzaj::droga, 0, 0, 500, 500, 500, -500, 0, 1, 6}, 10001},
    };
    std::vector<double> xy;
    for (const przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        krzywe_torow::punkty_krzywej(p.k, xy);
        ASSERT_GE(xy.size(), 4u);
        ASSERT_LE(xy.size() / 2, p.najwiecej_punktow);
        EXPECT_EQ(xy[0], p.k.x1);
        EXPECT_EQ(xy[1], p.k.y1);
        EXPECT_EQ(xy[xy.size() - 2], p.k.x2);
        EXPECT_EQ(xy[xy.size() - 1], p.k.y2);
        // The curve between the pieces' ends, finely: each point near its piece.
        const std::size_t kawalki = xy.size() / 2 - 1;
        double najdalej = 0;
        for (std::size_t i = 0; i < kawalki; ++i)
            for (int j = 1; j < 16; ++j) {
                const double t = (static_cast<double>(i) + j / 16.0) / static_cast<double>(kawalki), u = 1 - t;
                const double bx = u * u * u * p.k.x1 + 3 * u * u * t * (p.k.x1 + p.k.cx1) +
                                  3 * u * t * t * (p.k.x2 + p.k.cx2) + t * t * t * p.k.x2;
                const double by = u * u * u * p.k.y1 + 3 * u * u * t * (p.k.y1 + p.k.cy1) +
                                  3 * u * t * t * (p.k.y2 + p.k.cy2) + t * t * t * p.k.y2;
                najdalej =
                    std::max(najdalej, od_odcinka(bx, by, xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3]));
            }
        EXPECT_LE(najdalej, krzywe_torow::blad_cieciwy);
    }
}

// Absurd control vectors take at most the limit of pieces; a value that is not finite, or
// points that are not, give none.
TEST(krzywe_torow, absurd_curves_are_bounded_or_none) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct przypadek {
        const char* nazwa;
        krzywa_sceny k;
        bool zadnych;
    } przypadki[] = {
        {"1e300", {krzywa_sceny::rodzaj::tor, 0, 0, 1e300, -1e300, 1e300, 1e300, 10, 0, 0}, false},
        {"points beyond a double",
         {krzywa_sceny::rodzaj::tor, 0, 0, 1.7e308, 1.7e308, 1.7e308, 0, 1.7e308, 0, 0},
         true},
        {"nan", {krzywa_sceny::rodzaj::tor, 0, 0, nan, 0, 0, 0, 10, 0, 0}, true},
        {"infinite end", {krzywa_sceny::rodzaj::tor, 0, 0, 0, 0, 0, 0, inf, 0, 0}, true},
    };
    std::vector<double> xy;
    for (const przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        krzywe_torow::punkty_krzywej(p.k, xy);
        EXPECT_EQ(xy.empty(), p.zadnych);
        EXPECT_LE(xy.size() / 2, std::size_t{krzywe_torow::max_kawalkow} + 1);
        for (const double v : xy) EXPECT_TRUE(std::isfinite(v));
    }
}

}  // namespace
}  // namespace kresto
