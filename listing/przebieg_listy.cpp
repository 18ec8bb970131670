// The include listing run behind "Wypisz używane *.inc".
#include <algorithm>
#include <exception>

#include "state/program_state.h"
#include "state/teksty.h"

namespace kresto {

void Form1::Command2_Click() {
    const blokada_przebiegu blokada_folderu(*this);
    if (blokada_folderu.zajeta()) return;
    czytaj_konfiguracje(false);
    // A configuration that failed with a cause (its message shown) is no ground for a run,
    // which then leaves its outputs as they were.
    if (!powod_bledu.przyczyna.empty()) return;
    plik_listy_inc = sciezka_programu + "lista_inc.txt";
    // Rows are filled from 1 up, il_inc counting them, and every run empties those it filled:
    // the rows past il_inc are empty already.
    auto oproznij_liste_inc = [this] {
        const std::size_t wypelnione = std::min(static_cast<std::size_t>(il_inc) + 1, lista_inc.size());
        for (std::size_t i = 0; i < wypelnione; ++i) lista_inc[i] = {};
        il_inc = 0;
    };
    // Emptying the output can fail (no write access, file held elsewhere); that ends the run
    // with its one message rather than with an unhandled error.
    try {
        plat.zamknij_wszystkie();
        // The last listing is kept before anything empties the file, as the lamps are.
        plat.zachowaj_kopie(plik_listy_inc, sciezka_programu + "lista_inc.bak");
        plat.otworz_do_zapisu(1, plik_listy_inc);
        plat.zamknij_wszystkie();
    } catch (const std::exception& e) {
        plat.zamknij_wszystkie();
        zapamietaj_powod(e);
        okno.komunikat(teksty::wystapil_blad());
        return;
    }
    oproznij_liste_inc();
    dopisz_podkatalog_scenerii();
    blad = 0;

    // The empty list is removed at the end; a failure to look at it or remove it is the run's
    // failure, told once.
    auto usun_pusta_liste = [this](bool komunikat_pokazany) {
        try {
            if (plat.plik_istnieje(plik_listy_inc) && plat.dlugosc_pliku(plik_listy_inc) == 0)
                plat.usun_plik(plik_listy_inc);
        } catch (const std::exception& e) {
            plat.zamknij_wszystkie();
            if (powod_bledu.przyczyna.empty()) zapamietaj_powod(e);
            if (!komunikat_pokazany) okno.komunikat(teksty::wystapil_blad());
        }
    };
    try {
        blokada_okna blokada(okno, true);
        wypisz_wszystkie_inc();
        if (!blad) {
            const int n = okno.File1_liczba();
            for (int i = 0; i < n; ++i) {
                if (!okno.File1_zaznaczona(i)) continue;
                plik_scenerii = okno.File1_pozycja(i);
                czytaj_scenerie_lista_inc();
                if (blad) break;
            }
        }
        const bool niepowodzenie = blad != 0;
        if (niepowodzenie) {
            okno.komunikat(teksty::wystapil_blad());
            blad = 0;
        }
        usun_pusta_liste(niepowodzenie);
        oproznij_liste_inc();
    } catch (const przerwanie&) {
        // The window is closing: no message; the program ends once the event returns.
        plat.zamknij_wszystkie();
        blad = 0;
        usun_pusta_liste(true);
        oproznij_liste_inc();
    }
}

}  // namespace kresto
