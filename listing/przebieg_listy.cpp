// The include listing run behind "Wypisz używane *.inc".
#include "listing/przebieg_listy.h"

#include <algorithm>
#include <exception>

#include "config/odczyt_ini.h"
#include "listing/lista_inc.h"
#include "state/program_state.h"
#include "state/teksty.h"

namespace kresto {

void Command2_Click(Form1& f) {
    const Form1::blokada_przebiegu blokada_folderu(f);
    if (blokada_folderu.zajeta()) return;
    czytaj_konfiguracje(f, false);
    // A configuration that failed with a cause (its message shown) is no ground for a run,
    // which then leaves its outputs as they were.
    if (!f.powod_bledu.przyczyna.empty()) return;
    f.plik_listy_inc = f.sciezka_programu + "lista_inc.txt";
    // Rows are filled from 1 up, il_inc counting them, and every run empties those it filled:
    // the rows past il_inc are empty already.
    auto oproznij_liste_inc = [&f] {
        const std::size_t wypelnione = std::min(static_cast<std::size_t>(f.il_inc) + 1, f.lista_inc.size());
        for (std::size_t i = 0; i < wypelnione; ++i) f.lista_inc[i] = {};
        f.il_inc = 0;
    };
    // Emptying the output can fail (no write access, file held elsewhere); that ends the run
    // with its one message rather than with an unhandled error.
    try {
        f.plat.zamknij_wszystkie();
        // The last listing is kept before anything empties the file, as the lamps are.
        f.plat.zachowaj_kopie(f.plik_listy_inc, f.sciezka_programu + "lista_inc.bak");
        f.plat.otworz_do_zapisu(1, f.plik_listy_inc);
        f.plat.zamknij_wszystkie();
    } catch (const std::exception& e) {
        f.plat.zamknij_wszystkie();
        f.zapamietaj_powod(e);
        f.okno.komunikat(teksty::wystapil_blad());
        return;
    }
    oproznij_liste_inc();
    f.dopisz_podkatalog_scenerii();
    f.blad = 0;

    // The empty list is removed at the end; a failure to look at it or remove it is the run's
    // failure, told once.
    auto usun_pusta_liste = [&f](bool komunikat_pokazany) {
        try {
            if (f.plat.plik_istnieje(f.plik_listy_inc) && f.plat.dlugosc_pliku(f.plik_listy_inc) == 0)
                f.plat.usun_plik(f.plik_listy_inc);
        } catch (const std::exception& e) {
            f.plat.zamknij_wszystkie();
            if (f.powod_bledu.przyczyna.empty()) f.zapamietaj_powod(e);
            if (!komunikat_pokazany) f.okno.komunikat(teksty::wystapil_blad());
        }
    };
    try {
        Form1::blokada_okna blokada(f.okno, true);
        wypisz_wszystkie_inc(f);
        if (!f.blad) {
            const int n = f.okno.File1_liczba();
            for (int i = 0; i < n; ++i) {
                if (!f.okno.File1_zaznaczona(i)) continue;
                f.plik_scenerii = f.okno.File1_pozycja(i);
                czytaj_scenerie_lista_inc(f);
                if (f.blad) break;
            }
        }
        const bool niepowodzenie = f.blad != 0;
        if (niepowodzenie) {
            f.okno.komunikat(teksty::wystapil_blad());
            f.blad = 0;
        }
        usun_pusta_liste(niepowodzenie);
        oproznij_liste_inc();
    } catch (const przerwanie&) {
        // The window is closing: no message; the program ends once the event returns.
        f.plat.zamknij_wszystkie();
        f.blad = 0;
        usun_pusta_liste(true);
        oproznij_liste_inc();
    }
}

}  // namespace kresto
