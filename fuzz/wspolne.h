// What the fuzz targets share: a program folder beside a simulator folder, made once per process;
// one program state that every input reuses, as a window reuses its own, over the test platform
// (failures on demand, a clock the target moves); and the checks of a finished run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"
#include "tests/support/platforma_testowa.h"

namespace kresto::fuzz {

struct srodowisko {
    testy::katalog_tymczasowy katalog;
    platforma_systemowa system;
    // The clock moves by `krok` at each reading and wraps at midnight, so a time limit cuts a
    // lamp's walk after a known number of tries and no run waits for the real clock. After
    // `odczytow_zegara` readings of one input each reading jumps an hour and a second, past any
    // limit below an hour, so that no input runs long.
    testy::platforma_testowa plat{system};
    testy::okno_testowe okno;
    Form1 form;
    std::int64_t odczytow_zegara = 1000000;

    srodowisko();
    // Before each input: the window's record emptied, the outputs and index files of the last
    // input and the whole scenery folder gone, no failure armed, the clock at noon moving by a
    // millisecond.
    void nowe_wejscie();
    std::string folder_programu() const { return katalog.jako_tekst("prog"); }
};

srodowisko& wspolne_srodowisko();

// Cuts the input into at most `ile` parts at each occurrence of the byte sequence "\n--\n".
std::vector<std::string_view> podziel(std::string_view dane, std::size_t ile);

// The files of a folder tree, by their path below it ("/" separated, folders end in "/"), with
// their bytes.
std::map<std::string, std::string> zawartosc_drzewa(const std::filesystem::path& korzen);

// Aborts, so that the fuzzer reports the input, when a file is not a run of whole lines that each
// end in CR LF and hold no other CR.
void sprawdz_cale_wiersze(const std::string& bajty);

// Checks that the invariants of a finished run (one Click event) hold; aborts otherwise. The
// window's record holds that run alone.
void sprawdz_po_przebiegu(srodowisko& s);

}  // namespace kresto::fuzz
