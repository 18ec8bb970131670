// kresto-cli run as a process: its arguments, its exit statuses and its output files.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platforma_systemowa.h"
#include "tests/support/katalog_tymczasowy.h"

extern char** environ;

namespace kresto::testy {
namespace {

namespace fs = std::filesystem;

struct wynik_procesu {
    int kod = -1;
    std::string wyjscie;  // stdout
    std::string bledy;    // stderr
};

// Runs kresto-cli with the arguments; stdout and stderr go to files in `katalog`, so stderr is
// no terminal and the status texts come as plain lines.
wynik_procesu uruchom(const std::vector<std::string>& argumenty, const fs::path& katalog) {
    const fs::path out = katalog / "stdout.txt";
    const fs::path err = katalog / "stderr.txt";
    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    posix_spawn_file_actions_addopen(&akcje, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&akcje, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&akcje, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> slowa{KRESTO_CLI};
    slowa.insert(slowa.end(), argumenty.begin(), argumenty.end());
    std::vector<char*> argv;
    for (auto& s : slowa) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    wynik_procesu wynik;
    const int blad = posix_spawn(&pid, KRESTO_CLI, &akcje, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&akcje);
    if (blad != 0) {
        ADD_FAILURE() << "cannot start " << KRESTO_CLI;
        return wynik;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    wynik.kod = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    wynik.wyjscie = czytaj_plik(out);
    wynik.bledy = czytaj_plik(err);
    fs::remove(out);
    fs::remove(err);
    return wynik;
}

// A program folder "program" and a simulator folder "sym" holding a copy of a Scenery folder;
// kresto.ini is the template with the simulator folder in place of its path line.
class cli : public ::testing::Test {
protected:
    fs::path program() const { return k.sciezka() / "program"; }
    std::string program_arg() const { return program().string(); }

    void przygotuj(const fs::path& scenery, const std::string& wzor_ini, const std::string& znacznik) {
        fs::create_directories(program());
        fs::create_directories(k.sciezka() / "sym");
        fs::copy(scenery, k.sciezka() / "sym" / "Scenery", fs::copy_options::recursive);
        std::string ini = wzor_ini;
        const auto gdzie = ini.find(znacznik);
        ASSERT_NE(gdzie, std::string::npos) << "no path line in the configuration template";
        ini.replace(gdzie, znacznik.size(), k.jako_tekst("sym"));
        k.zapisz("program/kresto.ini", ini);
    }

    void przygotuj_dane() {
        przygotuj(fs::path(KRESTO_DANE) / "Scenery", czytaj_plik(fs::path(KRESTO_DANE) / "kresto.ini"), "@SCIEZKA@");
    }

    // The demo's configuration names its author's simulator folder on the line after the
    // header; the copy names the test's.
    void przygotuj_demo() {
        const std::string ini = czytaj_plik(fs::path(KRESTO_DEMO) / "kresto.ini");
        const std::string naglowek = "[Sciezka dostepu]\r\n";
        const auto poczatek = ini.find(naglowek);
        ASSERT_NE(poczatek, std::string::npos);
        const auto linia = poczatek + naglowek.size();
        const auto koniec = ini.find("\r\n", linia);
        ASSERT_NE(koniec, std::string::npos);
        const std::string znacznik = "@SCIEZKA@";
        przygotuj(fs::path(KRESTO_DEMO) / "Scenery", ini.substr(0, linia) + znacznik + ini.substr(koniec), znacznik);
    }

    bool w_programie(const std::string& nazwa) const { return fs::exists(program() / nazwa); }

    katalog_tymczasowy k;
};

TEST_F(cli, arguments_that_end_before_any_run) {
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> argumenty;
        int kod;
        const char* w_wyjsciu;
        const char* w_bledach;
    };
    const std::vector<przypadek> przypadki = {
        {"nothing", {}, 2, "", "no command given"},
        {"unknown command", {"burn", "a.scn"}, 2, "", "unknown command 'burn'"},
        {"no scenery", {"lamps"}, 2, "", "no scenery given"},
        {"no scenery after options", {"listing", "--quiet", "--program-dir", "/"}, 2, "", "no scenery given"},
        {"unknown option", {"lamps", "--fast", "a.scn"}, 2, "", "unknown option '--fast'"},
        {"program folder missing", {"lamps", "a.scn", "--program-dir"}, 2, "", "needs a folder"},
        {"program folder absent", {"lamps", "--program-dir=/nonexistent/kresto", "a.scn"}, 2, "", "is not a folder"},
        {"help", {"--help"}, 0, "Usage: kresto-cli lamps", ""},
        {"help of a command", {"listing", "-h"}, 0, "kresto-cli listing [--program-dir DIR]", ""},
        {"version", {"--version"}, 0, "kresto-cli " KRESTO_WERSJA "\n", ""},
        {"short version", {"lamps", "-V", "--bogus"}, 0, "kresto-cli " KRESTO_WERSJA "\n", ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const auto w = uruchom(p.argumenty, k.sciezka());
        EXPECT_EQ(w.kod, p.kod);
        EXPECT_NE(w.wyjscie.find(p.w_wyjsciu), std::string::npos) << w.wyjscie;
        EXPECT_NE(w.bledy.find(p.w_bledach), std::string::npos) << w.bledy;
        if (p.kod == 2) {
            EXPECT_NE(w.bledy.find("--help"), std::string::npos);
        }
    }
}

TEST_F(cli, not_configured_program_folder_exits_1_after_the_message) {
    fs::create_directories(program());
    {
        SCOPED_TRACE("no kresto.ini");
        const auto w = uruchom({"lamps", "--program-dir", program_arg(), "proba.scn"}, k.sciezka());
        EXPECT_EQ(w.kod, 1);
        EXPECT_NE(w.bledy.find("Brak pliku kresto.ini\n"), std::string::npos) << w.bledy;
        EXPECT_NE(w.bledy.find("not configured"), std::string::npos) << w.bledy;
    }
    {
        SCOPED_TRACE("simulator folder without Scenery");
        fs::create_directories(k.sciezka() / "pusty");
        k.zapisz("program/kresto.ini", crlf({"[Sciezka dostepu]", k.jako_tekst("pusty")}));
        const auto w = uruchom({"listing", "--program-dir", program_arg(), "proba.scn"}, k.sciezka());
        EXPECT_EQ(w.kod, 1);
        EXPECT_NE(w.bledy.find("Brak podkatalogu SCENERY.\n"), std::string::npos) << w.bledy;
        EXPECT_NE(w.bledy.find("not configured"), std::string::npos) << w.bledy;
    }
    EXPECT_FALSE(w_programie("latarnie.scm"));
    EXPECT_FALSE(w_programie("lista_inc.txt"));
}

TEST_F(cli, a_name_the_file_list_would_not_show_runs_nothing) {
    przygotuj_dane();
    // tory.scm is a scenery file but no *.scn; the folder part is not part of a list entry.
    for (const char* zla : {"brak.scn", "tory.scm", "Scenery/proba.scn"}) {
        SCOPED_TRACE(zla);
        const auto w = uruchom({"lamps", "--program-dir", program_arg(), "proba.scn", zla}, k.sciezka());
        EXPECT_EQ(w.kod, 2);
        EXPECT_NE(w.bledy.find(std::string("'") + zla + "'"), std::string::npos) << w.bledy;
        EXPECT_EQ(w.bledy.find("'proba.scn'"), std::string::npos) << "a known name is not reported";
        EXPECT_FALSE(w_programie("latarnie.scm"));
    }
}

TEST_F(cli, a_utf8_name_selects_the_scenery_of_that_name_in_any_case) {
    fs::create_directories(program());
    // On disk the name is UTF-8; the program knows it as Windows-1250.
    k.zapisz("sym/Scenery/Łódź.scn", crlf({"include domy/dom.inc 1 0 1 0 end"}));
    k.zapisz("sym/Scenery/domy/dom.inc", crlf({"// dom"}));
    k.zapisz("program/kresto.ini", crlf({"[Sciezka dostepu]", k.jako_tekst("sym")}));
    const auto w = uruchom({"listing", "-q", "--program-dir", program_arg(), "łÓdŹ.scn"}, k.sciezka());
    EXPECT_EQ(w.kod, 0) << w.bledy;
    ASSERT_TRUE(w_programie("lista_inc.txt"));
    EXPECT_EQ(czytaj_plik(program() / "lista_inc.txt"), crlf({"domy\\dom.inc"}));
}

TEST_F(cli, lamps_on_the_fixture_match_the_file_worked_out_by_hand) {
    przygotuj_dane();
    const auto w = uruchom({"lamps", "--program-dir", program_arg(), "proba.scn"}, k.sciezka());
    EXPECT_EQ(w.kod, 0) << w.bledy;
    ASSERT_TRUE(w_programie("latarnie.scm")) << w.bledy;
    EXPECT_EQ(czytaj_plik(program() / "latarnie.scm"), czytaj_plik(fs::path(KRESTO_DANE) / "latarnie.scm"));
    EXPECT_FALSE(w_programie("aaa.aaa"));
    EXPECT_FALSE(w_programie("aaa.aab"));
    // In a log the lamp counter is held back, but its last value is always shown.
    EXPECT_NE(w.bledy.find("Pierwsze czytanie scenerii\n"), std::string::npos) << w.bledy;
    EXPECT_NE(w.bledy.find("Czytam plik: zabudowa.scm\n"), std::string::npos) << w.bledy;
    EXPECT_NE(w.bledy.find("Liczba wstawionych latarnii: 8\n"), std::string::npos) << w.bledy;
}

TEST_F(cli, listing_of_two_sceneries_matches_the_file_worked_out_by_hand) {
    przygotuj_dane();
    // The names are matched to the list's entries without regard to case.
    const auto w = uruchom({"listing", "--quiet", "--program-dir", program_arg(), "Proba.SCN", "drugi.scn"}, k.sciezka());
    EXPECT_EQ(w.kod, 0) << w.bledy;
    EXPECT_EQ(w.bledy, "");
    ASSERT_TRUE(w_programie("lista_inc.txt"));
    EXPECT_EQ(czytaj_plik(program() / "lista_inc.txt"), czytaj_plik(fs::path(KRESTO_DANE) / "lista_inc.txt"));
}

TEST_F(cli, a_failed_reading_exits_1_after_the_error_message_even_when_quiet) {
    fs::create_directories(program());
    k.zapisz("sym/Scenery/zla.scn", crlf({"include pusty.scm end", "node -1 0 a model 1 0 2 0 a.t3d none"}));
    k.zapisz("sym/Scenery/pusty.scm", "");
    k.zapisz("program/kresto.ini", crlf({"[Sciezka dostepu]", k.jako_tekst("sym"), "[Includy budynkow]",
                                         "dom.inc 0 20 8 2 3 2"}));
    for (const char* polecenie : {"lamps", "listing"}) {
        SCOPED_TRACE(polecenie);
        const auto w = uruchom({polecenie, "-q", "--program-dir", program_arg(), "zla.scn"}, k.sciezka());
        EXPECT_EQ(w.kod, 1);
        EXPECT_EQ(w.bledy, "Wystąpił błąd. Dalsze działanie prgramu zostało przerwane.\n");
    }
}

TEST_F(cli, a_run_beside_another_in_the_same_program_folder_exits_1) {
    przygotuj_dane();
    platforma_systemowa inny_przebieg;
    ASSERT_TRUE(inny_przebieg.zajmij_folder(k.jako_tekst("program")));
    for (const char* polecenie : {"lamps", "listing"}) {
        SCOPED_TRACE(polecenie);
        const auto w = uruchom({polecenie, "--program-dir", program_arg(), "proba.scn"}, k.sciezka());
        EXPECT_EQ(w.kod, 1);
        EXPECT_NE(w.bledy.find("Inne działanie programu korzysta już z tego katalogu."), std::string::npos) << w.bledy;
    }
    EXPECT_FALSE(w_programie("latarnie.scm"));
    EXPECT_FALSE(w_programie("lista_inc.txt"));
}

TEST_F(cli, the_demo_gives_lamps_and_a_listing) {
    przygotuj_demo();
    std::vector<std::string> sceny;
    for (const auto& wpis : fs::directory_iterator(fs::path(KRESTO_DEMO) / "Scenery")) {
        if (wpis.path().extension() == ".scn") sceny.push_back(wpis.path().filename().string());
    }
    ASSERT_EQ(sceny.size(), 2u);
    for (const char* polecenie : {"lamps", "listing"}) {
        SCOPED_TRACE(polecenie);
        std::vector<std::string> argumenty{polecenie, "--program-dir", program_arg()};
        argumenty.insert(argumenty.end(), sceny.begin(), sceny.end());
        const auto w = uruchom(argumenty, k.sciezka());
        EXPECT_EQ(w.kod, 0) << w.bledy;
    }
    ASSERT_TRUE(w_programie("latarnie.scm"));
    const std::string latarnie = czytaj_plik(program() / "latarnie.scm");
    EXPECT_NE(latarnie.find("latarnia_00004"), std::string::npos) << latarnie;
    ASSERT_TRUE(w_programie("lista_inc.txt"));
    EXPECT_NE(czytaj_plik(program() / "lista_inc.txt").find(".inc\r\n"), std::string::npos);
}

TEST_F(cli, report_and_plan_options_that_end_before_any_run) {
    przygotuj_demo();
    k.zapisz("program/latarnie.scm", "earlier\r\n");
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> argumenty;
        const char* w_bledach;
    };
    const std::string brak = (k.sciezka() / "brak" / "r.csv").string();
    const std::vector<przypadek> przypadki = {
        {"report in a missing folder", {"lamps", "--report", brak, "brzozowo.scn"}, "cannot write"},
        {"plan onto a folder", {"lamps", "--plan", program_arg(), "brzozowo.scn"}, "cannot write"},
        {"report of the listing", {"listing", "--report", "r.csv", "brzozowo.scn"}, "belongs to the lamps command"},
        {"plan area alone", {"lamps", "--plan-area", "0", "1", "0", "1", "brzozowo.scn"}, "needs '--plan FILE.svg'"},
        {"plan area of three numbers", {"lamps", "--plan", "p.svg", "--plan-area", "0", "1", "0", "brzozowo.scn"},
         "needs four numbers"},
        {"first number 0", {"lamps", "--first-number", "0", "brzozowo.scn"}, "from 1 to 999999999"},
        {"first number not a number", {"lamps", "--first-number", "7a", "brzozowo.scn"}, "from 1 to 999999999"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::vector<std::string> argumenty = p.argumenty;
        argumenty.insert(argumenty.begin() + 1, {"--program-dir", program_arg()});
        const auto w = uruchom(argumenty, k.sciezka());
        EXPECT_EQ(w.kod, 2);
        EXPECT_NE(w.bledy.find(p.w_bledach), std::string::npos) << w.bledy;
        EXPECT_EQ(w.bledy.find("Pierwsze czytanie"), std::string::npos) << "the run started: " << w.bledy;
        EXPECT_EQ(czytaj_plik(program() / "latarnie.scm"), "earlier\r\n");
    }
}

TEST_F(cli, the_report_and_the_plan_change_nothing_that_the_run_writes_or_says) {
    przygotuj_demo();
    const std::vector<std::string> sceny{"brzozowo.scn", "zielona_dolina.scn"};
    std::vector<std::string> bez{"lamps", "--program-dir", program_arg()};
    bez.insert(bez.end(), sceny.begin(), sceny.end());
    const auto w_bez = uruchom(bez, k.sciezka());
    ASSERT_EQ(w_bez.kod, 0) << w_bez.bledy;
    const std::string latarnie = czytaj_plik(program() / "latarnie.scm");

    std::vector<std::string> z{"lamps", "--program-dir", program_arg(), "--report", (k.sciezka() / "r.csv").string(),
                               "--plan", (k.sciezka() / "plan.svg").string()};
    z.insert(z.end(), sceny.begin(), sceny.end());
    const auto w_z = uruchom(z, k.sciezka());
    EXPECT_EQ(w_z.kod, 0) << w_z.bledy;
    EXPECT_EQ(czytaj_plik(program() / "latarnie.scm"), latarnie);
    EXPECT_EQ(w_z.bledy, w_bez.bledy);
    EXPECT_NE(w_z.bledy.find("kresto-cli: buildings: 8 every lamp placed\n"), std::string::npos) << w_z.bledy;
    EXPECT_FALSE(w_programie("aaa.aaa"));
    // One plan per scenery, its name before ".svg"; a report row per building met.
    for (const char* plan : {"plan_brzozowo.svg", "plan_zielona_dolina.svg"}) {
        SCOPED_TRACE(plan);
        ASSERT_TRUE(fs::exists(k.sciezka() / plan));
        EXPECT_NE(czytaj_plik(k.sciezka() / plan).find("</svg>"), std::string::npos);
    }
    const std::string raport = czytaj_plik(k.sciezka() / "r.csv");
    EXPECT_EQ(std::count(raport.begin(), raport.end(), '\n'), 9) << raport;
    EXPECT_EQ(raport.rfind("scenery,file,line,include,", 0), 0u);
}

}  // namespace
}  // namespace kresto::testy
