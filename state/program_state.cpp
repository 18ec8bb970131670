#include "state/program_state.h"

#include <algorithm>
#include <new>

#include "platform/tekst.h"
#include "state/teksty.h"

namespace kresto {

Form1::Form1(platforma& p, okno_programu& o)
    : plat(p),
      okno(o),
      budynki(max_budynkow + 1),
      lista_plikow(max_plikow + 1),
      lista_inc(max_inc + 1) {}

void Form1::pokaz_status(const std::string& tekst) {
    okno.Label1_ustaw(tekst);
    okno.obsluz_zdarzenia();
}

void Form1::czytanie(const std::function<void()>& praca) {
    try {
        praca();
    } catch (const przerwanie&) {
        plat.zamknij_wszystkie();
        throw;
    } catch (const std::exception& e) {
        blad = -1;
        zapamietaj_powod(e);
        plat.zamknij_wszystkie();
    }
}

void Form1::zapamietaj_powod(const std::exception& e) {
    powod = powod_bledu{};
    if (const auto* b = dynamic_cast<const blad_wykonania*>(&e)) {
        powod.plik = b->plik();
        powod.przyczyna = b->przyczyna();
    } else if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) {
        powod.przyczyna = "out of memory";
    } else {
        powod.przyczyna = e.what();
    }
}

void Form1::oproznij_liste_plikow() {
    for (auto& wpis : lista_plikow) wpis.clear();
}

Form1::blokada_przebiegu::blokada_przebiegu(Form1& f) : f_(f), wziete_(false) {
    f_.powod = powod_bledu{};
    try {
        wziete_ = f_.plat.zajmij_folder(f_.sciezka_programu);
    } catch (const blad_wykonania& e) {
        // Nobody else holds the folder: it cannot be opened, and that is what is said.
        f_.zapamietaj_powod(e);
        f_.okno.komunikat(teksty::katalog_programu_nieczytelny());
        return;
    }
    if (!wziete_) f_.okno.komunikat(teksty::trwa_inne_dzialanie());
}

Form1::blokada_przebiegu::~blokada_przebiegu() {
    if (wziete_) f_.plat.zwolnij_folder();
}

Form1::blokada_okna::blokada_okna(okno_programu& okno, bool czysc_status) : okno_(okno), czysc_status_(czysc_status) {
    okno_.kursor_klepsydra(true);
    okno_.wlacz(kontrolka::Command1, false);
    okno_.wlacz(kontrolka::Command2, false);
    okno_.wlacz(kontrolka::File1, false);
}

Form1::blokada_okna::~blokada_okna() {
    okno_.kursor_klepsydra(false);
    okno_.wlacz(kontrolka::Command1, true);
    okno_.wlacz(kontrolka::Command2, true);
    okno_.wlacz(kontrolka::File1, true);
    if (czysc_status_) okno_.Label1_ustaw(std::string());
}

void Form1::Form_Load() {
    if (okno.inna_instancja_dziala()) {
        okno.zakoncz_program();
        return;
    }
    sciezka_programu = okno.folder_programu() + "\\";
    plik_latarni = sciezka_programu + "latarnie.scm";
    odczyt_ini();
    if (sciezka_scenerii.empty()) return;
    if (sciezka_scenerii.back() != '\\') sciezka_scenerii += '\\';
    sciezka_scenerii += "scenery\\";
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
    std::sort(wynik.begin(), wynik.end(), [](const std::string& a, const std::string& b) {
        return porownaj_bez_wielkosci(a, b) < 0;
    });
    return wynik;
}

}  // namespace kresto
