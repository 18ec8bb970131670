// Hostile program folders: whatever stands under the names of the program's own files, a run
// writes nothing outside the folder; it fails with its message and says which file and why.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "listing/przebieg_listy.h"
#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "state/przebieg_latarni.h"
#include "state/start_programu.h"
#include "state/teksty.h"
#include "tests/reliability/scenariusz.h"
#include "tests/support/okno_testowe.h"

namespace kresto {
namespace {

namespace fs = std::filesystem;
using testy::katalog_tymczasowy;
using testy::przebieg;
using testy::rodzaj_przebiegu;

struct przypadek {
    const char* nazwa;
    const char* plik;  // the program's file that is not what it should be
    std::function<void(const katalog_tymczasowy&)> przygotuj;
    rodzaj_przebiegu przebieg;         // the run that writes that file
    const char* nietkniety = nullptr;  // a file of the program folder that the run must leave as it was
};

TEST(folder_programu, a_link_or_a_special_file_is_never_written_through) {
    const auto do_pliku = [](const char* cel, const char* nazwa) {
        return [=](const katalog_tymczasowy& k) { fs::create_symlink(cel, k.sciezka() / "prog" / nazwa); };
    };
    const przypadek przypadki[] = {
        {"link_to_a_scenery_file", "latarnie.scm", do_pliku("../sim/Scenery/main.scn", "latarnie.scm"),
         rodzaj_przebiegu::latarnie},
        {"link_to_a_scenery_file_as_the_index", "aaa.aab", do_pliku("../sim/Scenery/tory.scm", "aaa.aab"),
         rodzaj_przebiegu::latarnie},
        {"link_to_a_folder", "aaa.aaa", do_pliku("../sim/Scenery/domy", "aaa.aaa"), rodzaj_przebiegu::latarnie},
        {"dangling_link", "lista_inc.txt", do_pliku("../sim/Scenery/nowy.scm", "lista_inc.txt"),
         rodzaj_przebiegu::lista_inc},
        {"fifo", "lista_inc.txt",
         [](const katalog_tymczasowy& k) {
             ASSERT_EQ(::mkfifo((k.sciezka() / "prog/lista_inc.txt").c_str(), 0644), 0);
         },
         rodzaj_przebiegu::lista_inc},
        {"hard_link_to_a_scenery_file", "latarnie.scm",
         [](const katalog_tymczasowy& k) {
             fs::create_hard_link(k.sciezka() / "sim/Scenery/inne.scm", k.sciezka() / "prog/latarnie.scm");
         },
         rodzaj_przebiegu::latarnie},
        // The copy of the last output is kept only in a file of the program's own, and the
        // output is then not emptied either.
        {"link_as_the_kept_lamps", "latarnie.bak",
         [](const katalog_tymczasowy& k) {
             k.zapisz("prog/latarnie.scm", "include stara.inc end\r\n");
             fs::create_symlink("../sim/Scenery/main.scn", k.sciezka() / "prog/latarnie.bak");
         },
         rodzaj_przebiegu::latarnie, "prog/latarnie.scm"},
        {"hard_link_as_the_kept_listing", "lista_inc.bak",
         [](const katalog_tymczasowy& k) {
             k.zapisz("prog/lista_inc.txt", "stary.inc\r\n");
             fs::create_hard_link(k.sciezka() / "sim/Scenery/inne.scm", k.sciezka() / "prog/lista_inc.bak");
         },
         rodzaj_przebiegu::lista_inc, "prog/lista_inc.txt"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        katalog_tymczasowy k;
        testy::zapisz_scenariusz(k);
        p.przygotuj(k);
        const auto przed = testy::zawartosc_drzewa(k.sciezka() / "sim");
        const std::string nietkniety_przed = p.nietkniety ? k.czytaj(p.nietkniety) : std::string();
        const auto w = przebieg(k, p.przebieg);
        if (p.nietkniety) {
            EXPECT_EQ(k.czytaj(p.nietkniety), nietkniety_przed);
        }
        EXPECT_EQ(w.komunikaty, std::vector<std::string>{teksty::wystapil_blad()});
        EXPECT_TRUE(w.plik_bledu.ends_with(p.plik)) << w.plik_bledu;
        EXPECT_FALSE(w.przyczyna_bledu.empty());
        EXPECT_EQ(w.otwarte, 0);
        EXPECT_EQ(testy::zawartosc_drzewa(k.sciezka() / "sim"), przed);
        // The name stays what it was; nothing was put in its place.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(k.sciezka() / "prog" / p.plik)) &&
                     fs::hard_link_count(k.sciezka() / "prog" / p.plik) == 1);
    }
}

// A program folder that can be written and entered but not read (mode 311) cannot carry the run
// lock; as root, the tests' user reads every folder, so the platform refuses as it would then.
class folder_nieczytelny : public platforma_systemowa {
public:
    bool zajmij_folder(const std::string& folder) override { throw blad_wykonania(folder, "open: Permission denied"); }
};

TEST(folder_programu, one_that_cannot_be_read_is_said_so) {
    katalog_tymczasowy k;
    testy::zapisz_scenariusz(k);
    k.zapisz("prog/latarnie.scm", "old\r\n");
    for (const bool latarnie : {true, false}) {
        SCOPED_TRACE(latarnie ? "lamps" : "listing");
        folder_nieczytelny plat;
        testy::okno_testowe okno;
        okno.folder = k.jako_tekst("prog");
        Form1 form(plat, okno);
        Form_Load(form);
        okno.wybierz({"main.scn"});
        latarnie ? Command1_Click(form) : Command2_Click(form);
        EXPECT_EQ(okno.komunikaty, std::vector<std::string>{teksty::katalog_programu_nieczytelny()});
        EXPECT_EQ(form.powod_bledu.przyczyna, "open: Permission denied");
        EXPECT_EQ(k.czytaj("prog/latarnie.scm"), "old\r\n");
        EXPECT_FALSE(k.istnieje("prog/lista_inc.txt"));
    }
}

}  // namespace
}  // namespace kresto
