#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "placement/krzywe_torow.h"
#include "placement/obserwator_latarni.h"
#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "tests/support/okno_testowe.h"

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

// The grids answer as asking every piece would: a point collides where some piece of a curve
// lies nearer than its distance (a road's from its edge), and a window counts the pieces whose
// boxes meet it. Straight tracks up to 400 m long (cut again for the grid), bends, roads of
// several widths; points far from every border of a distance.
TEST(krzywe_torow, the_grids_answer_as_every_piece_asked) {
    platforma_systemowa plat;
    testy::okno_testowe okno;
    Form1 form{plat, okno};
    form.odleglosc_latarnia_tor = 2.5;
    form.odleglosc_latarnia_droga = 2;
    form.strona = Form1::strona_oswietlana::dowolna;
    krzywe_torow krzywe(form);
    struct kawalek {
        double x1, y1, x2, y2, polowa, granica;
    };
    std::vector<kawalek> kawalki;
    std::mt19937 los(17);
    const auto liczba = [&](double od, double do_) { return std::uniform_real_distribution<double>(od, do_)(los); };
    std::vector<double> xy;
    for (int i = 0; i < 600; ++i) {
        krzywa_sceny k;
        const unsigned rodzaj = los() % 4;
        k.r = rodzaj == 3 ? krzywa_sceny::rodzaj::droga : krzywa_sceny::rodzaj::tor;
        k.x1 = liczba(-500, 500);
        k.y1 = liczba(-500, 500);
        const double dlugosc = liczba(0, 400);
        const double kat = liczba(0, 6.283);
        k.x2 = k.x1 + dlugosc * std::cos(kat);
        k.y2 = k.y1 + dlugosc * std::sin(kat);
        if (rodzaj == 1) {
            k.cx1 = liczba(-30, 30);
            k.cy1 = liczba(-30, 30);
            k.cx2 = liczba(-30, 30);
            k.cy2 = liczba(-30, 30);
        }
        if (k.r == krzywa_sceny::rodzaj::droga) k.szerokosc = liczba(0, 12);
        krzywe.dodaj(k);
        krzywe_torow::punkty_krzywej(k, xy);
        const bool droga = k.r == krzywa_sceny::rodzaj::droga;
        // A bend's chords stray from it; its axis is widened by as much.
        const double zboczenie = krzywe_torow::zboczenie_krzywej(k);
        for (std::size_t j = 0; j + 3 < xy.size(); j += 2)
            kawalki.push_back(
                {xy[j], xy[j + 1], xy[j + 2], xy[j + 3], (droga ? k.szerokosc / 2 : 0) + zboczenie, droga ? 2.0 : 2.5});
    }
    ASSERT_TRUE(krzywe.sa_przeszkody());
    int blisko = 0;
    for (int i = 0; i < 5000; ++i) {
        const double x = liczba(-700, 700), y = liczba(-700, 700);
        bool jest = false, na_granicy = false;
        for (const kawalek& p : kawalki) {
            const double zapas = od_odcinka(x, y, p.x1, p.y1, p.x2, p.y2) - p.polowa - p.granica;
            jest = jest || zapas < 0;
            na_granicy = na_granicy || std::fabs(zapas) < 1e-6;
        }
        if (na_granicy) continue;
        blisko += jest;
        EXPECT_EQ(krzywe.koliduje(x, y), jest) << x << " " << y;
    }
    EXPECT_GT(blisko, 250);
    for (int i = 0; i < 200; ++i) {
        const double x = liczba(-900, 900), y = liczba(-900, 900);
        const double okno_ = liczba(0, 400);
        std::size_t w_oknie = 0;
        for (const kawalek& p : kawalki)
            w_oknie += std::min(p.x1, p.x2) <= x + okno_ && std::max(p.x1, p.x2) >= x - okno_ &&
                       std::min(p.y1, p.y2) <= y + okno_ && std::max(p.y1, p.y2) >= y - okno_;
        // With no room the pieces are counted one by one; with room a bound no smaller will do.
        EXPECT_EQ(krzywe.kawalki_w_oknie(x, y, okno_, 0), w_oknie);
        EXPECT_GE(krzywe.kawalki_w_oknie(x, y, okno_, 1000000), w_oknie);
    }
}

}  // namespace
}  // namespace kresto
