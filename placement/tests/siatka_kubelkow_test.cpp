// The grid of buckets held against the walk of every cell of the index.
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "placement/pliki_indeksu.h"
#include "placement/siatka_kubelkow.h"
#include "placement/tests/przejscie_komorek.h"
#include "platform/platforma_systemowa.h"
#include "tests/support/katalog_tymczasowy.h"

namespace kresto {
namespace {

using testy::katalog_tymczasowy;
using testy::przejscie_komorek;

class indeks : public ::testing::Test {
protected:
    katalog_tymczasowy k;
    platforma_systemowa plat;
    pliki_indeksu pliki{plat, k.jako_tekst() + "\\"};
    siatka_kubelkow kubelki{pliki};
    // The reference walk of the cells.
    przejscie_komorek przejscie{plat, pliki.siatka};
    lista_przeszkod przeszkody;

    void SetUp() override {
        // Extents 10000 wide: cells of 10 x 10.
        pliki.siatka.ustaw(0, 0, 10000, 10000);
        pliki.utworz_pliki();
        kubelki.oproznij();
    }

    void wpisz_punkt(double x, double y) {
        pliki.wpisz_punkt(x, y);
        kubelki.wpisano_punkt(x, y);
    }
    void wpisz_odcinek(double x1, double y1, double x2, double y2) {
        if (pliki.wpisz_odcinek(x1, y1, x2, y2)) kubelki.wpisano_odcinek(x1, y1, x2, y2);
    }

