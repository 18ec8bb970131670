// The include listing run: the walk of the scenery tree, the marks of the sceneries, the list
// file, and how the run ends when something goes wrong.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing/lista_inc.h"
#include "listing/przebieg_listy.h"
#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "state/start_programu.h"
#include "state/teksty.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"

namespace kresto {
namespace {

namespace fs = std::filesystem;
using testy::crlf;
using testy::katalog_tymczasowy;
using testy::okno_testowe;

// The real platform, with listings of chosen folders replaced or refused.
class platforma_testowa : public platforma_systemowa {
public:
    using zamiennik = std::function<std::optional<std::vector<std::string>>(const std::string& folder)>;
    // An empty function, or one that returns nullopt, leaves the listing to the disk. A function
    // that throws plays a folder that cannot be listed.
    zamiennik podfoldery_zamiast;
    zamiennik pliki_zamiast;

    // Subfolders go back as full paths without a closing backslash, which the walk appends itself;
    // pliki below gives bare names.
    std::vector<std::string> podfoldery(const std::string& folder) override {
        if (podfoldery_zamiast)
            if (auto w = podfoldery_zamiast(folder)) return *w;
        return platforma_systemowa::podfoldery(folder);
    }
    std::vector<std::string> pliki(const std::string& folder) override {
        if (pliki_zamiast)
            if (auto w = pliki_zamiast(folder)) return *w;
        return platforma_systemowa::pliki(folder);
    }
    // Folders made up by a replaced listing have no identity (and need no search for one).
    std::string tozsamosc_folderu(const std::string& folder) override {
        // The walk compares only non-empty identities with the ancestors, so the made-up folders
        // are all entered. The match is on the path text and counts only while subfolder listings
        // are being replaced.
        if (podfoldery_zamiast && folder.find("\\tory\\f") != std::string::npos) return {};
        return platforma_systemowa::tozsamosc_folderu(folder);
    }
    // Reading a folder in one go must go through the replaced listings above.
    void czytaj_folder(const std::string& folder, zawartosc_folderu& z) override {
        platforma::czytaj_folder(folder, z);
    }
};

// What one run leaves behind, copied out after the click because the Form1 lives only inside
// uruchom.
struct wynik_przebiegu {
    okno_testowe okno;
    // Tells a missing list from an empty one, as lista is an empty text in both cases.
    bool jest_lista = false;
    std::string lista;
    int otwarte = 0;
    std::int16_t blad = 0;
    int il_inc = 0;
};

class przebieg_listy : public ::testing::Test {
protected:
    katalog_tymczasowy k;

    // Builds a program folder and a scenery tree on disk, afresh for each test. The walk finds the
    // *.inc files, the sceneries place some of them, and the expected lists below follow from
    // both.
    void SetUp() override {
        k.zapisz("prog/kresto.ini", crlf({"[Sciezka dostepu]", k.jako_tekst("sim")}));
        // Most lines here must leave no mark: a comment, a .txt file, a file that does not exist,
        // a node line. The "../sim" path names a real file, but the lookup compares texts and no
        // row is spelled that way. dom.inc comes twice, in different case and slashes, for one
        // row. Plain.inc has no numbers after its name: it is not expected in the list, while the
        // wiata.inc that it includes is.
        k.zapisz("sim/Scenery/main.scn",
                 crlf({"// include komentarz.inc 1 0 1 0 end", "include BUDYNKI/DOM.inc 10 0 20 0 end",
                       "include budynki\\dom.inc 11 0 21 0 end", "  include tory/Plain.inc end",
                       "include budynki/notatka.txt 1 0 1 0 end", "include brak.inc 1 0 1 0 end",
                       "include ../sim/Scenery/budynki/nieuzyty.inc 1 0 1 0 end", "include budynkia.inc 1 0 1 0 end",
                       "include Zywoplot.inc 5 0 5 0 end", "node -1 0 a model 1 0 1 0 komentarz.inc none"}));
        k.zapisz("sim/Scenery/druga.scn",
                 crlf({"include budynki/Blok.INC 1 0 1 0 end", "include budynki/dom.inc 2 0 2 0 end"}));
        // _stary.inc is placed before the include of the empty pusty.scm, so this scenery has made
        // a mark by the time its reading fails.
        k.zapisz("sim/Scenery/zla.scn", crlf({"include budynki/_stary.inc 1 0 1 0 end", "include pusty.scm end"}));
        k.zapisz("sim/Scenery/pusty.scm", "");
        k.zapisz("sim/Scenery/tory/Plain.inc", crlf({"include budynki/wiata.inc 1 0 1 0 end"}));
        // Eight of these nine names end in ".inc". The cases of a full table below count on that
        // number, so a file added here shifts their bounds.
        for (const char* plik :
             {"budynki/dom.inc", "budynki/Blok.INC", "budynki/_stary.inc", "budynki/wiata.inc", "budynki/nieuzyty.inc",
              "budynki/notatka.txt", "budynkia.inc", "Zywoplot.inc", "komentarz.inc"})
            k.zapisz(std::string("sim/Scenery/") + plik, crlf({"// object"}));
    }

