/*
 * Drives the window's event functions from start to finish over real folders and checks what they
 * leave behind: message boxes, enabled controls, output files and the reason of a failure. A
 * temporary folder holds a program folder and a simulator folder; a test writes kresto.ini and the
 * sceneries there, calls Form_Load, picks files in the test window and calls Command1_Click or
 * Command2_Click. The form takes its program folder from the test window during Form_Load, so the
 * folder must be set before that call. Later tests run one scenery under different memory limits
 * and demand identical results, using seeded random sceneries to reach the odd cases.
 */
#include <algorithm>
#include <bit>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <tuple>

#include <gtest/gtest.h>

#include "listing/przebieg_listy.h"
#include "placement/obserwator_latarni.h"
#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "state/przebieg_latarni.h"
#include "state/start_programu.h"
#include "state/teksty.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"
#include "tests/support/platforma_testowa.h"

namespace kresto {
namespace {

using testy::crlf;
using testy::katalog_tymczasowy;
using testy::okno_testowe;

// A program folder "prog" beside a simulator folder "sim" with its "Scenery" subfolder.
class start_programu : public ::testing::Test {
protected:
    // The form is built from the platform and the window, so it is declared after them and
    // destroyed before them. Keep this order.
    katalog_tymczasowy k;
    platforma_systemowa plat;
    okno_testowe okno;
    Form1 form{plat, okno};

    // The form already exists when this runs, and that is early enough, because the folder is read
    // by Form_Load and not by the constructor.
    void SetUp() override {
        okno.folder = k.jako_tekst("prog");
        std::filesystem::create_directories(k.sciezka() / "prog");
        // The folder is created as Scenery while the program builds its path with scenery in small
        // letters, so these tests also need file lookup that disregards case.
        std::filesystem::create_directories(k.sciezka() / "sim" / "Scenery");
    }

    // Writes the smallest kresto.ini that configures a lamp run: a simulator path and one building
    // type. An empty second argument leaves the heading of the building section with a blank line
    // under it, which counts as no building type. Each call replaces the file, and the form sees
    // the change at its next Form_Load or button click.
    void ini(const std::string& sciezka_symulatora, const std::string& budynki = "dom.inc 0 20 10 3 2 2") {
        k.zapisz("prog/kresto.ini", crlf({"[Sciezka dostepu]", sciezka_symulatora, "[Includy budynkow]", budynki}));
    }

    // The message box that says why kresto.ini configures nothing: its sentences, then the file.
    std::string wyjasnienie(const std::vector<const std::string& (*)()>& zdania) const {
        // Each sentence is followed by a blank line, so one sentence gives "sentence, blank line,
        // Plik kresto.ini: path". The path comes from std::filesystem and has the platform's own
        // separators, unlike the program's paths, which are joined with a backslash.
        std::string tekst;
        for (const auto zdanie : zdania) tekst += zdanie() + "\n\n";
        return tekst + teksty::plik_ini_to() + (k.sciezka() / "prog" / "kresto.ini").string();
    }

