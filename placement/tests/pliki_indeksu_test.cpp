// The index files: cell sizes, record bytes and chains as they lie on disk.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "placement/pliki_indeksu.h"
#include "platform/platforma_systemowa.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/platforma_testowa.h"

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

// The index through the system platform, which lets it change records in place, and through
// one that passes every access through its calls: the same bytes either way.
class pliki_na_dysku : public ::testing::TestWithParam<bool> {
protected:
    katalog_tymczasowy k;
    platforma_systemowa systemowa;
    testy::platforma_testowa posrednik{systemowa};
    platforma& plat = GetParam() ? static_cast<platforma&>(posrednik) : systemowa;
    pliki_indeksu pliki{plat, k.jako_tekst() + "\\"};

    void SetUp() override {
        // Extents 10000 wide: cells of 10 x 10.
        pliki.siatka.ustaw(0, 0, 10000, 10000);
        pliki.utworz_pliki();
    }
};

TEST(siatka, cell_sizes_and_clamped_columns) {
    siatka_komorek d;
    d.ustaw(0, 0, 9999, 20000);
    EXPECT_EQ(d.rozmiar_komorki_x, 10);
    EXPECT_EQ(d.rozmiar_komorki_y, 20);
    d.ustaw(-500, 7, 14500, 7);
    EXPECT_EQ(d.rozmiar_komorki_x, 15);
    EXPECT_EQ(d.rozmiar_komorki_y, 10);
    EXPECT_EQ(d.kolumna_komorki(14500), 1000);  // computes to 1001
    EXPECT_EQ(d.kolumna_komorki(-500), 1);
    EXPECT_EQ(d.kolumna_komorki(-9000), 1);
    EXPECT_EQ(d.kolumna_komorki(-486), 1);
    EXPECT_EQ(d.kolumna_komorki(-485), 2);
    EXPECT_EQ(d.wiersz_komorki(7), 1);
    EXPECT_EQ(d.wiersz_komorki(-3), 1);
    EXPECT_EQ(d.wiersz_komorki(17), 2);
}

