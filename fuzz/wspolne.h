// What the fuzz targets share: a program folder beside a simulator folder, made once per process,
// and a window that records nothing the targets need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"

namespace kresto::fuzz {

struct srodowisko {
    testy::katalog_tymczasowy katalog;
    platforma_systemowa plat;

    srodowisko();
    // Program state over prog/, started up as the window would be.
    struct przebieg {
        testy::okno_testowe okno;
        Form1 form;
        explicit przebieg(srodowisko& s);
    };
};

srodowisko& wspolne_srodowisko();

// Cuts the input into at most `ile` parts at each occurrence of the byte sequence "\n--\n".
std::vector<std::string_view> podziel(std::string_view dane, std::size_t ile);

// Checks that the invariants of a finished run hold; aborts otherwise so the fuzzer reports it.
void sprawdz_po_przebiegu(srodowisko& s, const testy::okno_testowe& okno, const Form1& form);

}  // namespace kresto::fuzz
