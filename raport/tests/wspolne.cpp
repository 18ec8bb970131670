// Shared parts of the report and plan tests.
#include "raport/tests/wspolne.h"

#include "state/przebieg_latarni.h"
#include "state/start_programu.h"

namespace kresto::testy {

// Drives the form as a user would: load, select, set options, click. The options go in after
// Form_Load so that nothing set while loading can replace them.
wynik_lampy uruchom_latarnie(const katalog_tymczasowy& k, const std::vector<std::string>& sceneria,
                             const Form1::opcje_latarni& opcje, double krok_zegara) {
    platforma_z_zegarem plat(krok_zegara);
    okno_testowe okno;
    okno.folder = k.jako_tekst("prog");
    Form1 form(plat, okno);
    Form_Load(form);
    okno.wybierz(sceneria);
    form.opcje = opcje;
    Command1_Click(form);
    wynik_lampy w;
    // Copied out because the window ends with this call.
    w.statusy = okno.statusy;
    w.komunikaty = okno.komunikaty;
    w.latarnie = k.istnieje("prog/latarnie.scm") ? k.czytaj("prog/latarnie.scm") : "<none>";
    return w;
}

// One pass with a single state, inside or outside quotes; a row is stored only at its CR LF.
std::vector<std::vector<std::string>> czytaj_csv(const std::string& tekst) {
    std::vector<std::vector<std::string>> wiersze;
    std::vector<std::string> wiersz;
    std::string pole;
    bool w_cudzyslowie = false;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const char z = tekst[i];
        if (w_cudzyslowie) {
            // Tested before the closing quote, since both begin alike: "a""b" reads as a"b.
            if (z == '"' && i + 1 < tekst.size() && tekst[i + 1] == '"') {
                pole += '"';
                ++i;
            } else if (z == '"') {
                w_cudzyslowie = false;
            } else {
                pole += z;
            }
        } else if (z == '"') {
            w_cudzyslowie = true;
        } else if (z == ',') {
            wiersz.push_back(std::move(pole));
            // A moved-from string has an unspecified value, so it is cleared before reuse.
            pole.clear();
        } else if (z == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') {
            // No comma follows the last field; an empty line gives one empty field.
            wiersz.push_back(std::move(pole));
            pole.clear();
            wiersze.push_back(std::move(wiersz));
            wiersz.clear();
            ++i;
        } else {
            pole += z;
        }
    }
    return wiersze;
}

}  // namespace kresto::testy
