// The first reading of a scenery: the list of its files and the extents of its coordinates.
#include "scenery/pierwsze_czytanie.h"

#include "scenery/lista_robocza.h"
#include "state/program_state.h"
#include "state/teksty.h"

namespace kresto {

namespace {

// One scenery file at a time, so any free number serves.
constexpr int numer_pliku_sceny = 1;

}  // namespace

void znajdz_min_max(Form1& f) {
    f.czytanie([&f] {
        f.pokaz_status(teksty::pierwsze_czytanie());
        f.xmin = 1000000;
        f.ymin = 1000000;
        f.xmax = -1000000;
        f.ymax = -1000000;
        lista_robocza lista(f.plik_scenerii);
        f.oproznij_liste_plikow();
        f.lista_plikow[1] = f.plik_scenerii;

        zdarzenia_pierwszego_czytania zdarzenia;
        zdarzenia.dodany = [&](std::string_view nazwa) {
            f.lista_plikow[static_cast<std::size_t>(lista.liczba())] = nazwa;
        };
        zdarzenia.punkt = [&f](double x, double y) {
            if (x < f.xmin) f.xmin = x;
            if (x > f.xmax) f.xmax = x;
            if (y < f.ymin) f.ymin = y;
            if (y > f.ymax) f.ymax = y;
        };
        // The second reading passes over the files that hold nothing for it without reading them again.
        zdarzenia.bez_wpisow = [&f](int pozycja) {
            f.lista_plikow.oznacz_bez_wpisow(static_cast<std::size_t>(pozycja));
        };
        if (f.pomijaj_latarnie()) {
            zdarzenia.pominiety = [&f](const slowa_linii& s) {
                return czy_include_latarni(s[slowo_pliku_include], f.includ_latarni);
            };
        }
        // Lamps of an earlier run that this one keeps as obstacles: counted only for a front end
        // that tells of them.
        std::int64_t latarnie = 0;
        std::string plik_latarni_sceny;
        std::int64_t wiersz_latarni = 0;
        if (f.opcje.latarnie_w_scenerii && !f.pomijaj_latarnie() && !f.includ_latarni.empty()) {
            zdarzenia.parametryczny = [&](const slowa_linii& s) {
                if (!czy_include_latarni(s[slowo_pliku_include], f.includ_latarni)) return;
                if (latarnie++ == 0) {
                    plik_latarni_sceny = f.czytane.plik;
                    wiersz_latarni = f.czytane.wiersz;
                }
            };
        }
        przejdz_jak_pierwsze_czytanie(f.plat, f.sciezka_scenerii, lista, numer_pliku_sceny, zdarzenia, f.czytane,
                                      f.obserwator_plikow);
        if (latarnie > 0) f.opcje.latarnie_w_scenerii(latarnie, plik_latarni_sceny, wiersz_latarni);

        f.pokaz_status("");
    });
}

}  // namespace kresto
