#include <algorithm>
#include <limits>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "placement/druga_lektura.h"
#include "placement/odczyt_scenerii.h"
#include "placement/zapamietane_wpisy.h"
#include "platform/platforma_systemowa.h"
#include "platform/tekst.h"
#include "scenery/pierwsze_czytanie.h"
#include "state/program_state.h"
#include "state/teksty.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"

namespace kresto {
namespace {

using testy::crlf;
using testy::katalog_tymczasowy;
using testy::okno_testowe;

// A program folder "prog" and a scenery folder "sim/scenery"; the state is set as the
// configuration and the first reading would leave it for the scenery of the tests: one
// building "dom.inc" at (100, 200), height 1.5, and a track from (0, 150) to (400, 150).
class druga_lektura_sceny : public ::testing::Test {
protected:
    katalog_tymczasowy k;
    platforma_systemowa plat;
    okno_testowe okno;
    Form1 form{plat, okno};

    void SetUp() override {
        std::filesystem::create_directories(k.sciezka() / "prog");
        std::filesystem::create_directories(k.sciezka() / "sim" / "scenery");
        form.sciezka_programu = k.jako_tekst("prog") + "\\";
        form.plik_latarni = form.sciezka_programu + "latarnie.scm";
        form.sciezka_scenerii = k.jako_tekst("sim") + "\\scenery\\";
        form.includ_latarni = "latarnie/lampa.inc";
        form.skladnia_includu = "n x z y r 0 t";
        form.tekstura = "none";
        form.wysokosc_doliczana = 0.2;
        form.kat_doliczany = 0;
        form.min_odleglosc = 3;
        form.max_czas = 5;
        form.xod = -100000;
        form.xdo = 100000;
        form.yod = -100000;
        form.ydo = 100000;
        budynek({"0", "20", "8", "2", "3", "2"});
        form.il_budynkow = 1;
        form.xmin = 0;
        form.ymin = 150;
        form.xmax = 400;
        form.ymax = 200;
        pliki({"main.scn"});
        // The run leaves the output existing and empty before its first scenery.
        k.zapisz("prog/latarnie.scm", "");
    }

    // Row 1 of the building types: "DOM.inc" (matched without regard to case) and columns 1 to 6.
    void budynek(std::initializer_list<const char*> kolumny) {
        auto& wiersz = form.budynki[1];
        wiersz[0] = "DOM.inc";
        std::size_t c = 1;
        for (const char* kolumna : kolumny) wiersz[c++] = kolumna;
    }

    void pliki(std::initializer_list<const char*> nazwy) {
        form.oproznij_liste_plikow();
        int i = 1;
        for (const char* n : nazwy) form.lista_plikow[static_cast<std::size_t>(i++)] = n;
    }

    static std::string tor(const char* naglowek = "node -1 0 t1 track normal 400 1.435 0.2 0.1 25 0 1 0 0 none") {
        return crlf({naglowek, "rail.tga 1 rail.tga 0 0 0", "0 0 150 0", "0 0 0", "0 0 0", "400 0 150 0", "endtrack"});
    }

