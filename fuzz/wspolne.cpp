#include "fuzz/wspolne.h"

#include <cstdlib>
#include <filesystem>

#include "state/teksty.h"

namespace kresto::fuzz {

srodowisko::srodowisko() {
    std::filesystem::create_directories(katalog.sciezka() / "prog");
    std::filesystem::create_directories(katalog.sciezka() / "sim" / "Scenery");
}

srodowisko::przebieg::przebieg(srodowisko& s) : form(s.plat, okno) {
    okno.folder = s.katalog.jako_tekst("prog");
}

srodowisko& wspolne_srodowisko() {
    // Left to the process's end: the fuzzer never returns from its loop normally.
    static srodowisko* s = new srodowisko();
    return *s;
}

std::vector<std::string_view> podziel(std::string_view dane, std::size_t ile) {
    std::vector<std::string_view> czesci;
    while (czesci.size() + 1 < ile) {
        const auto poz = dane.find("\n--\n");
        if (poz == std::string_view::npos) break;
        czesci.push_back(dane.substr(0, poz));
        dane.remove_prefix(poz + 4);
    }
    czesci.push_back(dane);
    return czesci;
}

void sprawdz_po_przebiegu(srodowisko& s, const testy::okno_testowe& okno, const Form1& form) {
    if (s.plat.liczba_otwartych() != 0) std::abort();
    if (okno.komunikaty.size() > 2) std::abort();
    if (form.blad != 0) std::abort();
    if (okno.klepsydra) std::abort();
}

}  // namespace kresto::fuzz
