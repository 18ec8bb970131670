// Start-up and closing of the main window, the help button, and the scenery files that File1 lists.
#include "state/start_programu.h"

#include <algorithm>

#include "config/odczyt_ini.h"
#include "platform/tekst.h"
#include "state/program_state.h"

namespace kresto {

void Form_Load(Form1& f) {
    if (f.okno.inna_instancja_dziala()) {
        f.okno.zakoncz_program();
        return;
    }
    // File names are appended to this path with nothing in between, on the next line and in
    // wyjasnij_konfiguracje, so it has to end in a backslash.
    f.sciezka_programu = f.okno.folder_programu() + "\\";
    f.plik_latarni = f.sciezka_programu + "latarnie.scm";
    czytaj_konfiguracje(f, true);
    // Without a simulator folder the controls and File1 stay as the window made them.
    if (f.sciezka_scenerii.empty()) return;
    // Once per configuration read: "C:\sim" becomes "C:\sim\scenery\" here, and a second call
    // would append the subfolder again.
    f.dopisz_podkatalog_scenerii();
    f.okno.wlacz(kontrolka::Command1, true);
    f.okno.wlacz(kontrolka::Command2, true);
    f.okno.wlacz(kontrolka::File1, true);
    f.okno.File1_ustaw_folder(f.sciezka_scenerii);
}

void Command3_Click(Form1& f) { f.okno.pokaz_pomoc(); }

void Form_QueryUnload(Form1& f) { f.okno.zamknij_pomoc(); }

std::vector<std::string> pliki_scn(platforma& plat, const std::string& folder) {
    std::vector<std::string> wynik;
    if (!plat.folder_istnieje(folder)) return wynik;
    std::string katalog = folder;
    if (!katalog.empty() && katalog.back() != '\\') katalog += '\\';
    for (auto& nazwa : plat.pliki(folder)) {
        // Keeps size() - 4 below from wrapping round; a file named just ".scn" has 4 characters
        // and passes.
        if (nazwa.size() < 4) continue;
        if (!rowne_bez_wielkosci(std::string_view(nazwa).substr(nazwa.size() - 4), ".scn")) continue;
        // Drops a name that merely has the ending, such as a folder "a.scn".
        if (!plat.plik_istnieje(katalog + nazwa)) continue;
        wynik.push_back(std::move(nazwa));
    }
    std::sort(wynik.begin(), wynik.end(),
              [](const std::string& a, const std::string& b) { return porownaj_bez_wielkosci(a, b) < 0; });
    return wynik;
}

}  // namespace kresto
