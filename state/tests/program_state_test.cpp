#include <algorithm>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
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
    katalog_tymczasowy k;
    platforma_systemowa plat;
    okno_testowe okno;
    Form1 form{plat, okno};

    void SetUp() override {
        okno.folder = k.jako_tekst("prog");
        std::filesystem::create_directories(k.sciezka() / "prog");
        std::filesystem::create_directories(k.sciezka() / "sim" / "Scenery");
    }

    void ini(const std::string& sciezka_symulatora, const std::string& budynki = "dom.inc 0 20 10 3 2 2") {
        k.zapisz("prog/kresto.ini", crlf({"[Sciezka dostepu]", sciezka_symulatora, "[Includy budynkow]", budynki}));
    }

    int ile_zdarzen(const std::string& z) const {
        return static_cast<int>(std::count(okno.zdarzenia.begin(), okno.zdarzenia.end(), z));
    }
};

TEST_F(start_programu, second_instance_ends_without_window_or_message) {
    ini(k.jako_tekst("sim"));
    okno.druga_instancja = true;
    form.Form_Load();
    EXPECT_TRUE(okno.zakonczony);
    EXPECT_TRUE(okno.komunikaty.empty());
    EXPECT_TRUE(okno.wlaczone.empty());
    EXPECT_EQ(form.sciezka_programu, "");
}

TEST_F(start_programu, path_with_or_without_trailing_backslash_gives_one_scenery_folder) {
    for (const std::string& sciezka : {k.jako_tekst("sim"), k.jako_tekst("sim") + "\\"}) {
        okno_testowe o;
        o.folder = okno.folder;
        Form1 f(plat, o);
        ini(sciezka);
        f.Form_Load();
        EXPECT_EQ(f.sciezka_programu, k.jako_tekst("prog") + "\\");
        EXPECT_EQ(f.plik_latarni, k.jako_tekst("prog") + "\\latarnie.scm");
        EXPECT_EQ(f.sciezka_scenerii, k.jako_tekst("sim") + "\\scenery\\");
        EXPECT_EQ(o.folder_File1, f.sciezka_scenerii);
        const std::vector<std::string> wlaczenia(o.zdarzenia.end() - 4, o.zdarzenia.end() - 1);
        EXPECT_EQ(wlaczenia, (std::vector<std::string>{"wlacz Command1", "wlacz Command2", "wlacz File1"}));
        EXPECT_TRUE(o.komunikaty.empty());
    }
}

TEST_F(start_programu, missing_ini_leaves_the_window_not_configured) {
    form.Form_Load();
    EXPECT_EQ(okno.komunikaty, std::vector<std::string>{teksty::brak_pliku_ini()});
    EXPECT_TRUE(okno.wlaczone.empty());
    EXPECT_EQ(okno.folder_File1, "");
    form.Command3_Click();
    EXPECT_EQ(okno.pokazan_pomocy, 1);
    form.Form_QueryUnload();
    EXPECT_EQ(okno.zamkniec_pomocy, 1);
}

TEST_F(start_programu, program_folder_reported_with_backslash_keeps_both) {
    okno.folder = k.jako_tekst("prog") + "\\";
    ini(k.jako_tekst("sim"));
    form.Form_Load();
    EXPECT_EQ(form.sciezka_programu, k.jako_tekst("prog") + "\\\\");
}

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
    void SetUp() override {
        start_programu::SetUp();
        ini(k.jako_tekst("sim"));
        form.Form_Load();
        okno.zdarzenia.clear();
    }
    bool latarnie_istnieja() const { return k.istnieje("prog/latarnie.scm"); }
};

TEST_F(przebieg, no_building_types_deletes_the_output_and_nothing_else) {
    k.zapisz("prog/latarnie.scm", "old\r\n");
    k.zapisz("prog/kresto.ini", crlf({"[Sciezka dostepu]", k.jako_tekst("sim")}));
    form.Command1_Click();
    EXPECT_FALSE(latarnie_istnieja());
    EXPECT_EQ(ile_zdarzen("klepsydra"), 0);
    EXPECT_TRUE(okno.komunikaty.empty());
    EXPECT_EQ(plat.liczba_otwartych(), 0);
}

TEST_F(przebieg, nothing_selected_leaves_an_empty_output_and_restores_the_window) {
    k.zapisz("prog/latarnie.scm", "old\r\n");
    okno.pozycje = {"a.scn"};
    form.Command1_Click();
    ASSERT_TRUE(latarnie_istnieja());
    EXPECT_EQ(k.czytaj("prog/latarnie.scm"), "");
    EXPECT_TRUE(okno.komunikaty.empty());
    EXPECT_EQ(okno.zdarzenia,
              (std::vector<std::string>{"klepsydra", "wylacz Command1", "wylacz Command2", "wylacz File1", "kursor",
                                        "wlacz Command1", "wlacz Command2", "wlacz File1"}));
    EXPECT_EQ(form.sciezka_scenerii, k.jako_tekst("sim") + "\\scenery\\");
}

TEST_F(przebieg, failed_first_reading_stops_the_selection_with_one_message) {
    // An empty included file is a failure of the first reading.
    k.zapisz("sim/Scenery/a.scn", crlf({"include pusty.scm end"}));
    k.zapisz("sim/Scenery/pusty.scm", "");
    k.zapisz("sim/Scenery/b.scn", crlf({"node -1 0 m1 model 5 0 7 0 m.t3d none"}));
    okno.wybierz({"a.scn", "b.scn"});
    form.Command1_Click();
    EXPECT_EQ(okno.komunikaty, std::vector<std::string>{teksty::wystapil_blad()});
    EXPECT_EQ(form.blad, 0);
    EXPECT_EQ(form.plik_scenerii, "a.scn");
    EXPECT_EQ(form.lista_plikow[1], "");
    EXPECT_EQ(plat.liczba_otwartych(), 0);
    EXPECT_FALSE(okno.klepsydra);
    EXPECT_TRUE(okno.wlaczone[kontrolka::Command1]);
    // The next run works again.
    okno.komunikaty.clear();
    okno.wybierz({"b.scn"});
    form.Command1_Click();
    EXPECT_TRUE(okno.komunikaty.empty());
    EXPECT_EQ(form.plik_scenerii, "b.scn");
}