    std::string latarnie() const { return k.istnieje("prog/latarnie.scm") ? k.czytaj("prog/latarnie.scm") : "<none>"; }
    bool indeks_zostal() const { return k.istnieje("prog/aaa.aaa") && k.istnieje("prog/aaa.aab"); }
};

// Derivation of the lamps, for kat_obrotu = 0 (s = 0, c = 1), L = 20 / 2 = 10 and
// W = (8 + 2) / 2 = 5 around C = (100, 200):
//   side 1 from P1 = (100 + 10, 200 + 5) = (110, 205) to Q1 = (90, 205); D = 20, e = (-1, 0);
//   side 2 from P2 = (90, 195) to Q2 = (110, 195); D = 20, e = (1, 0);
//   three lamps a side: krok = 20 / 2 = 10, t = 0, 10, 20.
// The only obstacle is the building's own point C, at least 5 from every lamp (> 3), and the
// lamps stand 10 apart, so none moves. Height 1.5 + 0.2 = 1.7; rotation 0 + 0 = 0, written
// "0.0"; then the digit 0 and the texture.
const char* const lampy_obu_stron =
    "include latarnie/lampa.inc latarnia_00001 110 1.7 205 0.0 0 none end\r\n"
    "include latarnie/lampa.inc latarnia_00002 100 1.7 205 0.0 0 none end\r\n"
    "include latarnie/lampa.inc latarnia_00003 90 1.7 205 0.0 0 none end\r\n"
    "include latarnie/lampa.inc latarnia_00004 90 1.7 195 0.0 0 none end\r\n"
    "include latarnie/lampa.inc latarnia_00005 100 1.7 195 0.0 0 none end\r\n"
    "include latarnie/lampa.inc latarnia_00006 110 1.7 195 0.0 0 none end\r\n";

TEST_F(druga_lektura_sceny, one_building_beside_one_track) {
    // The commented-out entry would list the building a second time.
    k.zapisz("sim/scenery/main.scn",
             tor() + crlf({"include dom.inc 100 1.5 200 0 end", "//include dom.inc 100 1.5 200 0 end"}));
    odczyt_scenerii(form);
    EXPECT_EQ(form.blad, 0);
    EXPECT_EQ(latarnie(), lampy_obu_stron);
    EXPECT_FALSE(k.istnieje("prog/aaa.aaa"));
    EXPECT_FALSE(k.istnieje("prog/aaa.aab"));
    EXPECT_EQ(plat.liczba_otwartych(), 0);
    const std::string lampy = teksty::liczba_latarni();
    EXPECT_EQ(okno.statusy, (std::vector<std::string>{teksty::generowanie_danych(), teksty::drugie_czytanie(),
                                                      teksty::czytam_plik() + "main.scn", lampy + "1", lampy + "2",
                                                      lampy + "3", lampy + "4", lampy + "5", lampy + "6", ""}));
}

// Expected lines from "x y" or "x y rotation" groups separated by "|", numbered from 1, at
// height 1.7, rotation "0.0" unless given.
std::string lampy(const std::string& pary) {
    std::string wynik;
    std::size_t od = 0;
    for (int nr = 1; od <= pary.size(); ++nr) {
        std::size_t do_ = pary.find('|', od);
        if (do_ == std::string::npos) do_ = pary.size();
        std::string para = pary.substr(od, do_ - od);
        if (std::count(para.begin(), para.end(), ' ') == 1) para += " 0.0";
        const std::size_t spacja = para.find(' ');
        wynik += "include latarnie/lampa.inc latarnia_0000" + std::to_string(nr) + " " + para.substr(0, spacja) +
                 " 1.7 " + para.substr(spacja + 1) + " 0 none end\r\n";
        od = do_ + 1;
    }
    return wynik;
}

// The tree of (90, 193) given `razy` times, then `inne` points (90 + i / 100, 199.9) of
// the same cell of 10 m.
std::string drzewa(int razy, int inne) {
    std::string t;
    for (int i = 0; i < razy; ++i) t += "node -1 0 drzewo model 90 0 193 0 drzewo.t3d none\r\n";
    for (int i = 0; i < inne; ++i)
        t += "node -1 0 drzewo model " + std::to_string(90 + i / 100) + "." + std::to_string(i % 100 / 10) +
             std::to_string(i % 10) + " 0 199.9 0 drzewo.t3d none\r\n";
    return t;
}

// Side 1 runs from (110, 205) to (90, 205), side 2 from (90, 195) to (110, 195), for a
// building that is not turned.
TEST_F(druga_lektura_sceny, one_lit_side_and_lamps_moved_off_obstacles) {
    const struct {
        const char* nazwa;
        const char* kat_budynku;
        const char* tor;  // the segment's two points, "x1 0 y1 0|x2 0 y2 0"
        const char* liczba_latarni;
        double min_odleglosc;
        std::string dodatkowe;  // further lines of the file
        const char* oczekiwane;
    } przypadki[] = {
        // Both ends of side 2 are 45 from the track, those of side 1 55.
        {"track below: side 2", "0", "0 0 150 0|400 0 150 0", "3", 3, "", "90 195|100 195|110 195"},
        {"track above: side 1", "0", "0 0 250 0|400 0 250 0", "3", 3, "", "110 205|100 205|90 205"},
        {"one lamp stands in the middle", "0", "0 0 150 0|400 0 150 0", "1", 3, "", "100 195"},
        {"two lamps stand at the ends", "0", "0 0 150 0|400 0 150 0", "2", 3, "", "90 195|110 195"},
        // Turned by 90: s = 1 and c about 1.6e-15 (from the approximate pi), so side 1 runs
        // from (105, 190) to (105, 210) and side 2 from (95, 210) to (95, 190), off by about
        // 1e-14, which the rounding to 2 decimals takes away. Side 2 is nearer the track at x = 0.
        {"turned by 90", "90", "0 0 0 0|0 0 400 0", "3", 3, "", "95 210 90|95 200 90|95 190 90"},
        {"turned by -270", "-270", "0 0 0 0|0 0 400 0", "3", 3, "", "95 210 90|95 200 90|95 190 90"},
        // Turns beyond a 32-bit integer by their remainder of 360: 360 * 5965233 + 90, the same
        // and a half (rounded to the even 90), and -(360 * 5965232 + 270).
        {"turned by 90 beyond 32 bits", "2147483970", "0 0 0 0|0 0 400 0", "3", 3, "", "95 210 90|95 200 90|95 190 90"},
        {"turned by 90.5 beyond 32 bits", "2147483970.5", "0 0 0 0|0 0 400 0", "3", 3, "",
         "95 210 90|95 200 90|95 190 90"},
        {"turned by -270 beyond 32 bits", "-2147483790", "0 0 0 0|0 0 400 0", "3", 3, "",
         "95 210 90|95 200 90|95 190 90"},
        // P1 and Q2 are 390 from the track, Q1 and P2 410: a tie keeps side 1.
        {"equal clearance: side 1", "0", "500 0 0 0|500 0 400 0", "3", 3, "", "110 205|100 205|90 205"},
        // The tree stands 2 below the first lamp of side 2, which moves forward by 0.5 while it
        // is nearer than 3: at (92, 195) sqrt(2^2 + 2^2) = 2.83, at (92.5, 195)
        // sqrt(2.5^2 + 2^2) = 3.20. The next lamp starts again from its own place.
        {"a tree moves the first lamp", "0", "0 0 150 0|400 0 150 0", "3", 3,
         crlf({"node -1 0 drzewo model 90 0 193 0 drzewo.t3d none"}), "92.5 195|100 195|110 195"},
        // A tree ahead of the first lamp, at (92, 193): the lamp moves on along its side past it,
        // to (94.5, 195) at sqrt(2.5^2 + 2^2) = 3.20, not back to (89.5, 195), as near behind.
        {"a tree ahead moves the first lamp past it", "0", "0 0 150 0|400 0 150 0", "3", 3,
         crlf({"node -1 0 drzewo model 92 0 193 0 drzewo.t3d none"}), "94.5 195|100 195|110 195"},
        // A second building in the same place, and the tree given 300 times over in its cell:
        // the repeats, which cells of many points are kept without, move the lamps as one tree
        // does, for each building. Then beside the tree 300 other points of the cell, all
        // farther than 3 from the lamps, which are too few repeats to be kept so.
        {"a tree given 300 times, two buildings", "0", "0 0 150 0|400 0 150 0", "3", 3,
         crlf({"include dom.inc 100 1.5 200 0 end"}) + drzewa(300, 0),
         "92.5 195|100 195|110 195|92.5 195|100 195|110 195"},
        {"a tree among 300 other points of its cell, two buildings", "0", "0 0 150 0|400 0 150 0", "3", 3,
         crlf({"include dom.inc 100 1.5 200 0 end"}) + drzewa(1, 300),
         "92.5 195|100 195|110 195|92.5 195|100 195|110 195"},
        // Obstacles in the next row of cells (from y = 200; the lamps stand in the row below),
        // at least 6 away: the tree at (90.2, 200.5) moves the first lamp to (93, 195), at
        // sqrt(2.8^2 + 5.5^2) = 6.17, the building's point C the second to (103.5, 195), at
        // sqrt(3.5^2 + 5^2) = 6.10.
        {"obstacles in the next cell", "0", "0 0 150 0|400 0 150 0", "3", 6,
         crlf({"node -1 0 drzewo model 90.2 0 200.5 0 drzewo.t3d none"}), "93 195|103.5 195|110 195"},
        // Two tracks 50 from C: the one at y = 150 comes first in window order (row 1 before
        // row 11 of column 1), though it is entered second, and wins the tie.
        {"equally near tracks: the first in window order", "0", "0 0 250 0|400 0 250 0", "3", 3,
         crlf({"node -1 0 t2 track normal", "rail.tga", "0 0 150 0", "0 0 0", "0 0 0", "400 0 150 0", "endtrack"}),
         "90 195|100 195|110 195"},
        // Five lamps 5 apart, at least 6 from every obstacle: the building's point C and each lamp
        // already placed. (104, 205) is exactly 6 from (110, 205), which is no collision;
        // (100, 205) is 5 from C and moves to (96.5, 205), the first place with
        // sqrt(3.5^2 + 5^2) >= 6; then (95, 205) moves to 6 from it, (90.5, 205), and (90, 205)
        // to (84.5, 205), past the side's end.
        {"placed lamps are obstacles too", "0", "0 0 250 0|400 0 250 0", "5", 6, "",
         "110 205|104 205|96.5 205|90.5 205|84.5 205"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::string punkty = p.tor;
        const std::size_t kreska = punkty.find('|');
        k.zapisz("sim/scenery/main.scn", crlf({"node -1 0 t1 track normal", "rail.tga", punkty.substr(0, kreska),
                                               "0 0 0", "0 0 0", punkty.substr(kreska + 1), "endtrack",
                                               std::string("include dom.inc 100 1.5 200 ") + p.kat_budynku + " end"}) +
                                             p.dodatkowe);
        k.zapisz("prog/latarnie.scm", "");
        budynek({"0", "20", "8", "2", p.liczba_latarni, "1"});
        form.min_odleglosc = p.min_odleglosc;
        odczyt_scenerii(form);
        EXPECT_EQ(form.blad, 0);
        EXPECT_EQ(latarnie(), lampy(p.oczekiwane));
    }
}

// The building stands at (100, 200): an area whose bounds are its coordinates holds it; a run
// without a lamp leaves no output.
TEST_F(druga_lektura_sceny, the_bounds_of_the_area_belong_to_it) {
    k.zapisz("sim/scenery/main.scn", tor() + crlf({"include dom.inc 100 1.5 200 0 end"}));
    const struct {
        const char* nazwa;
        double xod, xdo, yod, ydo;
        const char* oczekiwane;
    } przypadki[] = {
        {"every bound on the building", 100, 100, 200, 200, lampy_obu_stron},
        {"x to below it", 100, 99.99, 200, 200, "<none>"},
        {"y to below it", 100, 100, 200, 199.99, "<none>"},
        {"x from above it", 100.01, 100, 200, 200, "<none>"},
        {"y from above it", 100, 100, 200.01, 200, "<none>"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        k.zapisz("prog/latarnie.scm", "");
        form.xod = p.xod;
        form.xdo = p.xdo;
        form.yod = p.yod;
        form.ydo = p.ydo;
        odczyt_scenerii(form);
        EXPECT_EQ(form.blad, 0);
        EXPECT_EQ(latarnie(), p.oczekiwane);
    }
}

TEST_F(druga_lektura_sceny, missing_files_are_skipped_and_the_next_one_is_read) {
    k.zapisz("sim/scenery/main.scn", crlf({"include dom.inc 100 1.5 200 0 end"}));
    k.zapisz("sim/scenery/tory.scm", tor());
    pliki({"main.scn", "brak.scm", "tory.scm"});
    odczyt_scenerii(form);
    EXPECT_EQ(form.blad, 0);
    EXPECT_EQ(latarnie(), lampy_obu_stron);
    EXPECT_EQ(okno.statusy[3], teksty::czytam_plik() + "brak.scm");
}

// Which track blocks give the building its track (and so its lamps). The grid starts at
// x = -9000 here, so that a segment near there lies outside the building's track window.
TEST_F(druga_lektura_sceny, track_blocks) {
    form.xmin = -9000;
    const struct {
        const char* nazwa;
        std::string tekst;
        bool lampy;
    } przypadki[] = {
        {"blank lines do not count",
         crlf({"node -1 0 t1 track normal", "", "rail.tga", "", "0 0 150", "0 0 0", "", "0 0 0", "400 0 150",
               "endtrack"}),
         true},
        {"an invisible track gives no segment", tor("node -1 0 t1 track normal novis"), false},
        {"endtrack on line 5",
         crlf({"node -1 0 t1 track normal", "rail.tga", "0 0 150", "0 0 0", "endtrack", "400 0 150", "endtrack"}),
         false},
        {"a third line without a point skips the block",
         crlf({"node -1 0 t2 model 0 0 150 0 x.t3d", "node -1 0 t1 track normal", "rail.tga", "0 0", "0 0 0", "0 0 0",
               "400 0 150", "endtrack"}),
         false},
        {"a short sixth line: counting goes on to endtrack",
         crlf({"node -1 0 t1 track normal", "rail.tga", "0 0 150", "0 0 0", "0 0 0", "400", "400 0 150", "endtrack"}),
         false},
        {"a segment outside the window gives no lamp",
         crlf({"node -1 0 t1 track normal", "rail.tga", "-9000 0 150", "0 0 0", "0 0 0", "-8000 0 150", "endtrack"}),
         false},
        {"lines after the sixth are read as ordinary lines",
         crlf({"node -1 0 t1 track normal", "rail.tga", "-9000 0 150", "0 0 0", "0 0 0", "-8000 0 150",
               "node -1 0 t3 track normal", "rail.tga", "0 0 150", "0 0 0", "0 0 0", "400 0 150", "endtrack"}),
         true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        k.zapisz("sim/scenery/main.scn", p.tekst + crlf({"include dom.inc 100 1.5 200 0 end"}));
        k.zapisz("prog/latarnie.scm", "");
        okno.statusy.clear();
        form.blad = 0;
        odczyt_scenerii(form);
        EXPECT_EQ(form.blad, 0);
        if (p.lampy)
            EXPECT_EQ(latarnie(), lampy_obu_stron);
        else
            EXPECT_EQ(latarnie(), "<none>");  // no lamp: the empty output is deleted
    }
}

// Every failure ends the reading with blad, every file closed, the index and the output left,
// and its reason: the file and the line it was read at, and its cause.
TEST_F(druga_lektura_sceny, failures) {
    const std::string dom = crlf({"include dom.inc 100 1.5 200 0 end"});
    const struct {
        const char* nazwa;
        std::string tekst;
        std::int64_t wiersz;
        const char* w_przyczynie;
    } przypadki[] = {
        {"a track point word that is not a number",
         crlf({"// tracks", "node -1 0 t1 track normal", "rail.tga", "abc 0 150", "0 0 0", "0 0 0", "400 0 150",
               "endtrack"}),
         4, "not a number: 'abc'"},
        {"a track point beyond the range of a double",
         crlf({"node -1 0 t1 track normal", "rail.tga", "1e999 0 150", "0 0 0", "0 0 0", "400 0 150", "endtrack"}), 3,
         ""},
        {"an include number beyond the range of a double", dom + crlf({"include dom.inc 100 0 2e400 0 end"}), 2, ""},
        {"a model number beyond the range of a double", crlf({"node -1 0 m model 1e999 0 5 0 m.t3d none"}), 1, ""},
        {"a track header on the last line", crlf({"node -1 0 t1 track normal"}), 1, ""},
        {"a file without any line", "", 0, ""},
    };
    pliki({"tory.scm", "main.scn"});
    k.zapisz("sim/scenery/tory.scm", tor());
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        k.zapisz("sim/scenery/main.scn", p.tekst);
        k.zapisz("prog/latarnie.scm", "");
        std::filesystem::remove(k.sciezka() / "prog" / "aaa.aaa");
        form.blad = 0;
        odczyt_scenerii(form);
        EXPECT_EQ(form.blad, -1);
        EXPECT_EQ(plat.liczba_otwartych(), 0);
        EXPECT_TRUE(indeks_zostal());
        EXPECT_EQ(latarnie(), "");
        EXPECT_EQ(form.powod_bledu.plik, "main.scn");
        EXPECT_EQ(form.powod_bledu.wiersz, p.wiersz);
        EXPECT_FALSE(form.powod_bledu.przyczyna.empty());
        EXPECT_NE(form.powod_bledu.przyczyna.find(p.w_przyczynie), std::string::npos) << form.powod_bledu.przyczyna;
    }
    // A failure while lamps are placed keeps those written before it: the second building's
    // turn, its rotation less the type's angle to subtract, is beyond the range of a double and
    // so has no remainder of 360. It lies in no file.
    pliki({"main.scn"});
    form.budynki[2] = form.budynki[1];
    form.budynki[2][0] = "dom2.inc";
    form.budynki[2][1] = "-1.7e308";
    form.il_budynkow = 2;
    k.zapisz("sim/scenery/main.scn", tor() + dom + crlf({"include dom2.inc 100 1.5 200 1.7e308 end"}));
    k.zapisz("prog/latarnie.scm", "");
    form.blad = 0;
    odczyt_scenerii(form);
    EXPECT_EQ(form.blad, -1);
    EXPECT_EQ(plat.liczba_otwartych(), 0);
    EXPECT_TRUE(indeks_zostal());
    // The chains that waited while the objects were stored are in the file that stays.
    EXPECT_NE(k.czytaj("prog/aaa.aab").find_first_not_of('\0'), std::string::npos);
    EXPECT_EQ(latarnie(), lampy_obu_stron);
    EXPECT_EQ(form.powod_bledu.plik, "");
    EXPECT_EQ(form.powod_bledu.wiersz, 0);
    EXPECT_FALSE(form.powod_bledu.przyczyna.empty());
}

// A value of kresto.ini that no lamp line can hold fails the run at the first lamp, as any
// failure does, with kresto.ini and its section as the reason.
TEST_F(druga_lektura_sceny, a_configured_value_that_no_lamp_can_take_fails_the_run_naming_its_section) {
    const double nieskonczonosc = std::numeric_limits<double>::infinity();
    const struct {
        const char* nazwa;
        double kat_doliczany, wysokosc_doliczana;
        const char* sekcja;
    } przypadki[] = {
        {"an added angle beyond a 32-bit integer", 3e9, 0.2, "[Kat doliczany]"},
        {"an added angle of -infinity", -nieskonczonosc, 0.2, "[Kat doliczany]"},
        {"an added height of infinity", 0, nieskonczonosc, "[Doliczana wspolrzedna wysokosciowa]"},
        {"an added height that overflows", 0, 1.7976931348623157e308, "[Doliczana wspolrzedna wysokosciowa]"},
    };
    k.zapisz("sim/scenery/main.scn", tor() + crlf({"include dom.inc 100 1e308 200 0 end"}));
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        k.zapisz("prog/latarnie.scm", "");
        form.blad = 0;
        form.kat_doliczany = p.kat_doliczany;
        form.wysokosc_doliczana = p.wysokosc_doliczana;
        odczyt_scenerii(form);
        EXPECT_EQ(form.blad, -1);
        EXPECT_EQ(plat.liczba_otwartych(), 0);
        EXPECT_EQ(latarnie(), "");
        EXPECT_EQ(form.powod_bledu.plik, form.sciezka_programu + "kresto.ini");
        EXPECT_FALSE(form.powod_bledu.plik_scenerii);
        EXPECT_NE(form.powod_bledu.przyczyna.find(p.sekcja), std::string::npos) << form.powod_bledu.przyczyna;
    }
}

// An interrupted reading is no failure, and its index is of no use to anybody: it goes.
TEST_F(druga_lektura_sceny, closing_the_window_passes_through_with_every_file_closed_and_no_index) {
    k.zapisz("sim/scenery/main.scn", tor() + crlf({"include dom.inc 100 1.5 200 0 end"}));
    // At "Generowanie danych pomocniczych" before the index exists, at "Czytam plik: main.scn"
    // with the index and the output open, and at the third lamp.
    for (const int po : {0, 2, 5}) {
        SCOPED_TRACE(po);
        k.zapisz("prog/aaa.aaa", "left by a failed run");
        okno.obsluzen_zdarzen = 0;
        okno.przerwij_po = po;
        EXPECT_THROW(odczyt_scenerii(form), przerwanie);
        EXPECT_EQ(form.blad, 0);
        EXPECT_EQ(plat.liczba_otwartych(), 0);
        EXPECT_FALSE(k.istnieje("prog/aaa.aaa"));
        EXPECT_FALSE(k.istnieje("prog/aaa.aab"));
    }
}

// Files that the first reading kept come back the same in whatever order they are replayed,
// once each, and their memory goes back as they are: entries of three files, each over several
// blocks, with blocks shared where one file ends and the next begins.
TEST_F(druga_lektura_sceny, kept_files_replay_alike_in_any_order_and_give_their_memory_back) {
    std::vector<std::string> nazwy = {"a.scm", "b.scm", "c.scm"};
    std::string glowny;
    for (std::size_t f = 0; f < nazwy.size(); ++f) {
        glowny += "include " + nazwy[f] + " end\r\n";
        std::string wiersze;
        for (int i = 0; i < 12000 + 2000 * static_cast<int>(f); ++i) {
            const std::string x = std::to_string(i % 997 + static_cast<int>(f)) + (i % 3 ? ".25" : ".123456789");
            const std::string y = std::to_string(i % 331);
            if (i % 5 == 0)
                wiersze += tor(("node -1 0 t" + std::to_string(i) + " track normal").c_str());
            else if (i % 7 == 0)
                wiersze += "include dom.inc " + x + " 1.5 " + y + " 0 end\r\n";
            else
                wiersze += "node -1 0 m model " + x + " 0 " + y + " 0 a.t3d none\r\n";
        }
        k.zapisz("sim/scenery/" + nazwy[f], wiersze);
    }
    k.zapisz("sim/scenery/main.scn", glowny);
    form.plik_scenerii = "main.scn";
    struct zapis : zapamietane_wpisy::odbiorca {
        std::string tekst;
        void liczby(std::initializer_list<double> v) {
            for (const double d : v) tekst.append(reinterpret_cast<const char*>(&d), sizeof d);
        }
        void punkt(double x, double y) override {
            tekst += 'p';
            liczby({x, y});
        }
        void odcinek(double x1, double y1, double x2, double y2) override {
            tekst += 'o';
            liczby({x1, y1, x2, y2});
        }
        void budynek(int typ, bool w_obszarze, const std::array<double, 4>& v, std::string_view include,
                     bool z_modelu) override {
            tekst +=
                "b" + std::to_string(typ) + (w_obszarze ? "+" : "-") + (z_modelu ? "m" : "i") + std::string(include);
            liczby({v[0], v[1], v[2], v[3]});
        }
        void krzywa(const krzywa_sceny& c) override {
            tekst += 'k';
            liczby({c.x1, c.y1, c.cx1, c.cy1, c.cx2, c.cy2, c.x2, c.y2, c.szerokosc});
        }
    };
    // The position of each file in the list, and what each replay gives, in the order asked.
    const auto odtworz = [&](std::vector<int> kolejnosc) {
        zapamietane_wpisy zebrane(form, nullptr, std::size_t{40} << 20);
        form.obserwator_plikow = &zebrane;
        znajdz_min_max(form);
        form.obserwator_plikow = nullptr;
        std::vector<int> pozycje;
        for (const std::string& n : nazwy)
            for (int i = 1; i <= Form1::max_plikow && !form.lista_plikow[static_cast<std::size_t>(i)].empty(); ++i)
                if (form.lista_plikow[static_cast<std::size_t>(i)] == n) pozycje.push_back(i);
        EXPECT_EQ(pozycje.size(), nazwy.size());
        std::vector<std::string> wyniki(nazwy.size());
        std::size_t zwolnione = 0;
        for (const int f : kolejnosc) {
            const int pozycja = pozycje[static_cast<std::size_t>(f)];
            EXPECT_TRUE(zebrane.zapamietany(pozycja));
            zapis z;
            std::int64_t wiersz = 0;
            zebrane.odtworz(pozycja, z, wiersz);
            EXPECT_FALSE(zebrane.zapamietany(pozycja));
            EXPECT_GE(zebrane.zwolnione_bajty(), zwolnione);
            zwolnione = zebrane.zwolnione_bajty();
            wyniki[static_cast<std::size_t>(f)] = z.tekst;
        }
        // Every file spans several blocks of 64 KiB, and all of them are back.
        EXPECT_GE(zwolnione, std::size_t{9} << 16);
        return std::pair{wyniki, zwolnione};
    };
    const auto w_kolejnosci = odtworz({0, 1, 2});
    for (const auto& kolejnosc : {std::vector<int>{2, 1, 0}, std::vector<int>{1, 2, 0}, std::vector<int>{2, 0, 1}}) {
        const auto w = odtworz(kolejnosc);
        for (std::size_t f = 0; f < nazwy.size(); ++f) {
            EXPECT_GT(w_kolejnosci.first[f].size(), std::size_t{64000}) << f;
            EXPECT_TRUE(w.first[f] == w_kolejnosci.first[f])
                << kolejnosc[0] << kolejnosc[1] << kolejnosc[2] << " " << f;
        }
        EXPECT_EQ(w.second, w_kolejnosci.second);
    }
}

// The type of an include name: the first row whose name equals it with letters compared
// without regard to case (Polish letters of the code page included), as a scan of every row
// finds it, over names that share lengths and endings.
TEST(wiersze_budynkow, the_first_row_of_an_equal_name_as_a_scan_finds_it) {
    std::uint32_t los = 7;
    auto nastepny = [&los] { return los = los * 1103515245u + 12345u; };
    const std::string litery = "aAbBzZ_/.0\xb9\xa5\xb3\xa3\xbf\xaf\x9c\x8c";  // ą Ą ł Ł ż Ż ś Ś
    auto nazwa = [&] {
        std::string n = nastepny() % 4 == 0 ? "" : "budynki/";
        const std::size_t dlugosc = 1 + nastepny() % 12;
        for (std::size_t i = 0; i < dlugosc; ++i) n += litery[nastepny() % litery.size()];
        return n + (nastepny() % 2 == 0 ? ".inc" : ".INC");
    };
    for (const int il : {0, 1, 3, 40, 1000}) {
        SCOPED_TRACE(il);
        std::vector<Form1::wiersz_budynku> budynki(static_cast<std::size_t>(Form1::max_typow_budynkow) + 1);
        std::vector<std::string> pytania;
        for (int r = 1; r <= il; ++r) {
            // Some rows repeat an earlier name in another case: the earlier row stays its type.
            std::string n = r > 1 && nastepny() % 5 == 0 ? budynki[1 + nastepny() % (r - 1)][0] : nazwa();
            if (nastepny() % 2 == 0)
                for (char& z : n) z = static_cast<char>(na_wielkie(static_cast<unsigned char>(z)));
            budynki[static_cast<std::size_t>(r)][0] = n;
            pytania.push_back(na_male(n));
        }
        for (int i = 0; i < 3000; ++i) pytania.push_back(nazwa());
        pytania.push_back("");
        wiersze_budynkow w;
        w.ustaw(budynki, il);
        for (const std::string& p : pytania) {
            int oczekiwany = 0;
            for (int r = 1; r <= il && oczekiwany == 0; ++r)
                if (rowne_bez_wielkosci(budynki[static_cast<std::size_t>(r)][0], p)) oczekiwany = r;
            ASSERT_EQ(w.znajdz(p), oczekiwany) << p;
        }
    }
}

}  // namespace
}  // namespace kresto
