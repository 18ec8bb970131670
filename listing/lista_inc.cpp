// Collecting the include files under the scenery directory, and marking those that a scenery
// places as objects.
#include "listing/lista_inc.h"

#include <exception>
#include <string>

#include "listing/sortowanie.h"
#include "platform/tekst.h"
#include "scenery/lista_robocza.h"
#include "scenery/tekst_scenerii.h"
#include "state/teksty.h"

namespace kresto {

namespace detail {

int znajdz_wiersz_inc(const std::vector<Form1::wiersz_inc>& tabl, int il_inc, std::string_view klucz) noexcept {
    int dol = 1;
    int gora = il_inc;
    for (;;) {
        const int srodek = (dol + gora) / 2;
        if (srodek == 0) return 0;
        // The halving never leaves a sorted range; an unsorted one must not make it spin.
        if (dol > gora + 1) return 0;
        const int wynik = porownaj_bez_wielkosci(tabl[static_cast<std::size_t>(srodek)][0], klucz);
        if (wynik == 0) return srodek;
        if (wynik < 0)
            dol = srodek + 1;
        else
            gora = srodek - 1;
        if (gora == 0 || gora == srodek) return 0;
    }
}

bool czy_nazwa_inc(std::string_view nazwa) noexcept {
    constexpr std::string_view koncowka = ".inc";
    return nazwa.size() >= koncowka.size() &&
           rowne_bez_wielkosci(nazwa.substr(nazwa.size() - koncowka.size()), koncowka);
}

}  // namespace detail

void wypisz_wszystkie_inc(Form1& f) {
    f.pokaz_status(teksty::wypisywanie_inc());
    // Whatever stops the walk (a folder that cannot be listed, a table or folder list that is
    // full, no scenery directory at all) ends the run as a failed reading does.
    f.czytanie([&f] {
        if (f.sciezka_scenerii.empty()) throw blad_wykonania(komunikaty::klucz::przyczyna_brak_katalogu_scenerii);
        // Breadth-first: folders are appended as they are found and handled in that order. Each
        // folder's files are taken when its turn comes, which gives the rows in the same order as
        // a full walk followed by a second pass over the folder list, with one listing less.
        constexpr std::size_t najwiecej_folderow = 65536;  // the scenery directory included
        std::vector<std::string> foldery;
        foldery.push_back(f.sciezka_scenerii);
        // What each listed folder leads to, and the position of the folder it was found in (0
        // for the scenery directory). A folder reached by two paths (a link beside the folder
        // itself) is walked on both, since a scenery may name its files by either; only a link
        // back into its own ancestors is not entered, as the walk would go round for ever.
        std::vector<std::string> tozsamosci{f.plat.tozsamosc_folderu(f.sciezka_scenerii)};
        std::vector<std::size_t> rodzice{0};
        auto wsrod_przodkow = [&](const std::string& id, std::size_t k) {
            for (;;) {
                if (tozsamosci[k] == id) return true;
                if (k == 0) return false;
                k = rodzice[k];
            }
        };
        platforma::zawartosc_folderu zawartosc;
        for (std::size_t k = 0; k < foldery.size(); ++k) {
            f.plat.czytaj_folder(foldery[k], zawartosc);
            for (std::size_t i = 0; i < zawartosc.podfoldery.size(); ++i) {
                auto& id = zawartosc.tozsamosci[i];
                if (!id.empty() && wsrod_przodkow(id, k)) continue;
                if (foldery.size() == najwiecej_folderow)
                    throw blad_wykonania(komunikaty::klucz::przyczyna_za_duzo_folderow);
                std::string& podfolder = zawartosc.podfoldery[i];
                podfolder += '\\';
                foldery.push_back(std::move(podfolder));
                tozsamosci.push_back(std::move(id));
                rodzice.push_back(k);
            }
            const std::string& folder = foldery[k];
            for (const auto& nazwa : zawartosc.pliki) {
                if (!detail::czy_nazwa_inc(nazwa)) continue;
                if (f.il_inc == Form1::max_inc) throw blad_wykonania(komunikaty::klucz::przyczyna_za_duzo_inc);
                ++f.il_inc;
                f.lista_inc[static_cast<std::size_t>(f.il_inc)][0] = folder + nazwa;
            }
        }
        SortowanieSzybkie(f.lista_inc, 1, f.il_inc);
    });
}

void czytaj_scenerie_lista_inc(Form1& f) {
    f.pokaz_status(teksty::czytanie_scenerii());
    f.czytanie([&f] {
        lista_robocza lista(f.plik_scenerii);
        std::string klucz;
        przejdz_include_wszerz(
            f.plat, f.sciezka_scenerii, lista, 1,
            [&](const slowa_linii& slowa) {
                klucz.assign(f.sciezka_scenerii);
                klucz.append(slowa[slowo_pliku_include]);
                const int wiersz = detail::znajdz_wiersz_inc(f.lista_inc, f.il_inc, klucz);
                if (wiersz != 0 && f.lista_inc[static_cast<std::size_t>(wiersz)][1].empty())
                    f.lista_inc[static_cast<std::size_t>(wiersz)][1] = " ";
            },
            f.czytane, f.obserwator_plikow);

        f.plat.zamknij_wszystkie();
        f.plat.otworz_do_zapisu(1, f.plik_listy_inc);
        for (int i = 1; i <= f.il_inc; ++i) {
            const auto& wiersz = f.lista_inc[static_cast<std::size_t>(i)];
            if (wiersz[1].empty()) continue;
            f.plat.zapisz_linie(1, std::string_view(wiersz[0]).substr(f.sciezka_scenerii.size()));
        }
        f.plat.zamknij_wszystkie_sprawdzajac();
        f.pokaz_status(std::string());
    });
}

}  // namespace kresto
