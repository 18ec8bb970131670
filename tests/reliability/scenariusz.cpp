/*
 * Builds one small scenery on disk and drives a single lamp or listing run over it, so that the
 * tests can compare what the run left behind. The tests call zapisz_scenariusz first, change files
 * where a case needs it, and then call przebieg, which starts the program afresh over those files
 * on each call. State passes from one call to the next only through the temporary folder, so a
 * second run meets the outputs of the first. A snapshot of the sim tree taken before and after a
 * run shows whether the scenery was touched.
 */
#include "tests/reliability/scenariusz.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "listing/przebieg_listy.h"
#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "state/przebieg_latarni.h"
#include "state/start_programu.h"
#include "tests/support/okno_testowe.h"
#include "tests/support/platforma_testowa.h"

namespace kresto::testy {

void zapisz_scenariusz(const katalog_tymczasowy& k) {
    k.zapisz("prog/kresto.ini", crlf({"[Sciezka dostepu]",
                                      k.jako_tekst("sim"),
                                      "[Uwzgledniany obszar scenerii]",
                                      "-1000000 1000000 -1000000 1000000",
                                      "[Includ latarni]",
                                      "latarnie/lampa.inc",
                                      "[Skladnia includu]",
                                      "n x z y r 0 t",
                                      "[Kat doliczany]",
                                      "90",
                                      "[Doliczana wspolrzedna wysokosciowa]",
                                      "0.2",
                                      "[Tekstura]",
                                      "none",
                                      "[Minimalna odleglosc latarnia inne obiekty]",
                                      "2",
                                      "[Maksymalny czas]",
                                      "1",
                                      "[Includy budynkow]",
                                      "domy/dom.inc 0 20 10 3 3 1",
                                      "domy/blok.inc 90 30 12 2 2 2"}));
    // The two configured building types stand here directly, and dom.inc comes once more through
    // inne.scm, so the lamps also depend on nested includes being read. The tree at (110, 47) is
    // 10 and 7 away from the dom.inc at (100, 40).
    k.zapisz("sim/Scenery/main.scn",
             crlf({"// test scenery", "include tory.scm end", "include domy/dom.inc 100 0 40 0 end",
                   "include domy/blok.inc -50 0 -60 90 end", "include inne.scm end",
                   "node -1 0 drzewo model 110 0 47 0 drzewo.t3d none"}));
    k.zapisz("sim/Scenery/tory.scm",
             crlf({"node -1 0 t1 track normal 200 1.435 0.2 0.1 25 0 1 0 0 none", "rail.tga 1 rail.tga 0 0 0",
                   "-300 0 0 0", "0 0 0", "0 0 0", "300 0 0 0", "0 0 0 0", "endtrack"}));
    k.zapisz("sim/Scenery/inne.scm", crlf({"include domy/dom.inc 400 0 300 45 end", "include slup.inc 5 0 5 0 end"}));
    k.zapisz("sim/Scenery/domy/dom.inc", crlf({"// building"}));
    k.zapisz("sim/Scenery/domy/blok.inc", crlf({"// building"}));
    k.zapisz("sim/Scenery/slup.inc", crlf({"// pole"}));
    k.zapisz("sim/Scenery/latarnie/lampa.inc", crlf({"// lamp"}));
}

// Keys are paths relative to the folder, so two snapshots compare equal whatever order the
// iteration gives. Only regular files count: an added empty folder or a pipe makes no difference
// to the result.
std::map<std::string, std::string> zawartosc_drzewa(const std::filesystem::path& folder) {
    std::map<std::string, std::string> wynik;
    const auto caly = dluga_forma(folder);
    for (const auto& w : std::filesystem::recursive_directory_iterator(caly)) {
        if (!w.is_regular_file()) continue;
        const auto nazwa = w.path().lexically_relative(caly).u8string();
        wynik[std::string(nazwa.begin(), nazwa.end())] = czytaj_plik(w.path());
    }
    return wynik;
}

wynik_przebiegu przebieg(const katalog_tymczasowy& k, rodzaj_przebiegu rodzaj, std::int64_t awaria,
                         const std::vector<std::string>& wybrane, bool trwala, const std::function<void()>& po_starcie,
                         const std::function<void()>& po_przebiegu) {
    platforma_systemowa systemowa;
    platforma_testowa plat(systemowa);
    okno_testowe okno;
    // Set before Form_Load, which reads the configuration from this folder.
    okno.folder = k.jako_tekst("prog");
    Form1 form(plat, okno);
    Form_Load(form);
    okno.wybierz(wybrane);
    // The count so far belongs to the start-up and is subtracted below, so a test can use
    // w.operacje as the range of operations to fail.
    const std::int64_t przed = plat.operacje();
    plat.awaria(awaria, trwala);
    if (po_starcie) po_starcie();
    if (rodzaj == rodzaj_przebiegu::latarnie)
        Command1_Click(form);
    else
        Command2_Click(form);
    // Called before the results are gathered, so that a failure set up by po_starcie, such as
    // refused memory, does not hit the reading of the files below.
    if (po_przebiegu) po_przebiegu();
    plat.bez_awarii();
    wynik_przebiegu w;
    w.komunikaty = okno.komunikaty;
    w.operacje = plat.operacje() - przed;
    w.otwarte = plat.liczba_otwartych();
    const char* plik = rodzaj == rodzaj_przebiegu::latarnie ? "prog/latarnie.scm" : "prog/lista_inc.txt";
    // Only an ordinary file of the folder's own is a result (a test may put a pipe there).
    w.jest_wynik = std::filesystem::is_regular_file(std::filesystem::symlink_status(k.sciezka() / plik));
    if (w.jest_wynik) w.wynik = k.czytaj(plik);
    const char* kopia = rodzaj == rodzaj_przebiegu::latarnie ? "prog/latarnie.bak" : "prog/lista_inc.bak";
    // A link under this name is not followed and leaves kopia empty, as a missing or an empty file
    // does.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(k.sciezka() / kopia)))
        w.kopia = k.czytaj(kopia);
    w.pliki_indeksu = k.istnieje("prog/aaa.aaa") || k.istnieje("prog/aaa.aab");
    w.plik_bledu = form.powod_bledu.plik;
    w.przyczyna_bledu = form.powod_bledu.przyczyna;
    w.indeks_niepelny = form.powod_bledu.indeks_niepelny;
    // Checked after failed runs too: however the run ended, the window must be usable again.
    EXPECT_FALSE(okno.klepsydra);
    EXPECT_NE(okno.wlaczone[kontrolka::Command1], false);
    EXPECT_EQ(form.blad, 0);
    return w;
}

}  // namespace kresto::testy
