// Bytes split into a small scenery (a main file and three included files) read by the whole
// lamp run, with a fixed configuration that names a building type.
#include <filesystem>

#include "fuzz/wspolne.h"
#include "tests/support/katalog_tymczasowy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    using namespace kresto;
    auto& s = fuzz::wspolne_srodowisko();
    static const bool gotowe = [&] {
        s.katalog.zapisz("prog/kresto.ini",
                         testy::crlf({"[Sciezka dostepu]", s.katalog.jako_tekst("sim"),
                                      "[Uwzgledniany obszar scenerii]", "-1000000 1000000 -1000000 1000000",
                                      "[Includ latarni]", "lampa.inc", "[Skladnia includu]", "nxzyr0t",
                                      "[Kat doliczany]", "90", "[Doliczana wspolrzedna wysokosciowa]", "0.2",
                                      "[Tekstura]", "none", "[Minimalna odleglosc latarnia inne obiekty]", "2",
                                      "[Maksymalny czas]", "0.01", "[Includy budynkow]", "dom.inc 0 20 10 3 3 1",
                                      "blok.inc 90 30 12 2 2 2"}));
        return true;
    }();
    (void)gotowe;
    const std::string_view wejscie(reinterpret_cast<const char*>(dane), rozmiar);
    const auto czesci = fuzz::podziel(wejscie, 4);
    static const char* nazwy[] = {"sim/Scenery/main.scn", "sim/Scenery/a.scm", "sim/Scenery/b.scm", "sim/Scenery/c.scm"};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto p = s.katalog.sciezka() / nazwy[i];
        std::error_code ec;
        std::filesystem::remove(p, ec);
        if (i < czesci.size()) s.katalog.zapisz(nazwy[i], czesci[i]);
    }
    fuzz::srodowisko::przebieg p(s);
    p.form.Form_Load();
    p.okno.wybierz({"main.scn"});
    p.form.Command1_Click();
    fuzz::sprawdz_po_przebiegu(s, p.okno, p.form);
    return 0;
}
