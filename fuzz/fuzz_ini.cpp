// Bytes as kresto.ini.
#include <cstdlib>

#include "config/odczyt_ini.h"
#include "fuzz/wspolne.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    using namespace kresto;
    auto& s = fuzz::wspolne_srodowisko();
    // The environment is shared between inputs, so it is made ready for this one before the new
    // file is written.
    s.nowe_wejscie();
    s.katalog.zapisz("prog/kresto.ini", std::string_view(reinterpret_cast<const char*>(dane), rozmiar));
    odczyt_ini(s.form);
    if (s.form.il_budynkow < 0 || s.form.il_budynkow > Form1::max_typow_budynkow) std::abort();
    if (s.form.budynki.size() != Form1::max_typow_budynkow + 1) std::abort();
    // Rows count from 1. Whatever word the input held, cell 6 of an accepted row must be 1 or 2.
    for (int r = 1; r <= s.form.il_budynkow; ++r) {
        const auto& strony = s.form.budynki[static_cast<std::size_t>(r)][6];
        if (strony != "1" && strony != "2") std::abort();
    }
    // One reading may report one problem at most.
    if (s.okno.komunikaty.size() > 1) std::abort();
    if (s.plat.liczba_otwartych() != 0) std::abort();
    return 0;
}
