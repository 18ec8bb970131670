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
      lista_inc(max_inc + 1),
      modele_budynkow(max_typow_budynkow + 1) {}

void Form1::pokaz_status(const std::string& tekst) {
    okno.Label1_ustaw(tekst);
    okno.obsluz_zdarzenia();
}

void Form1::czytanie(const std::function<void()>& praca) {
    powod_bledu = powod{};
    czytane.zamkniety();
    czytane.komentarze_na_koncu_wiersza = komentarze_na_koncu_wiersza;
    try {
        praca();
    } catch (const przerwanie&) {
        plat.zamknij_wszystkie();
        czytane.zamkniety();
        throw;
    } catch (const std::exception& e) {
        blad = -1;
        plat.zamknij_wszystkie();
        zapamietaj_powod(e);
        powod_bledu.w_czytaniu = true;
        czytane.zamkniety();
    }
}

void Form1::zapamietaj_powod(const std::exception& e) {
    powod_bledu = powod{};
    // Out of memory here too leaves only the cause untold; the failure itself stands.
    try {
        const auto* b = dynamic_cast<const blad_wykonania*>(&e);
        if (b != nullptr && !b->plik().empty() && b->plik() != sciezka_scenerii + czytane.plik) {
            // The failing operation names a file of its own: a program file, or one it could not open.
            const std::string& p = b->plik();
            const bool w_scenerii = !sciezka_scenerii.empty() && p.size() > sciezka_scenerii.size() &&
                                    p.compare(0, sciezka_scenerii.size(), sciezka_scenerii) == 0;
            powod_bledu.plik = w_scenerii ? p.substr(sciezka_scenerii.size()) : p;
            powod_bledu.plik_scenerii = w_scenerii;
        } else {
            powod_bledu.plik = czytane.plik;
            powod_bledu.wiersz = czytane.wiersz;
        }
        if (b != nullptr) {
            powod_bledu.przyczyna = b->przyczyna();
            powod_bledu.opis_przyczyny = b->opis();
        } else if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) {
            powod_bledu.przyczyna = "out of memory";
            powod_bledu.opis_przyczyny = komunikaty::opis{komunikaty::klucz::brak_pamieci, {}};
        } else {
            powod_bledu.przyczyna = e.what();
        }
    } catch (const std::bad_alloc&) {}
}

void Form1::oproznij_liste_plikow() { lista_plikow.oproznij(); }

Form1::blokada_przebiegu::blokada_przebiegu(Form1& f) : f_(f), wziete_(false) {
    f_.powod_bledu = powod{};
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

void Form1::dopisz_podkatalog_scenerii() {
    if (sciezka_scenerii.empty()) return;
    if (sciezka_scenerii.back() != '\\') sciezka_scenerii += '\\';
    sciezka_scenerii += "scenery\\";
}

}  // namespace kresto
