#include "fuzz/wspolne.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "state/teksty.h"

namespace kresto::fuzz {

namespace fs = std::filesystem;

// In the system's temporary folder rather than on a memory file system: the index reserves
// 12 MB of zeros for every scenery, which a disk file system keeps as a few unwritten extents
// and a memory one has to fill with pages (measured: the runs were slower there).
srodowisko::srodowisko() : form(plat, okno) {
    plat.przed_odczytem = [this](testy::platforma_testowa& p, std::int64_t) {
        if (odczytow_zegara > 0)
            --odczytow_zegara;
        else
            p.krok = 3601;
        p.czas = std::fmod(p.czas, 86400.0);
    };
    fs::create_directories(katalog.sciezka() / "prog");
    fs::create_directories(katalog.sciezka() / "sim" / "Scenery");
    okno.folder = folder_programu();
    // Once, as the window starts once and then serves many runs.
    form.Form_Load();
}

void srodowisko::nowe_wejscie() {
    okno = testy::okno_testowe();
    okno.folder = folder_programu();
    plat.bez_awarii();
    plat.czas = 43200;
    plat.krok = 0.001;
    odczytow_zegara = 1000000;
    std::error_code ec;
    for (const char* plik : {"latarnie.scm", "lista_inc.txt", "aaa.aaa", "aaa.aab"})
        fs::remove(katalog.sciezka() / "prog" / plik, ec);
    fs::remove_all(katalog.sciezka() / "sim" / "Scenery", ec);
    fs::create_directories(katalog.sciezka() / "sim" / "Scenery");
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

std::map<std::string, std::string> zawartosc_drzewa(const fs::path& korzen) {
    std::map<std::string, std::string> wynik;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(korzen, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string nazwa = it->path().lexically_relative(korzen).string();
        if (it->is_directory(ec) && !it->is_symlink(ec))
            wynik[nazwa + "/"];
        else
            wynik[nazwa] = testy::czytaj_plik(it->path());
    }
    if (ec) std::abort();
    return wynik;
}

void sprawdz_cale_wiersze(const std::string& bajty) {
    if (!bajty.empty() && !bajty.ends_with("\r\n")) std::abort();
    for (std::size_t i = bajty.find('\r'); i != std::string::npos; i = bajty.find('\r', i + 1))
        if (i + 1 >= bajty.size() || bajty[i + 1] != '\n') std::abort();
}

void sprawdz_po_przebiegu(srodowisko& s) {
    if (s.plat.liczba_otwartych() != 0) std::abort();
    if (s.form.blad != 0) std::abort();
    if (s.okno.klepsydra) std::abort();
    for (const auto& [k, wlaczona] : s.okno.wlaczone)
        if (!wlaczona) std::abort();
    int bledow = 0;
    for (const auto& k : s.okno.komunikaty) {
        if (k == teksty::wystapil_blad()) {
            ++bledow;
        } else if (k != teksty::nie_mozna_odczytac_ini() && k != teksty::brak_pliku_ini() &&
                   k != teksty::plik_ini_pusty() && k != teksty::brak_podkatalogu_scenery()) {
            std::abort();
        }
    }
    // One message for one failed run.
    if (bledow > 1) std::abort();
}

}  // namespace kresto::fuzz
