// The include listing run behind "Wypisz używane *.inc".
#include <exception>

#include "state/program_state.h"
#include "state/teksty.h"

namespace kresto {

void Form1::Command2_Click() {
    const blokada_przebiegu blokada_folderu(*this);
    if (blokada_folderu.zajeta()) return;
    odczyt_ini();
    plik_listy_inc = sciezka_programu + "lista_inc.txt";
    // Emptying the output can fail (no write access, file held elsewhere); that ends the run
    // with its one message rather than with an unhandled error.
    try {
        plat.zamknij_wszystkie();
        plat.otworz_do_zapisu(1, plik_listy_inc);
        plat.zamknij_wszystkie();
    } catch (const std::exception& e) {
        plat.zamknij_wszystkie();
        zapamietaj_powod(e);
        okno.komunikat(teksty::wystapil_blad());
        return;
    }
    for (auto& wiersz : lista_inc) wiersz = {};
    il_inc = 0;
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
    auto oproznij_liste_inc = [this] {
        for (auto& wiersz : lista_inc) wiersz = {};
        il_inc = 0;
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
