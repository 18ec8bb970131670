// The lamp insertion run behind "Działaj".
#include <optional>

#include "placement/zapamietane_wpisy.h"
#include "state/program_state.h"
#include "state/teksty.h"

namespace kresto {

void Form1::Command1_Click() {
    const blokada_przebiegu blokada_folderu(*this);
    if (blokada_folderu.zajeta()) return;
    czytaj_konfiguracje(true);
    // A configuration that failed with a cause (its message shown) is no ground for a run,
    // which then leaves its outputs as they were.
    if (!powod_bledu.przyczyna.empty()) return;
    // Resetting the output file can fail (no write access, file held elsewhere); that ends the
    // run with its one message rather than with an unhandled error.
    try {
        plat.zamknij_wszystkie();
        // The lamps of the last run are kept before anything empties the file: a selection of
        // nothing, an interrupted or a failed run would otherwise leave none of them.
        plat.zachowaj_kopie(plik_latarni, sciezka_programu + "latarnie.bak");
        plat.otworz_do_zapisu(1, plik_latarni);
        plat.zamknij_wszystkie();
        plat.usun_plik(plik_latarni);
        if (il_budynkow == 0) return;
        dopisz_podkatalog_scenerii();
        blad = 0;
        plat.zamknij_wszystkie();
        plat.otworz_do_zapisu(1, plik_latarni);
        plat.zamknij_wszystkie();
    } catch (const blad_wykonania& e) {
        plat.zamknij_wszystkie();
        zapamietaj_powod(e);
        okno.komunikat(teksty::wystapil_blad());
        return;
    }
    oproznij_liste_plikow();

    try {
        blokada_okna blokada(okno, false);
        const int n = okno.File1_liczba();
        for (int i = 0; i < n; ++i) {
            if (!okno.File1_zaznaczona(i)) continue;
            plik_scenerii = okno.File1_pozycja(i);
            {
                // The first reading gathers what the second would read again; the gatherer
                // leaves the listener's place and the second reading however the scenery ends.
                std::optional<zapamietane_wpisy> zebrane;
                struct przywrocenie {
                    Form1& f;
                    obserwator_przejscia* const dawny;
                    ~przywrocenie() {
                        f.obserwator_plikow = dawny;
                        f.zapamietane = nullptr;
                    }
                } przywroc{*this, obserwator_plikow};
                if (opcje.pamiec_zebranych_wpisow > 0) {
                    zebrane.emplace(*this, obserwator_plikow, opcje.pamiec_zebranych_wpisow);
                    obserwator_plikow = &*zebrane;
                }
                znajdz_min_max();
                if (!blad && xmax >= xmin && ymax >= ymin) {
                    if (zebrane) zapamietane = &*zebrane;
                    odczyt_scenerii();
                }
            }
            if (blad) break;
        }
        if (blad) {
            okno.komunikat(teksty::wystapil_blad());
            blad = 0;
        }
        oproznij_liste_plikow();
    } catch (const przerwanie&) {
        // The window is closing: no message; the program ends once the event returns.
        plat.zamknij_wszystkie();
        blad = 0;
        oproznij_liste_plikow();
    }
}

}  // namespace kresto
