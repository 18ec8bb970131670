// A small simulator and program folder that gives a few lamps and a short include listing,
// shared by the reliability tests.
#pragma once

#include <functional>
#include <map>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/katalog_tymczasowy.h"

namespace kresto::testy {

// Lays out prog/kresto.ini and sim/Scenery/... below the folder.
void zapisz_scenariusz(const katalog_tymczasowy& k);

// Every file below a folder with its bytes, for before/after comparisons.
std::map<std::string, std::string> zawartosc_drzewa(const std::filesystem::path& folder);

enum class rodzaj_przebiegu { latarnie, lista_inc };

struct wynik_przebiegu {
    std::vector<std::string> komunikaty;
    bool jest_wynik = false;     // latarnie.scm or lista_inc.txt exists afterwards
    std::string wynik;           // its bytes
    std::string kopia;           // the bytes of latarnie.bak or lista_inc.bak; empty when none
    std::int64_t operacje = 0;   // failable platform operations of the run
    int otwarte = 0;             // files left open
    bool pliki_indeksu = false;  // aaa.aaa or aaa.aab left behind
    std::string plik_bledu;      // the reason of a failed run: its file and its cause
    std::string przyczyna_bledu;
    std::string indeks_niepelny;  // why the index files left are incomplete
};

// One start-up and one run of main.scn in a fresh program state over prog/; the failure (if
// any) is armed after the start-up, so it falls on the n-th operation of the run itself, and
// with `trwala` on every later one too. `po_starcie` and `po_przebiegu` (when given) are
// called right after the start-up and right after the run.
wynik_przebiegu przebieg(const katalog_tymczasowy& k, rodzaj_przebiegu rodzaj, std::int64_t awaria = 0,
                         const std::vector<std::string>& wybrane = {"main.scn"}, bool trwala = false,
                         const std::function<void()>& po_starcie = {}, const std::function<void()>& po_przebiegu = {});

}  // namespace kresto::testy