// The column and row of a position are the floor of its distance over the cell size, plus 1,
// clamped to 1..1000, as the division gives them: at and a few steps of the last bit around
// every cell edge, far off, and for values without a cell (infinite, undefined).
TEST(siatka, cells_as_the_division_gives_them) {
    const auto jak_dzielenie = [](double odleglosc, double rozmiar) {
        const double k = std::floor(odleglosc / rozmiar) + 1;
        return !(k >= 1) ? 1 : k > 1000 ? 1000 : static_cast<int>(k);
    };
    std::uint64_t los = 99;
    auto nastepny = [&los] { return los = los * 6364136223846793005u + 1442695040888963407u; };
    // 49, 103, 107 and 197 are sizes whose 1 / size times a multiple of the size can fall short of
    // the whole number.
    const double rozmiary[][2] = {{10, 10}, {13, 37}, {49, 103}, {107, 197}, {100, 1000}, {10, 1e6}, {7e5, 11}};
    for (const auto& [zakres_x, zakres_y] : rozmiary) {
        siatka_komorek d;
        d.ustaw(-123.25, 0.5, -123.25 + 1000 * zakres_x + 0.75, 0.5 + 1000 * zakres_y);
        SCOPED_TRACE(testing::Message() << d.rozmiar_komorki_x << " x " << d.rozmiar_komorki_y);
        auto sprawdz = [&](double v) {
            ASSERT_EQ(d.kolumna_komorki(v), jak_dzielenie(v - d.xmin, d.rozmiar_komorki_x)) << v;
            ASSERT_EQ(d.wiersz_komorki(v), jak_dzielenie(v - d.ymin, d.rozmiar_komorki_y)) << v;
        };
        for (int krawedz = -3; krawedz <= 1003; ++krawedz)
            for (const double poczatek : {d.xmin, d.ymin})
                for (const double rozmiar : {d.rozmiar_komorki_x, d.rozmiar_komorki_y}) {
                    double v = poczatek + krawedz * rozmiar;
                    for (int i = 0; i < 4; ++i) v = std::nextafter(v, -std::numeric_limits<double>::infinity());
                    for (int i = 0; i < 9; ++i, v = std::nextafter(v, std::numeric_limits<double>::infinity()))
                        sprawdz(v);
                }
        for (int i = 0; i < 20000; ++i) {
            const double skala = std::ldexp(1.0, static_cast<int>(nastepny() % 80) - 20);
            sprawdz((static_cast<double>(nastepny() >> 11) / 0x1p53 - 0.25) * skala);
        }
        for (const double v :
             {0.0, -0.0, 1e-310, -1e-310, 0x1p52, 0x1p60, -0x1p60, 1e308, std::numeric_limits<double>::infinity(),
              -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
            sprawdz(v);
    }
}

TEST_P(pliki_na_dysku, records_and_chains_on_disk) {
    pliki.wpisz_punkt(5, 5);                  // object 1, cell 1
    pliki.wpisz_odcinek(5, 5, 25, 15);        // object 2, columns 1-3, rows 1-2
    pliki.wpisz_odcinek(50, 50, 50.999, 50);  // shorter than 1: no record, no number
    pliki.wpisz_punkt(6, 6);                  // object 3, cell 1 again
    pliki.wpisz_odcinek(70, 70, 71, 70);      // length exactly 1: object 4, cell 7008
    EXPECT_EQ(pliki.liczba_obiektow, 4);
    EXPECT_EQ(pliki.ostatni_wezel, 1000002);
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

// Long chains whose heads, nodes and objects straddle the platform's pages: the records read
// back as written, and the files are byte for byte those written through the platform's calls.
TEST(pliki_indeksu, chains_across_pages_as_through_the_calls) {
    katalog_tymczasowy k;
    std::filesystem::create_directories(k.sciezka() / "a");
    std::filesystem::create_directories(k.sciezka() / "b");
    platforma_systemowa bezposrednia;
    platforma_systemowa wewnetrzna;
    testy::platforma_testowa posrednik{wewnetrzna};
    pliki_indeksu w_miejscu{bezposrednia, k.jako_tekst("a") + "\\"};
    pliki_indeksu przez_wywolania{posrednik, k.jako_tekst("b") + "\\"};
    for (pliki_indeksu* p : {&w_miejscu, &przez_wywolania}) {
        p->siatka.ustaw(0, 0, 10000, 10000);
        p->utworz_pliki();
        // Cell 5462 (column 6, row 462) has its head across a page boundary of the head file.
        for (int i = 0; i < 3000; ++i) {
            if (i % 3 == 0)
                p->wpisz_odcinek(55, 4615, 65 + i % 7, 4625);
            else
                p->wpisz_punkt(i % 2 == 0 ? 55 : 5, i % 2 == 0 ? 4615 : 5);
        }
    }
    for (std::int32_t n = 1; n <= w_miejscu.liczba_obiektow; ++n) {
        const rekord_obiektu a = w_miejscu.czytaj_obiekt(n);
        const rekord_obiektu b = przez_wywolania.czytaj_obiekt(n);
        ASSERT_TRUE(a.x_pocz == b.x_pocz && a.y_pocz == b.y_pocz && a.x_kon == b.x_kon && a.y_kon == b.y_kon &&
                    a.rodzaj == b.rodzaj)
            << n;
    }
    // Cell 5462's chain holds every object stored there, in the order of entry.
    std::vector<std::int32_t> lancuch;
    for (std::int32_t w = 5462; w != 0;) {
        const rekord_komorki r = w_miejscu.czytaj_komorke(w);
        lancuch.push_back(r.obiekt);
        w = r.nastepny;
    }
    ASSERT_EQ(lancuch.size(), 2000u);
    EXPECT_TRUE(std::is_sorted(lancuch.begin(), lancuch.end()));
    bezposrednia.zamknij_wszystkie_sprawdzajac();
    posrednik.zamknij_wszystkie_sprawdzajac();
    EXPECT_EQ(k.czytaj("a/aaa.aaa"), k.czytaj("b/aaa.aaa"));
    EXPECT_EQ(k.czytaj("a/aaa.aab"), k.czytaj("b/aaa.aab"));
}

// Chains and objects that waited while the objects were stored, written afterwards, are the
// files written as they were stored: the same bytes, through both kinds of platform, for points
// and for segments over many cells, beyond the grid's edges and of every length; and while they
// wait, the objects read as stored and the object file shows its length. With little memory for
// the object file the waiting objects outgrow it part way and go to the file from then on.
TEST(pliki_indeksu, files_written_afterwards_are_those_written_as_stored) {
    katalog_tymczasowy k;
    std::mt19937 los(5);
    const auto wspolrzedna = [&] { return static_cast<double>(los() % 12000) - 1000 + (los() % 100) / 100.0; };
    for (const std::size_t pamiec : {platforma_systemowa::domyslna_pamiec_rekordow, std::size_t{256} << 10})
        for (const bool przez_wywolania : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "record memory " << pamiec << (przez_wywolania ? ", through calls" : ""));
            // Each index on a platform of its own: both open their files under the same numbers.
            platforma_systemowa systemowa_1{pamiec}, systemowa_2{pamiec};
            testy::platforma_testowa posrednik_1{systemowa_1}, posrednik_2{systemowa_2};
            platforma& plat_1 = przez_wywolania ? static_cast<platforma&>(posrednik_1) : systemowa_1;
            platforma& plat_2 = przez_wywolania ? static_cast<platforma&>(posrednik_2) : systemowa_2;
            std::filesystem::remove_all(k.sciezka() / "od_razu");
            std::filesystem::remove_all(k.sciezka() / "potem");
            std::filesystem::create_directories(k.sciezka() / "od_razu");
            std::filesystem::create_directories(k.sciezka() / "potem");
            pliki_indeksu od_razu{plat_1, k.jako_tekst("od_razu") + "\\"};
            pliki_indeksu potem{plat_2, k.jako_tekst("potem") + "\\"};
            for (pliki_indeksu* p : {&od_razu, &potem}) {
                p->siatka.ustaw(0, 0, 10000, 10000);
                p->utworz_pliki();
            }
            potem.odloz_zapis();
            los.seed(5);
            for (int i = 0; i < 16000; ++i) {
                if (i == 6000) {
                    EXPECT_EQ(potem.obiektow_w_pamieci() > 0, !przez_wywolania);
                }
                const bool punkt = los() % 3 != 0;
                const double x = wspolrzedna(), y = wspolrzedna();
                // Mostly short segments, some across hundreds of cells; points often in one cell.
                const double dx = los() % 40 == 0 ? wspolrzedna() - x : static_cast<double>(los() % 60) - 30;
                const double dy = los() % 40 == 0 ? wspolrzedna() - y : static_cast<double>(los() % 60) - 30;
                const double px = i % 5 == 0 ? 5005 : x, py = i % 5 == 0 ? 5005 : y;
                for (pliki_indeksu* p : {&od_razu, &potem}) {
                    if (punkt)
                        p->wpisz_punkt(px, py);
                    else
                        p->wpisz_odcinek(x, y, x + dx, y + dy);
                }
            }
            EXPECT_EQ(potem.ostatni_wezel, od_razu.ostatni_wezel);
            ASSERT_EQ(potem.liczba_obiektow, od_razu.liczba_obiektow);
            const bool wszystkie_czekaja = !przez_wywolania && pamiec == platforma_systemowa::domyslna_pamiec_rekordow;
            EXPECT_EQ(potem.obiektow_w_pamieci(), wszystkie_czekaja ? potem.liczba_obiektow : 0);
            EXPECT_EQ(plat_2.dlugosc_pliku(potem.plik_obiektow()), plat_1.dlugosc_pliku(od_razu.plik_obiektow()));
            const auto czytnik_1 = od_razu.czytnik();
            const auto czytnik_2 = potem.czytnik();
            int rozne = 0;
            for (std::int32_t n = 1; n <= od_razu.liczba_obiektow; ++n) {
                const rekord_obiektu a = czytnik_1(n), b = czytnik_2(n), c = potem.czytaj_obiekt(n);
                for (const rekord_obiektu& r : {b, c})
                    rozne += a.x_pocz != r.x_pocz || a.y_pocz != r.y_pocz || a.x_kon != r.x_kon || a.y_kon != r.y_kon ||
                             a.rodzaj != r.rodzaj || r.rezerwa != 0;
            }
            EXPECT_EQ(rozne, 0);
            potem.dopisz_odlozone();
            EXPECT_EQ(potem.ostatni_wezel, od_razu.ostatni_wezel);
            plat_1.zamknij_wszystkie_sprawdzajac();
            plat_2.zamknij_wszystkie_sprawdzajac();
            EXPECT_GT(k.czytaj("od_razu/aaa.aaa").size(), std::size_t{16000 * 41 / 2});
            EXPECT_TRUE(k.czytaj("od_razu/aaa.aaa") == k.czytaj("potem/aaa.aaa"));
            EXPECT_TRUE(k.czytaj("od_razu/aaa.aab") == k.czytaj("potem/aaa.aab"));
        }
}

INSTANTIATE_TEST_SUITE_P(platformy, pliki_na_dysku, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "through_calls" : "in_place"; });

}  // namespace
}  // namespace kresto
