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
        if (opcje.pomin_latarnie) {
            zdarzenia.pominiety = [this](const slowa_linii& s) {
                return czy_include_latarni(s[slowo_pliku_include], includ_latarni);
            };
        }
        przejdz_jak_pierwsze_czytanie(plat, sciezka_scenerii, lista, numer_pliku_sceny, zdarzenia, czytane,
                                      obserwator_plikow);

        pokaz_status("");
    });
}

}  // namespace kresto