    std::vector<std::pair<double, double>> przeszkody_w_oknie(double x, double y, double r) {
        przeszkody.oproznij();
        kubelki.przeszkody_w_oknie(x, y, r, przeszkody);
        std::vector<std::pair<double, double>> w;
        for (const auto& p : przeszkody) w.emplace_back(p.x, p.y);
        return w;
    }
};

TEST_F(indeks, window_search_in_window_order) {
    wpisz_punkt(5, 5);               // 1: column 1, row 1
    wpisz_punkt(15, 5);              // 2: column 2, row 1
    wpisz_odcinek(5, 5, 25, 15);     // 3: columns 1-3, rows 1-2
    wpisz_punkt(5, 15);              // 4: column 1, row 2
    wpisz_punkt(6, 6);               // 5: column 1, row 1
    wpisz_punkt(5, 995);             // 6: column 1, row 100
    wpisz_odcinek(0, 990, 30, 990);  // 7: columns 1-4, row 100

    przejscie.przeszukaj_okno(5, 500, 500, pliki_indeksu::rodzaj_punkt);
    // Columns first, then rows, then the chain: (15, 5) was entered early but comes last.
    const std::vector<std::pair<double, double>> punkty{{5, 5}, {6, 6}, {5, 15}, {5, 995}, {15, 5}};
    EXPECT_EQ(przejscie.przeszkody, punkty);
    EXPECT_EQ(przeszkody_w_oknie(5, 500, 500), punkty);
    EXPECT_TRUE(przejscie.tor.empty());

    przejscie.przeszukaj_okno(5, 500, 500, pliki_indeksu::rodzaj_tor);
    // Each segment once, where it is first met: 3 in cell (1, 1), 7 in cell (1, 100).
    EXPECT_EQ(przejscie.tor, (std::vector<std::int32_t>{3, 7}));
    EXPECT_EQ(kubelki.tory_w_oknie(5, 500, 500), (std::vector<std::int32_t>{3, 7}));

    przejscie.oproznij_listy();
    przejscie.przeszukaj_okno(25, 990, 1, pliki_indeksu::rodzaj_tor);
    EXPECT_EQ(przejscie.tor, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(kubelki.tory_w_oknie(25, 990, 1), (std::vector<std::int32_t>{7}));
    przejscie.przeszukaj_okno(15, 10, 10, pliki_indeksu::rodzaj_tor);
    // 7 is listed already and is not repeated; 3 is new.
    EXPECT_EQ(przejscie.tor, (std::vector<std::int32_t>{7, 3}));

    przejscie.oproznij_listy();
    przejscie.przeszukaj_okno(5000, 5000, 300, pliki_indeksu::rodzaj_tor);
    przejscie.przeszukaj_okno(5000, 5000, 300, pliki_indeksu::rodzaj_punkt);
    EXPECT_TRUE(przejscie.tor.empty());
    EXPECT_TRUE(przejscie.przeszkody.empty());
    EXPECT_TRUE(kubelki.tory_w_oknie(5000, 5000, 300).empty());
    EXPECT_EQ(kubelki.najblizszy_tor_w_oknie(5000, 5000, 300), 0);
    EXPECT_TRUE(przeszkody_w_oknie(5000, 5000, 300).empty());
    // The same window asked again after the index has grown: the answer of the index as it is.
    wpisz_odcinek(4990, 5000, 5010, 5000);  // 8
    EXPECT_EQ(kubelki.najblizszy_tor_w_oknie(5000, 5000, 300), 8);
    EXPECT_EQ(kubelki.najblizszy_tor_w_oknie(5000, 5000, 300), 8);
}

TEST_F(indeks, window_limits_are_failures) {
    for (int i = 0; i < 10000; ++i) wpisz_odcinek(i % 100, i / 100, i % 100 + 1, i / 100);
    przejscie.przeszukaj_okno(50, 50, 100, pliki_indeksu::rodzaj_tor);
    EXPECT_EQ(przejscie.tor.size(), 10000u);
    przejscie.oproznij_listy();
    wpisz_odcinek(0, 100, 1, 100);
    EXPECT_THROW(przejscie.przeszukaj_okno(50, 50, 100, pliki_indeksu::rodzaj_tor), blad_wykonania);

    for (int i = 0; i < 40000; ++i) przeszkody.dodaj(i, 0);
    EXPECT_THROW(przeszkody.dodaj(0, 0), blad_wykonania);
}

TEST_F(indeks, fast_searches_keep_the_limits) {
    // 10000 segments, ten of them long enough to lie in several buckets: more links than the
    // list holds, but not more segments.
    for (int i = 0; i < 9990; ++i) wpisz_odcinek(i % 100, i / 100, i % 100 + 1, i / 100);
    for (int i = 0; i < 10; ++i) wpisz_odcinek(0, 200 + i, 1400, 200 + i);
    for (int i = 0; i < 40000; ++i) wpisz_punkt(2000 + i % 200, 2000 + i / 200);
    // (49, 50)-(50, 50): of the two segments through the point, met first
    EXPECT_EQ(kubelki.najblizszy_tor_w_oknie(50, 50, 1000), 5050);
    EXPECT_EQ(kubelki.liczba_torow_w_oknie(50, 50, 1000), 10000u);
    EXPECT_EQ(przeszkody_w_oknie(2100, 2100, 100).size(), 40000u);

    wpisz_odcinek(0, 100, 1, 100);
    wpisz_punkt(2000, 2000);
    EXPECT_THROW(kubelki.najblizszy_tor_w_oknie(50, 50, 1000), blad_wykonania);
    EXPECT_THROW(przeszkody_w_oknie(2100, 2100, 100), blad_wykonania);
}

TEST_F(indeks, dense_points_are_in_window_order) {
    // Points in column 1 in no order of row, many to a cell: the bands of rows hold from some
    // thousands to tens of thousands.
    const struct {
        int punkty;
        double do_y;  // rows 1 to do_y / 10
    } przypadki[] = {{2000, 639}, {70000, 2559}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.punkty);
        SetUp();
        std::mt19937 los(8);
        std::uniform_real_distribution<double> x(0, 9.99), y(0, p.do_y);
        for (int i = 0; i < p.punkty; ++i) wpisz_punkt(x(los), y(los));
        for (const double srodek : {0.0, p.do_y / 2, p.do_y - 5}) {
            SCOPED_TRACE(srodek);
            przejscie.oproznij_listy();
            przejscie.przeszukaj_okno(5, srodek, 300, pliki_indeksu::rodzaj_punkt);
            ASSERT_GT(przejscie.przeszkody.size(), 500u);
            EXPECT_EQ(przeszkody_w_oknie(5, srodek, 300), przejscie.przeszkody);
        }
    }
}

// Random sceneries of several cell sizes, with short and long segments, segments and points
// beyond the extents, segments stored twice (equal clearances) and points in shared cells;
// buildings anywhere, also far from every track.
TEST(szybkie_okno, same_lists_and_nearest_track_as_the_walk_of_the_cells) {
    const struct {
        unsigned ziarno;
        double szerokosc, wysokosc;  // extents from (-1000, -2000)
        int odcinki, punkty;
    } przypadki[] = {
        {1, 9000, 9000, 400, 300},      // cells of 10
        {2, 10999, 9999, 300, 200},     // 10 x 10, the last column and row hold the rest
        {3, 37000, 14000, 500, 300},    // 37 x 14
        {4, 100000, 100000, 600, 200},  // 100: a window of few cells
        {5, 250000, 3000, 200, 100},    // 250 x 10: buckets of one and of fifty cells
        {6, 20000, 20000, 3, 50},       // few tracks: most windows are far from all
        {7, 1000, 9000, 50, 5000},      // 10 x 10 in 100 columns: many points to a column, in no order of row
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.ziarno);
        katalog_tymczasowy k;
        platforma_systemowa plat;
        pliki_indeksu d(plat, k.jako_tekst() + "\\");
        siatka_kubelkow kubelki(d);
        przejscie_komorek przejscie(plat, d.siatka);
        const double x0 = -1000, y0 = -2000;
        d.siatka.ustaw(x0, y0, x0 + p.szerokosc, y0 + p.wysokosc);
        d.utworz_pliki();
        // The buckets are not told of the objects here: they count them from the records.
        kubelki.oproznij();
        std::mt19937 los(p.ziarno);
        auto pozycja = [&](double od, double dl) {
            // A few objects lie beyond the extents, which the grid clamps to its edges.
            return std::uniform_real_distribution<double>(od - dl * 0.05, od + dl * 1.05)(los);
        };
        auto jedna_z = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(los); };
        std::vector<std::array<double, 4>> odcinki;
        for (int i = 0; i < p.odcinki + p.punkty; ++i) {
            if (jedna_z(p.odcinki + p.punkty) < p.punkty) {
                // Half the points on a coarse lattice, so that cells hold several.
                double x = pozycja(x0, p.szerokosc), y = pozycja(y0, p.wysokosc);
                if (jedna_z(2) == 0) x = std::round(x / 50) * 50, y = std::round(y / 50) * 50;
                d.wpisz_punkt(x, y);
                continue;
            }
            if (!odcinki.empty() && jedna_z(8) == 0) {
                const auto& o = odcinki[static_cast<std::size_t>(jedna_z(static_cast<int>(odcinki.size())))];
                d.wpisz_odcinek(o[0], o[1], o[2], o[3]);
                continue;
            }
            const double x = pozycja(x0, p.szerokosc), y = pozycja(y0, p.wysokosc);
            const double dlugosc = jedna_z(10) == 0 ? 2000 + jedna_z(20000) : 0.5 + jedna_z(200);
            const double kat = std::uniform_real_distribution<double>(0, 6.283)(los);
            std::array<double, 4> o{x, y, x + dlugosc * std::cos(kat), y + dlugosc * std::sin(kat)};
            if (jedna_z(10) == 0) o[2] = o[0];  // along the second axis
            d.wpisz_odcinek(o[0], o[1], o[2], o[3]);
            odcinki.push_back(o);
        }
        for (int q = 0; q < 24; ++q) {
            const double x = pozycja(x0, p.szerokosc), y = pozycja(y0, p.wysokosc);
            SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
            przejscie.oproznij_listy();
            przejscie.przeszukaj_okno(x, y, 3000, pliki_indeksu::rodzaj_tor);
            EXPECT_EQ(kubelki.tory_w_oknie(x, y, 3000), przejscie.tor);
            EXPECT_EQ(kubelki.liczba_torow_w_oknie(x, y, 3000), przejscie.tor.size());
            EXPECT_EQ(kubelki.najblizszy_tor_w_oknie(x, y, 3000), przejscie.najblizszy_tor(x, y));

            przejscie.przeszukaj_okno(x, y, 300, pliki_indeksu::rodzaj_punkt);
            lista_przeszkod lista;
            kubelki.przeszkody_w_oknie(x, y, 300, lista);
            std::vector<std::pair<double, double>> przeszkody;
            for (const auto& o : lista) przeszkody.emplace_back(o.x, o.y);
            EXPECT_EQ(przeszkody, przejscie.przeszkody);
        }
        // Objects stored after a search are seen by the next one.
        d.wpisz_odcinek(x0 + 10, y0 + 11, x0 + 20, y0 + 11);
        EXPECT_EQ(kubelki.najblizszy_tor_w_oknie(x0 + 15, y0 + 11, 3000), d.liczba_obiektow);
    }
}