    // Loads the form, selects the given sceneries and clicks the listing button once. With
    // przerwij_po of 0 or more the window is told to close after that many further handled events;
    // -1 lets the run finish.
    wynik_przebiegu uruchom(platforma_systemowa& plat, const std::vector<std::string>& wybrane, int przerwij_po = -1) {
        wynik_przebiegu w;
        w.okno.folder = k.jako_tekst("prog");
        w.okno.pozycje = {"druga.scn", "main.scn", "zla.scn"};
        Form1 form(plat, w.okno);
        Form_Load(form);
        w.okno.wybierz(wybrane);
        // Loading the form may leave entries of its own; the logs are emptied so that the tests
        // compare only what the click adds.
        w.okno.komunikaty.clear();
        w.okno.statusy.clear();
        w.okno.zdarzenia.clear();
        // The window counts events from its creation, so the limit is set from the present count:
        // with 4 handled during loading, a przerwij_po of 2 becomes 6.
        w.okno.przerwij_po = przerwij_po >= 0 ? w.okno.obsluzen_zdarzen + przerwij_po : -1;
        Command2_Click(form);
        w.jest_lista = k.istnieje("prog/lista_inc.txt");
        if (w.jest_lista) w.lista = k.czytaj("prog/lista_inc.txt");
        w.otwarte = plat.liczba_otwartych();
        w.blad = form.blad;
        w.il_inc = form.il_inc;
        return w;
    }
    wynik_przebiegu uruchom(const std::vector<std::string>& wybrane) {
        platforma_systemowa plat;
        return uruchom(plat, wybrane);
    }

