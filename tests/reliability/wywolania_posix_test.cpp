// Runs whose system calls fail one at a time (POSIX): a call that a signal interrupted changes
// nothing of the outputs; a question about a file that the system cannot answer is no missing
// file but a failure with its cause.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "state/przebieg_latarni.h"
#include "state/start_programu.h"
#include "state/teksty.h"
#include "tests/reliability/scenariusz.h"
#include "tests/support/okno_testowe.h"
#include "tests/support/wywolania_testowe.h"

namespace kresto {
namespace {

using testy::katalog_tymczasowy;
using testy::przebieg;
using testy::rodzaj_przebiegu;
using testy::wynik_przebiegu;
using testy::wywolanie_systemu;

bool przerywalne(const wywolanie_systemu& w) { return testy::przerywalne(w.funkcja); }

// Fails the n-th call that a signal can interrupt with EINTR, and then the calls right after it
// of the same function until it has failed `razy` times: a call retried at once is failed
// again, so that a path that would open a file a second way cannot hide a missing retry.
testy::awarie_wywolan::decyzja_t przerwij(std::int64_t n, int razy, std::int64_t& widziane) {
    widziane = 0;
    return [n, razy, &widziane, funkcja = std::string_view(), zostalo = 0](const wywolanie_systemu& w) mutable {
        if (!przerywalne(w)) return 0;
        if (++widziane == n) {
            funkcja = w.funkcja;
            zostalo = razy - 1;
            return EINTR;
        }
        if (zostalo > 0 && w.funkcja == funkcja) {
            --zostalo;
            return EINTR;
        }
        zostalo = 0;
        return 0;
    };
}

// Every call that a signal can interrupt, interrupted (once, and twice in a row): start-up,
// lock, readings, index, outputs. The run must give the reference outputs with no message.
class przerwane_wywolania : public ::testing::TestWithParam<std::tuple<rodzaj_przebiegu, int>> {};

TEST_P(przerwane_wywolania, any_one_interrupted_call_leaves_the_outputs_as_they_are) {
    const auto [rodzaj, razy] = GetParam();
    katalog_tymczasowy k;
    testy::zapisz_scenariusz(k);
    const auto scenariusz_przed = testy::zawartosc_drzewa(k.sciezka() / "sim");
    std::int64_t wywolan = 0;
    wynik_przebiegu wzorzec;
    {
        const testy::awarie_wywolan licz(testy::n_te_wywolanie(0, EINTR, przerywalne, wywolan));
        wzorzec = przebieg(k, rodzaj);
    }
    ASSERT_TRUE(wzorzec.komunikaty.empty());
    ASSERT_TRUE(wzorzec.jest_wynik);
    ASSERT_GT(wywolan, 20);
    for (std::int64_t n = 1; n <= wywolan; ++n) {
        SCOPED_TRACE("interrupted call " + std::to_string(n));
        std::int64_t widziane = 0;
        wynik_przebiegu w;
        {
            const testy::awarie_wywolan awarie(przerwij(n, razy, widziane));
            w = przebieg(k, rodzaj);
        }
        // A run may make a call or two fewer than the first one (whose outputs did not exist
        // yet); the interruption must fall on a call to count.
        if (widziane < n) continue;
        EXPECT_EQ(w.komunikaty, std::vector<std::string>{}) << w.plik_bledu << ": " << w.przyczyna_bledu;
        EXPECT_TRUE(w.jest_wynik);
        EXPECT_EQ(w.wynik, wzorzec.wynik);
        EXPECT_EQ(w.otwarte, 0);
        EXPECT_FALSE(w.pliki_indeksu);
        EXPECT_EQ(testy::zawartosc_drzewa(k.sciezka() / "sim"), scenariusz_przed);
    }
}

INSTANTIATE_TEST_SUITE_P(przebiegi, przerwane_wywolania,
                         ::testing::Combine(::testing::Values(rodzaj_przebiegu::latarnie, rodzaj_przebiegu::lista_inc),
                                            ::testing::Values(1, 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == rodzaj_przebiegu::latarnie ? "lamps"
                                                                                                      : "listing") +
                                    (std::get<1>(info.param) == 1 ? "_once" : "_twice_in_a_row");
                         });

// A question about a scenery's file or folder that the system cannot answer ends the reading
// with its one message and the cause; only "no such file" would make the file a missing one.
TEST(zapytania_o_pliki, a_failed_question_is_a_failure_with_its_cause_never_a_missing_file) {
    struct przypadek {
        const char* nazwa;
        rodzaj_przebiegu przebieg;
        const char* funkcja;
        const char* koniec_sciezki;  // of the path the failing call names; "" for any
        int blad;
        const char* przyczyna;  // the cause begins so
    };
    const przypadek przypadki[] = {
        {"an_included_file_on_a_failing_disk", rodzaj_przebiegu::latarnie, "stat", "Scenery/tory.scm", EIO, "stat: "},
        {"an_included_file_in_a_folder_that_may_not_be_searched", rodzaj_przebiegu::latarnie, "stat",
         "Scenery/inne.scm", EACCES, "stat: "},
        {"the_listing_of_a_folder_failing_part_way", rodzaj_przebiegu::lista_inc, "readdir", "", EIO, "readdir: "},
        {"an_included_file_of_the_listing", rodzaj_przebiegu::lista_inc, "stat", "Scenery/inne.scm", EIO, "stat: "},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        katalog_tymczasowy k;
        testy::zapisz_scenariusz(k);
        k.zapisz("prog/latarnie.scm", "old\r\n");
        const auto przed = testy::zawartosc_drzewa(k.sciezka() / "sim");
        std::int64_t wywolan = 0;
        const std::string koniec = c.koniec_sciezki;
        const auto ta = [&](const wywolanie_systemu& wy) {
            return wy.funkcja == c.funkcja && wy.sciezka.ends_with(koniec);
        };
        // Set once the start-up is over, so that the run's own questions fail.
        std::optional<testy::awarie_wywolan> awarie;
        const auto przebieg_z = [&](int blad) {
            return przebieg(
                k, c.przebieg, 0, {"main.scn"}, false,
                [&] { awarie.emplace(testy::n_te_wywolanie(1, blad, ta, wywolan)); }, [&] { awarie.reset(); });
        };
        const wynik_przebiegu w = przebieg_z(c.blad);
        ASSERT_GE(wywolan, 1);
        EXPECT_EQ(w.komunikaty, std::vector<std::string>{teksty::wystapil_blad()});
        EXPECT_TRUE(w.przyczyna_bledu.starts_with(c.przyczyna)) << w.przyczyna_bledu;
        EXPECT_NE(w.przyczyna_bledu.find(std::strerror(c.blad)), std::string::npos) << w.przyczyna_bledu;
        EXPECT_EQ(w.otwarte, 0);
        EXPECT_EQ(testy::zawartosc_drzewa(k.sciezka() / "sim"), przed);
        if (w.jest_wynik && c.przebieg == rodzaj_przebiegu::latarnie) {
            EXPECT_TRUE(w.wynik.empty() || w.wynik.ends_with("\r\n"));
        }
        // The same question answered "no such file" is a missing file, and the run reads on.
        if (std::string_view(c.funkcja) == "stat") {
            EXPECT_TRUE(przebieg_z(ENOENT).komunikaty.empty());
        }
    }
}

// kresto.ini or the Scenery folder that the system cannot tell about, at start-up and at the
// start of a run: not "no file", not "no Scenery folder", but a failure with its cause, and a
// run that touches nothing.
TEST(zapytania_o_pliki, a_configuration_that_cannot_be_looked_at_says_why) {
    struct przypadek {
        const char* nazwa;
        const char* koniec_sciezki;
        int blad;
        std::string komunikat;
    };
    const przypadek przypadki[] = {
        {"kresto_ini_in_a_folder_that_may_not_be_searched", "prog/kresto.ini", EACCES,
         teksty::nie_mozna_odczytac_ini()},
        {"the_scenery_folder_on_a_failing_disk", "sim/Scenery/", EIO, teksty::wystapil_blad()},
    };
    for (const auto& c : przypadki) {
        for (const bool przy_starcie : {true, false}) {
            SCOPED_TRACE(std::string(c.nazwa) + (przy_starcie ? " at start-up" : " at a run"));
            katalog_tymczasowy k;
            testy::zapisz_scenariusz(k);
            k.zapisz("prog/latarnie.scm", "old\r\n");
            platforma_systemowa plat;
            testy::okno_testowe okno;
            okno.folder = k.jako_tekst("prog");
            Form1 form(plat, okno);
            std::int64_t wywolan = 0;
            const std::string koniec = c.koniec_sciezki;
            const auto awarie = [&] {
                return testy::awarie_wywolan(testy::n_te_wywolanie(
                    1, c.blad,
                    [&](const wywolanie_systemu& w) {
                        return (w.funkcja == "stat" || w.funkcja == "lstat") && w.sciezka.ends_with(koniec);
                    },
                    wywolan));
            };
            if (przy_starcie) {
                const auto a = awarie();
                Form_Load(form);
                EXPECT_TRUE(form.sciezka_scenerii.empty());
            } else {
                Form_Load(form);
                ASSERT_FALSE(form.sciezka_scenerii.empty());
                okno.wybierz({"main.scn"});
                const auto a = awarie();
                Command1_Click(form);
            }
            ASSERT_EQ(wywolan, 1);
            EXPECT_EQ(okno.komunikaty, std::vector<std::string>{c.komunikat});
            EXPECT_NE(form.powod_bledu.przyczyna.find(std::strerror(c.blad)), std::string::npos)
                << form.powod_bledu.przyczyna;
            EXPECT_EQ(k.czytaj("prog/latarnie.scm"), "old\r\n");
            EXPECT_EQ(plat.liczba_otwartych(), 0);
        }
    }
}

// The platform's own answers to single failed calls: the flags of a file asked in vain are not
// taken for its flags, and only a lock that another holder has is "in use".
TEST(zapytania_o_pliki, a_failed_call_of_the_platform_says_its_cause) {
    katalog_tymczasowy k;
    k.zapisz("a.txt", "old\r\n");
    struct przypadek {
        const char* nazwa;
        const char* funkcja;
        std::int64_t n;  // the call of that function that fails
        int blad;
        std::function<void(platforma_systemowa&)> dzialanie;
        const char* przyczyna;  // empty: no failure
    };
    const przypadek przypadki[] = {
        {"flags_not_to_be_had", "fcntl", 1, EIO,
         [&](platforma_systemowa& p) {
             p.otworz_do_zapisu(1, k.jako_tekst("a.txt"));
             p.zapisz_linie(1, "new");
             p.zamknij_wszystkie_sprawdzajac();
         },
         "fcntl: "},
        {"no_lock_to_be_had", "flock", 1, ENOLCK, [&](platforma_systemowa& p) { p.zajmij_folder(k.jako_tekst()); },
         "flock: "},
        {"lock_held_by_another", "flock", 1, EWOULDBLOCK,
         [&](platforma_systemowa& p) { EXPECT_FALSE(p.zajmij_folder(k.jako_tekst())); }, ""},
        // A listing cut short is not the whole folder.
        {"a_listing_failing_part_way", "readdir", 2, EIO,
         [&](platforma_systemowa& p) {
             platforma::zawartosc_folderu z;
             p.czytaj_folder(k.jako_tekst(), z);
         },
         "readdir: "},
        // A name in another case is looked up in the listing of its folder.
        {"the_listing_of_a_lookup_failing_part_way", "readdir", 2, EIO,
         [&](platforma_systemowa& p) { p.plik_istnieje(k.jako_tekst("A.TXT")); }, "readdir: "},
        {"a_folder_on_the_way_that_may_not_be_read", "opendir", 1, EACCES,
         [&](platforma_systemowa& p) { p.plik_istnieje(k.jako_tekst("A.TXT")); }, "opendir: "},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        platforma_systemowa p;
        std::int64_t wywolan = 0;
        std::string przyczyna;
        {
            const testy::awarie_wywolan a(testy::n_te_wywolanie(
                c.n, c.blad, [&](const wywolanie_systemu& w) { return w.funkcja == c.funkcja; }, wywolan));
            try {
                c.dzialanie(p);
            } catch (const blad_wykonania& e) {
                przyczyna = e.przyczyna();
            }
        }
        EXPECT_GE(wywolan, c.n);
        if (*c.przyczyna == '\0') {
            EXPECT_EQ(przyczyna, "");
        } else {
            EXPECT_TRUE(przyczyna.starts_with(c.przyczyna)) << przyczyna;
            EXPECT_NE(przyczyna.find(std::strerror(c.blad)), std::string::npos) << przyczyna;
        }
        EXPECT_EQ(p.liczba_otwartych(), 0);
        EXPECT_EQ(k.czytaj("a.txt"), "old\r\n");  // nothing cut or written on a failed opening
    }
}

}  // namespace
}  // namespace kresto