// Segments whose clearances the floats of the buckets cannot tell apart: parallel tracks closer
// than a float's step, chains whose joint is the nearest point of two segments, sceneries far
// from the origin (floats of 2 m steps there), ends beyond the floats and infinite ends. The
// nearest track stays the walk's: the first in window order at the smallest clearance.
TEST(szybkie_okno, nearest_track_where_floats_cannot_decide) {
    constexpr double bez_granicy = std::numeric_limits<double>::infinity();
    struct odcinek {
        double x1, y1, x2, y2;
    };
    const struct {
        const char* nazwa;
        double x0, y0;  // extents (x0, y0) to (x0 + 100000, y0 + 100000): cells of 100
        std::vector<odcinek> odcinki;
    } przypadki[] = {
        {"parallel tracks 1e-7 to 1e-3 apart, stored in both directions",
         0,
         0,
         {{100, 100, 300, 100.001},
          {300, 100.0001, 100, 100},
          {100, 100.0000001, 300, 100.001},
          {100, 99.9999999, 300, 100.001},
          {300, 100.0000001, 100, 100.0001}}},
        {"chains meeting at their nearest points",
         0,
         0,
         {{400, 500, 500, 500},
          {500, 500, 500, 600},
          {500, 600, 400, 500},
          {500, 500, 600, 400},
          {600, 400, 500, 500}}},
        {"far from the origin, tracks 0.3 m apart",
         3e7,
         3e7,
         {{3e7 + 100, 3e7 + 100, 3e7 + 900, 3e7 + 100.3},
          {3e7 + 100, 3e7 + 100.3, 3e7 + 900, 3e7 + 100},
          {3e7 + 100, 3e7 + 100.6, 3e7 + 900, 3e7 + 100.6},
          {3e7 + 900, 3e7 + 100.3, 3e7 + 100, 3e7 + 100}}},
        {"ends beyond the floats and infinite ends",
         0,
         0,
         {{0, 200, 1e39, 201},
          {0, 210, 9000, 210},
          {-1e300, 190, 5000, 190},
          {0, 205, bez_granicy, 205},
          {100, 195, 100, bez_granicy},
          {9e37, 9e37, 50, 200}}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        katalog_tymczasowy k;
        platforma_systemowa plat;
        pliki_indeksu d(plat, k.jako_tekst() + "\\");
        siatka_kubelkow kubelki(d);
        przejscie_komorek przejscie(plat, d.siatka);
        d.siatka.ustaw(p.x0, p.y0, p.x0 + 100000, p.y0 + 100000);
        d.utworz_pliki();
        kubelki.oproznij();
        for (const odcinek& o : p.odcinki)
            if (d.wpisz_odcinek(o.x1, o.y1, o.x2, o.y2)) kubelki.wpisano_odcinek(o.x1, o.y1, o.x2, o.y2);
        // Centres on, beside and between the segments, at their ends and joints.
        int wybrane = 0;
        for (double dx = 0; dx <= 1000; dx += 25) {
            for (const double dy :
                 {-100.0, 0.0, 0.00005, 0.3, 95.0, 99.99995, 100.0, 100.15, 100.45, 210.0, 480.0, 500.0, 550.0}) {
                const double x = p.x0 + dx, y = p.y0 + dy;
                SCOPED_TRACE(std::to_string(dx) + " " + std::to_string(dy));
                przejscie.oproznij_listy();
                przejscie.przeszukaj_okno(x, y, 3000, pliki_indeksu::rodzaj_tor);
                const std::int32_t oczekiwany = przejscie.najblizszy_tor(x, y);
                EXPECT_EQ(kubelki.najblizszy_tor_w_oknie(x, y, 3000), oczekiwany);
                wybrane += oczekiwany > 1 ? 1 : 0;
            }
        }
        // Not always the first segment: the others are chosen too.
        EXPECT_GT(wybrane, 0);
    }
}

}  // namespace
}  // namespace kresto
