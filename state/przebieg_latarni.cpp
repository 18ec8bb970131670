// The lamp insertion run behind "Działaj".
#include "state/program_state.h"
#include "state/teksty.h"

namespace kresto {

namespace {

// Restores the pointer and the controls however the run ends, a close request included.
class blokada_okna {
public:
    explicit blokada_okna(okno_programu& okno) : okno_(okno) {
        okno_.kursor_klepsydra(true);
        okno_.wlacz(kontrolka::Command1, false);
        okno_.wlacz(kontrolka::Command2, false);
        okno_.wlacz(kontrolka::File1, false);
    }
    ~blokada_okna() {
        okno_.kursor_klepsydra(false);
        okno_.wlacz(kontrolka::Command1, true);
        okno_.wlacz(kontrolka::Command2, true);
        okno_.wlacz(kontrolka::File1, true);
    }
    blokada_okna(const blokada_okna&) = delete;
    blokada_okna& operator=(const blokada_okna&) = delete;

private:
    okno_programu& okno_;
};

}  // namespace

void Form1::Command1_Click() {
    const blokada_przebiegu blokada_folderu(*this);
    if (blokada_folderu.zajeta()) return;
    odczyt_ini();
    // Resetting the output file can fail (no write access, file held elsewhere); that ends the
    // run with its one message rather than with an unhandled error.
    try {
        plat.zamknij_wszystkie();
        plat.otworz_do_zapisu(1, plik_latarni);
        plat.zamknij_wszystkie();
        plat.usun_plik(plik_latarni);
        if (il_budynkow == 0) return;
        if (!sciezka_scenerii.empty()) {
            if (sciezka_scenerii.back() != '\\') sciezka_scenerii += '\\';
            sciezka_scenerii += "scenery\\";
        }
        blad = 0;
        plat.zamknij_wszystkie();
        plat.otworz_do_zapisu(1, plik_latarni);
        plat.zamknij_wszystkie();
    } catch (const blad_wykonania&) {
        plat.zamknij_wszystkie();
        okno.komunikat(teksty::wystapil_blad());
        return;
    }
    oproznij_liste_plikow();

    try {
        blokada_okna blokada(okno);
        const int n = okno.File1_liczba();
        for (int i = 0; i < n; ++i) {
            if (!okno.File1_zaznaczona(i)) continue;
            plik_scenerii = okno.File1_pozycja(i);
            znajdz_min_max();
            if (blad) break;
            if (xmax >= xmin && ymax >= ymin) odczyt_scenerii();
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