    // Counts exact matches in the window's event log. A count of 0 for "klepsydra" tells that a
    // run ended before it showed the hourglass.
    int ile_zdarzen(const std::string& z) const {
        return static_cast<int>(std::count(okno.zdarzenia.begin(), okno.zdarzenia.end(), z));
    }
};

// The configuration is valid here, so the untouched controls and the empty program path can come
// from nothing but the second instance: loading ends before it sets the path or reads the file.
TEST_F(start_programu, second_instance_ends_without_window_or_message) {
    ini(k.jako_tekst("sim"));
    okno.druga_instancja = true;
    Form_Load(form);
    EXPECT_TRUE(okno.zakonczony);
    EXPECT_TRUE(okno.komunikaty.empty());
    EXPECT_TRUE(okno.wlaczone.empty());
    EXPECT_EQ(form.sciezka_programu, "");
}

TEST_F(start_programu, path_with_or_without_trailing_backslash_gives_one_scenery_folder) {
    // Each pass has its own window and form, so the event log and the messages of the first path
    // cannot mix with those of the second.
    for (const std::string& sciezka : {k.jako_tekst("sim"), k.jako_tekst("sim") + "\\"}) {
        okno_testowe o;
        o.folder = okno.folder;
        Form1 f(plat, o);
        ini(sciezka);
        Form_Load(f);
        EXPECT_EQ(f.sciezka_programu, k.jako_tekst("prog") + "\\");
        EXPECT_EQ(f.plik_latarni, k.jako_tekst("prog") + "\\latarnie.scm");
        EXPECT_EQ(f.sciezka_scenerii, k.jako_tekst("sim") + "\\scenery\\");
        EXPECT_EQ(o.folder_File1, f.sciezka_scenerii);
        // Takes the three events before the last one: with n events these are n-4, n-3 and n-2.
        // The last event is left out of the comparison. The subtraction needs at least four events
        // in the log.
        const std::vector<std::string> wlaczenia(o.zdarzenia.end() - 4, o.zdarzenia.end() - 1);
        EXPECT_EQ(wlaczenia, (std::vector<std::string>{"wlacz Command1", "wlacz Command2", "wlacz File1"}));
        EXPECT_TRUE(o.komunikaty.empty());
    }
}

// Two messages are due, the program's own first and the explanation second. Help must still open
// and close in a window that was never configured, since Command3 and the closing of the window do
// not depend on kresto.ini.
TEST_F(start_programu, missing_ini_leaves_the_window_not_configured) {
    Form_Load(form);
    EXPECT_EQ(okno.komunikaty,
              (std::vector<std::string>{teksty::brak_pliku_ini(), wyjasnienie({&teksty::ini_do_utworzenia})}));
    EXPECT_TRUE(okno.wlaczone.empty());
    EXPECT_EQ(okno.folder_File1, "");
    Command3_Click(form);
    EXPECT_EQ(okno.pokazan_pomocy, 1);
    Form_QueryUnload(form);
    EXPECT_EQ(okno.zamkniec_pomocy, 1);
}

// A kresto.ini saved by a Linux editor configures nothing without a word; the window says why,
// after the program's own message where one applies, and only then.
TEST_F(start_programu, a_kresto_ini_that_configures_nothing_is_explained_in_one_message) {
    // These pieces build the table's files. The comment line holds Polish letters, so the same
    // text is UTF-8 when written as it stands and Windows-1250 after testy::cp1250, and just the
    // first of these is to be explained.
    const std::string sim = k.jako_tekst("sim");
    const std::string typ = "dom.inc 0 20 10 3 2 2";
    const std::string komentarz = "// Konfiguracja dla scenerii przykładowych";  // UTF-8 in the source
    using zdanie = const std::string& (*)();
    // The sentences are held as pointers to the text functions, so a row can name several of them
    // in order and wyjasnienie calls them when it builds the message.
    struct przypadek {
        const char* nazwa;
        std::optional<std::string> ini;   // none: no file
        std::vector<std::string> wlasne;  // the program's own messages
        std::vector<zdanie> zdania;       // what the explanation says; none: no explanation
        bool gotowe;                      // the window ends Ready
    };
    // An explanation and readiness are independent. UTF-8 with buildings is explained and yet
    // ready, and so is a file without building types, because the listing can work without them.
    // LF line ends leave the window not ready, and their sentence stands without the one about
    // building types, although nothing was configured.
    const przypadek przypadki[] = {
        {"configures buildings", crlf({"[Sciezka dostepu]", sim, "[Includy budynkow]", typ}), {}, {}, true},
        {"LF line ends only",
         "[Sciezka dostepu]\n" + sim + "\n[Includy budynkow]\n" + typ + "\n",
         {},
         {&teksty::ini_tylko_lf},
         false},
        {"LF line ends and UTF-8",
         komentarz + "\n[Sciezka dostepu]\n" + sim + "\n",
         {},
         {&teksty::ini_tylko_lf, &teksty::ini_w_utf8},
         false},
        {"UTF-8 with buildings",
         crlf({komentarz, "[Sciezka dostepu]", sim, "[Includy budynkow]", typ}),
         {},
         {&teksty::ini_w_utf8},
         true},
        {"UTF-8 after the program's message",
         crlf({komentarz, "[Sciezka dostepu]", k.jako_tekst("brak"), "[Includy budynkow]", typ}),
         {teksty::brak_podkatalogu_scenery()},
         {&teksty::ini_w_utf8},
         false},
        {"no building type", crlf({"[Sciezka dostepu]", sim}), {}, {&teksty::ini_bez_budynkow}, true},
        {"too short", std::string("[x]\r\n"), {teksty::plik_ini_pusty()}, {&teksty::ini_bez_budynkow}, false},
        {"Windows-1250",
         crlf({testy::cp1250(komentarz), "[Sciezka dostepu]", sim, "[Includy budynkow]", typ}),
         {},
         {},
         true},
    };
    // Every row rewrites kresto.ini and gets a new window and form, because the whole list of
    // messages is compared and a leftover from the row before would break it.
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (p.ini) k.zapisz("prog/kresto.ini", *p.ini);
        std::vector<std::string> oczekiwane = p.wlasne;
        if (!p.zdania.empty()) oczekiwane.push_back(wyjasnienie(p.zdania));
        okno_testowe o;
        o.folder = okno.folder;
        Form1 f(plat, o);
        Form_Load(f);
        EXPECT_EQ(o.komunikaty, oczekiwane);
        // A control that was never switched on must read as false here, which is what the rows
        // that are not ready expect.
        EXPECT_EQ(o.wlaczone[kontrolka::Command1], p.gotowe);
        // Each run reads the file again and says it again; kresto-cli says it in its own words.
        o.komunikaty.clear();
        // Nothing is selected in this window, so a row with a usable configuration goes through an
        // empty run and adds no message of its own. What is compared is therefore the
        // configuration messages alone.
        Command1_Click(f);
        EXPECT_EQ(o.komunikaty, oczekiwane);
        // Turning the explanation off must drop that one message and keep the program's own ones,
        // in a form that has already given both.
        f.wyjasniaj_konfiguracje = false;
        o.komunikaty.clear();
        Command1_Click(f);
        EXPECT_EQ(o.komunikaty, p.wlasne);
    }
}

// Covers two exceptions to the explanations: a missing building type matters to the lamp run but
// not to the listing, and the sentence about the installed example depends on both a flag and the
// state of the simulator folder.
TEST_F(start_programu, the_listing_needs_no_building_type_and_the_installed_example_names_its_file) {
    ini(k.jako_tekst("sim"), "");
    Form_Load(form);
    // Loading has already explained the missing building types. That message is removed so that
    // the check below sees the listing's messages alone.
    okno.komunikaty.clear();
    Command2_Click(form);
    EXPECT_TRUE(okno.komunikaty.empty()) << "the listing finds the types to name";

    // The installed example names a simulator folder that is not there.
    ini(k.jako_tekst("nie_ma"));
    // The flag is set on the form before Form_Load, because loading is what gives the explanation.
    // It stays set for the second half, where the named folder exists and the flag alone must not
    // bring the sentence.
    okno_testowe o;
    o.folder = okno.folder;
    Form1 f(plat, o);
    f.ini_z_przykladu = true;
    Form_Load(f);
    EXPECT_EQ(o.komunikaty,
              (std::vector<std::string>{teksty::brak_podkatalogu_scenery(), wyjasnienie({&teksty::ini_z_przykladu})}));
    // A folder that is there but holds no Scenery folder is not the example's fault.
    ini(k.jako_tekst("prog"));
    // No second Form_Load is needed: Command1_Click reads the rewritten kresto.ini itself.
    o.komunikaty.clear();
    Command1_Click(f);
    EXPECT_EQ(o.komunikaty, std::vector<std::string>{teksty::brak_podkatalogu_scenery()});
}

// The backslash is appended to the program folder unconditionally, so "prog\" becomes "prog\\".
// The simulator path is treated differently: there a trailing backslash does not lead to a second
// one.
TEST_F(start_programu, program_folder_reported_with_backslash_keeps_both) {
    okno.folder = k.jako_tekst("prog") + "\\";
    ini(k.jako_tekst("sim"));
    Form_Load(form);
    EXPECT_EQ(form.sciezka_programu, k.jako_tekst("prog") + "\\\\");
}

// Each name tests one rule: A.SCN that the extension matches in capitals, c.scm that a similar
// extension does not, x.scn.bak that the extension must end the name, and dir.scn that a folder is
// no scenery whatever its name. A folder that does not exist gives an empty list and no exception.
TEST_F(start_programu, scn_list_holds_only_scn_files_in_case_insensitive_order) {
    k.zapisz("sim/Scenery/b.scn", "");
    k.zapisz("sim/Scenery/A.SCN", "");
    k.zapisz("sim/Scenery/c.scm", "");
    k.zapisz("sim/Scenery/x.scn.bak", "");
    std::filesystem::create_directories(k.sciezka() / "sim" / "Scenery" / "dir.scn");
    EXPECT_EQ(pliki_scn(plat, k.jako_tekst("sim\\scenery\\")), (std::vector<std::string>{"A.SCN", "b.scn"}));
    EXPECT_TRUE(pliki_scn(plat, k.jako_tekst("nothing\\")).empty());
}

// The lamp run through the window, with real readings over a tiny scenery.
class przebieg : public start_programu {
protected:
    // The base step must come first, since it creates the folders that ini writes into. The events
    // of loading are cleared at the end so that tests can compare the whole event log of a run
    // from its first entry.
    void SetUp() override {
        start_programu::SetUp();
        ini(k.jako_tekst("sim"));
        Form_Load(form);
        okno.zdarzenia.clear();
    }
    bool latarnie_istnieja() const { return k.istnieje("prog/latarnie.scm"); }
};

// The form was loaded with a building type and the file then loses it, so this also shows that a
// run goes by the file as it is now. The old output goes although the run stops before the
// hourglass: its lamps would not belong to this configuration.
TEST_F(przebieg, no_building_types_deletes_the_output_and_nothing_else) {
    k.zapisz("prog/latarnie.scm", "old\r\n");
    k.zapisz("prog/kresto.ini", crlf({"[Sciezka dostepu]", k.jako_tekst("sim")}));
    Command1_Click(form);
    EXPECT_FALSE(latarnie_istnieja());
    EXPECT_EQ(ile_zdarzen("klepsydra"), 0);
    EXPECT_EQ(okno.komunikaty, std::vector<std::string>{wyjasnienie({&teksty::ini_bez_budynkow})});
    EXPECT_EQ(plat.liczba_otwartych(), 0);
}

// Filling the list without marking an entry gives a selection of nothing. The output then exists
// and is empty, unlike after a run over a scenery that yields no lamps, which removes it.
TEST_F(przebieg, nothing_selected_leaves_an_empty_output_and_restores_the_window) {
    k.zapisz("prog/latarnie.scm", "old\r\n");
    okno.pozycje = {"a.scn"};
    Command1_Click(form);
    ASSERT_TRUE(latarnie_istnieja());
    EXPECT_EQ(k.czytaj("prog/latarnie.scm"), "");
    EXPECT_TRUE(okno.komunikaty.empty());
    // The order is part of the check: the hourglass comes before the controls are disabled, and
    // the cursor is restored before they are enabled again.
    EXPECT_EQ(okno.zdarzenia,
              (std::vector<std::string>{"klepsydra", "wylacz Command1", "wylacz Command2", "wylacz File1", "kursor",
                                        "wlacz Command1", "wlacz Command2", "wlacz File1"}));
    EXPECT_EQ(form.sciezka_scenerii, k.jako_tekst("sim") + "\\scenery\\");
}

// The good b.scn comes second to show that the failure ends the whole selection: the current
// scenery stays a.scn and b.scn is not begun.
TEST_F(przebieg, failed_first_reading_stops_the_selection_with_one_message) {
    // An empty included file is a failure of the first reading.
    k.zapisz("sim/Scenery/a.scn", crlf({"include pusty.scm end"}));
    k.zapisz("sim/Scenery/pusty.scm", "");
    k.zapisz("sim/Scenery/b.scn", crlf({"node -1 0 m1 model 5 0 7 0 m.t3d none"}));
    okno.wybierz({"a.scn", "b.scn"});
    Command1_Click(form);
    EXPECT_EQ(okno.komunikaty, std::vector<std::string>{teksty::wystapil_blad()});
    // The form is used again below, so a failure has to clear its error state, close its files and
    // give the controls back. Any of these left over would spoil the next run in the same window.
    EXPECT_EQ(form.blad, 0);
    EXPECT_EQ(form.plik_scenerii, "a.scn");
    EXPECT_EQ(form.lista_plikow[1], "");
    EXPECT_EQ(plat.liczba_otwartych(), 0);
    EXPECT_FALSE(okno.klepsydra);
    EXPECT_TRUE(okno.wlaczone[kontrolka::Command1]);
    // The next run works again.
    okno.komunikaty.clear();
    okno.wybierz({"b.scn"});
    Command1_Click(form);
    EXPECT_TRUE(okno.komunikaty.empty());
    EXPECT_EQ(form.plik_scenerii, "b.scn");
}

// The bounds prove which file was measured. The model in b.scn stands at x = 5 and y = 7, the
// third number being the program's y, so xmin is 5 and ymax is 7 with nothing added by a.scn.
TEST_F(przebieg, scenery_without_positions_is_skipped_and_the_next_one_read) {
    k.zapisz("sim/Scenery/a.scn", crlf({"// nothing here"}));
    k.zapisz("sim/Scenery/b.scn", crlf({"node -1 0 m1 model 5 0 7 0 m.t3d none"}));
    okno.wybierz({"a.scn", "b.scn"});
    Command1_Click(form);
    EXPECT_TRUE(okno.komunikaty.empty());
    EXPECT_EQ(form.plik_scenerii, "b.scn");
    EXPECT_EQ(form.xmin, 5);
    EXPECT_EQ(form.ymax, 7);
    // The second reading ran for b.scn and wrote no lamp: the empty output is gone.
    EXPECT_FALSE(latarnie_istnieja());
    // The object index is a working file, and a run that comes to its normal end removes it.
    EXPECT_FALSE(k.istnieje("prog/aaa.aaa"));
}

// A przerwij_po of 0 closes the window during the run, and -1, used further down, lets it go on.
// Closing travels out of the readings as a failure does, with files closed and controls restored,
// but it must give no message.
TEST_F(przebieg, closing_the_window_during_a_run_ends_it_quietly) {
    k.zapisz("sim/Scenery/a.scn", crlf({"node -1 0 m1 model 5 0 7 0 m.t3d none"}));
    okno.wybierz({"a.scn"});
    okno.przerwij_po = 0;
    Command1_Click(form);
    EXPECT_TRUE(okno.komunikaty.empty());
    EXPECT_EQ(plat.liczba_otwartych(), 0);
    EXPECT_EQ(form.blad, 0);
    EXPECT_FALSE(okno.klepsydra);
    EXPECT_TRUE(okno.wlaczone[kontrolka::File1]);
}

// A folder standing under the output's name makes the creation fail on any platform. The failure
// comes before the hourglass and the disabling of controls, so there is nothing to restore.
TEST_F(przebieg, output_that_cannot_be_created_gives_the_one_message) {
    std::filesystem::create_directories(k.sciezka() / "prog" / "latarnie.scm");
    okno.wybierz({"a.scn"});
    Command1_Click(form);
    EXPECT_EQ(okno.komunikaty, std::vector<std::string>{teksty::wystapil_blad()});
    EXPECT_EQ(ile_zdarzen("klepsydra"), 0);
    EXPECT_EQ(plat.liczba_otwartych(), 0);
}

// A selection of nothing, a closed window and a failed reading each leave an empty or shorter
// output; the lamps of the run before stay in latarnie.bak, and an empty output never takes
// their place there.
TEST_F(przebieg, the_last_lamps_are_kept_across_an_empty_selection_an_interrupted_and_a_failed_run) {
    k.zapisz("sim/Scenery/a.scn", crlf({"node -1 0 m1 model 5 0 7 0 m.t3d none"}));
    k.zapisz("sim/Scenery/zla.scn", crlf({"include pusty.scm end"}));
    k.zapisz("sim/Scenery/pusty.scm", "");
    // Each row is a different way for a run to end without new lamps. The old lamps are written
    // anew for each row and must be found in latarnie.bak afterwards.
    const struct {
        const char* nazwa;
        std::vector<std::string> wybrane;
        int przerwij_po;
    } przypadki[] = {
        {"nothing selected", {}, -1},
        {"window closed during the run", {"a.scn"}, 0},
        {"failed reading", {"zla.scn"}, -1},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        k.zapisz("prog/latarnie.scm", "include lampa.inc latarnia_00001 end\r\n");
        okno.wybierz(p.wybrane);
        // The marks are kept one for each list entry, so they are reset by the length of the list.
        if (p.wybrane.empty()) okno.zaznaczone.assign(okno.pozycje.size(), false);
        okno.przerwij_po = p.przerwij_po;
        Command1_Click(form);
        EXPECT_EQ(k.czytaj("prog/latarnie.bak"), "include lampa.inc latarnia_00001 end\r\n");
        // The run's own empty output is not kept over them.
        okno.przerwij_po = -1;
        // Two more runs with nothing selected follow. The first makes sure that an empty
        // latarnie.scm is on disk, however the row's own run ended; the second starts over that
        // empty file and must not move it onto the kept lamps.
        okno.zaznaczone.assign(okno.pozycje.size(), false);
        Command1_Click(form);
        ASSERT_EQ(k.czytaj("prog/latarnie.scm"), "");
        Command1_Click(form);
        EXPECT_EQ(k.czytaj("prog/latarnie.bak"), "include lampa.inc latarnia_00001 end\r\n");
        // Without this removal the next row could pass on the copy that this row left.
        std::filesystem::remove(k.sciezka() / "prog/latarnie.bak");
    }
    // The listing keeps its last list alike.
    k.zapisz("prog/lista_inc.txt", "domy\\dom.inc\r\n");
    // Nothing is selected at this point. The listing leaves no lista_inc.txt at all, where the
    // lamp run leaves an empty latarnie.scm, but the old list is moved to its .bak in both
    // designs.
    Command2_Click(form);
    EXPECT_FALSE(k.istnieje("prog/lista_inc.txt"));
    EXPECT_EQ(k.czytaj("prog/lista_inc.bak"), "domy\\dom.inc\r\n");
}

// A copy that cannot be kept fails the run before anything is emptied.
TEST_F(przebieg, a_copy_that_cannot_be_kept_fails_the_run_before_the_output_is_emptied) {
    // Passes everything to the real platform until odmawiaj is set. The first half can therefore
    // meet a real obstacle, a folder named latarnie.bak, and the second an error thrown in place
    // of the rename.
    struct bez_kopii : testy::platforma_testowa {
        using testy::platforma_testowa::platforma_testowa;
        bool odmawiaj = false;
        void zachowaj_kopie(const std::string& plik, const std::string& kopia) override {
            if (odmawiaj) throw blad_wykonania(plik, "rename: No space left on device");
            testy::platforma_testowa::zachowaj_kopie(plik, kopia);
        }
    } zawodna(plat);
    okno_testowe o;
    o.folder = okno.folder;
    Form1 f(zawodna, o);
    Form_Load(f);
    k.zapisz("prog/latarnie.scm", "stare\r\n");
    std::filesystem::create_directories(k.sciezka() / "prog/latarnie.bak");
    Command1_Click(f);
    EXPECT_EQ(o.komunikaty, std::vector<std::string>{teksty::wystapil_blad()});
    // The old text survives because the copy is made before the output is opened for writing,
    // which would empty it. Reversing these steps would lose the last lamps whenever the copy
    // fails.
    EXPECT_EQ(k.czytaj("prog/latarnie.scm"), "stare\r\n");
    EXPECT_TRUE(f.powod_bledu.plik.ends_with("latarnie.bak")) << f.powod_bledu.plik;
    // The folder must go before the second half, so that the thrown error is the sole cause of
    // failure and the last check can tell that no copy was made.
    std::filesystem::remove(k.sciezka() / "prog/latarnie.bak");
    // A rename that the system refuses, alike.
    o.komunikaty.clear();
    zawodna.odmawiaj = true;
    Command1_Click(f);
    EXPECT_EQ(o.komunikaty, std::vector<std::string>{teksty::wystapil_blad()});
    EXPECT_EQ(k.czytaj("prog/latarnie.scm"), "stare\r\n");
    EXPECT_FALSE(k.istnieje("prog/latarnie.bak"));
}

// The lamps of an earlier run, taken into the scenery, are obstacles to a new run unless it
// replaces them: --replace-lamps, or [Zastap latarnie] with tak for the window.
TEST_F(przebieg, lamps_already_in_the_scenery_are_replaced_when_kresto_ini_asks_for_it) {
    // Writes the common configuration with extra lines at its end. The form is not loaded again,
    // because each click reads the file anew.
    const auto konfiguracja = [&](std::initializer_list<std::string_view> dodane) {
        std::vector<std::string> linie = {"[Sciezka dostepu]",
                                          k.jako_tekst("sim"),
                                          "[Includ latarni]",
                                          "lampa.inc",
                                          "[Skladnia includu]",
                                          "n x z y r",
                                          "[Minimalna odleglosc latarnia inne obiekty]",
                                          "3",
                                          "[Maksymalny czas]",
                                          "1",
                                          "[Includy budynkow]",
                                          "dom.inc 0 20 10 3 2 2"};
        linie.insert(linie.end(), dodane.begin(), dodane.end());
        std::string tresc;
        for (const auto& l : linie) tresc += l + "\r\n";
        k.zapisz("prog/kresto.ini", tresc);
    };
    // The building stands at the origin, 20 long and 10 wide, beside a track along y = 20. The
    // four old lamps are at x = -10 and 10 and y = -6.5 and 6.5, where 6.5 is 10/2 + 3/2. With 3 m
    // to be kept from other objects, they get in the way of new lamps at the same building.
    k.zapisz("sim/Scenery/a.scn",
             crlf({"node -1 0 t track normal 200 1.435 0.2 0.1 25 0 1 0 0 none", "rail.tga 1 rail.tga 0 0 0",
                   "-100 0 20 0", "0 0 0", "0 0 0", "100 0 20 0", "endtrack", "include dom.inc 0 0 0 0 end",
                   "include lampa.inc latarnia_00001 -10 0 6.5 0 end",
                   "include lampa.inc latarnia_00002 10 0 6.5 0 end",
                   "include lampa.inc latarnia_00003 -10 0 -6.5 0 end",
                   "include lampa.inc latarnia_00004 10 0 -6.5 0 end"}));
    okno.wybierz({"a.scn"});
    // Sets the option, runs and returns the output, with a word in place of a file that was not
    // left. The option is set on every call, since the form keeps it between runs.
    const auto lampy = [&](bool opcja) {
        form.opcje.pomin_latarnie = opcja;
        Command1_Click(form);
        return k.istnieje("prog/latarnie.scm") ? k.czytaj("prog/latarnie.scm") : std::string("(none)");
    };
    konfiguracja({});
    // These two outputs are the yardsticks for the rows below. They must differ, or the rows could
    // not tell replacing from not replacing.
    const std::string obok = lampy(false);
    const std::string zamiast = lampy(true);
    ASSERT_NE(obok, zamiast);
    // The lamps are replaced if either the option or the section asks for it: tak with the option
    // off replaces, nie with the option on replaces, and nie with the option off does not. The
    // word counts in capitals too.
    for (const auto& [nazwa, sekcja, opcja, oczekiwane] :
         {std::tuple{"tak", "tak", false, zamiast}, std::tuple{"TAK", "TAK", false, zamiast},
          std::tuple{"nie", "nie", false, obok}, std::tuple{"the option overrides nie", "nie", true, zamiast}}) {
        SCOPED_TRACE(nazwa);
        konfiguracja({"[Zastap latarnie]", sekcja});
        EXPECT_EQ(lampy(opcja), oczekiwane);
    }
    EXPECT_TRUE(okno.komunikaty.empty());
}

TEST_F(przebieg, a_second_run_in_the_same_program_folder_ends_at_once) {
    // A second platform object plays the other process and reserves the folder under the very text
    // that the form uses, closing backslash included. The old output is untouched, so the
    // reservation is tried before anything is emptied or copied.
    platforma_systemowa inny_proces;
    ASSERT_TRUE(inny_proces.zajmij_folder(form.sciezka_programu));
    k.zapisz("prog/latarnie.scm", "kept\r\n");
    okno.wybierz({"a.scn"});
    Command1_Click(form);
    EXPECT_EQ(okno.komunikaty, std::vector<std::string>{teksty::trwa_inne_dzialanie()});
    EXPECT_EQ(k.czytaj("prog/latarnie.scm"), "kept\r\n");
    // The refused run must leave no trace: once the other side lets go, the same form runs without
    // a message.
    inny_proces.zwolnij_folder();
    okno.komunikaty.clear();
    Command1_Click(form);
    EXPECT_TRUE(okno.komunikaty.empty());
}

}  // namespace
}  // namespace kresto

