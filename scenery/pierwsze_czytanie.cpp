// The first reading of a scenery: the list of its files and the extents of its coordinates.
#include "scenery/lista_robocza.h"
#include "state/program_state.h"
#include "state/teksty.h"

namespace kresto {

namespace {

// One scenery file at a time, so any free number serves.
constexpr int numer_pliku_sceny = 1;

}  // namespace

void Form1::znajdz_min_max() {
    czytanie([this] {
        pokaz_status(teksty::pierwsze_czytanie());
        xmin = 1000000;
        ymin = 1000000;
        xmax = -1000000;
        ymax = -1000000;
        lista_robocza lista(plik_scenerii);
        oproznij_liste_plikow();
        lista_plikow[1] = plik_scenerii;

        zdarzenia_pierwszego_czytania zdarzenia;
        zdarzenia.dodany = [&](std::string_view nazwa) {
            lista_plikow[static_cast<std::size_t>(lista.liczba())] = nazwa;
        };
        zdarzenia.punkt = [this](double x, double y) {
            if (x < xmin) xmin = x;
            if (x > xmax) xmax = x;
            if (y < ymin) ymin = y;
            if (y > ymax) ymax = y;
        };
        // The second reading passes over the files that hold nothing for it without reading them again.
        zdarzenia.bez_wpisow = [this](int pozycja) {
            lista_plikow.oznacz_bez_wpisow(static_cast<std::size_t>(pozycja));
        };
        if (pomijaj_latarnie()) {
            zdarzenia.pominiety = [this](const slowa_linii& s) {
                return czy_include_latarni(s[slowo_pliku_include], includ_latarni);
            };
        }
        // Lamps of an earlier run that this one keeps as obstacles: counted only for a front end
        // that tells of them.
        std::int64_t latarnie = 0;
        std::string plik_latarni_sceny;
        std::int64_t wiersz_latarni = 0;
        if (opcje.latarnie_w_scenerii && !pomijaj_latarnie() && !includ_latarni.empty()) {
            zdarzenia.parametryczny = [&](const slowa_linii& s) {
                if (!czy_include_latarni(s[slowo_pliku_include], includ_latarni)) return;
                if (latarnie++ == 0) {
                    plik_latarni_sceny = czytane.plik;
                    wiersz_latarni = czytane.wiersz;
                }
            };
        }
        przejdz_jak_pierwsze_czytanie(plat, sciezka_scenerii, lista, numer_pliku_sceny, zdarzenia, czytane,
                                      obserwator_plikow);
        if (latarnie > 0) opcje.latarnie_w_scenerii(latarnie, plik_latarni_sceny, wiersz_latarni);

        pokaz_status("");
    });
}

}  // namespace kresto
