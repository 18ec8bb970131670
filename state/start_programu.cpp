// Start-up and closing of the main window, the help button, and the scenery files that File1 lists.
#include <algorithm>

#include "platform/tekst.h"
#include "state/program_state.h"

namespace kresto {

void Form1::Form_Load() {
    if (okno.inna_instancja_dziala()) {
        okno.zakoncz_program();
        return;
    }
    sciezka_programu = okno.folder_programu() + "\\";
    plik_latarni = sciezka_programu + "latarnie.scm";
    czytaj_konfiguracje(true);
    if (sciezka_scenerii.empty()) return;
    dopisz_podkatalog_scenerii();
    okno.wlacz(kontrolka::Command1, true);
    okno.wlacz(kontrolka::Command2, true);
    okno.wlacz(kontrolka::File1, true);
    okno.File1_ustaw_folder(sciezka_scenerii);
}

void Form1::Command3_Click() { okno.pokaz_pomoc(); }

void Form1::Form_QueryUnload() { okno.zamknij_pomoc(); }

std::vector<std::string> pliki_scn(platforma& plat, const std::string& folder) {
    std::vector<std::string> wynik;
    if (!plat.folder_istnieje(folder)) return wynik;
    std::string katalog = folder;
    if (!katalog.empty() && katalog.back() != '\\') katalog += '\\';
    for (auto& nazwa : plat.pliki(folder)) {
        if (nazwa.size() < 4) continue;
        if (!rowne_bez_wielkosci(std::string_view(nazwa).substr(nazwa.size() - 4), ".scn")) continue;
        if (!plat.plik_istnieje(katalog + nazwa)) continue;
        wynik.push_back(std::move(nazwa));
    }
    std::sort(wynik.begin(), wynik.end(),
              [](const std::string& a, const std::string& b) { return porownaj_bez_wielkosci(a, b) < 0; });
    return wynik;
}

}  // namespace kresto