namespace kresto {
namespace {

// Counts the openings for reading of each file, by the last component of its path.
class platforma_liczaca : public testy::platforma_testowa {
public:
    using testy::platforma_testowa::platforma_testowa;
    // Counts before passing the call on, so an opening that fails is counted too. For a path
    // without a backslash rfind gives npos, and npos + 1 wraps to 0, which makes the whole text
    // the key.
    void otworz_do_odczytu(int numer, const std::string& sciezka) override {
        ++otwarcia[sciezka.substr(sciezka.rfind('\\') + 1)];
        testy::platforma_testowa::otworz_do_odczytu(numer, sciezka);
    }
    // Looking up a file that was never opened adds it with 0, so an expectation of 1 then fails
    // with a clear number.
    std::map<std::string, int> otwarcia;
};

// The first reading can mark a file as having nothing for the second one. If marks were tied to a
// place in the file list and outlived a run, the mark of teren.scm from a.scn would fall on
// tory.scm in b.scn, where the two names change places, and its building would be lost.
TEST(przebieg_latarni, a_file_without_entries_is_read_once_and_its_mark_never_outlives_its_name) {
    katalog_tymczasowy k;
    std::filesystem::create_directories(k.sciezka() / "prog");
    k.zapisz("prog/kresto.ini",
             crlf({"[Sciezka dostepu]", k.jako_tekst("sim"), "[Uwzgledniany obszar scenerii]", "-1000 1000 -1000 1000",
                   "[Maksymalny czas]", "5", "[Includy budynkow]", "dom.inc 0 20 10 3 2 2"}));
    // Terrain and a commented-out entry hold nothing for the second reading.
    k.zapisz("sim/Scenery/teren.scm",
             crlf({"node -1 0 t1 triangles trawa", "1 2 3 0 1 0 0 0 end", "//include dom.inc 50 0 50 0 end"}));
    k.zapisz("sim/Scenery/tory.scm", crlf({"include dom.inc 10 0 20 0 end", "node -1 0 t track normal", "rail.tga",
                                           "0 0 40 0", "0 0 0", "0 0 0", "40 0 40 0", "endtrack"}));
    k.zapisz("sim/Scenery/a.scn", crlf({"include teren.scm end", "include tory.scm end"}));
    // The same files at the other positions of the list.
    k.zapisz("sim/Scenery/b.scn", crlf({"include tory.scm end", "include teren.scm end"}));
    platforma_systemowa systemowa;
    platforma_liczaca plat(systemowa);
    okno_testowe okno;
    okno.folder = k.jako_tekst("prog");
    // One form serves both sceneries on purpose: a mark left over from the first run can do harm
    // only if the second run shares its state.
    Form1 form{plat, okno};
    Form_Load(form);
    // The entries of tory.scm are kept from its first reading, so it too is read once; a mark
    // left on the wrong name would lose its building.
    std::vector<std::string> latarnie;
    for (const char* scn : {"a.scn", "b.scn"}) {
        SCOPED_TRACE(scn);
        // Openings and status texts are cleared for each scenery, so the expected count of 1 is
        // for a single run.
        plat.otwarcia.clear();
        okno.statusy.clear();
        okno.wybierz({scn});
        Command1_Click(form);
        EXPECT_TRUE(okno.komunikaty.empty());
        EXPECT_EQ(plat.otwarcia["teren.scm"], 1);
        EXPECT_EQ(plat.otwarcia["tory.scm"], 1);
        // A file that is not opened a second time must still be announced in the status line.
        EXPECT_NE(std::find(okno.statusy.begin(), okno.statusy.end(), teksty::czytam_plik() + "teren.scm"),
                  okno.statusy.end());
        EXPECT_NE(std::find(okno.statusy.begin(), okno.statusy.end(), teksty::czytam_plik() + "tory.scm"),
                  okno.statusy.end());
        latarnie.push_back(k.czytaj("prog/latarnie.scm"));
    }
    // Two empty outputs would be equal as well, so the first is checked to hold lamps before the
    // two are compared.
    EXPECT_NE(latarnie[0], "");
    EXPECT_EQ(latarnie[0], latarnie[1]);
}

}  // namespace
}  // namespace kresto

