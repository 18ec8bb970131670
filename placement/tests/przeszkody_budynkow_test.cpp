#include <algorithm>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "placement/obserwator_latarni.h"
#include "placement/odczyt_scenerii.h"
#include "placement/przeszkody_budynkow.h"
#include "platform/platforma_systemowa.h"
#include "scenery/pierwsze_czytanie.h"
#include "state/program_state.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"

namespace kresto {
namespace {

using testy::cp1250;
using testy::crlf;
using testy::katalog_tymczasowy;
using testy::okno_testowe;

// A program folder "prog" and a scenery folder "sim/scenery"; a track from (0, 150) to
// (400, 150); the type "DOM.inc" of row 1: 20 long, 8 wide, lamps 2 from it, 3 a side, both
// sides; lamps at least 3 from every obstacle.
class budynki_sceny : public ::testing::Test {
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
        form.min_odleglosc = 3;
        form.max_czas = 5;
        form.xod = -100000;
        form.xdo = 100000;
        form.yod = -100000;
        form.ydo = 100000;
        typ(form.budynki, 1, {"DOM.inc", "0", "20", "8", "2", "3", "2"});
        form.il_budynkow = 1;
        form.xmin = 0;
        form.ymin = 150;
        form.xmax = 400;
        form.ymax = 250;
        form.oproznij_liste_plikow();
        form.lista_plikow[1] = "main.scn";
    }

    static void typ(std::vector<Form1::wiersz_budynku>& tabela, std::size_t wiersz,
                    std::initializer_list<const char*> kolumny) {
        auto& w = tabela[wiersz];
        w = {};
        std::size_t c = 0;
        for (const char* kolumna : kolumny) w[c++] = kolumna;
    }

    static std::string tor() {
        return crlf({"node -1 0 t1 track normal 400 1.435 0.2 0.1 25 0 1 0 0 none", "rail.tga 1 rail.tga 0 0 0",
                     "0 0 150 0", "0 0 0", "0 0 0", "400 0 150 0", "endtrack"});
    }

