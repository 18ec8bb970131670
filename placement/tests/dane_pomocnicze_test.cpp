#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "placement/dane_pomocnicze.h"
#include "placement/geometria.h"
#include "platform/platforma_systemowa.h"
#include "tests/support/katalog_tymczasowy.h"

namespace kresto {
namespace {

using testy::katalog_tymczasowy;

std::string bajty_obiektu(double x1, double y1, double x2, double y2, unsigned char rodzaj) {
    const double pola[5] = {x1, 0, y1, x2, y2};
    std::string b(41, '\0');
    std::memcpy(b.data(), pola, 40);
    b[40] = static_cast<char>(rodzaj);
    return b;
}

std::string bajty_komorki(std::int32_t ostatni, std::int32_t nastepny, std::int32_t obiekt) {
    const std::int32_t pola[3] = {ostatni, nastepny, obiekt};
    std::string b(12, '\0');
    std::memcpy(b.data(), pola, 12);
    return b;
}

class indeks : public ::testing::Test {
protected:
    katalog_tymczasowy k;
    platforma_systemowa plat;
    dane_pomocnicze dane{plat, k.jako_tekst() + "\\"};

    void SetUp() override {
        // Extents 10000 wide: cells of 10 x 10.
        dane.ustaw_siatke(0, 0, 10000, 10000);
        dane.utworz_pliki();
    }
};

TEST(siatka, cell_sizes_and_clamped_columns) {
    katalog_tymczasowy k;
    platforma_systemowa plat;
    dane_pomocnicze d(plat, k.jako_tekst() + "\\");
    d.ustaw_siatke(0, 0, 9999, 20000);
    EXPECT_EQ(d.rozmiar_komorki_x, 10);
    EXPECT_EQ(d.rozmiar_komorki_y, 20);
    d.ustaw_siatke(-500, 7, 14500, 7);
    EXPECT_EQ(d.rozmiar_komorki_x, 15);
    EXPECT_EQ(d.rozmiar_komorki_y, 10);
    EXPECT_EQ(d.kolumna_komorki(14500), 1000);   // computes to 1001
    EXPECT_EQ(d.kolumna_komorki(-500), 1);
    EXPECT_EQ(d.kolumna_komorki(-9000), 1);
    EXPECT_EQ(d.kolumna_komorki(-486), 1);
    EXPECT_EQ(d.kolumna_komorki(-485), 2);
    EXPECT_EQ(d.wiersz_komorki(7), 1);
    EXPECT_EQ(d.wiersz_komorki(-3), 1);
    EXPECT_EQ(d.wiersz_komorki(17), 2);
}

TEST_F(indeks, records_and_chains_on_disk) {
    dane.wpisz_punkt(5, 5);                 // object 1, cell 1
    dane.wpisz_odcinek(5, 5, 25, 15);       // object 2, columns 1-3, rows 1-2
    dane.wpisz_odcinek(50, 50, 50.999, 50); // shorter than 1: no record, no number
    dane.wpisz_punkt(6, 6);                 // object 3, cell 1 again
    dane.wpisz_odcinek(70, 70, 71, 70);     // length exactly 1: object 4, cell 7008
    EXPECT_EQ(dane.liczba_obiektow, 4);
    EXPECT_EQ(dane.ostatni_wezel, 1000002);
    plat.zamknij_wszystkie();

    EXPECT_EQ(k.czytaj("aaa.aaa"), bajty_obiektu(5, 5, 0, 0, 2) + bajty_obiektu(5, 5, 25, 15, 1) +
                                       bajty_obiektu(6, 6, 0, 0, 2) + bajty_obiektu(70, 70, 71, 70, 1));

    const std::string komorki = k.czytaj("aaa.aab");
    ASSERT_EQ(komorki.size(), 1000002u * 12);
    auto rekord = [&](std::int32_t n) { return komorki.substr(static_cast<std::size_t>(n - 1) * 12, 12); };
    // Cell 1: its head carries the first object, then the nodes in the order of entry.
    EXPECT_EQ(rekord(1), bajty_komorki(1000002, 1000001, 1));
    EXPECT_EQ(rekord(1000001), bajty_komorki(0, 1000002, 2));
    EXPECT_EQ(rekord(1000002), bajty_komorki(0, 0, 3));
    // The segment's other five cells hold it in their heads alone.
    for (const std::int32_t k : {2, 1001, 1002, 2001, 2002}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rekord(k), bajty_komorki(k, 0, 2));
    }
    EXPECT_EQ(rekord(7008), bajty_komorki(7008, 0, 4));
    // Every other head is empty.
    std::string zera = komorki.substr(0, 1000000u * 12);
    for (const std::int32_t k : {1, 2, 1001, 1002, 2001, 2002, 7008})
        zera.replace(static_cast<std::size_t>(k - 1) * 12, 12, 12, '\0');
    EXPECT_EQ(zera, std::string(1000000u * 12, '\0'));
}

TEST_F(indeks, window_search_in_window_order) {
    dane.wpisz_punkt(5, 5);            // 1: column 1, row 1
    dane.wpisz_punkt(15, 5);           // 2: column 2, row 1
    dane.wpisz_odcinek(5, 5, 25, 15);  // 3: columns 1-3, rows 1-2
    dane.wpisz_punkt(5, 15);           // 4: column 1, row 2
    dane.wpisz_punkt(6, 6);            // 5: column 1, row 1
    dane.wpisz_punkt(5, 995);          // 6: column 1, row 100
    dane.wpisz_odcinek(0, 990, 30, 990);  // 7: columns 1-4, row 100

    dane.przeszukaj_okno(5, 500, 500, dane_pomocnicze::rodzaj_punkt);
    std::vector<std::pair<double, double>> punkty;
    for (const auto& p : dane.przeszkody) punkty.emplace_back(p.x, p.y);
    // Columns first, then rows, then the chain: (15, 5) was entered early but comes last.
    EXPECT_EQ(punkty, (std::vector<std::pair<double, double>>{{5, 5}, {6, 6}, {5, 15}, {5, 995}, {15, 5}}));
    EXPECT_TRUE(dane.tor.empty());

    dane.przeszukaj_okno(5, 500, 500, dane_pomocnicze::rodzaj_tor);
    // Each segment once, where it is first met: 3 in cell (1, 1), 7 in cell (1, 100).
    EXPECT_EQ(dane.tor, (std::vector<std::int32_t>{3, 7}));

    dane.oproznij_listy();
    dane.przeszukaj_okno(25, 990, 1, dane_pomocnicze::rodzaj_tor);
    EXPECT_EQ(dane.tor, (std::vector<std::int32_t>{7}));
    dane.przeszukaj_okno(15, 10, 10, dane_pomocnicze::rodzaj_tor);
    // 7 is listed already and is not repeated; 3 is new.
    EXPECT_EQ(dane.tor, (std::vector<std::int32_t>{7, 3}));

    dane.oproznij_listy();
    dane.przeszukaj_okno(5000, 5000, 300, dane_pomocnicze::rodzaj_tor);
    dane.przeszukaj_okno(5000, 5000, 300, dane_pomocnicze::rodzaj_punkt);
    EXPECT_TRUE(dane.tor.empty());
    EXPECT_TRUE(dane.przeszkody.empty());
}

TEST_F(indeks, window_limits_are_failures) {
    for (int i = 0; i < 10000; ++i) dane.wpisz_odcinek(i % 100, i / 100, i % 100 + 1, i / 100);
    dane.przeszukaj_okno(50, 50, 100, dane_pomocnicze::rodzaj_tor);
    EXPECT_EQ(dane.tor.size(), 10000u);
    dane.oproznij_listy();
    dane.wpisz_odcinek(0, 100, 1, 100);
    EXPECT_THROW(dane.przeszukaj_okno(50, 50, 100, dane_pomocnicze::rodzaj_tor), blad_wykonania);

    dane.oproznij_listy();
    for (int i = 0; i < 40000; ++i) dane.dodaj_przeszkode(i, 0);
    EXPECT_THROW(dane.dodaj_przeszkode(0, 0), blad_wykonania);
}

TEST_F(indeks, fast_searches_keep_the_limits) {
    // 10000 segments, ten of them long enough to lie in several buckets of the notes: more
    // links than the list holds, but not more segments.
    for (int i = 0; i < 9990; ++i) dane.wpisz_odcinek(i % 100, i / 100, i % 100 + 1, i / 100);
    for (int i = 0; i < 10; ++i) dane.wpisz_odcinek(0, 200 + i, 1400, 200 + i);
    for (int i = 0; i < 40000; ++i) dane.wpisz_punkt(2000 + i % 200, 2000 + i / 200);
    std::int32_t ntor = -1;
    dane.najblizszy_tor_w_oknie(50, 50, 1000, ntor);
    EXPECT_EQ(ntor, 5050);   // (49, 50)-(50, 50): of the two segments through the point, met first
    EXPECT_EQ(dane.liczba_torow_w_oknie(50, 50, 1000), 10000u);
    dane.przeszkody_w_oknie(2100, 2100, 100);
    EXPECT_EQ(dane.przeszkody.size(), 40000u);

    dane.oproznij_listy();
    dane.wpisz_odcinek(0, 100, 1, 100);
    dane.wpisz_punkt(2000, 2000);
    EXPECT_THROW(dane.najblizszy_tor_w_oknie(50, 50, 1000, ntor), blad_wykonania);
    EXPECT_THROW(dane.przeszkody_w_oknie(2100, 2100, 100), blad_wykonania);
}

// The window searches walked cell by cell on the index as it lies in the files: every cell of
// the window, each chain from its head, each record read by number.
struct wynik_przejscia {
    std::vector<std::int32_t> tory;
    std::vector<std::pair<double, double>> punkty;
};

wynik_przejscia przejdz_komorki(platforma& plat, const dane_pomocnicze& d, double x, double y, double r) {
    wynik_przejscia w;
    for (int kolumna = d.kolumna_komorki(x - r); kolumna <= d.kolumna_komorki(x + r); ++kolumna) {
        for (int wiersz = d.wiersz_komorki(y - r); wiersz <= d.wiersz_komorki(y + r); ++wiersz) {
            std::int32_t rekord = (kolumna - 1) * 1000 + wiersz;
            while (rekord != 0) {
                std::int32_t komorka[3];
                plat.czytaj_rekord(dane_pomocnicze::numer_komorek, rekord, komorka);
                if (komorka[2] > 0) {
                    unsigned char obiekt[41];
                    plat.czytaj_rekord(dane_pomocnicze::numer_obiektow, komorka[2], obiekt);
                    if (obiekt[40] == 1 && std::find(w.tory.begin(), w.tory.end(), komorka[2]) == w.tory.end())
                        w.tory.push_back(komorka[2]);
                    if (obiekt[40] == 2) {
                        double p[3];
                        std::memcpy(p, obiekt, 24);
                        w.punkty.emplace_back(p[0], p[2]);
                    }
                }
                rekord = komorka[1];
            }
        }
    }
    return w;
}

// The first segment of the list at the smallest clearance.
std::int32_t najblizszy_z_listy(platforma& plat, const std::vector<std::int32_t>& tory, double x, double y) {
    std::int32_t ntor = 0;
    double najlepsza = 0;
    for (const std::int32_t n : tory) {
        unsigned char rekord[41];
        plat.czytaj_rekord(dane_pomocnicze::numer_obiektow, n, rekord);
        double p[5];
        std::memcpy(p, rekord, 40);
        double d = 0;
        oblicz_odlegosc_tor_obiekt(p[0], p[2], p[3], p[4], x, y, d);
        if (d > -1 && (ntor == 0 || d < najlepsza)) {
            ntor = n;
            najlepsza = d;
        }
    }
    return ntor;
}

// Random sceneries of several cell sizes, with short and long segments, segments and points
// beyond the extents, segments stored twice (equal clearances) and points in shared cells;
// buildings anywhere, also far from every track.
TEST(szybkie_okno, same_lists_and_nearest_track_as_the_walk_of_the_cells) {
    const struct {
        unsigned ziarno;
        double szerokosc, wysokosc;   // extents from (-1000, -2000)
        int odcinki, punkty;
    } przypadki[] = {
        {1, 9000, 9000, 400, 300},       // cells of 10
        {2, 10999, 9999, 300, 200},      // 10 x 10, the last column and row hold the rest
        {3, 37000, 14000, 500, 300},     // 37 x 14
        {4, 100000, 100000, 600, 200},   // 100: a window of few cells
        {5, 250000, 3000, 200, 100},     // 250 x 10: buckets of one and of fifty cells
        {6, 20000, 20000, 3, 50},        // few tracks: most windows are far from all
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.ziarno);
        katalog_tymczasowy k;
        platforma_systemowa plat;
        dane_pomocnicze d(plat, k.jako_tekst() + "\\");
        const double x0 = -1000, y0 = -2000;
        d.ustaw_siatke(x0, y0, x0 + p.szerokosc, y0 + p.wysokosc);
        d.utworz_pliki();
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
            if (jedna_z(10) == 0) o[2] = o[0];   // along the second axis
            d.wpisz_odcinek(o[0], o[1], o[2], o[3]);
            odcinki.push_back(o);
        }
        for (int q = 0; q < 24; ++q) {
            const double x = pozycja(x0, p.szerokosc), y = pozycja(y0, p.wysokosc);
            SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
            const wynik_przejscia tory = przejdz_komorki(plat, d, x, y, 3000);
            EXPECT_EQ(d.tory_w_oknie(x, y, 3000), tory.tory);
            std::int32_t ntor = -1;
            EXPECT_EQ(d.liczba_torow_w_oknie(x, y, 3000), tory.tory.size());
            d.najblizszy_tor_w_oknie(x, y, 3000, ntor);
            EXPECT_EQ(ntor, najblizszy_z_listy(plat, tory.tory, x, y));

            const wynik_przejscia punkty = przejdz_komorki(plat, d, x, y, 300);
            d.oproznij_listy();
            d.przeszkody_w_oknie(x, y, 300);
            std::vector<std::pair<double, double>> przeszkody;
            for (const auto& o : d.przeszkody) przeszkody.emplace_back(o.x, o.y);
            EXPECT_EQ(przeszkody, punkty.punkty);
        }
        // Objects stored after a search are seen by the next one.
        d.wpisz_odcinek(x0 + 10, y0 + 11, x0 + 20, y0 + 11);
        std::int32_t ntor = -1;
        d.najblizszy_tor_w_oknie(x0 + 15, y0 + 11, 3000, ntor);
        EXPECT_EQ(ntor, d.liczba_obiektow);
    }
}

}  // namespace
}  // namespace kresto
