#include "state/program_state.h"

#include <algorithm>
#include <new>

#include "platform/tekst.h"
#include "state/teksty.h"

namespace kresto {

Form1::Form1(platforma& p, okno_programu& o)
    : plat(p),
      okno(o),
      budynki(max_typow_budynkow + 1),
      lista_plikow(max_plikow + 1),
      lista_inc(max_inc + 1) {}

void Form1::pokaz_status(const std::string& tekst) {
    okno.Label1_ustaw(tekst);
    okno.obsluz_zdarzenia();
}

void Form1::czytanie(const std::function<void()>& praca) {
    powod_bledu = powod{};
    czytane.zamkniety();
    try {
        praca();
    } catch (const przerwanie&) {
        plat.zamknij_wszystkie();
        czytane.zamkniety();
        throw;
    } catch (const std::exception& e) {
        blad = -1;
        plat.zamknij_wszystkie();
        // Out of memory here too leaves only the cause untold; the failure itself stands.
        try {
            powod_bledu.plik = czytane.plik;
            powod_bledu.wiersz = czytane.wiersz;
            powod_bledu.przyczyna = dynamic_cast<const std::bad_alloc*>(&e) ? "out of memory" : e.what();
        } catch (const std::bad_alloc&) {
        }
        czytane.zamkniety();
    }
}

void Form1::oproznij_liste_plikow() {
    for (auto& wpis : lista_plikow) wpis.clear();
}

Form1::blokada_przebiegu::blokada_przebiegu(Form1& f) : f_(f), wziete_(f.plat.zajmij_folder(f.sciezka_programu)) {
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

void Form1::dopisz_podkatalog_scenerii() {
    if (sciezka_scenerii.empty()) return;
    if (sciezka_scenerii.back() != '\\') sciezka_scenerii += '\\';
    sciezka_scenerii += "scenery\\";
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
    std::sort(wynik.begin(), wynik.end(), [](const std::string& a, const std::string& b) {
        return porownaj_bez_wielkosci(a, b) < 0;
    });
    return wynik;
}

}  // namespace kresto
