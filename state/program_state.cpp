// Form1's members and the operations that every procedure shares: the failure path of a
// reading, the status line, the locks of a run.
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

}  // namespace kresto