namespace kresto {
namespace {

// A random line of a scenery, from the kinds of line that the readings tell apart: entries of
// every length, positions with and without decimals, numbers beyond a double, track blocks
// visible and not, their points and ends, comments and blank lines, inside blocks and out.
std::string losowa_linia(std::mt19937& los) {
    // Whole parts run from -40 to 40, beyond the area of -30 to 30 that the test configures, so
    // objects fall on both sides of its border. The cast to int comes before the subtraction
    // because los() is unsigned: 0 - 40 would wrap round to a huge number.
    const auto liczba = [&]() -> std::string {
        // Numbers beyond a double and words that are no number end most runs: they are rare.
        if (los() % 400 == 0) return "1e999";
        if (los() % 60 == 0) return "x" + std::to_string(los() % 9);
        switch (los() % 10) {
            case 0:
            case 1:
                return std::to_string(static_cast<int>(los() % 81) - 40);
            case 2:
                return std::to_string(static_cast<int>(los() % 81) - 40) + "." + std::to_string(los() % 1000);
            case 3:
                return std::to_string(static_cast<int>(los() % 81) - 40) + ".3333333";
            default:
                return std::to_string(static_cast<int>(los() % 81) - 40) + "." + std::to_string(los() % 100);
        }
    };
    // Spaces, semicolons and tabs separate words in a scenery, singly or together. A single space
    // has three of the seven places, so plain lines stay the most frequent.
    const auto odstep = [&]() -> std::string {
        static const char* const odstepy[] = {" ", " ", " ", "  ", ";", "\t", " ;"};
        return odstepy[los() % std::size(odstepy)];
    };
    // Joins the words with a random separator before each but the first. One line in eight starts
    // with a space, and one in twelve ends in a comment, either after a space or joined straight
    // to the last word.
    const auto wpis = [&](std::vector<std::string> slowa) {
        std::string l = los() % 8 == 0 ? " " : "";
        for (std::size_t i = 0; i < slowa.size(); ++i) l += (i ? odstep() : "") + slowa[i];
        // A comment after the words, which the runs that drop trailing comments drop.
        if (los() % 12 == 0) l += los() % 2 ? " // 1 0 2 0" : "//dom.inc";
        return l;
    };
    // The weights are sixteenths: full building entries, model nodes and bare positions have two
    // cases each, the other kinds one.
    switch (los() % 16) {
        case 0:
        case 1:
            return wpis({"include", los() % 5 ? "dom.inc" : "DOM.INC", liczba(), liczba(), liczba(), liczba(), "end"});
        case 2:
            return wpis({"include", "szopa.inc", liczba(), "0", liczba(), "0", "end"});
        case 3:
            return wpis({"include", "lampa.inc", liczba(), "0", liczba(), "0", "end"});
        case 4:
            // An entry cut short, without its last numbers and its end. The model line with one
            // number further down is the same for nodes.
            return wpis({"include", "dom.inc", liczba(), liczba()});
        case 5:
        case 6:
            return wpis({"node", "-1", "0", "m", "model", liczba(), liczba(), liczba(), liczba(),
                         los() % 3 ? "a.t3d" : "Modele/DOM.t3d", "none"});
        case 7:
            return wpis({"node", "1", "0", "m", "model", liczba()});
        // Normal tracks are twice as frequent as switches or roads. The empty visibility word
        // leaves the line ending in a separator, a further form that both ways of reading must
        // take alike.
        case 8: {
            static const char* const widocznosc[] = {"vis", "unvis", "novis", ""};
            static const char* const rodzaje[] = {"normal", "normal", "switch", "road"};
            return wpis({"node", "-1", "0", "t", "track", rodzaje[los() % 4], "1", liczba(), widocznosc[los() % 4]});
        }
        case 9:
        case 10:
            return wpis({liczba(), "0", liczba(), "0"});
        case 11:
            return "endtrack";
        case 12:
            return los() % 2 ? "" : ";\t";
        case 13:
            // The numbers look like a position but stand in a comment, so a reading that took them
            // would show a different result.
            return "// " + liczba() + " 0 " + liczba();
        case 14:
            return wpis({"0", "0", "0"});
        default:
            return wpis({"rail.tga", liczba()});
    }
}

// Everything a listener of the run is told, as text.
class zapis_obserwatora : public obserwator_latarni {
public:
    // One growing text keeps the order of the calls as well as their values, so two runs are equal
    // only if the listener heard the same things in the same sequence.
    std::string zapis;
    void odcinek_toru(double x1, double y1, double x2, double y2) override { dopisz("odcinek", {x1, y1, x2, y2}); }
    void punkt_obiektu(double x, double y) override { dopisz("punkt", {x, y}); }
    void budynek_spotkany(const spotkany_budynek& b) override {
        // The words come first and dopisz then adds the numbers and the line end, which is why it
        // gets an empty name here.
        zapis += std::string(b.plik) + ":" + std::to_string(b.linia) + " " + std::string(b.include) + " " +
                 std::to_string(b.wiersz_typu) + (b.w_obszarze ? " in" : " out") + (b.dane.z_modelu ? " model" : "");
        dopisz("", {b.dane.x, b.dane.y, b.dane.z, b.dane.kat_budynku, b.dane.dlugosc_budynku});
    }
    void latarnia_postawiona(const postawiona_latarnia& l) override { zapis += std::string(l.wpis) + "\n"; }
    void krzywa(const krzywa_sceny& k) override {
        dopisz(k.r == krzywa_sceny::rodzaj::tor     ? "tor"
               : k.r == krzywa_sceny::rodzaj::droga ? "droga"
                                                    : "zwrotnica",
               {k.x1, k.y1, k.cx1, k.cy1, k.cx2, k.cy2, k.x2, k.y2, k.szerokosc});
    }
    void strona_wybrana(odniesienie_strony o, double d) override { dopisz("strona", {static_cast<double>(o), d}); }
    void koniec_scenerii() override { zapis += "koniec\n"; }

private:
    // Numbers are written as their bit patterns, not as decimals. std::to_string of a double keeps
    // six decimals and would hide small differences, while the bits also tell 0 from -0: the first
    // gives 0, the second 9223372036854775808.
    void dopisz(const char* co, std::initializer_list<double> liczby) {
        zapis += co;
        for (const double v : liczby) zapis += " " + std::to_string(std::bit_cast<std::uint64_t>(v));
        zapis += "\n";
    }
};

std::string wiersze_crlf(const std::vector<std::string>& linie) {
    std::string t;
    for (const std::string& l : linie) t += l + "\r\n";
    return t;
}

// Gathering the entries in the first reading gives the very run that reads every file twice:
// the same lamps, the same failure at the same place, the same index left by a failure.
TEST(przebieg_latarni, entries_kept_from_the_first_reading_give_the_run_of_a_second_reading) {
    // The seed is fixed, so a failing trial can be repeated by its number, which SCOPED_TRACE
    // prints.
    std::mt19937 los(2026);
    int z_latarniami = 0;
    int nieudane = 0;
    for (int proba = 0; proba < 100; ++proba) {
        SCOPED_TRACE(proba);
        katalog_tymczasowy k;
        std::filesystem::create_directories(k.sciezka() / "prog");
        std::string ini = crlf({"[Sciezka dostepu]", k.jako_tekst("sim"), "[Uwzgledniany obszar scenerii]",
                                "-30 30 -30 30", "[Includ latarni]", "lampa.inc", "[Maksymalny czas]", "5",
                                "[Includy budynkow]", "dom.inc 0 6 4 2 2 2", "szopa.inc 0 4 4 1 1 1 1.5 -2"});
        // Model buildings, trailing comments, lamps and outlines as obstacles in some of the runs.
        if (proba % 4 < 2) ini += crlf({"[Modele budynkow]", "modele/dom.t3d 0 6 4 2 2 2 -1 0.5"});
        if (proba % 3 == 0) ini += crlf({"[Komentarze na koncu wiersza]", "tak"});
        if (proba % 5 < 2)
            ini += crlf({"[Latarnie jako przeszkody]", "tak", "[Obrysy budynkow jako przeszkody]", "tak"});
        // A third of the runs with the rules for tracks, switches and roads on.
        if (proba % 3 == 2)
            ini += crlf({"[Odleglosc latarnia tor]", "1.5", "[Odleglosc latarnia droga]", "1", "[Strona oswietlana]",
                         "dowolna"});
        k.zapisz("prog/kresto.ini", ini);
        std::vector<std::string> glowny = {"include b.scm end", "include c.scm end"};
        for (unsigned n = los() % 6; n > 0; --n) glowny.push_back(losowa_linia(los));
        // Half the runs end in a track point that only the second reading takes, so that its
        // failure leaves the index of everything before it on disk to compare.
        if (proba % 2 == 1) glowny.push_back("include z.scm end");
        // The file is written in every trial but included in the odd ones alone. Its x stands
        // where the first number of a track point belongs.
        k.zapisz("sim/Scenery/z.scm", crlf({"node -1 0 t track normal", "rail.tga", "x 0 0 0"}));
        k.zapisz("sim/Scenery/a.scn", wiersze_crlf(glowny));
        for (const char* plik : {"sim/Scenery/b.scm", "sim/Scenery/c.scm"}) {
            std::vector<std::string> linie;
            // At least one line, because an empty included file already fails the first reading
            // and the trial would compare little.
            for (unsigned n = 1 + los() % 40; n > 0; --n) linie.push_back(losowa_linia(los));
            // Whole blocks of every kind among them, their lines random now and then.
            for (unsigned n = los() % 4; n > 0; --n) {
                static const char* const naglowki[] = {"node -1 0 t track normal 1 1.435 vis",
                                                       "node -1 0 z track switch 1 1.435 vis",
                                                       "node -1 0 d track road 1 3 vis"};
                // Points stay within -30 to 30, the configured area, so whole blocks are not lost
                // to its border as random lines may be.
                const auto punkt = [&] {
                    return std::to_string(static_cast<int>(los() % 61) - 30) + " 0 " +
                           std::to_string(static_cast<int>(los() % 61) - 30) + " 0";
                };
                // Now and then a vector of 0, or of -0: a path with both of them is straight.
                const auto wektor = [&] {
                    const unsigned zero = los() % 4;
                    if (zero < 2) return std::string(zero == 0 ? "0 0 0" : "-0 0 0");
                    return std::to_string(static_cast<int>(los() % 21) - 10) + " 0 " +
                           std::to_string(static_cast<int>(los() % 21) - 10);
                };
                // One line in ten gives way to a random one, which can break a block in the middle
                // or even close it early with its own endtrack.
                const auto linia = [&](std::string l) { return los() % 10 == 0 ? losowa_linia(los) : l; };
                const unsigned rodzaj = los() % 3;
                linie.push_back(naglowki[rodzaj]);
                // A switch gets two paths and the other kinds one, each of six lines: texture,
                // point, two vectors, point, radius. With heading and endtrack a block is 14 or 8
                // lines long. The braces evaluate their calls from left to right, which fixes the
                // order of the random draws.
                for (int sciezka = rodzaj == 1 ? 2 : 1; sciezka > 0; --sciezka) {
                    for (const std::string& l : {linia("rail.tga"), linia(punkt()), linia(wektor()), linia(wektor()),
                                                 linia(punkt()), linia("0 //radius")})
                        linie.push_back(l);
                }
                linie.push_back("endtrack");
            }
            // A block left open at the end of the file: its last line takes the entry tests.
            if (los() % 4 == 0)
                for (const std::string& l : {std::string("node -1 0 t track normal"), std::string("rail.tga"),
                                             std::string("1 0 1 0"), losowa_linia(los)})
                    linie.push_back(l);
            k.zapisz(plik, wiersze_crlf(linie));
        }
        // Drawn once for the trial, before the runs below, since they must differ in memory and
        // listener and in nothing else.
        const bool pomin = los() % 3 == 0;
        // What one run leaves: its output, both index files, the messages, the place and cause of
        // a failure, and what the listener heard. An absent file is recorded as a word, so it
        // differs from an empty one.
        struct wynik {
            std::string latarnie, indeks_obiektow, indeks_komorek;
            std::vector<std::string> komunikaty;
            std::string plik, przyczyna;
            std::int64_t wiersz = 0;
            std::string obserwator;
        };
        std::vector<wynik> wyniki;
        // Without a listener and with one (which sees every object and building as it is read).
        for (const auto& [pamiec, sluchacz] :
             {std::pair{std::size_t{0}, false}, std::pair{std::size_t{40} << 20, false},
              std::pair{std::size_t{200}, false}, std::pair{std::size_t{0}, true},
              std::pair{std::size_t{40} << 20, true}}) {
            // Platform, window, form and listener are new for each of the five runs. The folder is
            // shared, and so the files are removed after each.
            zapis_obserwatora obserwator;
            platforma_systemowa plat;
            okno_testowe okno;
            okno.folder = k.jako_tekst("prog");
            Form1 form{plat, okno};
            Form_Load(form);
            form.opcje.pomin_latarnie = pomin;
            // With 0 nothing can be kept and every file is read twice, which makes the first run
            // the reference. 40 << 20 is 41943040, ample for these files, while 200 runs out after
            // a few entries, so that kept entries and a second reading meet in one run.
            form.opcje.pamiec_zebranych_wpisow = pamiec;
            if (sluchacz) form.opcje.obserwator = &obserwator;
            okno.wybierz({"a.scn"});
            Command1_Click(form);
            wynik w;
            const auto tresc = [&](const char* plik) { return k.istnieje(plik) ? k.czytaj(plik) : "(none)"; };
            w.latarnie = tresc("prog/latarnie.scm");
            w.indeks_obiektow = tresc("prog/aaa.aaa");
            w.indeks_komorek = tresc("prog/aaa.aab");
            w.komunikaty = okno.komunikaty;
            w.plik = form.powod_bledu.plik;
            w.przyczyna = form.powod_bledu.przyczyna;
            w.wiersz = form.powod_bledu.wiersz;
            w.obserwator = obserwator.zapis;
            wyniki.push_back(std::move(w));
            // A run that fails early creates no files, and without this it would be credited with
            // those of the run before. Removing a file that is not there is no error for
            // std::filesystem.
            for (const char* plik : {"prog/latarnie.scm", "prog/aaa.aaa", "prog/aaa.aab"})
                std::filesystem::remove(k.sciezka() / plik);
        }
        for (std::size_t i = 1; i < wyniki.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(wyniki[i].latarnie, wyniki[0].latarnie);
            // The index files are compared inside EXPECT_TRUE because EXPECT_EQ would print both
            // contents on a difference, and they run to megabytes.
            EXPECT_TRUE(wyniki[i].indeks_obiektow == wyniki[0].indeks_obiektow);
            EXPECT_TRUE(wyniki[i].indeks_komorek == wyniki[0].indeks_komorek);
            EXPECT_EQ(wyniki[i].komunikaty, wyniki[0].komunikaty);
            EXPECT_EQ(wyniki[i].plik, wyniki[0].plik);
            EXPECT_EQ(wyniki[i].przyczyna, wyniki[0].przyczyna);
            EXPECT_EQ(wyniki[i].wiersz, wyniki[0].wiersz);
        }
        // Runs 3 and 4 are the two with a listener, with no memory and with ample memory. The
        // listener must hear the same whether entries are read again or brought back from memory.
        EXPECT_EQ(wyniki[4].obserwator, wyniki[3].obserwator);
        if (wyniki[0].latarnie != "(none)") ++z_latarniami;
        if (!wyniki[0].komunikaty.empty()) ++nieudane;
    }
    // The sceneries reach both ends: runs with lamps and runs that fail.
    EXPECT_GT(z_latarniami, 20);
    // Guards the generator: if a change made nearly all trials fail or nearly none, the equal
    // results above would prove little. Counting the reference run is enough, as the others were
    // compared with it.
    EXPECT_GT(nieudane, 20);
}

}  // namespace
}  // namespace kresto

