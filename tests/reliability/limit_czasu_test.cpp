// The time limit of a lamp's placement, through whole lamp runs with a clock that the test
// moves: where the limit falls decides which lamps of a building are written.
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "state/przebieg_latarni.h"
#include "state/start_programu.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"
#include "tests/support/platforma_testowa.h"

namespace kresto {
namespace {

using testy::crlf;
using testy::katalog_tymczasowy;

// One building at (100, 200) along x, 20 long, lamp lines 5 from its axis, three lamps a side
// on both sides, and no obstacle near its lamps: side 1 runs (110, 205), (100, 205), (90, 205),
// side 2 (90, 195), (100, 195), (110, 195). Each lamp reads the clock when its try starts and
// once more for its only check, so lamp k's check is the clock's reading 2k.
std::vector<std::string> lampy(const std::string& max_czas, double start, const std::map<std::int64_t, double>& zegar) {
    katalog_tymczasowy k;
    k.zapisz("prog/kresto.ini", crlf({"[Sciezka dostepu]",
                                      k.jako_tekst("sim"),
                                      "[Uwzgledniany obszar scenerii]",
                                      "-1000000 1000000 -1000000 1000000",
                                      "[Includ latarni]",
                                      "lampa.inc",
                                      "[Skladnia includu]",
                                      "x y",
                                      "[Kat doliczany]",
                                      "0",
                                      "[Doliczana wspolrzedna wysokosciowa]",
                                      "0",
                                      "[Tekstura]",
                                      "none",
                                      "[Minimalna odleglosc latarnia inne obiekty]",
                                      "3",
                                      "[Maksymalny czas]",
                                      max_czas,
                                      "[Includy budynkow]",
                                      "dom.inc 0 20 8 2 3 2"}));
    k.zapisz("sim/Scenery/m.scn", crlf({"node -1 0 t track normal 1 1 1 1 none", "rail.tga", "0 0 150", "0 0 0",
                                        "0 0 0", "200 0 150", "endtrack", "include dom.inc 100 0 200 0 end"}));
    platforma_systemowa systemowa;
    testy::platforma_testowa plat(systemowa);
    plat.czas = start;
    plat.przed_odczytem = [&zegar](testy::platforma_testowa& p, std::int64_t n) {
        if (auto it = zegar.find(n); it != zegar.end()) p.czas = it->second;
    };
    testy::okno_testowe okno;
    okno.folder = k.jako_tekst("prog");
    Form1 form(plat, okno);
    Form_Load(form);
    okno.wybierz({"m.scn"});
    Command1_Click(form);
    EXPECT_TRUE(okno.komunikaty.empty());
    std::vector<std::string> wynik;
    if (!k.istnieje("prog/latarnie.scm")) return wynik;
    std::istringstream linie(k.czytaj("prog/latarnie.scm"));
    for (std::string linia; std::getline(linie, linia);) {
        std::istringstream slowa(linia);
        std::string include, plik, x, y;
        slowa >> include >> plik >> x >> y;
        wynik.push_back(x + " " + y);
    }
    return wynik;
}

TEST(limit_czasu, decides_which_lamps_are_written) {
    const std::vector<std::string> side_1 = {"110 205", "100 205", "90 205"};
    const std::vector<std::string> side_2 = {"90 195", "100 195", "110 195"};
    auto razem = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct przypadek {
        const char* nazwa;
        const char* max_czas;
        double start;
        std::map<std::int64_t, double> zegar;  // reading number -> the time it gives
        std::vector<std::string> oczekiwane;
    };
    const przypadek przypadki[] = {
        {"clock_standing_still_places_every_lamp", "5", 43200, {}, razem(side_1, side_2)},
        {"limit_0_places_no_lamp", "0", 43200, {}, {}},
        // Lamp 2 of side 1 runs out: lamp 3 of that side is dropped, side 2 is lit from a fresh
        // start of its own.
        {"limit_passed_at_the_second_lamp_drops_the_rest_of_its_side",
         "5",
         43200,
         {{4, 43206}},
         razem({side_1[0]}, side_2)},
        {"limit_reached_exactly_is_up", "5", 43200, {{4, 43205}}, razem({side_1[0]}, side_2)},
        {"limit_not_yet_reached", "5", 43200, {{4, 43204.9}}, razem(side_1, side_2)},
        // 86399.9 to 4.95 is 5.05 s across midnight.
        {"try_across_midnight_runs_out", "5", 86399.9, {{2, 4.95}}, side_2},
        {"try_across_midnight_within_the_limit", "5", 86399.9, {{2, 4.85}}, razem(side_1, side_2)},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(lampy(p.max_czas, p.start, p.zegar), p.oczekiwane);
    }
}

}  // namespace
}  // namespace kresto
