// A small folder tree made from the bytes (file names and contents), listed by the include run.
#include <cstdlib>
#include <filesystem>

#include "fuzz/wspolne.h"
#include "listing/przebieg_listy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    using namespace kresto;
    auto& s = fuzz::wspolne_srodowisko();
    s.nowe_wejscie();
    s.katalog.zapisz("prog/kresto.ini", testy::crlf({"[Sciezka dostepu]", s.katalog.jako_tekst("sim")}));

    // Parts alternate: a relative path (folders with "/"), then that file's content. The first
    // file becomes the main scenery file whatever its name.
    const std::string_view wejscie(reinterpret_cast<const char*>(dane), rozmiar);
    const auto czesci = fuzz::podziel(wejscie, 12);
    s.katalog.zapisz("sim/Scenery/main.scn", czesci.empty() ? std::string_view() : czesci[0]);
    for (std::size_t i = 1; i + 1 < czesci.size(); i += 2) {
        std::string nazwa(czesci[i]);
        // Keep the tree below the scenery folder: no absolute paths, no "..", no NUL.
        if (nazwa.empty() || nazwa.size() > 64 || nazwa.find('\0') != std::string::npos ||
            nazwa.find("..") != std::string::npos || nazwa.front() == '/')
            continue;
        try {
            s.katalog.zapisz("sim/Scenery/" + nazwa, czesci[i + 1]);
        } catch (const std::exception&) {
            // A name that the file system refuses (a file where a folder is needed): skip it.
        }
    }
    s.okno.wybierz({"main.scn"});
    Command2_Click(s.form);
    fuzz::sprawdz_po_przebiegu(s);
    if (s.form.il_inc != 0) std::abort();
    return 0;
}
