// The lamp insertion run behind "Działaj".
#include "state/przebieg_latarni.h"

#include <optional>

#include "config/odczyt_ini.h"
#include "placement/odczyt_scenerii.h"
#include "placement/zapamietane_wpisy.h"
#include "scenery/pierwsze_czytanie.h"
#include "state/program_state.h"
#include "state/teksty.h"

namespace kresto {

void Command1_Click(Form1& f) {
    const Form1::blokada_przebiegu blokada_folderu(f);
    if (blokada_folderu.zajeta()) return;
    czytaj_konfiguracje(f, true);
    // A configuration that failed with a cause (its message shown) is no ground for a run,
    // which then leaves its outputs as they were.
    if (!f.powod_bledu.przyczyna.empty()) return;
    // Resetting the output file can fail (no write access, file held elsewhere); that ends the
    // run with its one message rather than with an unhandled error.
    try {
        f.plat.zamknij_wszystkie();
        // The lamps of the last run are kept before anything empties the file: a selection of
        // nothing, an interrupted or a failed run would otherwise leave none of them.
        f.plat.zachowaj_kopie(f.plik_latarni, f.sciezka_programu + "latarnie.bak");
        f.plat.otworz_do_zapisu(1, f.plik_latarni);
        f.plat.zamknij_wszystkie();
        f.plat.usun_plik(f.plik_latarni);
        if (f.il_budynkow == 0) return;
        f.dopisz_podkatalog_scenerii();
        f.blad = 0;
        f.plat.zamknij_wszystkie();
        f.plat.otworz_do_zapisu(1, f.plik_latarni);
        f.plat.zamknij_wszystkie();
    } catch (const blad_wykonania& e) {
        f.plat.zamknij_wszystkie();
        f.zapamietaj_powod(e);
        f.okno.komunikat(teksty::wystapil_blad());
        return;
    }
    f.oproznij_liste_plikow();

    try {
        Form1::blokada_okna blokada(f.okno, false);
        const int n = f.okno.File1_liczba();
        for (int i = 0; i < n; ++i) {
            if (!f.okno.File1_zaznaczona(i)) continue;
            f.plik_scenerii = f.okno.File1_pozycja(i);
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
                } przywroc{f, f.obserwator_plikow};
                if (f.opcje.pamiec_zebranych_wpisow > 0) {
                    zebrane.emplace(f, f.obserwator_plikow, f.opcje.pamiec_zebranych_wpisow);
                    f.obserwator_plikow = &*zebrane;
                }
                znajdz_min_max(f);
                if (!f.blad && f.xmax >= f.xmin && f.ymax >= f.ymin) {
                    if (zebrane) f.zapamietane = &*zebrane;
                    odczyt_scenerii(f);
                }
            }
            if (f.blad) break;
        }
        if (f.blad) {
            f.okno.komunikat(teksty::wystapil_blad());
            f.blad = 0;
        }
        f.oproznij_liste_plikow();
    } catch (const przerwanie&) {
        // The window is closing: no message; the program ends once the event returns.
        f.plat.zamknij_wszystkie();
        f.blad = 0;
        f.oproznij_liste_plikow();
    }
}

}  // namespace kresto