namespace kresto {
namespace {

// Entries kept across several blocks of memory (some 200 KB of them, of every size) come
// back as they were read: the index that a failure at the end leaves is the same either way.
TEST(przebieg_latarni, entries_kept_over_many_blocks_come_back_as_read) {
    katalog_tymczasowy k;
    std::filesystem::create_directories(k.sciezka() / "prog");
    k.zapisz("prog/kresto.ini",
             crlf({"[Sciezka dostepu]", k.jako_tekst("sim"), "[Uwzgledniany obszar scenerii]", "-30 30 -30 30",
                   "[Maksymalny czas]", "5", "[Includy budynkow]", "dom.inc 0 6 4 2 2 2"}));
    std::mt19937 los(11);
    std::string wiersze;
    // Whole parts reach from -1000 to 1000 with a short or a long fraction, so the numbers, and
    // the entries made of them, vary in length.
    const auto liczba = [&] {
        return std::to_string(static_cast<int>(los() % 2001) - 1000) + (los() % 2 ? ".25" : ".3333333");
    };
    for (int i = 0; i < 8000; ++i) {
        // Model, building and track entries come in about equal shares. The track is a block of
        // seven lines, so its entries are gathered over several lines and not from one.
        switch (los() % 3) {
            case 0:
                wiersze += "node -1 0 m model " + liczba() + " 0 " + liczba() + " 0 a.t3d none\r\n";
                break;
            case 1:
                wiersze += "include dom.inc " + liczba() + " 0 " + liczba() + " 0 end\r\n";
                break;
            default:
                wiersze += "node -1 0 t track normal\r\nrail.tga\r\n" + liczba() + " 0 " + liczba() +
                           " 0\r\n0 0 0\r\n0 0 0\r\n" + liczba() + " 0 " + liczba() + " 0\r\nendtrack\r\n";
        }
    }
    k.zapisz("sim/Scenery/b.scm", wiersze);
    k.zapisz("sim/Scenery/z.scm", crlf({"node -1 0 t track normal", "rail.tga", "x 0 0 0"}));
    // The file that fails is included last, so the index already holds everything from b.scm when
    // the run stops. A run that succeeded would remove the index, and nothing would be left to
    // compare.
    k.zapisz("sim/Scenery/a.scn", crlf({"include b.scm end", "include z.scm end"}));
    std::vector<std::string> indeksy;
    for (const std::size_t pamiec : {std::size_t{0}, std::size_t{40} << 20}) {
        platforma_systemowa plat;
        okno_testowe okno;
        okno.folder = k.jako_tekst("prog");
        Form1 form{plat, okno};
        Form_Load(form);
        form.opcje.pamiec_zebranych_wpisow = pamiec;
        okno.wybierz({"a.scn"});
        Command1_Click(form);
        // The failure has to come from z.scm: a stop inside b.scm would leave a shorter index, and
        // both runs could still agree on it.
        EXPECT_EQ(form.powod_bledu.plik, "z.scm");
        indeksy.push_back(k.czytaj("prog/aaa.aaa") + k.czytaj("prog/aaa.aab"));
        // Removed so that the second run cannot be measured by the index of the first.
        std::filesystem::remove(k.sciezka() / "prog/aaa.aaa");
        std::filesystem::remove(k.sciezka() / "prog/aaa.aab");
    }
    // Two short or empty indexes would be equal too. The size shows that a full index was written
    // before the contents are compared.
    EXPECT_GT(indeksy[0].size(), std::size_t{12000000});
    EXPECT_TRUE(indeksy[0] == indeksy[1]);
}

}  // namespace
}  // namespace kresto