    // The lamps of the scenery main.scn of `tekst`; "<none>" when none was written.
    std::string lampy_sceny(const std::string& tekst) {
        k.zapisz("sim/scenery/main.scn", tekst);
        k.zapisz("prog/latarnie.scm", "");
        form.blad = 0;
        odczyt_scenerii(form);
        EXPECT_EQ(form.blad, 0) << form.powod_bledu.przyczyna;
        return k.istnieje("prog/latarnie.scm") ? k.czytaj("prog/latarnie.scm") : "<none>";
    }
};

// Expected lines from "x y" or "x y rotation" groups separated by "|", numbered from 1, at
// height 1.7 and rotation "0.0" unless given.
std::string lampy(const std::string& pary) {
    std::string wynik;
    std::size_t od = 0;
    for (int nr = 1; od <= pary.size(); ++nr) {
        std::size_t do_ = pary.find('|', od);
        if (do_ == std::string::npos) do_ = pary.size();
        std::string para = pary.substr(od, do_ - od);
        const std::size_t spacja = para.find(' ');
        std::string y = para.substr(spacja + 1);
        if (y.find(' ') == std::string::npos) y += " 0.0";
        std::string numer = std::to_string(nr);
        numer.insert(0, 5 - numer.size(), '0');
        wynik += "include latarnie/lampa.inc latarnia_" + numer + " " + para.substr(0, spacja) + " 1.7 " + y +
                 " 0 none end\r\n";
        od = do_ + 1;
    }
    return wynik;
}

// The six lamps of DOM.inc at (100, 200), not turned: side 1 from (110, 205) to (90, 205),
// side 2 from (90, 195) to (110, 195).
const std::string lampy_domu = lampy("110 205|100 205|90 205|90 195|100 195|110 195");

struct spotkane : obserwator_latarni {
    std::vector<std::string> budynki;
    void budynek_spotkany(const spotkany_budynek& b) override {
        budynki.push_back(std::string(b.include) + (b.dane.z_modelu ? " model " : " include ") +
                          std::to_string(b.wiersz_typu) + (b.w_obszarze ? " in" : " out"));
    }
};

// A model line whose model file names a model type gets the lamps that an include of that
// type at its place, height and rotation gets; the words are x 5, height 6, y 7, rotation 8,
// the model file 9, read as a model line's coordinates are.
TEST_F(budynki_sceny, a_model_line_of_a_model_type_is_a_building) {
    typ(form.modele_budynkow, 1, {"domy\\dom.t3d", "0", "20", "8", "2", "3", "2"});
    form.il_modeli = 1;
    const std::string model = "node -1 0 dom model 100 1.5 200 0 Domy/DOM.t3d none";
    const struct {
        const char* nazwa;
        std::string tekst;
        double xdo;
        std::string oczekiwane;
    } przypadki[] = {
        {"as the include would be", tor() + crlf({model}), 100000, lampy_domu},
        {"semicolons, tabs and exponents of three digits",
         tor() + crlf({"node;-1;0;dom;model\t1.0e+002;1.5;200;6.55651e-007\tdomy/dom.t3d;none"}), 100000, lampy_domu},
        {"a model of no configured type is an obstacle only",
         tor() + crlf({"node -1 0 lipa model 100 1.5 200 0 drzewa/lipa.t3d none"}), 100000, "<none>"},
        {"nine words name no model file", tor() + crlf({"node -1 0 dom model 100 1.5 200 0"}), 100000, "<none>"},
        {"outside the area", tor() + crlf({model}), 50, "<none>"},
        // The block that the end of the file leaves open ends at its last line, which takes
        // the model test; a line inside a block that ends at "endtrack" does not.
        {"the last line of a block left open",
         tor() + crlf({"node -1 0 t2 track normal", "rail.tga", "0 0 150 0", model}), 100000, lampy_domu},
        {"a line inside a closed block",
         tor() + crlf({"node -1 0 t2 track normal", "rail.tga", "0 0 150 0", model, "0 0 0", "endtrack"}), 100000,
         "<none>"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        form.xdo = p.xdo;
        EXPECT_EQ(lampy_sceny(p.tekst), p.oczekiwane);
    }

    // Told as a building, with its model file as the reading sees it; an include of the same
    // name is no model.
    spotkane s;
    form.opcje.obserwator = &s;
    form.xdo = 100000;
    lampy_sceny(tor() + crlf({model, "include domy/dom.t3d 100 1.5 200 0 end"}));
    EXPECT_EQ(s.budynki, std::vector<std::string>{"Domy\\DOM.t3d model 1 in"});
}

// Words 8 and 9 of a type move the building's middle along its length (towards the end where
// side 1 begins) and across it (towards side 1), in the building's own frame: the lamp lines,
// the nearest track and the side lit on one side go with it.
TEST_F(budynki_sceny, the_middle_of_a_type_moves_its_lamps) {
    const struct {
        const char* nazwa;
        const char* kat;
        std::initializer_list<const char*> kolumny;
        std::string oczekiwane;
    } przypadki[] = {
        {"0 0 as without", "0", {"DOM.inc", "0", "20", "8", "2", "3", "2", "0", "0"}, lampy_domu},
        // Words after the columns that are no numbers describe the type, as they always could.
        {"a description is no middle", "0", {"DOM.inc", "0", "20", "8", "2", "3", "2", "dom", "2"}, lampy_domu},
        {"a number and a word are no middle",
         "0",
         {"DOM.inc", "0", "20", "8", "2", "3", "2", "12", "pięter"},
         lampy_domu},
        {"4 along and 5 across",
         "0",
         {"DOM.inc", "0", "20", "8", "2", "3", "2", "4", "5"},
         lampy("114 210|104 210|94 210|94 200|104 200|114 200")},
        // The middle at (100, 140) lies below the track at y = 150: side 1 faces it now.
        {"one side: the side of the middle faces the track",
         "0",
         {"DOM.inc", "0", "20", "8", "2", "3", "1", "0", "-60"},
         lampy("110 145|100 145|90 145")},
        // Turned by 90 the length runs along (0, -1): the middle at (100, 190).
        {"turned by 90",
         "90",
         {"DOM.inc", "0", "20", "8", "2", "3", "2", "10"},
         lampy("105 180 90|105 190 90|105 200 90|95 200 90|95 190 90|95 180 90")},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        typ(form.budynki, 1, p.kolumny);
        EXPECT_EQ(lampy_sceny(tor() + crlf({std::string("include dom.inc 100 1.5 200 ") + p.kat + " end"})),
                  p.oczekiwane);
    }
}

// A roundhouse of four segments turned about one point, the turntable's centre: each segment's
// middle lies 20 from it along its length, and its lamps (one a side, in the middle of the side)
// stand around that middle, none on the shared point.
TEST_F(budynki_sceny, a_roundhouse_of_four_turned_segments_sharing_one_point) {
    typ(form.budynki, 1, {"segment.inc", "0", "10", "6", "2", "1", "2", "20", "0"});
    std::string tekst = tor();
    for (const char* kat : {"0", "90", "180", "270"})
        tekst += crlf({std::string("include segment.inc 100 1.5 200 ") + kat + " end"});
    EXPECT_EQ(lampy_sceny(tekst), lampy("120 204|120 196|"
                                        "104 180 90|96 180 90|"
                                        "80 196 180|80 204 180|"
                                        "96 220 270|104 220 270"));
}

// Two houses 12 apart: side 2 of the second (y = 207) runs 2 from side 1 of the first
// (y = 205). As before, the lamps of two buildings do not see each other; as obstacles, each
// lamp of the second moves on along its side until it stands 3 from the first's: from x to
// x + 2.5, where sqrt(2.5^2 + 2^2) = 3.20 (at x + 2, 2.83).
TEST_F(budynki_sceny, lamps_of_neighbouring_buildings_crowd_each_other_unless_they_are_obstacles) {
    const std::string tekst = tor() + crlf({"include dom.inc 100 1.5 200 0 end", "include dom.inc 100 1.5 212 0 end"});
    const std::string pierwszy = "110 205|100 205|90 205|90 195|100 195|110 195|";
    for (const bool przeszkody : {false, true}) {
        SCOPED_TRACE(przeszkody);
        form.latarnie_jako_przeszkody = przeszkody;
        EXPECT_EQ(lampy_sceny(tekst), lampy(pierwszy + "110 217|100 217|90 217|" +
                                            (przeszkody ? "92.5 207|102.5 207|112.5 207" : "90 207|100 207|110 207")));
    }
}

// Lamps of earlier buildings count against the 40000 obstacles of a building's window as its
// points do. 39990 trees far from the lamps, the two houses' points and the second house's own
// six lamps fit in its window; the first house's six lamps more do not.
TEST_F(budynki_sceny, lamps_of_earlier_buildings_count_against_the_limit_of_obstacles) {
    std::string tekst = tor() + crlf({"include dom.inc 100 1.5 200 0 end", "include dom.inc 130 1.5 200 0 end"});
    for (int i = 0; i < 39990; ++i) tekst += "node -1 0 d model 250 0 300 0 drzewo.t3d none\r\n";
    for (const bool przeszkody : {false, true}) {
        SCOPED_TRACE(przeszkody);
        form.latarnie_jako_przeszkody = przeszkody;
        k.zapisz("sim/scenery/main.scn", tekst);
        k.zapisz("prog/latarnie.scm", "");
        form.blad = 0;
        odczyt_scenerii(form);
        EXPECT_EQ(form.blad, przeszkody ? -1 : 0);
        EXPECT_EQ(form.powod_bledu.przyczyna,
                  przeszkody ? "more than 40000 obstacles in the window around one building" : "");
        if (!przeszkody) {
            const std::string lampy_obu = k.czytaj("prog/latarnie.scm");
            EXPECT_EQ(std::count(lampy_obu.begin(), lampy_obu.end(), '\n'), 12);
        }
        std::filesystem::remove(k.sciezka() / "prog" / "aaa.aaa");
        std::filesystem::remove(k.sciezka() / "prog" / "aaa.aab");
    }
}

// A tree 0.5 from the middle lamp of side 1 moves it along the side (towards x = 90) to 97.
// A shed of another type (12 x 4 around (90, 208.5), no lamps) lies 1.5 above that side from
// x = 84 to 96; its point is 3.5 from the lamp at (90, 205). With outlines as obstacles the
// middle lamp passes the shed's rectangle and its reach to x = 81 (sqrt(3^2 + 1.5^2) = 3.35
// from its corner), and the last lamp goes on to 3 from it. The house's own rectangle, 1 from
// its lamps, is no obstacle to them; nor does it matter whether the shed lies in the area.
TEST_F(budynki_sceny, a_lamp_keeps_out_of_the_rectangle_of_a_neighbour) {
    typ(form.budynki, 2, {"szopa.inc", "0", "12", "4", "0", "0", "1"});
    form.il_budynkow = 2;
    const std::string tekst = tor() + crlf({"include dom.inc 100 1.5 200 0 end", "include szopa.inc 90 0 208.5 0 end",
                                            "node -1 0 drzewo model 100 0 205.5 0 drzewo.t3d none"});
    const struct {
        const char* nazwa;
        bool obrysy;
        double xod;
        std::string oczekiwane;
    } przypadki[] = {
        {"outlines no obstacle", false, -100000, lampy("110 205|97 205|90 205|90 195|100 195|110 195")},
        {"outlines as obstacles", true, -100000, lampy("110 205|81 205|78 205|90 195|100 195|110 195")},
        {"the shed outside the area", true, 95, lampy("110 205|81 205|78 205|90 195|100 195|110 195")},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        form.obrysy_jako_przeszkody = p.obrysy;
        form.xod = p.xod;
        EXPECT_EQ(lampy_sceny(tekst), p.oczekiwane);
    }
}

// "include domy.scm end // moduł" has five words, a parameter include without numbers, unless
// trailing comments are dropped: then it is a plain include, and the house in the file it
// names gets its lamps. A comment after a track point's numbers changes nothing either way,
// and a line that begins with "//" stays a comment.
TEST_F(budynki_sceny, a_trailing_comment_hides_a_file_unless_comments_are_dropped) {
    k.zapisz("sim/scenery/main.scn",
             crlf({"node -1 0 t1 track normal", "rail.tga", "0 0 150 0 //point 1", "0 0 0", "0 0 0",
                   "400\t0\t150\t0\t//point 2", "endtrack", cp1250("include domy.scm end // moduł"),
                   "//include dom.inc 300 0 200 0 end // a commented-out house"}));
    k.zapisz("sim/scenery/domy.scm", crlf({"include dom.inc 100 1.5 200 0 end"}));
    for (const bool komentarze : {false, true}) {
        SCOPED_TRACE(komentarze);
        form.komentarze_na_koncu_wiersza = komentarze;
        form.plik_scenerii = "main.scn";
        znajdz_min_max(form);
        ASSERT_EQ(form.blad, 0);
        EXPECT_EQ(form.lista_plikow[2], komentarze ? "domy.scm" : "");
        k.zapisz("prog/latarnie.scm", "");
        odczyt_scenerii(form);
        ASSERT_EQ(form.blad, 0);
        EXPECT_EQ(k.istnieje("prog/latarnie.scm") ? k.czytaj("prog/latarnie.scm") : "<none>",
                  komentarze ? lampy_domu : "<none>");
    }
}

// The lamps counted in a window of cells are those in the window's cells; lamps of the
// building being placed join only when the next begins.
TEST(przeszkody_budynkow, lamps_in_a_window_of_cells) {
    przeszkody_budynkow p;
    p.ustaw(true, false, 3);
    std::mt19937 los(5);
    struct lampa {
        int k, w;
    };
    std::vector<lampa> lampy_;
    for (int i = 0; i < 300; ++i) {
        const lampa l{1 + static_cast<int>(los() % 40), 1 + static_cast<int>(los() % 40)};
        lampy_.push_back(l);
        p.postawiona(static_cast<double>(i), static_cast<double>(i), siatka_komorek::numer_komorki(l.k, l.w));
    }
    const prostokat_komorek wszystko{1, 1000, 1, 1000};
    EXPECT_EQ(p.latarnie_w_oknie(wszystko), 0u);
    p.nowy_budynek();
    EXPECT_EQ(p.latarnie_w_oknie(wszystko), 300u);
    for (int proba = 0; proba < 50; ++proba) {
        const auto k_od = static_cast<std::uint16_t>(1 + los() % 40), w_od = static_cast<std::uint16_t>(1 + los() % 40);
        const auto k_do = static_cast<std::uint16_t>(k_od + los() % 20),
                   w_do = static_cast<std::uint16_t>(w_od + los() % 20);
        std::size_t oczekiwane = 0;
        for (const lampa& l : lampy_) oczekiwane += k_od <= l.k && l.k <= k_do && w_od <= l.w && l.w <= w_do;
        EXPECT_EQ(p.latarnie_w_oknie({k_od, k_do, w_od, w_do}), oczekiwane) << proba;
    }
}

// A lamp by a rectangle: inside (border included) or nearer than the limit; the grid of
// outlines finds the same as asking each, and a building's own outline is none to it.
TEST(przeszkody_budynkow, a_lamp_by_an_outline) {
    obrys_budynku prosty{0, 0, 0, 1, 10, 4};
    obrys_budynku obrocony{0, 0, 1, 0, 10, 4};  // turned by 90: the length runs along y
    const struct {
        const char* nazwa;
        const obrys_budynku& o;
        double x, y;
        bool przy;
    } przypadki[] = {
        {"inside", prosty, 5, 1, true},
        {"on the border", prosty, 10, 4, true},
        {"2.9 beside a side", prosty, 0, 6.9, true},
        {"3 beside a side", prosty, 0, 7, false},
        {"near a corner", prosty, 12, 6, true},  // sqrt(8) = 2.83
        {"off a corner", prosty, 12.2, 6.2, false},
        {"turned: inside along y", obrocony, 1, 9, true},
        {"turned: off along x", obrocony, 9, 1, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(przy_obrysie(p.o, p.x, p.y, 3), p.przy);
        przeszkody_budynkow b;
        b.ustaw(false, true, 3);
        b.dodaj_obrys({500, 500, 0, 1, 1, 1});
        b.dodaj_obrys(p.o);
        EXPECT_EQ(b.przy_obcym_obrysie(p.x, p.y, obrys_budynku{}), p.przy);
        EXPECT_FALSE(b.przy_obcym_obrysie(p.x, p.y, p.o));
    }
    // Not finite: no obstacle; far too large for the grid: asked for every lamp.
    przeszkody_budynkow b;
    b.ustaw(false, true, 3);
    b.dodaj_obrys({std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 10, 4});
    EXPECT_FALSE(b.przy_obcym_obrysie(0, 0, obrys_budynku{}));
    b.dodaj_obrys({0, 0, 0, 1, 1e9, 4});
    EXPECT_TRUE(b.przy_obcym_obrysie(4e8, 0, obrys_budynku{}));
    EXPECT_FALSE(b.przy_obcym_obrysie(4e8, 10, obrys_budynku{}));
}

}  // namespace
}  // namespace kresto
