// The work list of a scenery walk and the walk itself.
#include "scenery/lista_robocza.h"

#include <new>

#include "platform/tekst.h"
#include "scenery/normalizacja.h"

namespace kresto {

std::size_t lista_robocza::skrot_bez_wielkosci::operator()(std::string_view s) const noexcept {
    // FNV-1a over the case-folded bytes, so that names differing only in case meet in one bucket.
    std::size_t h = static_cast<std::size_t>(14695981039346656037ull);
    for (char z : s) {
        h ^= na_male(static_cast<unsigned char>(z));
        h *= static_cast<std::size_t>(1099511628211ull);
    }
    return h;
}

bool lista_robocza::rowne_bez_wielkosci_fn::operator()(std::string_view a, std::string_view b) const noexcept {
    return rowne_bez_wielkosci(a, b);
}

lista_robocza::lista_robocza(std::string_view plik_glowny) {
    nazwy_.emplace_back(plik_glowny);
    indeks_.insert(nazwy_.back());
}

bool lista_robocza::zawiera(std::string_view nazwa) const { return indeks_.find(nazwa) != indeks_.end(); }

bool lista_robocza::dodaj(std::string_view nazwa) {
    if (zawiera(nazwa)) return false;
    if (liczba() >= pojemnosc) throw blad_wykonania("work list full: more than 65536 scenery files");
    nazwy_.emplace_back(nazwa);
    try {
        indeks_.insert(nazwy_.back());
    } catch (...) {
        nazwy_.pop_back();
        throw;
    }
    return true;
}

void przejdz_wszerz(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista,
                    int numer, const obsluga_linii& obsluz, miejsce_czytania& miejsce) {
    std::string linia;
    plik_sceny plik(plat, numer, miejsce);
    for (int pozycja = 1; pozycja <= lista.liczba(); ++pozycja) {
        try {
            const std::string sciezka = pelna_sciezka_scenerii(sciezka_scenerii, lista[pozycja]);
            if (!plik_scenerii_obecny(plat, sciezka)) continue;
            miejsce.otwarty(lista[pozycja]);
            plat.otworz_do_odczytu(numer, sciezka);
            // Its first line cannot be read either; said so, the failure tells its cause.
            if (plik.koniec()) throw blad_wykonania("the file is empty");
            do {
                plik.czytaj(linia);
                if (czy_komentarz(linia)) continue;
                obsluz(plik, linia);
            } while (!plik.koniec());
            plat.zamknij(numer);
            miejsce.zamkniety();
        } catch (const std::bad_alloc&) {
            // Out of string space ends this file only; the walk keeps the names found so far.
            plat.zamknij(numer);
            miejsce.zamkniety();
            linia = std::string();
        }
    }
}

void obsluz_wpis_include(const slowa_linii& slowa, lista_robocza& lista,
                         const std::function<void(std::string_view nazwa)>& dodany,
                         const std::function<void(const slowa_linii& slowa)>& parametryczny) {
    switch (rodzaj_wpisu_include(slowa.size())) {
        case rodzaj_include::zwykly: {
            const std::string_view nazwa = slowa[slowo_pliku_include];
            if (lista.dodaj(nazwa) && dodany) dodany(nazwa);
            break;
        }
        case rodzaj_include::parametryczny:
            if (parametryczny) parametryczny(slowa);
            break;
        case rodzaj_include::pominiety:
            break;
    }
}

void przejdz_include_wszerz(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista,
                            int numer, const std::function<void(const slowa_linii& slowa)>& parametryczny,
                            miejsce_czytania& miejsce) {
    slowa_linii slowa;
    const std::function<void(std::string_view)> bez_powiadomienia;
    przejdz_wszerz(plat, sciezka_scenerii, lista, numer, [&](plik_sceny&, std::string& linia) {
        // The raw and the normalised line contain "include" alike: normalising changes no letter.
        if (!czy_wpis_include(linia)) return;
        normalizuj_linie(linia);
        podziel_na_slowa(linia, slowa);
        obsluz_wpis_include(slowa, lista, bez_powiadomienia, parametryczny);
    }, miejsce);
}

}  // namespace kresto