    // What every run leaves, however it ended.
    static void sprawdz_koniec(const wynik_przebiegu& w) {
        // Files still open would show a path out of the run that skipped zamknij_wszystkie.
        EXPECT_EQ(w.otwarte, 0);
        // Zero after a failure too, since the click clears the flag once it has shown the message.
        EXPECT_EQ(w.blad, 0);
        EXPECT_EQ(w.il_inc, 0);
        EXPECT_FALSE(w.okno.klepsydra);
        for (auto c : {kontrolka::Command1, kontrolka::Command2, kontrolka::File1}) EXPECT_TRUE(w.okno.wlaczone.at(c));
        // An ASSERT, as back() on the next line needs at least one status.
        ASSERT_FALSE(w.okno.statusy.empty());
        EXPECT_EQ(w.okno.statusy.back(), "");
        if (w.jest_lista) {
            EXPECT_FALSE(w.lista.empty()) << "an empty list is removed";
        }
    }
    static void sprawdz_niepowodzenie(const wynik_przebiegu& w) {
        sprawdz_koniec(w);
        // Comparing the whole vector also proves that the failure was told exactly once.
        EXPECT_EQ(w.okno.komunikaty, std::vector<std::string>{teksty::wystapil_blad()});
    }
};

// Paths are relative to the scenery directory and spelled as on disk, not as in the scenery. The
// order is that of lower-case bytes: the backslash comes before "a", so the files in budynki
// precede budynkia.inc, and Zywoplot.inc sorts as "z".
const std::string lista_main = crlf({"budynki\\dom.inc", "budynki\\wiata.inc", "budynkia.inc", "Zywoplot.inc"});

TEST_F(przebieg_listy, one_scenery_lists_its_placed_includes_once_in_order) {
    const auto w = uruchom({"main.scn"});
    sprawdz_koniec(w);
    EXPECT_TRUE(w.okno.komunikaty.empty());
    ASSERT_TRUE(w.jest_lista);
    EXPECT_EQ(w.lista, lista_main);
    // The first empty status ends the reading of the scenery, the second comes at the end of the
    // run.
    EXPECT_EQ(w.okno.statusy,
              (std::vector<std::string>{teksty::wypisywanie_inc(), teksty::czytanie_scenerii(), "", ""}));
    // The window is locked before the walk and unlocked after the list is final.
    const auto& z = w.okno.zdarzenia;
    // Position of the first such event. An absent one gives z.size(), so the first check below
    // also fails if Command2 was never locked.
    const auto gdzie = [&](const std::string& e) { return std::find(z.begin(), z.end(), e) - z.begin(); };
    EXPECT_LT(gdzie("wylacz Command2"), gdzie("Label1 " + teksty::wypisywanie_inc()));
    EXPECT_GT(gdzie("wlacz Command2"), gdzie("Label1 " + teksty::czytanie_scenerii()));
}

TEST_F(przebieg_listy, two_sceneries_merge_and_a_failing_one_keeps_the_list_before_it) {
    // File1 holds druga.scn before main.scn, and the click follows that order, not the order given
    // here. Marks stay in the table between sceneries, so the second writing holds both sets.
    auto w = uruchom({"main.scn", "druga.scn"});
    sprawdz_koniec(w);
    EXPECT_EQ(w.lista,
              crlf({"budynki\\Blok.INC", "budynki\\dom.inc", "budynki\\wiata.inc", "budynkia.inc", "Zywoplot.inc"}));

    // The list file is reopened for writing only after a scenery has been walked to its end, so a
    // failure in zla.scn leaves what main.scn wrote.
    w = uruchom({"main.scn", "zla.scn"});
    sprawdz_niepowodzenie(w);
    EXPECT_EQ(w.lista, lista_main) << "the failed scenery's marks are not written";
    // The status of the failed reading stays until the run's end.
    ASSERT_GE(w.okno.statusy.size(), 2u);
    EXPECT_EQ(w.okno.statusy[w.okno.statusy.size() - 2], teksty::czytanie_scenerii());

    // Nothing was written after the click emptied the file at its start, so its length is 0 and it
    // goes.
    w = uruchom({"zla.scn"});
    sprawdz_niepowodzenie(w);
    EXPECT_FALSE(w.jest_lista) << "a failure in the first scenery leaves an empty list, removed";
}

TEST_F(przebieg_listy, nothing_selected_or_nothing_used_removes_the_list) {
    k.zapisz("prog/lista_inc.txt", "old\r\n");
    // The tree is still walked, but no scenery is read; the old text went when the click emptied
    // the file.
    auto w = uruchom({});
    sprawdz_koniec(w);
    EXPECT_TRUE(w.okno.komunikaty.empty());
    EXPECT_FALSE(w.jest_lista);

    // brak.inc has no row in the table, so nothing is marked and the list is rewritten with no
    // lines. That is not a failure, but the file is removed all the same.
    k.zapisz("sim/Scenery/druga.scn", crlf({"include brak.inc 1 0 1 0 end"}));
    w = uruchom({"druga.scn"});
    sprawdz_koniec(w);
    EXPECT_FALSE(w.jest_lista);
}

TEST_F(przebieg_listy, file_system_names_are_program_texts) {
    // A UTF-8 name on disk is listed in Windows-1250 and matched by the scenery's Windows-1250 text.
    k.zapisz("sim/Scenery/budynki/ko\xc5\x9b\x63i\xc3\xb3\xc5\x82.inc", crlf({"// church"}));
    // The upper-case name matches only if the comparison folds the Windows-1250 letters as well as
    // A to Z; the list then shows the lower-case name from the disk.
    k.zapisz("sim/Scenery/druga.scn", crlf({"include BUDYNKI/" + testy::cp1250("KOŚCIÓŁ") + ".inc 1 0 1 0 end"}));
    const auto w = uruchom({"druga.scn"});
    sprawdz_koniec(w);
    EXPECT_EQ(w.lista, crlf({"budynki\\" + testy::cp1250("kościół") + ".inc"}));
}

TEST_F(przebieg_listy, links_to_folders_are_walked_on_every_path_and_never_loop) {
    if (!testy::dowiazania_folderow_mozliwe()) GTEST_SKIP() << "this file system makes no links to folders";
    k.zapisz("outside/lamp.inc", crlf({"// lamp"}));
    k.zapisz("sim/Scenery/real/a.inc", crlf({"// object"}));
    const fs::path scen = k.sciezka() / "sim/Scenery";
    // Links back into their own ancestors: not followed.
    fs::create_directory_symlink(scen, scen / "budynki/petla");
    // This link leads to the very folder that holds it, which the ancestor check looks at first.
    fs::create_directory_symlink(scen / "tory", scen / "tory/tu");
    // Links to folders that the walk also reaches by another path: each path is walked.
    fs::create_directory_symlink(scen / "budynki", scen / "tory/wstecz");
    // Two links to one folder are not each other's ancestors, so lamp.inc gets a row under both
    // names.
    fs::create_directory_symlink(k.sciezka() / "outside", scen / "a_zewn");
    fs::create_directory_symlink(k.sciezka() / "outside", scen / "b_zewn");
    fs::create_directory_symlink(scen / "real", scen / "link");
    // Every include here carries numbers, so each would be listed if its path had a row. The two
    // that go through petla and tu have none, as those links are not entered.
    k.zapisz("sim/Scenery/druga.scn",
             crlf({"include a_zewn/lamp.inc 1 0 1 0 end", "include b_zewn/lamp.inc 1 0 1 0 end",
                   "include budynki/petla/budynki/dom.inc 1 0 1 0 end", "include tory/tu/Plain.inc 1 0 1 0 end",
                   "include budynki/Blok.inc 1 0 1 0 end", "include tory/wstecz/wiata.inc 1 0 1 0 end",
                   "include real/a.inc 1 0 1 0 end"}));
    const auto w = uruchom({"druga.scn"});
    sprawdz_koniec(w);
    EXPECT_TRUE(w.okno.komunikaty.empty());
    EXPECT_EQ(w.lista, crlf({"a_zewn\\lamp.inc", "b_zewn\\lamp.inc", "budynki\\Blok.INC", "real\\a.inc",
                             "tory\\wstecz\\wiata.inc"}));
}

TEST_F(przebieg_listy, a_failed_walk_ends_the_run_as_a_failed_reading) {
    // The replacements compare whole paths letter for letter, so this must be the very text that
    // the program builds, lower-case "scenery" included. With another spelling they would never
    // take effect.
    const std::string scenery = k.jako_tekst("sim") + "\\scenery\\";
    // Makes n texts by putting 0 to n-1 into the pattern: wiele("", 2, "x%05d.inc") gives
    // x00000.inc and x00001.inc.
    auto wiele = [](const std::string& folder, int n, const char* wzor) {
        std::vector<std::string> w;
        for (int i = 0; i < n; ++i) {
            char b[32];
            std::snprintf(b, sizeof b, wzor, i);
            w.push_back(folder + b);
        }
        return w;
    };
    // ustaw installs the replacements on a platform made for the case, and udany picks which
    // ending is checked.
    struct przypadek {
        const char* nazwa;
        bool udany;
        std::function<void(platforma_testowa&)> ustaw;
    } przypadki[] = {
        {"a folder that cannot be listed", false,
         [&](platforma_testowa& p) {
             p.podfoldery_zamiast = [&](const std::string& f) -> std::optional<std::vector<std::string>> {
                 // Every other folder keeps its real listing, so the walk has already taken the
                 // scenery directory itself when it fails here.
                 if (f == scenery + "tory\\") throw blad_wykonania("refused");
                 return std::nullopt;
             };
         }},
        {"its files that cannot be listed", false,
         [&](platforma_testowa& p) {
             p.pliki_zamiast = [&](const std::string& f) -> std::optional<std::vector<std::string>> {
                 if (f == scenery + "budynki\\") throw blad_wykonania("refused");
                 return std::nullopt;
             };
         }},
        {"65536 include files fill the table", true,
         [&](platforma_testowa& p) {
             p.pliki_zamiast = [&](const std::string& f) -> std::optional<std::vector<std::string>> {
                 // The replaced listing hides Plain.inc, so 8 real files and 65528 made-up ones
                 // give exactly 65536 rows. The scenery still reads Plain.inc from disk, and
                 // wiata.inc is marked as usual.
                 if (f == scenery + "tory\\") return wiele("", 65536 - 8, "x%05d.inc");
                 return std::nullopt;
             };
         }},
        {"a 65537th include file", false,
         [&](platforma_testowa& p) {
             p.pliki_zamiast = [&](const std::string& f) -> std::optional<std::vector<std::string>> {
                 // One name more: 8 + 65529 = 65537, and the last finds the table full.
                 if (f == scenery + "tory\\") return wiele("", 65536 - 7, "x%05d.inc");
                 return std::nullopt;
             };
         }},
        {"65536 folders", true,
         [&](platforma_testowa& p) {
             p.podfoldery_zamiast = [&](const std::string& f) -> std::optional<std::vector<std::string>> {
                 // Three real folders and 65533 made-up ones make 65536, the scenery directory
                 // included.
                 if (f == scenery + "tory\\") return wiele(scenery + "tory\\", 65536 - 3, "f%05d");
                 // Matches what lies under "tory\f", six characters past the scenery path. These
                 // folders are not on disk, so both their listings must be answered here; "tory\"
                 // itself is shorter and passes on.
                 if (f.size() > scenery.size() + 6 && f.compare(scenery.size(), 6, "tory\\f") == 0)
                     return std::vector<std::string>{};
                 return std::nullopt;
             };
             p.pliki_zamiast = [&](const std::string& f) -> std::optional<std::vector<std::string>> {
                 if (f.size() > scenery.size() + 6 && f.compare(scenery.size(), 6, "tory\\f") == 0)
                     return std::vector<std::string>{};
                 return std::nullopt;
             };
         }},
        {"a 65537th folder", false,
         [&](platforma_testowa& p) {
             p.podfoldery_zamiast = [&](const std::string& f) -> std::optional<std::vector<std::string>> {
                 // 3 + 65534 = 65537. The limit is met while the subfolders of tory are being
                 // added, before any made-up folder has its turn.
                 if (f == scenery + "tory\\") return wiele(scenery + "tory\\", 65536 - 2, "f%05d");
                 if (f.size() > scenery.size() + 6 && f.compare(scenery.size(), 6, "tory\\f") == 0)
                     return std::vector<std::string>{};
                 return std::nullopt;
             };
             p.pliki_zamiast = [&](const std::string& f) -> std::optional<std::vector<std::string>> {
                 if (f.size() > scenery.size() + 6 && f.compare(scenery.size(), 6, "tory\\f") == 0)
                     return std::vector<std::string>{};
                 return std::nullopt;
             };
         }},
    };
    // The fixture has the folders Scenery, budynki and tory, and eight *.inc files outside tory.
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        platforma_testowa plat;
        p.ustaw(plat);
        const auto w = uruchom(plat, {"main.scn"});
        if (p.udany) {
            sprawdz_koniec(w);
            EXPECT_TRUE(w.okno.komunikaty.empty());
            // The extra rows are never marked, so the list is the same as with the plain tree.
            EXPECT_EQ(w.lista, lista_main);
        } else {
            sprawdz_niepowodzenie(w);
            EXPECT_FALSE(w.jest_lista);
            EXPECT_EQ(std::count(w.okno.statusy.begin(), w.okno.statusy.end(), teksty::czytanie_scenerii()), 0)
                << "no scenery is read after a failed walk";
        }
    }
}

TEST_F(przebieg_listy, no_scenery_directory_is_a_failed_run) {
    k.zapisz("prog/kresto.ini", crlf({"[Tekstura]", "none"}));
    const auto w = uruchom({"main.scn"});
    sprawdz_koniec(w);
    // Only the last message is compared, so others may come before it, unlike in
    // sprawdz_niepowodzenie.
    ASSERT_FALSE(w.okno.komunikaty.empty());
    EXPECT_EQ(w.okno.komunikaty.back(), teksty::wystapil_blad());
    EXPECT_FALSE(w.jest_lista);
}

TEST_F(przebieg_listy, closing_the_window_mid_run_restores_it_without_a_message) {
    // Each value asks for the close at another point of the run. A list may or may not be there by
    // then; sprawdz_koniec accepts both, provided that it is not empty.
    for (int po : {0, 1, 2, 3}) {
        SCOPED_TRACE(po);
        platforma_systemowa plat;
        const auto w = uruchom(plat, {"main.scn", "druga.scn"}, po);
        sprawdz_koniec(w);
        EXPECT_TRUE(w.okno.komunikaty.empty());
    }
}

}  // namespace
}  // namespace kresto