TEST_F(przebieg, scenery_without_positions_is_skipped_and_the_next_one_read) {
    k.zapisz("sim/Scenery/a.scn", crlf({"// nothing here"}));
    k.zapisz("sim/Scenery/b.scn", crlf({"node -1 0 m1 model 5 0 7 0 m.t3d none"}));
    okno.wybierz({"a.scn", "b.scn"});
    form.Command1_Click();
    EXPECT_TRUE(okno.komunikaty.empty());
    EXPECT_EQ(form.plik_scenerii, "b.scn");
    EXPECT_EQ(form.xmin, 5);
    EXPECT_EQ(form.ymax, 7);
    // The second reading ran for b.scn and wrote no lamp: the empty output is gone.
    EXPECT_FALSE(latarnie_istnieja());
    EXPECT_FALSE(k.istnieje("prog/aaa.aaa"));
}

TEST_F(przebieg, closing_the_window_during_a_run_ends_it_quietly) {
    k.zapisz("sim/Scenery/a.scn", crlf({"node -1 0 m1 model 5 0 7 0 m.t3d none"}));
    okno.wybierz({"a.scn"});
    okno.przerwij_po = 0;
    form.Command1_Click();
    EXPECT_TRUE(okno.komunikaty.empty());
    EXPECT_EQ(plat.liczba_otwartych(), 0);
    EXPECT_EQ(form.blad, 0);
    EXPECT_FALSE(okno.klepsydra);
    EXPECT_TRUE(okno.wlaczone[kontrolka::File1]);
}

TEST_F(przebieg, output_that_cannot_be_created_gives_the_one_message) {
    std::filesystem::create_directories(k.sciezka() / "prog" / "latarnie.scm");
    okno.wybierz({"a.scn"});
    form.Command1_Click();
    EXPECT_EQ(okno.komunikaty, std::vector<std::string>{teksty::wystapil_blad()});
    EXPECT_EQ(ile_zdarzen("klepsydra"), 0);
    EXPECT_EQ(plat.liczba_otwartych(), 0);
}

TEST_F(przebieg, a_second_run_in_the_same_program_folder_ends_at_once) {
    platforma_systemowa inny_proces;
    ASSERT_TRUE(inny_proces.zajmij_folder(form.sciezka_programu));
    k.zapisz("prog/latarnie.scm", "kept\r\n");
    okno.wybierz({"a.scn"});
    form.Command1_Click();
    EXPECT_EQ(okno.komunikaty, std::vector<std::string>{teksty::trwa_inne_dzialanie()});
    EXPECT_EQ(k.czytaj("prog/latarnie.scm"), "kept\r\n");
    inny_proces.zwolnij_folder();
    okno.komunikaty.clear();
    form.Command1_Click();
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
    void otworz_do_odczytu(int numer, const std::string& sciezka) override {
        ++otwarcia[sciezka.substr(sciezka.rfind('\\') + 1)];
        testy::platforma_testowa::otworz_do_odczytu(numer, sciezka);
    }
    std::map<std::string, int> otwarcia;
};

TEST(przebieg_latarni, a_file_without_entries_is_read_once_and_its_mark_never_outlives_its_name) {
    katalog_tymczasowy k;
    std::filesystem::create_directories(k.sciezka() / "prog");
    k.zapisz("prog/kresto.ini",
             crlf({"[Sciezka dostepu]", k.jako_tekst("sim"), "[Includy budynkow]", "dom.inc 0 20 10 3 2 2"}));
    // Terrain and a commented-out entry hold nothing for the second reading.
    k.zapisz("sim/Scenery/teren.scm",
             crlf({"node -1 0 t1 triangles trawa", "1 2 3 0 1 0 0 0 end", "//include dom.inc 50 0 50 0 end"}));
    k.zapisz("sim/Scenery/tory.scm", crlf({"include dom.inc 10 0 20 0 end"}));
    k.zapisz("sim/Scenery/a.scn", crlf({"include teren.scm end", "include tory.scm end"}));
    // The same files at the other positions of the list.
    k.zapisz("sim/Scenery/b.scn", crlf({"include tory.scm end", "include teren.scm end"}));
    platforma_systemowa systemowa;
    platforma_liczaca plat(systemowa);
    okno_testowe okno;
    okno.folder = k.jako_tekst("prog");
    Form1 form{plat, okno};
    form.Form_Load();
    for (const char* scn : {"a.scn", "b.scn"}) {
        SCOPED_TRACE(scn);
        plat.otwarcia.clear();
        okno.statusy.clear();
        okno.wybierz({scn});
        form.Command1_Click();
        EXPECT_TRUE(okno.komunikaty.empty());
        EXPECT_EQ(plat.otwarcia["teren.scm"], 1);
        EXPECT_EQ(plat.otwarcia["tory.scm"], 2);
        EXPECT_NE(std::find(okno.statusy.begin(), okno.statusy.end(), teksty::czytam_plik() + "teren.scm"),
                  okno.statusy.end());
    }
}

}  // namespace
}  // namespace kresto
