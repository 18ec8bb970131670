// The reader of kresto.ini.
#include "config/odczyt_ini.h"

#include <array>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "config/sekcje_ini.h"
#include "platform/tekst.h"
#include "scenery/tekst_scenerii.h"
#include "state/program_state.h"
#include "state/teksty.h"

namespace kresto {

namespace {

constexpr int numer_pliku_ini = 1;

// A hand-written number too large for a double reads as infinity with its sign, so that it acts
// as the largest numbers do (the run then fails where they make it fail) instead of as 0.
double liczba_ini(std::string_view tekst) {
    try {
        return liczba_z_tekstu(tekst);
    } catch (const blad_wykonania&) {
        const auto znak = tekst.find_first_not_of(" \t\n");
        const bool ujemna = znak != std::string_view::npos && tekst[znak] == '-';
        return ujemna ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
}

// The value of a yes-or-no section; any other word leaves the setting as it was.
void tak_nie(std::string_view linia, bool& wartosc) {
    if (rowne_bez_wielkosci(linia, "tak")) wartosc = true;
    if (rowne_bez_wielkosci(linia, "nie")) wartosc = false;
}

// A row of a table of building types: the first seven words as configured, the sides 1 or 2,
// and the middle's two words where the row gives them.
void wiersz_typu(const slowa_linii& slowa, Form1::wiersz_budynku& wiersz) {
    for (std::size_t k = 0; k < 6; ++k) wiersz[k] = slowa[k];
    wiersz[6] = (slowa[6] == "1" || slowa[6] == "2") ? std::string(slowa[6]) : std::string("1");
    for (std::size_t k = 7; k < 9; ++k) wiersz[k] = k < slowa.size() ? std::string(slowa[k]) : std::string();
}

void ukosniki_na_odwrotne(std::string& linia) {
    for (char& z : linia)
        if (z == '/') z = '\\';
}

// Every setting as a file without it leaves it, before a reading of the file.
void ustawienia_od_nowa(Form1& f) {
    for (auto& wiersz : f.budynki)
        for (auto& komorka : wiersz) komorka.clear();
    f.il_budynkow = 0;
    for (auto& wiersz : f.modele_budynkow)
        for (auto& komorka : wiersz) komorka.clear();
    f.il_modeli = 0;
    f.odleglosc_latarnia_tor = 0;
    f.odleglosc_latarnia_droga = 0;
    f.strona = Form1::strona_oswietlana::tor;
    f.latarnie_jako_przeszkody = false;
    f.obrysy_jako_przeszkody = false;
    f.komentarze_na_koncu_wiersza = false;
    f.sciezka_bez_scenery.clear();
    f.cechy_ini = {};
    // Opt-in: a file without the section leaves the lamps of the scenery as obstacles.
    f.zastap_latarnie = false;
}

// A value line of section `sekcja`: its value taken into f.
void wartosc_sekcji(Form1& f, sekcja_ini sekcja, std::string& linia, slowa_linii& slowa) {
    switch (sekcja) {
        case sekcja_ini::brak:
            break;
        case sekcja_ini::sciezka_dostepu:
            ukosniki_na_odwrotne(linia);
            f.sciezka_scenerii = linia;
            break;
        case sekcja_ini::obszar_scenerii:
            podziel_na_slowa(linia, slowa);
            if (slowa.size() >= 4) {
                f.xod = liczba_ini(slowa[0]);
                f.xdo = liczba_ini(slowa[1]);
                f.yod = liczba_ini(slowa[2]);
                f.ydo = liczba_ini(slowa[3]);
            } else {
                f.xod = -1000000;
                f.xdo = 1000000;
                f.yod = -1000000;
                f.ydo = 1000000;
            }
            break;
        case sekcja_ini::includ_latarni:
            f.includ_latarni = linia;
            break;
        case sekcja_ini::skladnia_includu:
            f.skladnia_includu = linia;
            break;
        case sekcja_ini::tekstura:
            f.tekstura = linia;
            break;
        case sekcja_ini::kat_doliczany:
            f.kat_doliczany = liczba_ini(linia);
            break;
        case sekcja_ini::wysokosc_doliczana:
            f.wysokosc_doliczana = liczba_ini(linia);
            break;
        case sekcja_ini::min_odleglosc:
            f.min_odleglosc = liczba_ini(linia);
            break;
        case sekcja_ini::max_czas:
            f.max_czas = liczba_ini(linia);
            break;
        case sekcja_ini::zastap_latarnie:
            // Its first word, as a number section takes the number that begins its line.
            podziel_na_slowa(linia, slowa);
            f.zastap_latarnie = !slowa.empty() && rowne_bez_wielkosci(slowa[0], "tak");
            break;
        case sekcja_ini::includy_budynkow:
            ukosniki_na_odwrotne(linia);
            podziel_na_slowa(linia, slowa);
            // The table has no room beyond its last row; further types are left out.
            if (slowa.size() >= 7 && f.il_budynkow + f.il_modeli < Form1::max_typow_budynkow) {
                ++f.il_budynkow;
                wiersz_typu(slowa, f.budynki[static_cast<std::size_t>(f.il_budynkow)]);
            }
            break;
        case sekcja_ini::modele_budynkow:
            ukosniki_na_odwrotne(linia);
            podziel_na_slowa(linia, slowa);
            if (slowa.size() >= 7 && f.il_budynkow + f.il_modeli < Form1::max_typow_budynkow) {
                ++f.il_modeli;
                wiersz_typu(slowa, f.modele_budynkow[static_cast<std::size_t>(f.il_modeli)]);
            }
            break;
        case sekcja_ini::odleglosc_latarnia_tor:
            f.odleglosc_latarnia_tor = liczba_ini(linia);
            break;
        case sekcja_ini::odleglosc_latarnia_droga:
            f.odleglosc_latarnia_droga = liczba_ini(linia);
            break;
        case sekcja_ini::strona_oswietlana:
            if (rowne_bez_wielkosci(linia, "tor")) f.strona = Form1::strona_oswietlana::tor;
            if (rowne_bez_wielkosci(linia, "droga")) f.strona = Form1::strona_oswietlana::droga;
            if (rowne_bez_wielkosci(linia, "dowolna")) f.strona = Form1::strona_oswietlana::dowolna;
            break;
        case sekcja_ini::latarnie_jako_przeszkody:
            tak_nie(linia, f.latarnie_jako_przeszkody);
            break;
        case sekcja_ini::obrysy_jako_przeszkody:
            tak_nie(linia, f.obrysy_jako_przeszkody);
            break;
        case sekcja_ini::komentarze_na_koncu_wiersza:
            tak_nie(linia, f.komentarze_na_koncu_wiersza);
            break;
    }
}

// A simulator folder read gets its closing "\"; one without a Scenery folder is told and cleared,
// one that the system cannot tell about fails the configuration with its cause.
void sprawdz_folder_scenerii(Form1& f) {
    if (!f.sciezka_scenerii.empty()) {
        if (f.sciezka_scenerii.back() != '\\') f.sciezka_scenerii += '\\';
        bool jest_folder = false;
        try {
            jest_folder = f.plat.folder_istnieje(f.sciezka_scenerii + "Scenery\\");
        } catch (const std::exception& e) {
            // A Scenery folder that the system cannot tell about is no missing one: the
            // configuration is unusable for a failure, whose cause is kept; no run may use it.
            f.sciezka_scenerii.clear();
            f.zapamietaj_powod(e);
            f.okno.komunikat(teksty::wystapil_blad());
            return;
        }
        if (!jest_folder) {
            f.okno.komunikat(teksty::brak_podkatalogu_scenery());
            f.sciezka_bez_scenery = std::move(f.sciezka_scenerii);
            f.sciezka_scenerii.clear();
        }
    }
}

}  // namespace

void odczyt_ini(Form1& f) {
    ustawienia_od_nowa(f);

    const std::string sciezka = f.sciezka_programu + "kresto.ini";
    // Only a file that is not there is missing; one that the system cannot tell about (a
    // program folder that may not be searched) cannot be read, and the cause is kept.
    bool jest_plik = false;
    try {
        jest_plik = f.plat.plik_istnieje(sciezka);
    } catch (const std::exception& e) {
        f.zapamietaj_powod(e);
        f.okno.komunikat(teksty::nie_mozna_odczytac_ini());
        return;
    }
    if (!jest_plik) {
        f.cechy_ini.brak = true;
        f.okno.komunikat(teksty::brak_pliku_ini());
        return;
    }

    // The whole file is read before any member changes, so that a file that cannot be read
    // leaves the state exactly as a missing file does.
    std::vector<std::string> linie;
    bool za_krotki = false;
    try {
        if (f.plat.dlugosc_pliku(sciezka) < 10) {
            za_krotki = true;
        } else {
            f.plat.otworz_do_odczytu(numer_pliku_ini, sciezka);
            do {
                linie.emplace_back();
                f.plat.czytaj_linie(numer_pliku_ini, linie.back());
                f.cechy_ini.dodaj(linie.back());
            } while (!f.plat.koniec_pliku(numer_pliku_ini));
            f.plat.zamknij_wszystkie();
            f.cechy_ini.przeczytany = true;
        }
    } catch (const std::exception& e) {
        f.plat.zamknij_wszystkie();
        f.zapamietaj_powod(e);
        f.okno.komunikat(teksty::nie_mozna_odczytac_ini());
        return;
    }
    if (za_krotki) {
        f.cechy_ini.za_krotki = true;
        f.okno.komunikat(teksty::plik_ini_pusty());
        return;
    }

    slowa_linii slowa;
    przejdz_wiersze_ini(
        linie, [&](sekcja_ini sekcja, std::string& linia, std::size_t) { wartosc_sekcji(f, sekcja, linia, slowa); },
        [](const std::string&, std::size_t) {});
    f.plat.zamknij_wszystkie();

    sprawdz_folder_scenerii(f);
}

void czytaj_konfiguracje(Form1& f, bool budynki_potrzebne) {
    odczyt_ini(f);
    f.wyjasnij_konfiguracje(budynki_potrzebne);
}

}  // namespace kresto
