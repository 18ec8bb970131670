// kresto-cli run as a process: its arguments, its exit statuses and its output files.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platforma_systemowa.h"
#include "tests/support/katalog_tymczasowy.h"

// POSIX leaves it to the program to declare this variable itself. srodowisko() walks it to build
// the filtered environment that uruchom() passes on, while przerwij_przebieg() hands it to the
// child as it stands.
extern char** environ;

namespace kresto::testy {
namespace {

namespace fs = std::filesystem;

// What one run left behind, filled in by uruchom() once the process has ended. A test reads the
// status and both texts from here, so nothing of the child has to be kept after the call.
struct wynik_procesu {
    // Stays -1 when the program could not be started. An exit status lies between 0 and 255 and an
    // end by a signal is told as 128 plus its number, so -1 cannot be mistaken for the result of a
    // real run.
    int kod = -1;
    // Filled for terminal::pliki alone. With the other choices stdout leads to a pipe, to nothing
    // or to /dev/full, and the text stays empty whatever the program tried to write.
    std::string wyjscie;  // stdout
    // Filled for terminal::pliki and terminal::pelny_dysk, the two choices that send stderr to a
    // file. With a closed or readerless terminal it stays empty, so such a test can judge the run
    // by its status and its output files alone.
    std::string bledy;    // stderr
};

// Where the program's stdout and stderr go.
enum class terminal {
    pliki,            // files in the test's folder: no terminal, status texts as plain lines
    zamkniety_potok,  // one pipe whose reader has gone, as after `2>&1 | head -1`
    zamkniety,        // both closed, as after `>&- 2>&-`
    pelny_dysk,       // stdout on /dev/full, as a redirection to a full disk; stderr in a file
};

// The environment of this process with the user's language set by LC_ALL alone, so that what
// the program says does not depend on the machine's locale.
std::vector<std::string> srodowisko(const std::string& lc_all) {
    std::vector<std::string> zmienne;
    // The environment is an array of NAME=value strings closed by a null pointer, which is what
    // ends the loop; there is no count to go by.
    for (char** z = environ; *z != nullptr; ++z) {
        const std::string_view zmienna(*z);
        // LC_ALL outranks LC_MESSAGES and LANG, so an inherited LC_ALL has to go: two entries of
        // one name would leave it open which of them the program reads. The '=' belongs to each
        // prefix, so that the whole name is compared and not just its beginning.
        if (zmienna.starts_with("LC_ALL=") || zmienna.starts_with("LC_MESSAGES=") || zmienna.starts_with("LANG="))
            continue;
        zmienne.emplace_back(zmienna);
    }
    // Added after the loop, so the result holds exactly one LC_ALL whether or not this process had
    // one. With the default of uruchom() the entry is "LC_ALL=C", which gives the English texts
    // that most tests here compare with.
    zmienne.push_back("LC_ALL=" + lc_all);
    return zmienne;
}

// Runs kresto-cli (or a copy of it at `plik_programu`) with the arguments, in the language of
// the locale `lc_all`. SIGPIPE and SIGXFSZ have their default actions in the program, whatever
// this process does with them, as in a shell.
wynik_procesu uruchom(const std::vector<std::string>& argumenty, const fs::path& katalog,
                      terminal gdzie = terminal::pliki, const std::string& plik_programu = KRESTO_CLI,
                      const std::string& lc_all = "C") {
    // Both files lie directly in `katalog`. The tests pass the folder above "program" and "sym",
    // so the captured output does not mix with what the run writes or reads, and a failing program
    // folder does not hinder the capture.
    const fs::path out = katalog / "stdout.txt";
    const fs::path err = katalog / "stderr.txt";
    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    // A program that tried to read its input would get end of file at once instead of waiting for
    // the terminal from which the tests were started.
    posix_spawn_file_actions_addopen(&akcje, 0, "/dev/null", O_RDONLY, 0);
    // The value -1 marks that no pipe was made; the close after the spawn looks at potok[1] to
    // know whether there is an end to give back.
    int potok[2] = {-1, -1};
    switch (gdzie) {
        case terminal::pliki:
            // The file actions are carried out in the child, in the order in which they were
            // added, before the program starts. This process keeps its own stdout and stderr, and
            // O_TRUNC makes each run begin with an empty file.
            posix_spawn_file_actions_addopen(&akcje, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_addopen(&akcje, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            break;
        case terminal::zamkniety_potok:
            if (::pipe(potok) != 0) {
                ADD_FAILURE() << "no pipe";
                return {};
            }
            ::close(potok[0]);
            // The read end was closed before the spawn, so the child's first write already meets a
            // pipe without a reader; closing it later would let early writes succeed. Both streams
            // are copied from potok[1] first and the original is closed last, since a closed
            // descriptor can no longer be copied.
            posix_spawn_file_actions_adddup2(&akcje, potok[1], 1);
            posix_spawn_file_actions_adddup2(&akcje, potok[1], 2);
            posix_spawn_file_actions_addclose(&akcje, potok[1]);
            break;
        case terminal::zamkniety:
            // With 1 and 2 closed, those numbers are free in the child, and POSIX gives a newly
            // opened file the lowest free number. A run's own file could thus end up as its stdout
            // or stderr, which is why the tests compare the output file byte for byte after such a
            // run.
            posix_spawn_file_actions_addclose(&akcje, 1);
            posix_spawn_file_actions_addclose(&akcje, 2);
            break;
        case terminal::pelny_dysk:
            // On Linux /dev/full opens like an ordinary file, but a write to it fails with ENOSPC.
            // The failure therefore shows at the write or the flush and not at the opening. Stderr
            // goes to a file, because the message about the lost result is what the tests look
            // for.
            posix_spawn_file_actions_addopen(&akcje, 1, "/dev/full", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&akcje, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            break;
    }
    posix_spawnattr_t atrybuty;
    posix_spawnattr_init(&atrybuty);
    // A signal that this process ignores would stay ignored across the spawn, since only caught
    // signals are reset by it. Setting both to their defaults means that a program that does
    // nothing about them is ended by them, so a run that survives has seen to it itself.
    sigset_t domyslne;
    sigemptyset(&domyslne);
    sigaddset(&domyslne, SIGPIPE);
    sigaddset(&domyslne, SIGXFSZ);
    posix_spawnattr_setsigdefault(&atrybuty, &domyslne);
    // Without this flag the signal set stored in the attributes is not applied, and the child
    // would inherit the ignored signals after all.
    posix_spawnattr_setflags(&atrybuty, POSIX_SPAWN_SETSIGDEF);
    // These strings own the memory that argv points into. The vector must not grow or change once
    // the pointers are taken, and it must live until posix_spawn() has returned. The first word is
    // the program's own path, as argv[0].
    std::vector<std::string> slowa{plik_programu};
    slowa.insert(slowa.end(), argumenty.begin(), argumenty.end());
    std::vector<char*> argv;
    for (auto& s : slowa) argv.push_back(s.data());
    // The argument list has no length of its own: the program counts its words up to this null
    // pointer. The environment list below needs the same end mark.
    argv.push_back(nullptr);
    // Kept in a named variable because envp holds pointers into its strings; a temporary would be
    // gone before the spawn reads them.
    std::vector<std::string> zmienne = srodowisko(lc_all);
    std::vector<char*> envp;
    for (auto& z : zmienne) envp.push_back(z.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    wynik_procesu wynik;
    // posix_spawn() returns the error number itself, 0 for success, and no -1. The path is used as
    // given, without a search through PATH, so exactly the program named by `plik_programu` is
    // run.
    const int blad = posix_spawn(&pid, plik_programu.c_str(), &akcje, &atrybuty, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&akcje);
    posix_spawnattr_destroy(&atrybuty);
    if (potok[1] >= 0) ::close(potok[1]);
    // Without a child there is nothing to wait for: pid is still 0, and waitpid() with 0 would
    // wait for some other child of this process group. The result goes back with kod at -1, after
    // a failure has been recorded.
    if (blad != 0) {
        ADD_FAILURE() << "cannot start " << plik_programu;
        return wynik;
    }
    int status = 0;
    // The captured files are read only after this wait, when the program can write no more, so
    // they are complete. As they are files and not pipes, output of any length cannot block the
    // child while nobody reads it.
    waitpid(pid, &status, 0);
    // One number for both kinds of ending, as a shell gives it. An exit with 2 gives 2; an end by
    // SIGTERM, number 15, gives 128 + 15 = 143. A test that expects 0, 1 or 2 thus also fails when
    // the program died of a signal.
    wynik.kod = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (gdzie == terminal::pliki) {
        // Read and then removed, so that the folder holds nothing of this run when the next one
        // starts in it. The other choices never create this file, which is why the reading is tied
        // to terminal::pliki.
        wynik.wyjscie = czytaj_plik(out);
        fs::remove(out);
    }
    if (gdzie == terminal::pliki || gdzie == terminal::pelny_dysk) {
        wynik.bledy = czytaj_plik(err);
        fs::remove(err);
    }
    return wynik;
}

// A program folder "program" and a simulator folder "sym" holding a copy of a Scenery folder;
// kresto.ini is the template with the simulator folder in place of its path line.
class cli : public ::testing::Test {
protected:
    fs::path program() const { return k.sciezka() / "program"; }
    std::string program_arg() const { return program().string(); }

    // Builds the two folders and writes kresto.ini last, when the simulator folder it names
    // exists. `znacznik` is the text in the template that gives way to that folder's path. The
    // function returns void because the fatal ASSERT_ checks of GoogleTest can be used only in
    // such functions; they leave this function and not the test that called it.
    void przygotuj(const fs::path& scenery, const std::string& wzor_ini, const std::string& znacznik) {
        fs::create_directories(program());
        fs::create_directories(k.sciezka() / "sym");
        // The target may exist already, as in the test of the Polish locale, which sets up its own
        // scenery first. The copy then adds to what is there; a file of the same name in both
        // would make it throw, as no overwriting is asked for.
        fs::copy(scenery, k.sciezka() / "sym" / "Scenery", fs::copy_options::recursive);
        std::string ini = wzor_ini;
        // The position of the first occurrence; only that one is replaced, so the marker should
        // stand once in the template. A template without it would leave a configuration that
        // points nowhere, hence the fatal check before the replacing.
        const auto gdzie = ini.find(znacznik);
        ASSERT_NE(gdzie, std::string::npos) << "no path line in the configuration template";
        ini.replace(gdzie, znacznik.size(), k.jako_tekst("sym"));
        k.zapisz("program/kresto.ini", ini);
    }

    void przygotuj_dane() {
        // This template carries the marker in place of the path, so it can be passed on as it is,
        // unlike the demo's file, whose path line must first be cut out.
        przygotuj(fs::path(KRESTO_DANE) / "Scenery", czytaj_plik(fs::path(KRESTO_DANE) / "kresto.ini"), "@SCIEZKA@");
    }

    // The demo's configuration names its author's simulator folder on the line after the
    // header; the copy names the test's.
    void przygotuj_demo() {
        const std::string ini = czytaj_plik(fs::path(KRESTO_DEMO) / "kresto.ini");
        const std::string naglowek = "[Sciezka dostepu]\r\n";
        // The header is searched together with its CR LF, so that the position after it is the
        // start of the path line. If the demo's file were saved with LF line ends, this check
        // would stop the setup.
        const auto poczatek = ini.find(naglowek);
        ASSERT_NE(poczatek, std::string::npos);
        const auto linia = poczatek + naglowek.size();
        // The search starts at the path line itself, so it finds the end of that line and not that
        // of an earlier one. For an empty path line `koniec` equals `linia`, and the marker is
        // simply put in between.
        const auto koniec = ini.find("\r\n", linia);
        ASSERT_NE(koniec, std::string::npos);
        const std::string znacznik = "@SCIEZKA@";
        // The rest of the file is taken from `koniec` on and so keeps the CR LF of the path line.
        // The marker put in here is replaced by przygotuj() in the same call, which lets both
        // templates go through one setup.
        przygotuj(fs::path(KRESTO_DEMO) / "Scenery", ini.substr(0, linia) + znacznik + ini.substr(koniec), znacznik);
    }

    bool w_programie(const std::string& nazwa) const { return fs::exists(program() / nazwa); }

    katalog_tymczasowy k;
};

// These runs need no program folder and no scenery, as the command line alone decides how they
// end. A wrong line gives status 2 with its reason on stderr and a pointer to --help; help and
// version give 0 with their text on stdout. In "lamps -V --bogus" the version is printed although
// an unknown option follows it.
TEST_F(cli, arguments_that_end_before_any_run) {
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> argumenty;
        int kod;
        const char* w_wyjsciu;
        const char* w_bledach;
    };
    // Two cases are easy to misread. In "no scenery after options" the "/" is the value of
    // --program-dir and does not count as a scenery. In "program folder missing" the option is the
    // last word, so it has no value, although a scenery was given before it.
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
        // The expected texts are parts to be found anywhere, not whole outputs, so wording around
        // them may change. An empty part is found in every text and thus checks nothing.
        EXPECT_NE(w.wyjscie.find(p.w_wyjsciu), std::string::npos) << w.wyjscie;
        EXPECT_NE(w.bledy.find(p.w_bledach), std::string::npos) << w.bledy;
        if (p.kod == 2) {
            EXPECT_NE(w.bledy.find("--help"), std::string::npos);
        }
    }
}

// After the window's message, if any, one line says what is wrong with the configuration.
TEST_F(cli, not_configured_program_folder_exits_1_saying_why) {
    // Sets up what the cases share: a program folder, a simulator folder "pusty" without Scenery,
    // and "sym" with one. The folder "brak" is deliberately not made. The cases then differ in
    // nothing but kresto.ini.
    fs::create_directories(program());
    fs::create_directories(k.sciezka() / "pusty");
    fs::create_directories(k.sciezka() / "sym/Scenery");
    const std::string ini = (program() / "kresto.ini").string();
    struct przypadek {
        const char* nazwa;
        const char* ini;  // nullptr: no file
        const char* komunikat;
        std::vector<std::string> w_powodzie;
    };
    // The table below keeps plain pointers into these strings, so they have to be named variables
    // that live as long as it does; a temporary in the table would leave its pointer dangling.
    const std::string pusty = k.jako_tekst("pusty");
    const std::string brak = k.jako_tekst("brak");
    const std::string lf = "[Sciezka dostepu]\n" + k.jako_tekst("sym") + "\n[Tekstura]\nnone\n";
    const std::string bez_sciezki = crlf({"[Tekstura]", "none"});
    const std::string pusta_sciezka = crlf({"[Sciezka dostepu]", "", "[Tekstura]", "none"});
    const std::string bez_scenery = crlf({"[Sciezka dostepu]", pusty});
    const std::string brak_folderu = crlf({"[Sciezka dostepu]", brak});
    const przypadek przypadki[] = {
        {"no kresto.ini", nullptr, "Brak pliku kresto.ini\n", {"there is no " + ini}},
        {"9 bytes", "[Tekstur]", "Plik kresto.ini jest pusty.\n", {ini + " holds 9 bytes", "shorter than 10 bytes"}},
        {"LF line ends", lf.c_str(), nullptr, {ini + " has LF line ends only", "one single line", "unix2dos", "sed"}},
        {"no [Sciezka dostepu]", bez_sciezki.c_str(), nullptr, {"[Sciezka dostepu] is missing or has no line"}},
        {"an empty [Sciezka dostepu]", pusta_sciezka.c_str(), nullptr, {"[Sciezka dostepu] is missing or has no line"}},
        {"a simulator folder without Scenery",
         bez_scenery.c_str(),
         "Brak podkatalogu SCENERY.\n",
         {(k.sciezka() / "pusty").string() + "/ that kresto.ini names holds no Scenery folder"}},
        {"a simulator folder that does not exist",
         brak_folderu.c_str(),
         "Brak podkatalogu SCENERY.\n",
         {(k.sciezka() / "brak").string() + "/ that kresto.ini names does not exist"}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case starts without a kresto.ini, so the one that expects none does not depend on
        // its place in the table. Removing a file that is not there is no error for fs::remove().
        fs::remove(program() / "kresto.ini");
        if (p.ini) k.zapisz("program/kresto.ini", p.ini);
        for (const char* polecenie : {"lamps", "listing"}) {
            SCOPED_TRACE(polecenie);
            const auto w = uruchom({polecenie, "--program-dir", program_arg(), "proba.scn"}, k.sciezka());
            EXPECT_EQ(w.kod, 1);
            if (p.komunikat) {
                // The window's message has to be the very first thing on stderr, with the
                // program's own explanation after it. A case with nullptr here expects no such
                // message, which the count of lines further down confirms.
                EXPECT_TRUE(w.bledy.starts_with(p.komunikat)) << w.bledy;
            }
            EXPECT_NE(w.bledy.find("kresto-cli: Kresto is not configured: "), std::string::npos) << w.bledy;
            for (const auto& czesc : p.w_powodzie) EXPECT_NE(w.bledy.find(czesc), std::string::npos) << w.bledy;
            // A general sentence must not stand in for, or beside, the particular cause that the
            // case expects.
            EXPECT_EQ(w.bledy.find("names no simulator folder that holds"), std::string::npos) << w.bledy;
            // Counting line ends keeps stray output away: two lines when the window has a message,
            // such as for the file of 9 bytes, and one otherwise, such as for the file with LF
            // line ends.
            EXPECT_EQ(std::count(w.bledy.begin(), w.bledy.end(), '\n'), p.komunikat ? 2 : 1) << w.bledy;
        }
    }
    // Nothing in the loop removes an output file, so one look at the end speaks for all 14 runs,
    // seven configurations with two commands each.
    EXPECT_FALSE(w_programie("latarnie.scm"));
    EXPECT_FALSE(w_programie("lista_inc.txt"));
}

// The good name proba.scn comes first in each run, and still nothing is written: one unknown name
// refuses the whole command, with status 2 before any work is done. A partial run over the known
// names would leave a latarnie.scm that lacks the rest.
TEST_F(cli, a_name_the_file_list_would_not_show_runs_nothing) {
    przygotuj_dane();
    // tory.scm is a scenery file but no *.scn; the folder part is not part of a list entry.
    for (const char* zla : {"brak.scn", "tory.scm", "Scenery/proba.scn"}) {
        SCOPED_TRACE(zla);
        const auto w = uruchom({"lamps", "--program-dir", program_arg(), "proba.scn", zla}, k.sciezka());
        EXPECT_EQ(w.kod, 2);
        // Searched with its quotes, so the name counts only where the message quotes it as
        // unknown. The next check looks for the good name in the same form, which could otherwise
        // be found in some other part of the text.
        EXPECT_NE(w.bledy.find(std::string("'") + zla + "'"), std::string::npos) << w.bledy;
        EXPECT_EQ(w.bledy.find("'proba.scn'"), std::string::npos) << "a known name is not reported";
        EXPECT_FALSE(w_programie("latarnie.scm"));
    }
}

// The name is typed as "łÓdŹ.scn" while the disk holds "Łódź.scn": each Polish letter is in the
// other case, so a comparison that folds only ASCII letters would fail here. The name also has to
// pass from UTF-8 to Windows-1250 and back to reach the file.
TEST_F(cli, a_utf8_name_selects_the_scenery_of_that_name_in_any_case) {
    fs::create_directories(program());
    // On disk the name is UTF-8; the program knows it as Windows-1250.
    k.zapisz("sym/Scenery/Łódź.scn", crlf({"include domy/dom.inc 1 0 1 0 end"}));
    k.zapisz("sym/Scenery/domy/dom.inc", crlf({"// dom"}));
    k.zapisz("program/kresto.ini", crlf({"[Sciezka dostepu]", k.jako_tekst("sym")}));
    const auto w = uruchom({"listing", "-q", "--program-dir", program_arg(), "łÓdŹ.scn"}, k.sciezka());
    EXPECT_EQ(w.kod, 0) << w.bledy;
    ASSERT_TRUE(w_programie("lista_inc.txt"));
    // The scenery writes "domy/dom.inc", yet the listing is expected with "\" between folder and
    // file and with a CR LF at its end. The whole file is compared, so a further line would fail
    // as well.
    EXPECT_EQ(czytaj_plik(program() / "lista_inc.txt"), crlf({"domy\\dom.inc"}));
}

// A full lamp run over the fixture, compared byte for byte with a stored result. It also fixes
// what stays behind: the two index files aaa.aaa and aaa.aab are gone after a success, whereas a
// failed reading leaves them, as the last test of this file relies on.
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
    // Without a terminal the status texts come as plain lines with their own line ends, so a whole
    // line can be searched for. The count in the last counter line and in the summary has to be
    // the same, 8.
    EXPECT_NE(w.bledy.find("Czytam plik: zabudowa.scm\n"), std::string::npos) << w.bledy;
    EXPECT_NE(w.bledy.find("Liczba wstawionych latarnii: 8\n"), std::string::npos) << w.bledy;
    EXPECT_NE(w.bledy.find("kresto-cli: 8 lamp entries in "), std::string::npos) << w.bledy;
}

// Two sceneries in one command give one common listing, again compared byte for byte. With --quiet
// a successful run must leave stderr entirely empty, so a warning or a summary that slipped
// through would fail here.
TEST_F(cli, listing_of_two_sceneries_matches_the_file_worked_out_by_hand) {
    przygotuj_dane();
    // The names are matched to the list's entries without regard to case.
    const auto w =
        uruchom({"listing", "--quiet", "--program-dir", program_arg(), "Proba.SCN", "drugi.scn"}, k.sciezka());
    EXPECT_EQ(w.kod, 0) << w.bledy;
    EXPECT_EQ(w.bledy, "");
    ASSERT_TRUE(w_programie("lista_inc.txt"));
    EXPECT_EQ(czytaj_plik(program() / "lista_inc.txt"), czytaj_plik(fs::path(KRESTO_DANE) / "lista_inc.txt"));
}

// The window's message, then one line with the file (as the scenery folder holds it), the line
// where one applies, and the cause.
TEST_F(cli, a_failed_reading_exits_1_after_the_error_message_and_its_reason_even_when_quiet) {
    fs::create_directories(program());
    // The scenery writes "Podkatalog/PUSTY.scm", the disk holds "podkatalog/pusty.scm". The
    // reading must find the file regardless of case, and the message must give the spelling of the
    // disk. Being empty, the file stops the reading.
    k.zapisz("sym/Scenery/zla.scn", crlf({"include Podkatalog/PUSTY.scm end", "node -1 0 a model 1 0 2 0 a.t3d none"}));
    k.zapisz("sym/Scenery/podkatalog/pusty.scm", "");
    k.zapisz("sym/Scenery/urwana.scn", crlf({"node -1 0 a model 1 0 2 0 a.t3d none", "node -1 0 t track normal"}));
    // The bad word stands in the sixth line: the node line is 1, rail.tga 2, the three rows of
    // numbers 3 to 5, and "x 0 2" is 6. The message counts lines from 1 in the same way.
    k.zapisz("sym/Scenery/tor.scn",
             crlf({"node -1 0 t track normal", "rail.tga", "1 0 2", "0 0 0", "0 0 0", "x 0 2", "endtrack"}));
    k.zapisz("program/kresto.ini",
             crlf({"[Sciezka dostepu]", k.jako_tekst("sym"), "[Includy budynkow]", "dom.inc 0 20 8 2 3 2"}));
    // The window's message is Polish in either language; only the line after it follows the
    // locale. That is why the same text starts the expected output of the English and the Polish
    // cases.
    const std::string blad = "Wystąpił błąd. Dalsze działanie prgramu zostało przerwane.\n";
    const struct {
        const char* polecenie;
        const char* scena;
        std::string bledy;
        const char* lc_all = "C";
    } przypadki[] = {
        {"lamps", "zla.scn", blad + "kresto-cli: the reading stopped in podkatalog/pusty.scm: the file is empty\n"},
        {"listing", "zla.scn", blad + "kresto-cli: the reading stopped in podkatalog/pusty.scm: the file is empty\n"},
        {"lamps", "urwana.scn",
         blad + "kresto-cli: the reading stopped in urwana.scn, line 2: a track block begins on the last line of "
                "the file\n"},
        {"lamps", "tor.scn",
         blad + "kresto-cli: the reading stopped in tor.scn, line 6: a word of a track point is not a number: 'x'\n"},
        // In Polish the cause too, with the word of the scenery as it stands.
        {"listing", "zla.scn",
         blad + "kresto-cli: czytanie zostało przerwane w pliku podkatalog/pusty.scm: plik jest pusty\n",
         "pl_PL.UTF-8"},
        {"lamps", "tor.scn",
         blad + "kresto-cli: czytanie zostało przerwane w pliku tor.scn, w wierszu 6: słowo punktu toru nie jest "
                "liczbą: 'x'\n",
         "pl_PL.UTF-8"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.polecenie) + " " + p.scena + " " + p.lc_all);
        // The run is quiet, which holds back status texts but not the reason of a failure. The
        // comparison below takes stderr as a whole, so with -q these two lines must be everything
        // that is printed.
        const auto w = uruchom({p.polecenie, "-q", "--program-dir", program_arg(), p.scena}, k.sciezka(),
                               terminal::pliki, KRESTO_CLI, p.lc_all);
        EXPECT_EQ(w.kod, 1);
        EXPECT_EQ(w.bledy, p.bledy);
    }
    // The check tells the same cause as its finding.
    const auto w = uruchom({"check", "-q", "--program-dir", program_arg(), "urwana.scn"}, k.sciezka(), terminal::pliki,
                           KRESTO_CLI, "pl_PL.UTF-8");
    // For the check an unreadable place is a finding like others, so the text goes to stdout with
    // file and line in front, and no window message comes with it.
    EXPECT_EQ(w.wyjscie,
              "urwana.scn:2: czytanie się nie powiedzie (blok toru zaczyna się w ostatnim wierszu pliku): działanie "
              "zatrzyma się tutaj ze swoim komunikatem o błędzie\n");
}

// One track and one building include make the smallest run that yields a result for both commands:
// one lamp entry and one include file. The summary must then say "entry" and "file", where the
// fixture with its 8 lamps says "entries".
TEST_F(cli, the_summary_says_one_entry_in_the_singular) {
    fs::create_directories(program());
    k.zapisz("sym/Scenery/jeden.scn", crlf({"node -1 0 t1 track normal", "rail.tga", "0 0 150", "0 0 0", "0 0 0",
                                            "400 0 150", "endtrack", "include dom.inc 100 1.5 200 0 end"}));
    k.zapisz("sym/Scenery/dom.inc", crlf({"// dom"}));
    k.zapisz("program/kresto.ini",
             crlf({"[Sciezka dostepu]", k.jako_tekst("sym"), "[Skladnia includu]", "n x z y",
                   "[Uwzgledniany obszar scenerii]", "all", "[Minimalna odleglosc latarnia inne obiekty]", "3",
                   "[Maksymalny czas]", "5", "[Includy budynkow]", "dom.inc 0 20 8 2 1 1"}));
    const struct {
        const char* polecenie;
        std::string podsumowanie;
    } przypadki[] = {
        {"lamps", "kresto-cli: 1 lamp entry in " + (program() / "latarnie.scm").string() + "\n"},
        {"listing", "kresto-cli: 1 include file in " + (program() / "lista_inc.txt").string() + "\n"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.polecenie);
        const auto w = uruchom({p.polecenie, "--program-dir", program_arg(), "jeden.scn"}, k.sciezka());
        EXPECT_EQ(w.kod, 0) << w.bledy;
        // Only the end is compared, as status lines come before it; the summary has to be the last
        // thing that the run says.
        EXPECT_TRUE(w.bledy.ends_with(p.podsumowanie)) << w.bledy;
    }
}

// The program folder holds a link where the run writes: the run fails, names the file and says
// why; the file linked to stays as it was.
TEST_F(cli, a_link_in_the_program_folder_is_named_and_refused) {
    przygotuj_dane();
    // The link is pointed at a file that the scenery itself uses. Had the run written through the
    // link, the user's own scenery file would be overwritten, so its content is kept in `przed`
    // and compared at the end.
    const fs::path cel = k.sciezka() / "sym/Scenery/tory.scm";
    const std::string przed = czytaj_plik(cel);
    fs::create_symlink(cel, program() / "latarnie.scm");
    const auto w = uruchom({"lamps", "-q", "--program-dir", program_arg(), "proba.scn"}, k.sciezka());
    EXPECT_EQ(w.kod, 1);
    // The message has to name the link and the step that failed, not the file behind it, since the
    // link in the program folder is what the user has to remove.
    EXPECT_NE(w.bledy.find((program() / "latarnie.scm").string() + ": open: is a symbolic link"), std::string::npos)
        << w.bledy;
    EXPECT_EQ(czytaj_plik(cel), przed);
}

// Kresto's paths separate names with "\": a folder whose name holds one would be taken for two.
// "X\Y" given, or the folder of the program itself, which is where a copy of it was put.
TEST_F(cli, a_program_folder_with_a_backslash_in_its_name_is_refused) {
    przygotuj_dane();
    // On Linux a backslash is an ordinary character of a file name, so this is one folder called
    // "X\Y". Beside it the test makes the nested folders X and Y, the place that such a path would
    // reach if the backslash were read as a separator.
    const fs::path z_ukosnikiem = k.sciezka() / "X\\Y";
    fs::create_directories(z_ukosnikiem);
    fs::create_directories(k.sciezka() / "X/Y");
    // Both places get a valid kresto.ini, so that the run cannot fail for lack of a configuration.
    // If the folder were confused with the other, the lamps would be written to X/Y and replace
    // the file put there below.
    fs::copy_file(program() / "kresto.ini", z_ukosnikiem / "kresto.ini");
    fs::copy_file(program() / "kresto.ini", k.sciezka() / "X/Y/kresto.ini");
    // For the second case, which gives no --program-dir: the program then uses the folder it lies
    // in, so it must be started from a copy inside the folder with the backslash.
    fs::copy_file(KRESTO_CLI, z_ukosnikiem / "kresto-cli");
    k.zapisz("X/Y/latarnie.scm", "keep\r\n");
    const struct {
        const char* nazwa;
        std::vector<std::string> argumenty;
        std::string plik_programu;
        const char* koniec_bledu;
    } przypadki[] = {
        {"given",
         {"lamps", "--program-dir", z_ukosnikiem.string(), "proba.scn"},
         KRESTO_CLI,
         "use a folder without one"},
        {"the program's own",
         {"lamps", "proba.scn"},
         (z_ukosnikiem / "kresto-cli").string(),
         "name one with --program-dir"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const auto w = uruchom(p.argumenty, k.sciezka(), terminal::pliki, p.plik_programu);
        EXPECT_EQ(w.kod, 2);
        EXPECT_NE(w.bledy.find("program folder '" + z_ukosnikiem.string() + "' has a '\\' in its path"),
                  std::string::npos)
            << w.bledy;
        EXPECT_NE(w.bledy.find(p.koniec_bledu), std::string::npos) << w.bledy;
        // The two checks together show that the run wrote to neither place: the earlier file in
        // X/Y is unchanged, and the folder with the backslash holds no output.
        EXPECT_EQ(k.czytaj("X/Y/latarnie.scm"), "keep\r\n");
        EXPECT_FALSE(fs::exists(z_ukosnikiem / "latarnie.scm"));
    }
}

// The test takes the folder through the platform class in its own process and then starts both
// commands as others would. Each must stop with status 1 and write nothing, since two runs in one
// folder would write the same output and index files.
TEST_F(cli, a_run_beside_another_in_the_same_program_folder_exits_1) {
    przygotuj_dane();
    // Declared outside the loop so that the object that took the folder lives through both runs.
    // The fatal check on the next line stops the test when the folder could not be taken, as the
    // rest would then prove nothing.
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

// One program folder per build: the window, kresto-cli and the demo's kresto.ini side by side.
TEST_F(cli, the_build_puts_both_programs_and_one_kresto_ini_in_bin) {
    // No program is run here: the test looks at the folder into which the build put kresto-cli.
    // The window program must be there exactly when the build was set to make it, and the path
    // line of the kresto.ini beside them must name the demo's folder.
    const fs::path folder = fs::path(KRESTO_CLI).parent_path();
    EXPECT_EQ(folder.filename(), "bin");
    EXPECT_EQ(fs::exists(folder / "kresto"), static_cast<bool>(KRESTO_Z_OKNEM));
    ASSERT_TRUE(fs::exists(folder / "kresto.ini"));
    EXPECT_NE(czytaj_plik(folder / "kresto.ini").find("[Sciezka dostepu]\r\n" KRESTO_DEMO "\r\n"), std::string::npos);
}

// As after `ulimit -f 1024`: the index (12 MB) cannot be made, which ends the run with its
// message rather than the program by a signal.
TEST_F(cli, a_limit_on_file_sizes_fails_the_run_instead_of_ending_the_program) {
    przygotuj_dane();
    rlimit przed{};
    // Limits are inherited by a started process, so the limit is set here, the program is run, and
    // the old value is put back directly after, before the checks and before this process writes
    // larger files itself.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &przed), 0);
    rlimit limit = przed;
    // Only the soft limit is lowered, to 1048576 bytes; the hard limit stays, so the old value may
    // be restored without special rights. Lowering the hard limit would bind the remaining tests
    // too.
    limit.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto w = uruchom({"lamps", "--program-dir", program_arg(), "proba.scn"}, k.sciezka());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &przed), 0);
    // A write beyond the limit raises SIGXFSZ, whose default action ends a process, and uruchom()
    // makes sure that the default is in force. Status 1 therefore shows that the program turned
    // the signal into an ordinary write error with its message.
    EXPECT_EQ(w.kod, 1);
    // The index file is one the run writes, not one it reads.
    const std::string aab = (program() / "aaa.aab").string();
    EXPECT_NE(w.bledy.find("kresto-cli: writing " + aab + " failed: write: File too large\n"), std::string::npos)
        << w.bledy;
}

// A lamp run is sent into a pipe without a reader and then into closed streams. Both must end with
// 0 and the complete file: losing the status texts does not count as a failure, as lamps writes
// its result to latarnie.scm and not to stdout.
TEST_F(cli, a_terminal_that_has_gone_does_not_stop_the_run) {
    przygotuj_dane();
    const std::string oczekiwane = czytaj_plik(fs::path(KRESTO_DANE) / "latarnie.scm");
    for (const auto gdzie : {terminal::zamkniety_potok, terminal::zamkniety}) {
        SCOPED_TRACE(gdzie == terminal::zamkniety_potok ? "pipe without a reader" : "closed stdout and stderr");
        // Removed before each run, so that the file found afterwards was made by this run and is
        // not left from the one before.
        fs::remove(program() / "latarnie.scm");
        const auto w = uruchom({"lamps", "--program-dir", program_arg(), "proba.scn"}, k.sciezka(), gdzie);
        EXPECT_EQ(w.kod, 0);
        ASSERT_TRUE(w_programie("latarnie.scm"));
        EXPECT_EQ(czytaj_plik(program() / "latarnie.scm"), oczekiwane);
        EXPECT_FALSE(w_programie("aaa.aaa"));
        EXPECT_FALSE(w_programie("aaa.aab"));
    }
}

// Waits (without sleeping: the process takes it at once, blocked as it is in a write) until the
// signal sent to the process is no longer pending, as its status in /proc tells.
void czekaj_na_doreczenie(pid_t pid, int sygnal) {
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    // The masks in /proc count signals from bit 0, so signal n is bit n - 1: SIGHUP, number 1,
    // gives 1, and SIGTERM, number 15, gives 0x4000.
    const unsigned long long bit = 1ULL << (sygnal - 1);
    // The number of attempts is bounded so that a signal that is never taken cannot hang the
    // tests. When it runs out the function returns without a word, and the caller sends its next
    // signal regardless.
    for (int proba = 0; proba < 1000000; ++proba) {
        const std::string tresc = czytaj_plik(status);
        bool czeka = false;
        // The kernel lists pending signals twice, for the thread and for the whole process, and
        // kill() sends to the process; either one counts as still waiting. The line feed in front
        // ties the search to the start of a line.
        for (const char* pole : {"\nSigPnd:\t", "\nShdPnd:\t"}) {
            const auto gdzie = tresc.find(pole);
            // Each searched text is 9 characters long, from the line feed to the tab, and the mask
            // after it is 16 hexadecimal digits, one bit for each of 64 signals. Hence the offset
            // 9, the length 16 and the base 16.
            if (gdzie != std::string::npos && (std::stoull(tresc.substr(gdzie + 9, 16), nullptr, 16) & bit) != 0)
                czeka = true;
        }
        if (!czeka) return;
    }
}

// Starts a lamp run with stderr on a pipe, reads its status lines up to the first one that names
// a scenery file, sends the signal `razy` times and returns the exit status and the rest of stderr. The run
// cannot get ahead: its status lines fill the pipe, which is read only after the signal.
std::pair<int, std::string> przerwij_przebieg(const std::vector<std::string>& argumenty, int sygnal, int razy) {
    int potok[2];
    if (::pipe(potok) != 0) return {-1, "no pipe"};
    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    posix_spawn_file_actions_addopen(&akcje, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&akcje, 1, "/dev/null", O_WRONLY, 0);
    // Stderr is the stream watched here; stdout goes to /dev/null. After the copy the child closes
    // both original ends, so that its stderr is the one write end it holds and the pipe closes
    // when the program ends.
    posix_spawn_file_actions_adddup2(&akcje, potok[1], 2);
    posix_spawn_file_actions_addclose(&akcje, potok[0]);
    posix_spawn_file_actions_addclose(&akcje, potok[1]);
    posix_spawnattr_t atrybuty;
    posix_spawnattr_init(&atrybuty);
    sigset_t domyslne;
    sigemptyset(&domyslne);
    // An ignored signal would be inherited: tests started under nohup, for instance, ignore
    // SIGHUP. With the defaults restored the child starts as from an interactive shell, so the
    // outcome does not depend on how the tests were started.
    for (const int s : {SIGPIPE, SIGHUP, SIGINT, SIGTERM}) sigaddset(&domyslne, s);
    posix_spawnattr_setsigdefault(&atrybuty, &domyslne);
    posix_spawnattr_setflags(&atrybuty, POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> slowa{KRESTO_CLI};
    slowa.insert(slowa.end(), argumenty.begin(), argumenty.end());
    std::vector<char*> argv;
    for (auto& s : slowa) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int blad = posix_spawn(&pid, KRESTO_CLI, &akcje, &atrybuty, argv.data(), environ);
    posix_spawn_file_actions_destroy(&akcje);
    posix_spawnattr_destroy(&atrybuty);
    ::close(potok[1]);
    if (blad != 0) {
        ::close(potok[0]);
        return {-1, "cannot start"};
    }
    std::string bledy;
    char bufor[4096];
    bool wyslany = false;
    for (;;) {
        const ssize_t n = ::read(potok[0], bufor, sizeof bufor);
        // A read broken off by a signal to this process is no end of the data and is simply tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        // End of file comes only when every write end is closed. This process closed its own copy
        // right after the spawn, so the child's end is the last one; with the copy still open this
        // loop would wait forever.
        if (n <= 0) break;
        bledy.append(bufor, static_cast<std::size_t>(n));
        // The whole text gathered so far is searched, as one read may end in the middle of the
        // words. Until the signals are sent nothing more is read, so the child stays blocked on
        // the full pipe; afterwards the loop reads on, which lets it get to its end.
        if (!wyslany && bledy.find("Czytam plik: ") != std::string::npos) {
            for (int i = 0; i < razy; ++i) {
                // Two signals sent while the first is still pending would arrive as one.
                if (i > 0) czekaj_na_doreczenie(pid, sygnal);
                ::kill(pid, sygnal);
            }
            wyslany = true;
        }
    }
    ::close(potok[0]);
    int status = 0;
    // Reached only after the pipe has been read to its end. Waiting earlier could block both
    // sides: the child on a full pipe, this process on the child.
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), bledy};
}

// A closed terminal, Ctrl-C and a plain kill stop a run at its next step: every file closed, the
// index files gone, the output in whole lines, the status of a shell's program ended by the signal.
TEST_F(cli, a_closed_terminal_ctrl_c_and_a_kill_stop_a_run_cleanly) {
    fs::create_directories(program());
    // Enough files that their status lines fill the pipe many times over.
    std::string glowny = crlf({"node -1 0 t1 track normal", "rail.tga", "0 0 150 0", "0 0 0", "0 0 0", "400 0 150 0",
                               "endtrack", "include dom.inc 100 1.5 200 0 end"});
    const std::string dlugie(80, 'x');
    // A status line such as "Czytam plik: plik_1000_xx...x.scm" takes 108 bytes, so 3000 of them
    // come to over 300 kB, while a Linux pipe holds 64 kB by default. Fewer files or shorter names
    // could let the run finish before the signal reaches it.
    for (int i = 0; i < 3000; ++i) {
        const std::string nazwa = "plik_" + std::to_string(i) + "_" + dlugie + ".scm";
        glowny += crlf({"include " + nazwa + " end"});
        k.zapisz("sym/Scenery/" + nazwa, crlf({"include dom.inc 100 1.5 200 0 end"}));
    }
    k.zapisz("sym/Scenery/a.scn", glowny);
    k.zapisz("sym/Scenery/dom.inc", crlf({"// dom"}));
    k.zapisz("program/kresto.ini",
             crlf({"[Sciezka dostepu]", k.jako_tekst("sym"), "[Includy budynkow]", "dom.inc 0 20 8 2 3 2",
                   "[Includ latarni]", "lampa.inc", "[Skladnia includu]", "n x z y r"}));
    // The expected status is 128 plus the number of the signal: SIGHUP is 1 and gives 129, SIGINT
    // 2 gives 130, SIGTERM 15 gives 143. Hanging up twice must give the same as once, so a second
    // signal during the clean-up may not cut it short.
    const struct {
        int sygnal, razy, kod;
    } przypadki[] = {
        {SIGHUP, 1, 129},
        // A closing terminal may hang up twice: the shell passes it on, the system sends it again.
        {SIGHUP, 2, 129},
        {SIGINT, 1, 130},
        {SIGTERM, 1, 143},
    };
    for (const auto& [sygnal, razy, kod] : przypadki) {
        SCOPED_TRACE(std::string(strsignal(sygnal)) + " x" + std::to_string(razy));
        const auto [kod_wyjscia, bledy] =
            przerwij_przebieg({"lamps", "--program-dir", program_arg(), "a.scn"}, sygnal, razy);
        // The gathered text can be several hundred kilobytes long; a failure shows only its last
        // 500 bytes, where the end of the run is told.
        EXPECT_EQ(kod_wyjscia, kod) << bledy.substr(bledy.size() > 500 ? bledy.size() - 500 : 0);
        EXPECT_TRUE(bledy.ends_with("kresto-cli: interrupted\n"));
        EXPECT_FALSE(w_programie("aaa.aaa"));
        EXPECT_FALSE(w_programie("aaa.aab"));
        // The signal may arrive before the run has created its output, so a missing file is
        // accepted. If it exists it must be empty or end with CR LF, which means that no lamp
        // entry was cut in half.
        if (w_programie("latarnie.scm")) {
            const std::string latarnie = czytaj_plik(program() / "latarnie.scm");
            EXPECT_TRUE(latarnie.empty() || latarnie.ends_with("\r\n"));
        }
    }
}

// A value of kresto.ini that no run can use is told by its section; a name of megabytes is cut.
TEST_F(cli, messages_name_the_section_of_a_bad_value_and_cut_long_names) {
    fs::create_directories(program());
    // A single name of 100000 characters is longer than Linux accepts for a file name or a path.
    // It serves twice: inside a scenery, where the reading fails at it, and as a name on the
    // command line, where it matches no scenery.
    const std::string dluga(100000, 'x');
    const std::string domy = crlf({"node -1 0 t1 track normal", "rail.tga", "0 0 150 0", "0 0 0", "0 0 0",
                                   "400 0 150 0", "endtrack", "include dom.inc 100 1.5 200 0 end"});
    k.zapisz("sym/Scenery/a.scn", domy);
    // A name longer than a path may be: the reading fails at it, naming it.
    k.zapisz("sym/Scenery/dluga.scn", domy + crlf({"include " + dluga + ".scm end"}));
    k.zapisz("sym/Scenery/dom.inc", crlf({"// dom"}));
    const std::string ini = (program() / "kresto.ini").string();
    // What a cut name looks like: its first 300 characters, the length set by dlugosc_nazwy, and
    // then the ellipsis.
    const std::string ucieta = std::string(300, 'x') + "\u2026";
    // Each case brings its own lines of kresto.ini. Those with a NUL byte build their string with
    // an explicit length, as a string made from a plain literal would end at the NUL: "lampa", the
    // NUL and ".inc" make the 10 given there. The value 1e400 lies beyond the largest double,
    // about 1.8e308.
    const struct {
        const char* nazwa;
        std::vector<std::string> ini;
        std::vector<std::string> argumenty;
        int kod;
        std::string w_bledach;
        std::string w_wyjsciu;
    } przypadki[] = {
        {"a NUL in the simulator folder",
         {"[Sciezka dostepu]", k.jako_tekst("sym") + std::string("\0x", 2)},
         {"lamps", "a.scn"},
         1,
         "kresto-cli: Kresto is not configured: the simulator folder of section [Sciezka dostepu] in " + ini +
             " holds a NUL byte, which no path can hold\n",
         ""},
        {"a NUL in the lamp include",
         {"[Sciezka dostepu]", k.jako_tekst("sym"), "[Includ latarni]", std::string("lampa\0.inc", 10)},
         {"check", "a.scn"},
         1,
         "kresto-cli: the lamp include of section [Includ latarni] in " + ini +
             " holds a NUL byte, which no file name can hold\n",
         ""},
        {"an added angle beyond the range of a double",
         {"[Sciezka dostepu]", k.jako_tekst("sym"), "[Uwzgledniany obszar scenerii]", "all", "[Includy budynkow]",
          "dom.inc 0 20 8 2 3 2", "[Maksymalny czas]", "5", "[Kat doliczany]", "1e400"},
         {"lamps", "a.scn"},
         1,
         "kresto-cli: the reading stopped in " + ini +
             ": the angle of section [Kat doliczany] is too large for a lamp's rotation\n",
         ""},
        {"a long name of a scenery line",
         {"[Sciezka dostepu]", k.jako_tekst("sym")},
         {"check", "dluga.scn"},
         1,
         "",
         "x\u2026): the run stops here with its error message\n"},
        {"a long name of a failed reading",
         {"[Sciezka dostepu]", k.jako_tekst("sym")},
         {"listing", "dluga.scn"},
         1,
         "x\u2026: the path is longer than the system allows",
         ""},
        {"a long name on the command line",
         {"[Sciezka dostepu]", k.jako_tekst("sym")},
         {"lamps", dluga + ".scn"},
         2,
         "kresto-cli: no scenery '" + ucieta + "' in ",
         ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::string tresc;
        // The lines are joined as std::string objects, which keep an embedded NUL byte; the file
        // then holds the bad value exactly as the case gives it.
        for (const auto& l : p.ini) tresc += l + "\r\n";
        k.zapisz("program/kresto.ini", tresc);
        // The first word of a case is the command, and the common options are put directly behind
        // it, before the scenery names. The rest of the case's words follow from the second one
        // on.
        std::vector<std::string> argumenty{p.argumenty[0], "-q", "--program-dir", program_arg()};
        argumenty.insert(argumenty.end(), p.argumenty.begin() + 1, p.argumenty.end());
        const auto w = uruchom(argumenty, k.sciezka());
        EXPECT_EQ(w.kod, p.kod) << w.bledy.substr(0, 2000);
        EXPECT_NE(w.bledy.find(p.w_bledach), std::string::npos) << w.bledy.substr(0, 2000);
        EXPECT_NE(w.wyjscie.find(p.w_wyjsciu), std::string::npos) << w.wyjscie.substr(0, 2000);
        // An uncut name would be 100000 bytes long, so a limit of 2000 for both streams together
        // shows that it was shortened wherever it appeared. For the same reason the failure texts
        // above show no more than 2000 bytes.
        EXPECT_LT(w.bledy.size() + w.wyjscie.size(), 2000u);
    }
}

// Texts from three sources, a scenery, a file name on the command line and an option, carry
// terminal commands. Each must reach stderr with its control bytes written out as \xHH, and the
// scan at the end makes sure that no raw control byte is left beside the expected text.
TEST_F(cli, control_characters_from_outside_reach_stderr_escaped) {
    fs::create_directories(program());
    k.zapisz("sym/Scenery/a.scn", crlf({"include \x1b[2J\x1b[Hx.scm end", "include dom.inc 10 0 10 0 end"}));
    k.zapisz("program/kresto.ini",
             crlf({"[Sciezka dostepu]", k.jako_tekst("sym"), "[Includy budynkow]", "dom.inc 0 20 10 3 3 2"}));
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> argumenty;
        const char* w_bledach;
    };
    // The option is written as two literals because a hexadecimal escape takes in all the hex
    // digits that follow it: "\x9b2" would be read as one value too large for a char. The byte
    // 0x9b alone is not valid UTF-8 and so is escaped as a single byte. "\a" is the byte 7, hence
    // \x07 in the expected text.
    const std::vector<przypadek> przypadki = {
        {"status line of a scenery file",
         {"lamps", "--program-dir", program_arg(), "a.scn"},
         "Czytam plik: \\x1b[2J\\x1b[Hx.scm\n"},
        {"a name on the command line",
         {"listing", "--program-dir", program_arg(), "\x1b]0;x\a.scn"},
         "no scenery '\\x1b]0;x\\x07.scn'"},
        {"an unknown option",
         {"lamps",
          "--\x9b"
          "2J",
          "a.scn"},
         "unknown option '--\\x9b2J'"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const auto w = uruchom(p.argumenty, k.sciezka());
        EXPECT_NE(w.bledy.find(p.w_bledach), std::string::npos) << w.bledy;
        for (const char c : w.bledy) {
            // A plain char may be signed, and then the bytes of Polish letters would be negative
            // and fall below 0x20. The conversion keeps them out of the check.
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 && b != '\n') ADD_FAILURE() << "control byte " << int(b) << " in " << w.bledy;
        }
    }
}

// A scenery with one hole, a name that holds a comma, a quote and Polish letters, and an
// included file whose lines end in LF alone.
void scenery_do_sprawdzenia(katalog_tymczasowy& k, const std::string& ini) {
    fs::create_directories(k.sciezka() / "program");
    k.zapisz("sym/Scenery/czysta.scn", crlf({"include domy/dom.inc 1 0 1 0 end"}));
    k.zapisz("sym/Scenery/domy/dom.inc", crlf({"// dom"}));
    // The scenery files hold Windows-1250, so the name with Polish letters is converted first,
    // while the tests expect it in UTF-8 in the output. Its comma and quotes make it the hard case
    // for a CSV field.
    k.zapisz("sym/Scenery/dziury.scn",
             crlf({"include domy/dom.inc 1 0 1 0 end", "include " + cp1250("dziwne,\"łąka\".scm") + " end",
                   "include lf.scm end"}));
    // With LF alone the two lines count as one, which begins with a comment mark, so the include
    // of tory.scm is never seen. The findings therefore name the line ends of this file and not
    // the missing tory.scm.
    k.zapisz("sym/Scenery/lf.scm", "// tory\ninclude tory.scm end\n");
    k.zapisz("program/kresto.ini", ini);
}

std::string ini_dla(const katalog_tymczasowy& k) {
    return crlf({"[Sciezka dostepu]", k.jako_tekst("sym"), "[Includy budynkow]", "domy/dom.inc 0 20 8 2 3 2"});
}

// The status tells a script whether there is something to mend: 0 for nothing found, 1 for
// findings, 2 for wrong usage. Findings go to stdout, the closing count to stderr, so that
// redirected findings stay free of it; with CSV no count is printed at all.
TEST_F(cli, check_lists_its_findings_plain_or_as_csv_and_exits_0_only_when_nothing_was_found) {
    scenery_do_sprawdzenia(k, ini_dla(k));
    {
        SCOPED_TRACE("nothing found");
        const auto w = uruchom({"check", "--program-dir", program_arg(), "czysta.scn"}, k.sciezka());
        EXPECT_EQ(w.kod, 0) << w.bledy;
        EXPECT_EQ(w.wyjscie, "");
        EXPECT_EQ(w.bledy, "kresto-cli: nothing found\n");
    }
    {
        SCOPED_TRACE("plain lines");
        const auto w = uruchom({"check", "--program-dir", program_arg(), "dziury.scn"}, k.sciezka());
        EXPECT_EQ(w.kod, 1) << w.bledy;
        EXPECT_EQ(w.wyjscie,
                  "dziury.scn:2: included file \"dziwne,\"łąka\".scm\" does not exist\n"
                  "lf.scm:1: the file has LF line ends only: it reads as one line, so nothing in it is found "
                  "(save it with CR LF line ends)\n");
        EXPECT_EQ(w.bledy, "kresto-cli: 2 findings\n");
    }
    {
        SCOPED_TRACE("CSV");
        const auto w = uruchom({"check", "--format=csv", "--program-dir", program_arg(), "dziury.scn"}, k.sciezka());
        EXPECT_EQ(w.kod, 1) << w.bledy;
        EXPECT_EQ(w.bledy, "");
        // The message as it stands inside a CSV field: every quote in it is doubled, both the pair
        // around the file name and the pair inside the name. The row expected below adds the outer
        // quotes.
        const std::string brak = "included file \"\"dziwne,\"\"łąka\"\".scm\"\" does not exist";
        EXPECT_EQ(
            w.wyjscie,
            "scenery,file,line,kind,name,detail,message\r\n"
            "dziury.scn,dziury.scn,2,missing-include,\"dziwne,\"\"łąka\"\".scm\",,\"" +
                brak +
                "\"\r\n"
                "dziury.scn,lf.scm,1,lf-line-ends,lf.scm,whole file,\"the file has LF line ends only: it reads as one "
                "line, so nothing in it is found (save it with CR LF line ends)\"\r\n");
    }
    {
        SCOPED_TRACE("control characters of a scenery reach stdout escaped");
        k.zapisz("sym/Scenery/sterujace.scn", crlf({"include \x1b[2Jx.scm end"}));
        for (const char* format : {"text", "csv"}) {
            SCOPED_TRACE(format);
            const auto w =
                uruchom({"check", "--format", format, "--program-dir", program_arg(), "sterujace.scn"}, k.sciezka());
            EXPECT_EQ(w.kod, 1);
            EXPECT_NE(w.wyjscie.find("\\x1b[2Jx.scm"), std::string::npos) << w.wyjscie;
            for (const char c : w.wyjscie) {
                const auto b = static_cast<unsigned char>(c);
                // CR and LF are let through because the rows of the CSV end with both; any other
                // byte below 0x20 must have come from the scenery.
                if (b < 0x20 && b != '\n' && b != '\r')
                    ADD_FAILURE() << "control byte " << int(b) << " in " << w.wyjscie;
            }
        }
    }
    {
        SCOPED_TRACE("wrong usage");
        EXPECT_EQ(uruchom({"check", "--program-dir", program_arg()}, k.sciezka()).kod, 2);
        // An unknown format, a scenery that is not in the list and --format given to lamps all
        // count as wrong usage, like the check without a scenery above.
        EXPECT_EQ(uruchom({"check", "--format", "xml", "--program-dir", program_arg(), "czysta.scn"}, k.sciezka()).kod,
                  2);
        EXPECT_EQ(uruchom({"check", "--program-dir", program_arg(), "brak.scn"}, k.sciezka()).kod, 2);
        EXPECT_EQ(uruchom({"lamps", "--format", "csv", "--program-dir", program_arg(), "czysta.scn"}, k.sciezka()).kod,
                  2);
    }
}

// What a command prints on stdout is its result: a write that fails there fails the command,
// with exit 2 and the cause on stderr; a command that prints nothing there is not touched.
TEST_F(cli, a_result_that_stdout_cannot_take_exits_2_saying_why) {
    scenery_do_sprawdzenia(k, ini_dla(k));
    // The cause is the text of the system for ENOSPC, which is the error that /dev/full gives. It
    // is in English because uruchom() sets the C locale by default.
    const std::string pelny = "kresto-cli: cannot write to the standard output: No space left on device\n";
    // What decides is whether the command prints on stdout. The check of the clean scenery ends
    // with 0 as plain text, having nothing to write there, but with 2 as CSV, where the header row
    // is lost. With findings the status is 2 and not 1, as a result that did not arrive outweighs
    // what it said.
    const struct {
        const char* nazwa;
        std::vector<std::string> argumenty;
        int kod;
    } przypadki[] = {
        {"help", {"--help"}, 2},
        {"version", {"--version"}, 2},
        {"check with findings", {"check", "--program-dir", program_arg(), "dziury.scn"}, 2},
        {"check as CSV", {"check", "--format", "csv", "--program-dir", program_arg(), "czysta.scn"}, 2},
        {"check that finds nothing prints nothing there", {"check", "--program-dir", program_arg(), "czysta.scn"}, 0},
        {"lamps print nothing there", {"lamps", "-q", "--program-dir", program_arg(), "czysta.scn"}, 0},
        {"listing prints nothing there", {"listing", "-q", "--program-dir", program_arg(), "czysta.scn"}, 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const auto w = uruchom(p.argumenty, k.sciezka(), terminal::pelny_dysk);
        EXPECT_EQ(w.kod, p.kod) << w.bledy;
        // Both sides are truth values: the message has to be there exactly when the expected
        // status is 2, and must be missing from the runs that end with 0.
        EXPECT_EQ(w.bledy.find(pelny) != std::string::npos, p.kod == 2) << w.bledy;
    }
}

TEST_F(cli, runs_warn_of_a_utf8_configuration_before_they_start_and_of_lf_line_ends_as_they_meet_them) {
    // The same configuration written in UTF-8 with LF line ends after its first lines.
    scenery_do_sprawdzenia(k, ini_dla(k) + "// oświetlenie\n// koniec\r\n");
    const std::string ini_utf8 =
        "kresto-cli: warning: kresto.ini:5: kresto.ini is written in UTF-8, not Windows-1250: its Polish names "
        "match nothing (save it as Windows-1250)\n";
    const std::string lf =
        "kresto-cli: warning: lf.scm:1: the file has LF line ends only: it reads as one line, so "
        "nothing in it is found (save it with CR LF line ends)\n";
    for (const char* polecenie : {"lamps", "listing"}) {
        SCOPED_TRACE(polecenie);
        const auto w = uruchom({polecenie, "--program-dir", program_arg(), "dziury.scn"}, k.sciezka());
        // Both warnings leave the status at 0: the run goes on with what it could read, and only
        // the check turns such findings into status 1.
        EXPECT_EQ(w.kod, 0) << w.bledy;
        // The comparison is with the very beginning of stderr, so the warning about the
        // configuration has to come before the first status text of the run.
        EXPECT_EQ(w.bledy.substr(0, ini_utf8.size()), ini_utf8) << w.bledy;
        const auto gdzie = w.bledy.find(lf);
        ASSERT_NE(gdzie, std::string::npos) << w.bledy;
        // The search goes on one character after the first match. A second match would mean that
        // the warning is repeated for each reading, although it belongs to the file.
        EXPECT_EQ(w.bledy.find(lf, gdzie + 1), std::string::npos) << "told once, though the lamp run reads it twice";
        // As soon as the reading has met the file: before the lamps are placed, before the list is written.
        const auto nastepny = w.bledy.find(polecenie == std::string("lamps") ? "Generowanie danych pomocniczych"
                                                                             : "kresto-cli: 1 include file in");
        ASSERT_NE(nastepny, std::string::npos) << w.bledy;
        EXPECT_LT(gdzie, nastepny) << w.bledy;
    }
    // The check tells the LF line ends of kresto.ini too, and without a scenery to walk.
    const auto w = uruchom({"check", "--format", "csv", "--program-dir", program_arg(), "czysta.scn"}, k.sciezka());
    // The scenery itself has nothing to report, so the status 1 comes from the configuration
    // alone.
    EXPECT_EQ(w.kod, 1);
    // The CR LF in front ties the match to the start of a row, and the comma after it shows an
    // empty scenery column: a finding about kresto.ini belongs to no scenery.
    EXPECT_NE(w.wyjscie.find("\r\n,kresto.ini,5,ini-utf8,,,"), std::string::npos) << w.wyjscie;
    EXPECT_NE(w.wyjscie.find("\r\n,kresto.ini,5,ini-lf-line-ends,,,"), std::string::npos) << w.wyjscie;
}

// The lamps of a run, included into the scenery, would be doubled by the next run: lamps warns of
// them before it places any, check lists them; neither when the run replaces them.
TEST_F(cli, lamps_already_in_the_scenery_are_warned_of_and_checked_unless_replaced) {
    przygotuj_demo();
    const std::vector<std::string> lamps{"lamps", "--program-dir", program_arg(), "zielona_dolina.scn"};
    ASSERT_EQ(uruchom(lamps, k.sciezka()).kod, 0);
    const std::string pierwsze = czytaj_plik(program() / "latarnie.scm");
    // Each lamp entry is one line of the file, so the number of line ends is the number that the
    // warning and the check must give. More than one is required, as the expected warning says
    // "entries".
    const auto ile = std::count(pierwsze.begin(), pierwsze.end(), '\n');
    ASSERT_GT(ile, 1);
    fs::copy_file(program() / "latarnie.scm", k.sciezka() / "sym/Scenery/zielona_dolina/latarnie.scm");
    const fs::path glowny = k.sciezka() / "sym/Scenery/zielona_dolina.scn";
    k.zapisz("sym/Scenery/zielona_dolina.scn", czytaj_plik(glowny) + "include zielona_dolina/latarnie.scm end\r\n");

    const std::string ostrzezenie =
        "kresto-cli: warning: zielona_dolina\\latarnie.scm:1: zielona_dolina.scn already holds " + std::to_string(ile) +
        " entries of the lamp include \"latarnie/latarnia_parkowa.inc\" of [Includ latarni], "
        "the first here: a lamp run without --replace-lamps (or [Zastap latarnie] tak in "
        "kresto.ini) places new lamps beside them\n";
    // The second run reads a scenery that now includes the first run's lamps. It succeeds and
    // places new ones beside them, so the warning is the one sign of the doubling; it has to
    // appear before the placing begins.
    const auto w = uruchom(lamps, k.sciezka());
    EXPECT_EQ(w.kod, 0);
    const auto gdzie = w.bledy.find(ostrzezenie);
    ASSERT_NE(gdzie, std::string::npos) << w.bledy;
    EXPECT_LT(gdzie, w.bledy.find("Generowanie danych pomocniczych")) << "before any lamp is placed";
    // Kept because the next run writes the same file again. It is needed for the comparison with
    // latarnie.bak, which must hold the output of the run before.
    const std::string podwojone = czytaj_plik(program() / "latarnie.scm");

    std::vector<std::string> zastap = lamps;
    // Put directly behind the command word, which has to stay first. The other arguments are those
    // of the first run, so that the results differ through this option alone.
    zastap.insert(zastap.begin() + 1, "--replace-lamps");
    const auto z = uruchom(zastap, k.sciezka());
    EXPECT_EQ(z.kod, 0);
    EXPECT_EQ(z.bledy.find("already holds"), std::string::npos) << z.bledy;
    // With the option the lamps already in the scenery do not count as obstacles, so the result
    // has to equal the first run, made when the scenery had none.
    EXPECT_EQ(czytaj_plik(program() / "latarnie.scm"), pierwsze) << "the lamps of a run without them";
    EXPECT_EQ(czytaj_plik(program() / "latarnie.bak"), podwojone) << "the run before is kept";

    const std::vector<std::string> check{"check",         "--format",    "csv",
                                         "--program-dir", program_arg(), "zielona_dolina.scn"};
    const auto c = uruchom(check, k.sciezka());
    EXPECT_EQ(c.kod, 1);
    EXPECT_NE(c.wyjscie.find("zielona_dolina.scn,zielona_dolina\\latarnie.scm,1,lamps-already-placed,"
                             "latarnie/latarnia_parkowa.inc," +
                             std::to_string(ile) + ","),
              std::string::npos)
        << c.wyjscie;

    // The window's choice, in kresto.ini: the same for both.
    k.zapisz("program/kresto.ini", czytaj_plik(program() / "kresto.ini") + "[Zastap latarnie]\r\ntak\r\n");
    // The arguments are the original ones, without the option, so the choice can only come from
    // the section just added to kresto.ini. The check with its unchanged arguments follows the
    // same setting.
    const auto t = uruchom(lamps, k.sciezka());
    EXPECT_EQ(t.bledy.find("already holds"), std::string::npos) << t.bledy;
    EXPECT_EQ(czytaj_plik(program() / "latarnie.scm"), pierwsze);
    EXPECT_EQ(uruchom(check, k.sciezka()).wyjscie.find("lamps-already-placed"), std::string::npos);
}

// The demo must work as delivered: both commands run over its sceneries together. Their names are
// taken from the folder, whose order is not defined, so the test looks for parts of the outputs
// that do not depend on which scenery came first.
TEST_F(cli, the_demo_gives_lamps_and_a_listing) {
    przygotuj_demo();
    std::vector<std::string> sceny;
    for (const auto& wpis : fs::directory_iterator(fs::path(KRESTO_DEMO) / "Scenery")) {
        if (wpis.path().extension() == ".scn") sceny.push_back(wpis.path().filename().string());
    }
    // A guard on the demo itself: a scenery added or removed there has to be noticed here, and an
    // empty folder would otherwise make the runs below fail for another reason.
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

// Mistakes in the options of the report, the plan and the numbering have to be found before the
// first reading. Each case therefore expects status 2, no status text of a run, and the
// latarnie.scm of an earlier run untouched, so that a typing error costs no result.
TEST_F(cli, report_and_plan_options_that_end_before_any_run) {
    przygotuj_demo();
    k.zapisz("program/latarnie.scm", "earlier\r\n");
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> argumenty;
        const char* w_bledach;
    };
    const std::string brak = (k.sciezka() / "brak" / "r.csv").string();
    // The files of the explanation are made as the run's own: never through a link.
    k.zapisz("cel.txt", "keep");
    // The link points at an existing file with known content, which is compared after all cases.
    // Both the report and the plan are tried through it.
    fs::create_symlink(k.sciezka() / "cel.txt", k.sciezka() / "link");
    const std::string link = (k.sciezka() / "link").string();
    const std::vector<przypadek> przypadki = {
        {"report in a missing folder", {"lamps", "--report", brak, "brzozowo.scn"}, "cannot write"},
        {"plan onto a folder", {"lamps", "--plan", program_arg(), "brzozowo.scn"}, "cannot write"},
        {"report through a link", {"lamps", "--report", link, "brzozowo.scn"}, "': open: is a symbolic link"},
        {"plan through a link", {"lamps", "--plan", link, "brzozowo.scn"}, "': open: is a symbolic link"},
        {"report of the listing", {"listing", "--report", "r.csv", "brzozowo.scn"}, "belongs to the lamps command"},
        {"plan area alone", {"lamps", "--plan-area", "0", "1", "0", "1", "brzozowo.scn"}, "needs '--plan FILE.svg'"},
        {"plan area of three numbers",
         {"lamps", "--plan", "p.svg", "--plan-area", "0", "1", "0", "brzozowo.scn"},
         "needs four numbers"},
        {"first number 0", {"lamps", "--first-number", "0", "brzozowo.scn"}, "from 1 to 999999999"},
        {"first number not a number", {"lamps", "--first-number", "7a", "brzozowo.scn"}, "from 1 to 999999999"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::vector<std::string> argumenty = p.argumenty;
        // Inserted after the command word and before the options of the case, so that a case whose
        // option lacks a value still ends as written in the table.
        argumenty.insert(argumenty.begin() + 1, {"--program-dir", program_arg()});
        const auto w = uruchom(argumenty, k.sciezka());
        EXPECT_EQ(w.kod, 2);
        EXPECT_NE(w.bledy.find(p.w_bledach), std::string::npos) << w.bledy;
        EXPECT_EQ(w.bledy.find("Pierwsze czytanie"), std::string::npos) << "the run started: " << w.bledy;
        EXPECT_EQ(czytaj_plik(program() / "latarnie.scm"), "earlier\r\n");
    }
    EXPECT_EQ(k.czytaj("cel.txt"), "keep");
}

// The same sceneries are run without and then with both options. The lamps and the whole of stderr
// must agree byte for byte, so the explanation files may neither influence the placing nor
// announce themselves.
TEST_F(cli, the_report_and_the_plan_change_nothing_that_the_run_writes_or_says) {
    przygotuj_demo();
    const std::vector<std::string> sceny{"brzozowo.scn", "zielona_dolina.scn"};
    std::vector<std::string> bez{"lamps", "--program-dir", program_arg()};
    bez.insert(bez.end(), sceny.begin(), sceny.end());
    const auto w_bez = uruchom(bez, k.sciezka());
    ASSERT_EQ(w_bez.kod, 0) << w_bez.bledy;
    const std::string latarnie = czytaj_plik(program() / "latarnie.scm");

    std::vector<std::string> z{"lamps",
                               "--program-dir",
                               program_arg(),
                               "--report",
                               (k.sciezka() / "r.csv").string(),
                               "--plan",
                               (k.sciezka() / "plan.svg").string()};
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
    // Nine lines are the header and one row for each of the 8 buildings that the summary on stderr
    // counts.
    EXPECT_EQ(std::count(raport.begin(), raport.end(), '\n'), 9) << raport;
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the file without looking through the rest.
    EXPECT_EQ(raport.rfind("scenery,file,line,include,", 0), 0u);
    EXPECT_NE(raport.find(",outcome,outcome_code,"), std::string::npos) << raport;
    EXPECT_NE(raport.find(",every lamp placed,all-placed,"), std::string::npos) << raport;
}

// What the program says of its own is Polish for a Polish locale, in UTF-8 with its letters;
// what a script reads (exit statuses, CSV headers, kinds, outcome codes, the outputs) is not
// touched by it.
TEST_F(cli, a_polish_locale_gets_polish_texts_and_the_same_codes_and_outputs) {
    const std::string pl = "pl_PL.UTF-8";
    {
        SCOPED_TRACE("wrong usage and the help");
        // Wrong usage needs no configuration, so the language must already be settled from the
        // environment when the arguments are read. The status stays 2 as in English.
        const auto w = uruchom({"lamps"}, k.sciezka(), terminal::pliki, KRESTO_CLI, pl);
        EXPECT_EQ(w.kod, 2);
        EXPECT_EQ(w.bledy,
                  "kresto-cli: nie podano scenerii: podaj jeden lub więcej plików NAZWA.scn\n"
                  "Więcej informacji: 'kresto-cli --help'.\n");
        const auto pomoc = uruchom({"--help"}, k.sciezka(), terminal::pliki, KRESTO_CLI, pl);
        EXPECT_EQ(pomoc.kod, 0);
        EXPECT_EQ(pomoc.wyjscie.rfind("Użycie: kresto-cli lamps", 0), 0u) << pomoc.wyjscie;
        // A variable after LC_ALL does not decide when LC_ALL is set.
        EXPECT_EQ(uruchom({"--help"}, k.sciezka()).wyjscie.rfind("Usage: kresto-cli lamps", 0), 0u);
    }
    scenery_do_sprawdzenia(k, ini_dla(k));
    {
        SCOPED_TRACE("check, plain and CSV");
        const auto w = uruchom({"check", "--program-dir", program_arg(), "dziury.scn"}, k.sciezka(), terminal::pliki,
                               KRESTO_CLI, pl);
        EXPECT_EQ(w.kod, 1) << w.bledy;
        EXPECT_EQ(w.wyjscie,
                  "dziury.scn:2: dołączany plik \"dziwne,\"łąka\".scm\" nie istnieje\n"
                  "lf.scm:1: plik ma tylko końce wierszy LF: jest czytany jako jeden wiersz, więc nic w nim nie "
                  "zostanie znalezione (zapisz go z końcami wierszy CR LF)\n");
        EXPECT_EQ(w.bledy, "kresto-cli: 2 uwagi\n");
        const auto csv = uruchom({"check", "--format=csv", "--program-dir", program_arg(), "dziury.scn"}, k.sciezka(),
                                 terminal::pliki, KRESTO_CLI, pl);
        EXPECT_EQ(csv.kod, 1);
        EXPECT_EQ(csv.wyjscie.rfind("scenery,file,line,kind,name,detail,message\r\n", 0), 0u) << csv.wyjscie;
        // Only the last column is in Polish. The kind and the detail "whole file" keep their
        // English words, as a script may compare them.
        EXPECT_NE(csv.wyjscie.find("dziury.scn,lf.scm,1,lf-line-ends,lf.scm,whole file,\"plik ma tylko końce"),
                  std::string::npos)
            << csv.wyjscie;
    }
    {
        SCOPED_TRACE("a lamp run with its report and plan");
        // Adds the demo to the Scenery folder in use and points kresto.ini at it. It stands after
        // the parts that need the smaller configuration, which it replaces.
        przygotuj_demo();
        const std::vector<std::string> argumenty{"lamps",
                                                 "--program-dir",
                                                 program_arg(),
                                                 "--report",
                                                 (k.sciezka() / "r.csv").string(),
                                                 "--plan",
                                                 (k.sciezka() / "plan.svg").string(),
                                                 "zielona_dolina.scn"};
        ASSERT_EQ(uruchom(argumenty, k.sciezka()).kod, 0);
        // Both files are read before the second run, which uses the same arguments and so writes
        // to the same places in Polish.
        const std::string latarnie = czytaj_plik(program() / "latarnie.scm");
        const std::string raport = czytaj_plik(k.sciezka() / "r.csv");
        const auto w = uruchom(argumenty, k.sciezka(), terminal::pliki, KRESTO_CLI, pl);
        EXPECT_EQ(w.kod, 0) << w.bledy;
        EXPECT_EQ(czytaj_plik(program() / "latarnie.scm"), latarnie);
        EXPECT_NE(w.bledy.find("\nkresto-cli: budynki: wszystkie latarnie wstawione ("), std::string::npos) << w.bledy;
        EXPECT_NE(w.bledy.find(" wpisów latarni w pliku "), std::string::npos) << w.bledy;
        const std::string raport_pl = czytaj_plik(k.sciezka() / "r.csv");
        EXPECT_EQ(raport_pl.substr(0, raport_pl.find('\n')), raport.substr(0, raport.find('\n')));
        // The row shows the outcome twice: the words follow the language, the code all-placed does
        // not. The next check makes sure that the English words are gone from the whole report.
        EXPECT_NE(raport_pl.find(",wszystkie latarnie wstawione,all-placed,"), std::string::npos) << raport_pl;
        EXPECT_EQ(raport_pl.find("every lamp placed"), std::string::npos) << raport_pl;
        const std::string plan = czytaj_plik(k.sciezka() / "plan.svg");
        EXPECT_NE(plan.find("<title>Plan latarni scenerii zielona_dolina.scn</title>"), std::string::npos);
        EXPECT_NE(plan.find(">porzucona latarnia (ostatnia próba)</text>"), std::string::npos);
        EXPECT_NE(plan.find("\nwynik: wszystkie latarnie wstawione\n"), std::string::npos);
    }
}

// The sections of model buildings, lamps and outlines as obstacles and trailing comments,
// absent or naming the default (or a value word the program does not know, which keeps it),
// and middles given as 0 0: the lamps, the listing, the messages and the index that a failed
// run leaves are those of the configuration without them, byte for byte.
TEST_F(cli, building_sections_at_their_defaults_change_no_byte) {
    przygotuj_dane();
    // This scenery fails on purpose at its last line, where a track point begins with "x". Before
    // that it places a building, a model and a line with a trailing comment, so that the index
    // left by the failed run covers what the tested sections would change.
    k.zapisz("sym/Scenery/zla.scn",
             crlf({"include domy/dom.inc 10 0 20 0 end", "node -1 0 m model 5 0 5 0 a.t3d none",
                   cp1250("include tory.scm end // moduł"), "node -1 0 t track normal", "rail.tga", "x 0 0 0"}));
    const std::string ini = czytaj_plik(program() / "kresto.ini");
    // The first case adds nothing and is the measure for the others. A new case may be put
    // anywhere after it, but not before.
    const struct {
        const char* nazwa;
        std::string dopisane;
        bool srodki_zerowe;
    } przypadki[] = {
        {"absent", "", false},
        {"all at nie, an empty model table",
         crlf({"[Modele budynkow]", "[Latarnie jako przeszkody]", "nie", "[Obrysy budynkow jako przeszkody]", "nie",
               "[Komentarze na koncu wiersza]", "nie"}),
         false},
        {"a model type that the sceneries do not place", crlf({"[Modele budynkow]", "nic/nic.t3d 0 10 10 1 1 1"}),
         false},
        {"value words not known",
         crlf({"[Latarnie jako przeszkody]", "yes", "[Obrysy budynkow jako przeszkody]", "1",
               "[Komentarze na koncu wiersza]", "takk"}),
         false},
        {"middles 0 0", "", true},
    };
    // Everything that one configuration produces: both output files, the messages of the three
    // runs, and the two index files joined into one string.
    struct wynik {
        std::string latarnie, lista, bledy_latarni, bledy_listy, indeks, bledy_nieudanego;
    };
    std::vector<wynik> wyniki;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::string tresc = ini + p.dopisane;
        if (p.srodki_zerowe) {
            for (const std::string wiersz : {"domy/dom.inc 0 20 8 2 3 2", "domy/blok.inc 90 30 10 1 2 1"}) {
                // A copy in the loop, because the configuration starts anew from `ini` for each
                // case. The two zeros go to the end of the building's own row; if the fixture's
                // row were changed, the fatal check would stop the test instead of comparing two
                // equal configurations.
                const auto gdzie = tresc.find(wiersz);
                ASSERT_NE(gdzie, std::string::npos);
                tresc.insert(gdzie + wiersz.size(), " 0 0");
            }
        }
        k.zapisz("program/kresto.ini", tresc);
        wynik w;
        const auto lampy = uruchom({"lamps", "--program-dir", program_arg(), "proba.scn", "drugi.scn"}, k.sciezka());
        EXPECT_EQ(lampy.kod, 0) << lampy.bledy;
        w.latarnie = czytaj_plik(program() / "latarnie.scm");
        w.bledy_latarni = lampy.bledy;
        const auto lista = uruchom({"listing", "--program-dir", program_arg(), "proba.scn", "drugi.scn"}, k.sciezka());
        EXPECT_EQ(lista.kod, 0) << lista.bledy;
        w.lista = czytaj_plik(program() / "lista_inc.txt");
        w.bledy_listy = lista.bledy;
        const auto nieudany = uruchom({"lamps", "--program-dir", program_arg(), "zla.scn"}, k.sciezka());
        EXPECT_EQ(nieudany.kod, 1) << nieudany.bledy;
        // A successful run removes its index files, so only the failed one can supply them.
        // Without this check a program that cleaned up after the failure would leave nothing to
        // compare.
        ASSERT_TRUE(w_programie("aaa.aaa") && w_programie("aaa.aab"));
        w.indeks = czytaj_plik(program() / "aaa.aaa") + czytaj_plik(program() / "aaa.aab");
        w.bledy_nieudanego = nieudany.bledy;
        // Removed so that the next case is compared by files of its own; a run that wrote nothing
        // would otherwise pass with those of the case before.
        for (const char* plik : {"latarnie.scm", "lista_inc.txt", "aaa.aaa", "aaa.aab"}) fs::remove(program() / plik);
        wyniki.push_back(std::move(w));
    }
    // Ties the baseline to the result worked out by hand. Comparing the cases only with one
    // another would not notice a change that affects them all alike.
    EXPECT_EQ(wyniki[0].latarnie, czytaj_plik(fs::path(KRESTO_DANE) / "latarnie.scm"));
    for (std::size_t i = 1; i < wyniki.size(); ++i) {
        SCOPED_TRACE(przypadki[i].nazwa);
        EXPECT_EQ(wyniki[i].latarnie, wyniki[0].latarnie);
        EXPECT_EQ(wyniki[i].lista, wyniki[0].lista);
        EXPECT_EQ(wyniki[i].bledy_latarni, wyniki[0].bledy_latarni);
        EXPECT_EQ(wyniki[i].bledy_listy, wyniki[0].bledy_listy);
        // Compared as a plain truth value, since a failing EXPECT_EQ would print both strings, and
        // the index is binary and several megabytes long.
        EXPECT_TRUE(wyniki[i].indeks == wyniki[0].indeks);
        EXPECT_EQ(wyniki[i].bledy_nieudanego, wyniki[0].bledy_nieudanego);
    }
}

}  // namespace
}  // namespace kresto::testy
