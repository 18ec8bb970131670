// The clearance test of a lamp's place held against a scan of every obstacle, and the walk that
// passes the steps certain to collide held against the walk of every step.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "placement/lista_przeszkod.h"
#include "placement/pewne_kolizje.h"

namespace kresto {
namespace {

// The clearance test as a lamp's place is tested, every obstacle in turn.
bool koliduje_wzor(const std::vector<punkt_przeszkody>& punkty, double lx, double ly, double granica) {
    for (const auto& p : punkty) {
        const double dx = lx - p.x;
        const double dy = ly - p.y;
        if (std::pow(dx * dx + dy * dy, 0.5) < granica) return true;
    }
    return false;
}

double do_setnych(double v) { return std::nearbyint(v * 100) / 100; }

struct przypadek_granicy {
    const char* nazwa;
    double granica;
    bool z_siatka;  // whether the answers come from the grid
};

// Random obstacles in a small area (so that cells hold several), some given twice, some far
// out or not finite; candidates at random, exactly at the limit from an obstacle along either
// axis, a hair inside and outside it, and on the borders of cells.
TEST(lista_przeszkod, grid_answers_as_the_scan_does) {
    const przypadek_granicy przypadki[] = {
        {"limit 2.5", 2.5, true},
        {"limit 4", 4, true},
        {"limit 0.3", 0.3, true},
        {"limit 0.0001 (cells of a millimetre)", 0.0001, true},
        {"limit 150", 150, true},
        {"limit 1e-200 (scan only)", 1e-200, false},
        {"limit 0", 0, false},
        {"limit -1", -1, false},
        {"infinite limit", std::numeric_limits<double>::infinity(), false},
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& pr : przypadki) {
        SCOPED_TRACE(pr.nazwa);
        const double g = pr.granica;
        const double bok = std::max(g * (1 + 1.0 / 1024), 1.0 / 1024);
        for (int seria = 0; seria < 20; ++seria) {
            SCOPED_TRACE("series " + std::to_string(seria));
            std::mt19937_64 los(static_cast<std::uint64_t>(seria) * 7919 + 17);
            const double rozpietosc = std::isfinite(g) && g > 0.01 ? g * 6 : 3;
            std::uniform_real_distribution<double> wsp(-rozpietosc, rozpietosc);
            const double srodek_x = seria % 2 ? 1000.25 : -73.5;
            const double srodek_y = seria % 3 ? 500.75 : 0;
            std::vector<punkt_przeszkody> wzor;
            lista_przeszkod lista;
            auto dodaj = [&](double x, double y) {
                lista.dodaj(x, y);
                wzor.push_back({x, y});
            };
            const int ile = 50 + seria * 20;
            for (int i = 0; i < ile; ++i) dodaj(do_setnych(srodek_x + wsp(los)), do_setnych(srodek_y + wsp(los)));
            for (int i = 0; i < 20; ++i)
                dodaj(wzor[static_cast<std::size_t>(i)].x, wzor[static_cast<std::size_t>(i)].y);
            dodaj(-0.0, 0.0);
            dodaj(0.0, -0.0);
            // A spot of two points alone in its cell, far from the rest, at two corners of a
            // square of side d, and a question along its diagonal, within the limit from the
            // square's third corner, beyond it from both points and within a thousandth of
            // it from the fourth corner.
            const double gx = std::isfinite(g) ? srodek_x + 20 * rozpietosc : 0;
            const double d = std::isfinite(g) ? g * 1e-4 : 0;
            dodaj(gx, srodek_y + d);
            dodaj(gx + d, srodek_y);
            dodaj(1e20, srodek_y);
            dodaj(inf, srodek_y);
            dodaj(srodek_x, std::nan(""));

            std::vector<punkt_przeszkody> pytania;
            for (int i = 0; i < 400; ++i)
                pytania.push_back({do_setnych(srodek_x + wsp(los)), do_setnych(srodek_y + wsp(los))});
            for (int i = 0; i < 60; ++i) {
                const punkt_przeszkody& p = wzor[static_cast<std::size_t>(i)];
                const double tuz = std::isfinite(g) ? std::nextafter(g, 0.0) : 1;
                const double ponad = std::isfinite(g) ? std::nextafter(g, inf) : 1;
                pytania.push_back({p.x + g, p.y});
                pytania.push_back({p.x, p.y - g});
                pytania.push_back({p.x - tuz, p.y});
                pytania.push_back({p.x, p.y + ponad});
                pytania.push_back({p.x + g * 0.6, p.y + g * 0.8});
            }
            for (int i = -8; i <= 8; ++i)
                for (int j = -8; j <= 8; ++j)
                    pytania.push_back({std::floor(srodek_x / bok + i) * bok, std::floor(srodek_y / bok + j) * bok});
            if (std::isfinite(g)) pytania.push_back({gx + d + g * 0.7071, srodek_y + d + g * 0.7071});
            pytania.push_back({1e20, srodek_y});
            pytania.push_back({inf, srodek_y});
            pytania.push_back({0.0, 0.0});

            for (std::size_t i = 0; i < pytania.size(); ++i) {
                const auto& q = pytania[i];
                ASSERT_EQ(lista.koliduje(q.x, q.y, g), koliduje_wzor(wzor, q.x, q.y, g))
                    << "question " << i << " at (" << q.x << ", " << q.y << ")";
                // Lamps join the obstacles while the grid is in use.
                if (i % 50 == 0) dodaj(q.x, q.y + 0.01);
            }
            EXPECT_EQ(lista.ma_siatke(), pr.z_siatka);
            // A list emptied starts again with scans, and answers for its new points only.
            lista.oproznij();
            wzor.clear();
            EXPECT_FALSE(lista.ma_siatke());
            dodaj(srodek_x, srodek_y);
            EXPECT_EQ(lista.koliduje(srodek_x, srodek_y, g), koliduje_wzor(wzor, srodek_x, srodek_y, g));
            const double dalej = pytania[0].x + 3 * rozpietosc;
            EXPECT_EQ(lista.koliduje(dalej, pytania[0].y, g), koliduje_wzor(wzor, dalej, pytania[0].y, g));
        }
    }
}

// Without repeats a list answers as the whole does, and holds each point once, the first of
// equal ones in their order: -0 and +0 are one coordinate; a NaN is kept, and never collides.
TEST(lista_przeszkod, a_list_without_repeats_answers_as_the_whole) {
    const double nan = std::nan("");
    std::vector<punkt_przeszkody> punkty{{1, 2}, {0.0, 5}, {1, 2}, {-0.0, 5}, {1, 2.01}, {nan, 1}, {nan, 1}, {3, -0.0}};
    std::mt19937_64 los(5);
    std::uniform_real_distribution<double> wsp(-10, 10);
    for (int i = 0; i < 400; ++i) punkty.push_back(punkty[static_cast<std::size_t>(los() % punkty.size())]);
    for (int i = 0; i < 100; ++i) punkty.push_back({do_setnych(wsp(los)), do_setnych(wsp(los))});
    std::vector<punkt_przeszkody> bez;
    lista_przeszkod::bez_powtorzen(punkty, bez);
    ASSERT_GE(bez.size(), 5u);
    auto rowne = [](const punkt_przeszkody& a, const punkt_przeszkody& b) {
        return std::bit_cast<std::uint64_t>(a.x + 0.0) == std::bit_cast<std::uint64_t>(b.x + 0.0) &&
               std::bit_cast<std::uint64_t>(a.y + 0.0) == std::bit_cast<std::uint64_t>(b.y + 0.0);
    };
    for (std::size_t i = 0; i < bez.size(); ++i)
        for (std::size_t j = i + 1; j < bez.size(); ++j) ASSERT_FALSE(rowne(bez[i], bez[j])) << i << " " << j;
    EXPECT_EQ(bez[0].x, 1);
    EXPECT_EQ(bez[1].y, 5);
    EXPECT_EQ(bez[2].y, 2.01);
    EXPECT_TRUE(std::isnan(bez[3].x));
    EXPECT_EQ(bez[4].x, 3);
    for (int i = 0; i < 2000; ++i) {
        const double x = do_setnych(wsp(los)), y = do_setnych(wsp(los));
        ASSERT_EQ(koliduje_wzor(bez, x, y, 1.5), koliduje_wzor(punkty, x, y, 1.5)) << x << " " << y;
    }
}

TEST(lista_przeszkod, the_limit_of_obstacles_still_holds) {
    lista_przeszkod lista;
    for (std::size_t i = 0; i < lista_przeszkod::max_przeszkod; ++i)
        lista.dodaj(static_cast<double>(i % 200), static_cast<double>(i / 200));
    EXPECT_THROW(lista.dodaj(0, 0), blad_wykonania);

    // Obstacles announced count as held: the limit falls where adding them all would put it.
    lista.oproznij();
    EXPECT_THROW(lista.zapowiedz(lista_przeszkod::max_przeszkod + 1), blad_wykonania);
    lista.zapowiedz(lista_przeszkod::max_przeszkod - 2);
    lista.dodaj(0, 0);
    lista.dodaj_zapowiedziany(1, 0);
    lista.dodaj(2, 0);
    EXPECT_THROW(lista.dodaj(3, 0), blad_wykonania);
    EXPECT_THROW(lista.zapowiedz(1), blad_wykonania);
    EXPECT_EQ(lista.size(), 3u);
}

// A lamp line with a row of obstacles along it; each lamp starts at its own place and is
// moved by 0.5 while it collides, and joins the obstacles where it stops.
struct rzad_testowy {
    prosta_boku b;
    double granica;
    std::vector<punkt_przeszkody> punkty;
};

rzad_testowy losowy_rzad(std::mt19937_64& los) {
    std::uniform_real_distribution<double> u(0, 1);
    rzad_testowy r;
    const double kat = u(los) * 360;
    const double px = do_setnych(-5000 + u(los) * 10000), py = do_setnych(-5000 + u(los) * 10000);
    const double d = 5 + u(los) * 100;
    const double qx = do_setnych(px + d * std::cos(kat)), qy = do_setnych(py + d * std::sin(kat));
    const double D = std::pow((qx - px) * (qx - px) + (qy - py) * (qy - py), 0.5);
    r.b = {px, py, (qx - px) / D, (qy - py) / D};
    const double granice[] = {0.5, 1, 2.5, 4, 6.25, 0.0075, 0.01};
    r.granica = granice[static_cast<std::size_t>(u(los) * 7)];
    // A row: along the line at random gaps, across it up to a little more than the limit,
    // some at the limit from the line exactly as the candidates are rounded.
    double s = -3;
    const int ile = 20 + static_cast<int>(u(los) * 200);
    for (int i = 0; i < ile; ++i) {
        s += u(los) * r.granica * 1.5;
        double w = (u(los) * 2 - 1) * r.granica * 1.1;
        if (i % 7 == 0) w = r.granica;
        r.punkty.push_back({do_setnych(px + r.b.ex * s - r.b.ey * w), do_setnych(py + r.b.ey * s + r.b.ex * w)});
        // Stacked buildings bring the same point many times over, one after another; and a
        // point of the same x (or y) as the one before.
        if (i % 5 == 0) r.punkty.insert(r.punkty.end(), 1 + i % 3, r.punkty.back());
        if (i % 11 == 0) r.punkty.push_back({r.punkty.back().x, do_setnych(r.punkty.back().y + r.granica * 0.7)});
    }
    return r;
}

TEST(pewne_kolizje, the_walk_stops_at_the_step_of_the_walk_of_every_step) {
    std::size_t kroki_wzoru = 0, kroki_sprawdzone = 0;
    for (int seria = 0; seria < 300; ++seria) {
        SCOPED_TRACE("series " + std::to_string(seria));
        std::mt19937_64 los(static_cast<std::uint64_t>(seria) + 1);
        std::uniform_real_distribution<double> u(0, 1);
        const rzad_testowy r = losowy_rzad(los);
        std::vector<punkt_przeszkody> wzor = r.punkty;
        lista_przeszkod lista;
        for (const auto& p : r.punkty) lista.dodaj(p.x, p.y);
        pewne_kolizje pewne;
        pewne.ustaw(r.b, r.granica, lista);
        const int lampy = 1 + static_cast<int>(u(los) * 40);
        for (int j = 0; j < lampy; ++j) {
            // Also from places whose sums of 0.5 are not exact.
            const double t0 = j % 3 == 0 ? j * 0.3 : u(los) * 30;

            double t_wzoru = t0;
            punkt_przeszkody m = miejsce_na_boku(r.b, t_wzoru);
            while (koliduje_wzor(wzor, m.x, m.y, r.granica)) {
                t_wzoru = t_wzoru + 0.5;
                m = miejsce_na_boku(r.b, t_wzoru);
                ++kroki_wzoru;
            }

            double t = t0;
            punkt_przeszkody k = miejsce_na_boku(r.b, t);
            while (lista.koliduje(k.x, k.y, r.granica)) {
                t = t + 0.5;
                ASSERT_TRUE(pewne.przejdz(t, [] { return false; }));
                k = miejsce_na_boku(r.b, t);
                ++kroki_sprawdzone;
            }
            ASSERT_EQ(t, t_wzoru) << "lamp " << j << " from t = " << t0;
            wzor.push_back(m);
            lista.dodaj(k.x, k.y);
            pewne.dodaj(k);
        }
    }
    // The rows make the walks long, and most of their steps are passed without a test.
    EXPECT_GT(kroki_wzoru, 4 * kroki_sprawdzone);
}

// Long stretches, passed by whole runs of steps at once, end at the double that the additions
// of 0.5 one by one reach, across binades and from starts whose sums are not exact.
TEST(pewne_kolizje, runs_of_steps_end_where_single_steps_end) {
    lista_przeszkod lista;
    for (int i = 0; i < 36000; ++i) lista.dodaj(i * 2.5, 1);
    pewne_kolizje pewne;
    pewne.ustaw({0, 0, 1, 0}, 4, lista);
    std::mt19937_64 los(5);
    std::uniform_real_distribution<double> u(0, 1);
    for (int proba = 0; proba < 300; ++proba) {
        double t0 = proba < 100 ? u(los) * 2 : std::ldexp(u(los), static_cast<int>(u(los) * 17));
        if (proba % 10 == 0) t0 = std::nextafter(std::ldexp(1.0, proba % 16), 0.0);
        double koniec = 0;
        if (!pewne.pewna_kolizja(t0, koniec)) continue;
        double wzor = t0;
        std::uint64_t kroki = 0;
        double k2 = 0;
        while (pewne.pewna_kolizja(wzor, k2)) {
            while (wzor <= k2) {
                wzor = wzor + 0.5;
                ++kroki;
            }
        }
        double t = t0;
        ASSERT_TRUE(pewne.przejdz(t, [] { return false; }));
        ASSERT_EQ(t, wzor) << "from " << t0 << " after " << kroki << " steps";
    }
}

TEST(pewne_kolizje, a_long_walk_asks_the_clock_and_stops_at_that_step) {
    lista_przeszkod lista;
    for (int i = 0; i < 6000; ++i) lista.dodaj(i, 0.5);
    pewne_kolizje pewne;
    pewne.ustaw({0, 0, 1, 0}, 4, lista);
    int pytania = 0;
    double t = 0.25;
    EXPECT_FALSE(pewne.przejdz(t, [&] { return ++pytania == 2; }));
    EXPECT_EQ(pytania, 2);
    // The clock is read at every kroki_miedzy_zegarem-th step passed, before the step is left.
    EXPECT_EQ(t, 0.25 + 0.5 * (2 * pewne_kolizje::kroki_miedzy_zegarem - 1));

    // Without the time running out, the walk ends past the row, where a candidate may be clear.
    t = 0.25;
    EXPECT_TRUE(pewne.przejdz(t, [] { return false; }));
    double koniec = 0;
    EXPECT_FALSE(pewne.pewna_kolizja(t, koniec));
    EXPECT_TRUE(pewne.pewna_kolizja(t - 0.5, koniec));
    EXPECT_GT(t, 5999 + 3.9);
}

TEST(pewne_kolizje, no_stretch_where_nothing_is_certain) {
    lista_przeszkod lista;
    lista.dodaj(10, 0);
    lista.dodaj(20, 3.995);
    pewne_kolizje pewne;
    double koniec = 0;
    pewne.ustaw({0, 0, 1, 0}, 4, lista);
    EXPECT_TRUE(pewne.pewna_kolizja(10, koniec));
    EXPECT_FALSE(pewne.pewna_kolizja(20, koniec)) << "3.995 from the line leaves no margin for the rounding";
    EXPECT_FALSE(pewne.pewna_kolizja(15, koniec));
    // A limit within the rounding of the candidates gives no stretch at all.
    pewne.ustaw({0, 0, 1, 0}, 0.007, lista);
    EXPECT_FALSE(pewne.pewna_kolizja(10, koniec));
    const double nan = std::nan("");
    pewne.ustaw({0, 0, nan, 0}, 4, lista);
    EXPECT_FALSE(pewne.pewna_kolizja(10, koniec));
}

}  // namespace
}  // namespace kresto
