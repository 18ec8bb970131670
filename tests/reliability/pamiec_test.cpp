// Runs on a machine that refuses memory: only a line too long to hold is out of string space
// (the rest of its file is skipped); any other refusal ends the run with its message.
#include <gtest/gtest.h>

#include "state/teksty.h"
#include "tests/reliability/scenariusz.h"
#include "tests/support/przydzial_testowy.h"

namespace kresto {
namespace {

using testy::katalog_tymczasowy;
using testy::przebieg;
using testy::rodzaj_przebiegu;

enum class oczekiwane { jak_wzorzec, blad };
// What inne.scm is given at its end: nothing, a line of 20 MB, or comment lines past the
// largest read buffer (1 MB), which a file of that length gets whole.
enum class dopisek { nic, dluga_linia, ponad_bufor };

struct przypadek {
    const char* nazwa;
    std::size_t od, do_;  // sizes refused
    dopisek do_inne;
    oczekiwane latarnie, lista;
};

TEST(pamiec, only_a_line_too_long_is_out_of_string_space) {
    const std::size_t mb = std::size_t{1} << 20;
    const przypadek przypadki[] = {
        {"the_read_buffer", mb, mb, dopisek::ponad_bufor, oczekiwane::blad, oczekiwane::blad},
        // The index's first pages are taken one at a time, while the scenery's files are read.
        {"the_pages_of_the_index", 64 * 1024, 64 * 1024, dopisek::nic, oczekiwane::blad, oczekiwane::jak_wzorzec},
        {"every_large_block", mb, SIZE_MAX, dopisek::ponad_bufor, oczekiwane::blad, oczekiwane::blad},
        // Its buffer doubles up to 8 MB, which is refused: the rest of inne.scm (nothing) is
        // skipped, and the runs give what they give without the line.
        {"a_line_too_long_to_hold", 8 * mb, SIZE_MAX, dopisek::dluga_linia, oczekiwane::jak_wzorzec,
         oczekiwane::jak_wzorzec},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        for (const auto rodzaj : {rodzaj_przebiegu::latarnie, rodzaj_przebiegu::lista_inc}) {
            SCOPED_TRACE(rodzaj == rodzaj_przebiegu::latarnie ? "lamps" : "listing");
            katalog_tymczasowy k;
            testy::zapisz_scenariusz(k);
            if (p.do_inne == dopisek::ponad_bufor) {
                std::string komentarze;
                while (komentarze.size() <= mb) komentarze += "// a comment that changes nothing\r\n";
                k.zapisz("sim/Scenery/inne.scm", k.czytaj("sim/Scenery/inne.scm") + komentarze);
            }
            const auto wzorzec = przebieg(k, rodzaj);
            ASSERT_TRUE(wzorzec.jest_wynik);
            if (p.do_inne == dopisek::dluga_linia)
                k.zapisz("sim/Scenery/inne.scm", k.czytaj("sim/Scenery/inne.scm") + std::string(20 * mb, 'x'));
            const std::size_t przed = testy::odmowa_pamieci::odmowy();
            const auto w = przebieg(
                k, rodzaj, 0, {"main.scn"}, false, [&] { testy::odmowa_pamieci::uzbroj(p.od, p.do_); },
                [] { testy::odmowa_pamieci::rozbroj(); });
            const auto oczekiwany = rodzaj == rodzaj_przebiegu::latarnie ? p.latarnie : p.lista;
            if (oczekiwany == oczekiwane::blad || p.do_inne == dopisek::dluga_linia) {
                EXPECT_GT(testy::odmowa_pamieci::odmowy(), przed);
            }
            EXPECT_EQ(w.otwarte, 0);
            if (oczekiwany == oczekiwane::blad) {
                // The run's configuration is read first, through a read buffer too: its own
                // message may come before the run's, or stop a lamp run that then has no
                // building type.
                ASSERT_FALSE(w.komunikaty.empty());
                for (const auto& k : w.komunikaty)
                    EXPECT_TRUE(k == teksty::wystapil_blad() || k == teksty::nie_mozna_odczytac_ini()) << k;
                if (w.komunikaty == std::vector<std::string>{teksty::wystapil_blad()}) {
                    EXPECT_NE(w.przyczyna_bledu.find("out of memory"), std::string::npos) << w.przyczyna_bledu;
                }
            } else {
                EXPECT_TRUE(w.komunikaty.empty());
                EXPECT_EQ(w.wynik, wzorzec.wynik);
            }
        }
    }
}

}  // namespace
}  // namespace kresto
