// The first reading of a scenery: the list of its files and the extents of its coordinates.
#include <array>
#include <exception>

#include "scenery/lista_robocza.h"
#include "scenery/normalizacja.h"
#include "scenery/tekst_scenerii.h"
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

        auto rozszerz = [this](double x, double y) {
            if (x < xmin) xmin = x;
            if (x > xmax) xmax = x;
            if (y < ymin) ymin = y;
            if (y > ymax) ymax = y;
        };

        // Reused for every line: sceneries run to millions of lines.
        slowa_linii slowa;
        std::array<double, 4> wartosci{};
        const std::function<void(std::string_view)> dodany = [&](std::string_view nazwa) {
            lista_plikow[static_cast<std::size_t>(lista.liczba())] = nazwa;
        };
        const std::function<void(const slowa_linii&)> parametryczny = [&](const slowa_linii& s) {
            if (opcje.pomin_latarnie && czy_include_latarni(s[slowo_pliku_include], includ_latarni)) return;
            if (skanuj_parametry_include(s, 3, wartosci)) rozszerz(wartosci[0], wartosci[2]);
        };

        przejdz_wszerz(plat, sciezka_scenerii, lista, numer_pliku_sceny, [&](plik_sceny& plik, std::string& linia) {
            normalizuj_linie(linia);
            slowa_kluczowe klucze(linia);
            if (klucze.include()) {
                podziel_na_slowa(linia, slowa);
                obsluz_wpis_include(slowa, lista, dodany, parametryczny);
            }
            if (klucze.naglowek_toru()) {
                numeracja_bloku_toru numeracja(klucze);
                if (plik.koniec()) throw blad_wykonania("a track block begins on the last line of the file");
                // The block's lines replace the header as the current line, for the model test below.
                do {
                    plik.czytaj(linia);
                    normalizuj_linie(linia);
                    const int numer = numeracja.nastepna(linia);
                    klucze = slowa_kluczowe(linia);
                    if (klucze.koniec_toru()) break;
                    if (numer == numeracja_bloku_toru::pierwszy_punkt || numer == numeracja_bloku_toru::drugi_punkt) {
                        podziel_na_slowa(linia, slowa);
                        double x = 0;
                        double y = 0;
                        if (punkt_toru_liczbowy(slowa, x, y)) rozszerz(x, y);
                    }
                } while (!plik.koniec());
            }
            if (klucze.model()) {
                podziel_na_slowa(linia, slowa);
                double x = 0;
                double y = 0;
                if (wspolrzedne_modelu(slowa, x, y)) rozszerz(x, y);
            }
        }, czytane);

        pokaz_status("");
    });
}

}  // namespace kresto
