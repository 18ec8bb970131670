// Every file operation of a run, made to fail one at a time: the run must end with its result
// or its one message, with no file left open, the scenery untouched, and the next run normal.
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "state/przebieg_latarni.h"
#include "state/start_programu.h"
#include "state/teksty.h"
#include "tests/reliability/scenariusz.h"
#include "tests/support/okno_testowe.h"
#include "tests/support/platforma_testowa.h"

namespace kresto {
namespace {

using testy::katalog_tymczasowy;
using testy::okno_testowe;

using testy::przebieg;
using testy::rodzaj_przebiegu;
using testy::wynik_przebiegu;

// A run, and whether a failure stays (as a full disk does) or hits one operation only.
class awarie : public ::testing::TestWithParam<std::tuple<rodzaj_przebiegu, bool>> {};

TEST_P(awarie, every_failed_operation_ends_the_run_cleanly) {
    const auto [rodzaj, trwala] = GetParam();
    katalog_tymczasowy k;
    testy::zapisz_scenariusz(k);
    const auto scenariusz_przed = testy::zawartosc_drzewa(k.sciezka() / "sim");

    const wynik_przebiegu wzorzec = przebieg(k, rodzaj, 0);
    ASSERT_TRUE(wzorzec.komunikaty.empty());
    ASSERT_TRUE(wzorzec.jest_wynik);
    ASSERT_FALSE(wzorzec.wynik.empty());
    ASSERT_GT(wzorzec.operacje, 5);

    const std::vector<std::string> dozwolone = {teksty::wystapil_blad(), teksty::nie_mozna_odczytac_ini()};
    for (std::int64_t n = 1; n <= wzorzec.operacje; ++n) {
        SCOPED_TRACE("failed operation " + std::to_string(n));
        const wynik_przebiegu w = przebieg(k, rodzaj, n, {"main.scn"}, trwala);
        EXPECT_EQ(w.otwarte, 0);
        if (w.komunikaty.empty()) {
            // No message means the failure did not matter: the result must be the normal one.
            EXPECT_TRUE(w.jest_wynik);
            EXPECT_EQ(w.wynik, wzorzec.wynik);
        } else if (w.komunikaty.size() == 1) {
            EXPECT_NE(std::find(dozwolone.begin(), dozwolone.end(), w.komunikaty[0]), dozwolone.end());
        } else {
            // An unreadable configuration keeps the scenery folder of the start-up, so the
            // listing then fails to walk it: the configuration's message, then the run's. A
            // failure that stays fails the lamp run's reset of its output after the
            // configuration too.
            ASSERT_EQ(w.komunikaty.size(), 2u);
            EXPECT_TRUE(rodzaj == rodzaj_przebiegu::lista_inc || trwala);
            EXPECT_EQ(w.komunikaty[0], teksty::nie_mozna_odczytac_ini());
            EXPECT_EQ(w.komunikaty[1], teksty::wystapil_blad());
        }
        EXPECT_EQ(testy::zawartosc_drzewa(k.sciezka() / "sim"), scenariusz_przed);
        // The index files that a failed second reading leaves are whole unless their own writes
        // failed too, as every operation does once a failure stays; that is told after the
        // reading's own cause.
        if (w.pliki_indeksu) {
            EXPECT_EQ(!w.indeks_niepelny.empty(), trwala) << w.indeks_niepelny;
            EXPECT_TRUE(w.przyczyna_bledu.starts_with("injected failure")) << w.przyczyna_bledu;
        }
        if (!trwala) {
            EXPECT_EQ(w.indeks_niepelny, "");
        }
        // The run before left the reference output; whatever failed, it is still there or kept.
        EXPECT_TRUE(w.wynik == wzorzec.wynik || w.kopia == wzorzec.wynik);
        // A failed second reading may leave its index files; the next run starts afresh anyway.
        const wynik_przebiegu nastepny = przebieg(k, rodzaj, 0);
        EXPECT_TRUE(nastepny.komunikaty.empty());
        EXPECT_EQ(nastepny.wynik, wzorzec.wynik);
        EXPECT_FALSE(nastepny.pliki_indeksu);
    }
}

INSTANTIATE_TEST_SUITE_P(przebiegi, awarie,
                         ::testing::Combine(::testing::Values(rodzaj_przebiegu::latarnie, rodzaj_przebiegu::lista_inc),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == rodzaj_przebiegu::latarnie ? "lamps"
                                                                                                      : "listing") +
                                    (std::get<1>(info.param) ? "_from_then_on" : "_once");
                         });

// A disk that fills at the failure: every record written after the failing operation is
// refused. The index that the failed run leaves is then incomplete, and that is told after the
// reading's own cause, for whatever reading failed.
class dysk_pelny_po_awarii : public testy::platforma_testowa {
public:
    using platforma_testowa::platforma_testowa;
    std::int64_t od_operacji = 0;  // 0: no record is refused
    void zapisz_rekord(int numer, std::int64_t numer_rekordu, const void* bufor) override {
        if (od_operacji > 0 && operacje() >= od_operacji)
            throw blad_wykonania("aaa", "write: " + std::string(std::strerror(ENOSPC)));
        platforma_testowa::zapisz_rekord(numer, numer_rekordu, bufor);
    }
};

TEST(awarie_indeksu, an_index_that_the_failure_path_cannot_write_whole_is_told) {
    katalog_tymczasowy k;
    testy::zapisz_scenariusz(k);
    const std::int64_t operacji = przebieg(k, rodzaj_przebiegu::latarnie, 0).operacje;
    int niepelnych = 0;
    for (std::int64_t n = 1; n <= operacji; ++n) {
        SCOPED_TRACE("failed operation " + std::to_string(n));
        platforma_systemowa systemowa;
        dysk_pelny_po_awarii plat(systemowa);
        okno_testowe okno;
        okno.folder = k.jako_tekst("prog");
        Form1 form(plat, okno);
        Form_Load(form);
        okno.wybierz({"main.scn"});
        plat.awaria(n);
        plat.od_operacji = plat.operacje() + n;
        Command1_Click(form);
        if (form.powod_bledu.indeks_niepelny.empty()) continue;
        ++niepelnych;
        EXPECT_NE(form.powod_bledu.indeks_niepelny.find(std::strerror(ENOSPC)), std::string::npos);
        EXPECT_TRUE(form.powod_bledu.przyczyna.starts_with("injected failure")) << form.powod_bledu.przyczyna;
        EXPECT_EQ(okno.komunikaty, std::vector<std::string>{teksty::wystapil_blad()});
        EXPECT_EQ(plat.liczba_otwartych(), 0);
    }
    // The second reading fails after it has stored objects in some of those runs.
    EXPECT_GT(niepelnych, 0);
}

TEST(platforma_testowa, fails_the_nth_operation_once_or_from_then_on) {
    katalog_tymczasowy k;
    k.zapisz("a.txt", "1\r\n2\r\n3\r\n");
    const auto plik = k.jako_tekst("a.txt");
    for (const bool trwala : {false, true}) {
        SCOPED_TRACE(trwala);
        platforma_systemowa systemowa;
        testy::platforma_testowa p(systemowa);
        p.awaria(3, trwala);
        p.otworz_do_odczytu(1, plik);  // 1
        std::string l;
        p.czytaj_linie(1, l);  // 2
        EXPECT_THROW(p.czytaj_linie(1, l), blad_wykonania);
        if (trwala) {
            EXPECT_THROW(p.czytaj_linie(1, l), blad_wykonania);
            EXPECT_THROW(p.zamknij_wszystkie_sprawdzajac(), blad_wykonania);
            EXPECT_EQ(p.liczba_otwartych(), 0);  // closed all the same
        } else {
            p.czytaj_linie(1, l);
            EXPECT_EQ(l, "2");
            p.zamknij_wszystkie_sprawdzajac();
        }
        EXPECT_EQ(p.operacje(), 5);
    }
}

TEST(wejscie, runs_never_write_into_the_scenery) {
    katalog_tymczasowy k;
    testy::zapisz_scenariusz(k);
    const auto przed = testy::zawartosc_drzewa(k.sciezka() / "sim");
    const auto lampy = przebieg(k, rodzaj_przebiegu::latarnie, 0);
    const auto lista = przebieg(k, rodzaj_przebiegu::lista_inc, 0);
    EXPECT_TRUE(lampy.jest_wynik);
    EXPECT_TRUE(lista.jest_wynik);
    EXPECT_EQ(testy::zawartosc_drzewa(k.sciezka() / "sim"), przed);
}

}  // namespace
}  // namespace kresto
