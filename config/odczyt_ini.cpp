// The reader of kresto.ini.
#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tekst.h"
#include "scenery/normalizacja.h"
#include "scenery/tekst_scenerii.h"
#include "state/program_state.h"
#include "state/teksty.h"

namespace kresto {

namespace {

constexpr int numer_pliku_ini = 1;

// The sections of the file, numbered as their order of precedence: of several headers in one
// line the highest-numbered one opens. `brak`: no section is open.
enum class sekcja_ini {
    brak = 0,
    sciezka_dostepu,
    obszar_scenerii,
    includ_latarni,
    skladnia_includu,
    kat_doliczany,
    wysokosc_doliczana,
    tekstura,
    min_odleglosc,
    max_czas,
    includy_budynkow,
    zastap_latarnie,
};

struct naglowek_sekcji {
    sekcja_ini sekcja;
    std::string_view tekst;
};

// In the order of their sections.
constexpr std::array<naglowek_sekcji, 11> naglowki = {{
    {sekcja_ini::sciezka_dostepu, "[Sciezka dostepu]"},
    {sekcja_ini::obszar_scenerii, "[Uwzgledniany obszar scenerii]"},
    {sekcja_ini::includ_latarni, "[Includ latarni]"},
    {sekcja_ini::skladnia_includu, "[Skladnia includu]"},
    {sekcja_ini::kat_doliczany, "[Kat doliczany]"},
    {sekcja_ini::wysokosc_doliczana, "[Doliczana wspolrzedna wysokosciowa]"},
    {sekcja_ini::tekstura, "[Tekstura]"},
    {sekcja_ini::min_odleglosc, "[Minimalna odleglosc latarnia inne obiekty]"},
    {sekcja_ini::max_czas, "[Maksymalny czas]"},
    {sekcja_ini::includy_budynkow, "[Includy budynkow]"},
    {sekcja_ini::zastap_latarnie, "[Zastap latarnie]"},
}};

// A hand-written number too large for a double is a slip of the keyboard, not a reason to stop
// the program: it reads as 0 like any other text that is not a usable number.
double liczba_ini(std::string_view tekst) {
    try {
        return liczba_z_tekstu(tekst);
    } catch (const blad_wykonania&) {
        return 0.0;
    }
}

void ukosniki_na_odwrotne(std::string& linia) {
    for (char& z : linia)
        if (z == '/') z = '\\';
}

}  // namespace

void Form1::odczyt_ini() {
    for (auto& wiersz : budynki)
        for (auto& komorka : wiersz) komorka.clear();
    il_budynkow = 0;
    sciezka_bez_scenery.clear();
    cechy_ini = {};
    // Opt-in: a file without the section leaves the lamps of the scenery as obstacles.
    zastap_latarnie = false;

    const std::string sciezka = sciezka_programu + "kresto.ini";
    if (!plat.plik_istnieje(sciezka)) {
        okno.komunikat(teksty::brak_pliku_ini());
        return;
    }

    // The whole file is read before any member changes, so that a file that cannot be read
    // leaves the state exactly as a missing file does.
    std::vector<std::string> linie;
    bool za_krotki = false;
    try {
        if (plat.dlugosc_pliku(sciezka) < 10) {
            za_krotki = true;
        } else {
            plat.otworz_do_odczytu(numer_pliku_ini, sciezka);
            do {
                linie.emplace_back();
                plat.czytaj_linie(numer_pliku_ini, linie.back());
                cechy_ini.dodaj(linie.back());
            } while (!plat.koniec_pliku(numer_pliku_ini));
            plat.zamknij_wszystkie();
            cechy_ini.przeczytany = true;
        }
    } catch (const std::exception&) {
        plat.zamknij_wszystkie();
        okno.komunikat(teksty::nie_mozna_odczytac_ini());
        return;
    }
    if (za_krotki) {
        okno.komunikat(teksty::plik_ini_pusty());
        return;
    }

    sekcja_ini sekcja = sekcja_ini::brak;
    slowa_linii slowa;
    for (std::string& linia : linie) {
        normalizuj_linie_ini(linia);
        if (linia.empty() || linia.starts_with("//")) continue;
        const bool nawiasy = linia.find('[') != std::string::npos && linia.find(']') != std::string::npos;
        if (nawiasy) sekcja = sekcja_ini::brak;
        // Sections of one value close after their first value line; the area and the
        // building types take every line up to the next header.
        switch (sekcja) {
            case sekcja_ini::brak:
                break;
            case sekcja_ini::sciezka_dostepu:
                ukosniki_na_odwrotne(linia);
                sciezka_scenerii = linia;
                sekcja = sekcja_ini::brak;
                break;
            case sekcja_ini::obszar_scenerii:
                podziel_na_slowa(linia, slowa);
                if (slowa.size() >= 4) {
                    xod = liczba_ini(slowa[0]);
                    xdo = liczba_ini(slowa[1]);
                    yod = liczba_ini(slowa[2]);
                    ydo = liczba_ini(slowa[3]);
                } else {
                    xod = -1000000;
                    xdo = 1000000;
                    yod = -1000000;
                    ydo = 1000000;
                }
                break;
            case sekcja_ini::includ_latarni:
                includ_latarni = linia;
                sekcja = sekcja_ini::brak;
                break;
            case sekcja_ini::skladnia_includu:
                skladnia_includu = linia;
                sekcja = sekcja_ini::brak;
                break;
            case sekcja_ini::tekstura:
                tekstura = linia;
                sekcja = sekcja_ini::brak;
                break;
            case sekcja_ini::kat_doliczany:
                kat_doliczany = liczba_ini(linia);
                sekcja = sekcja_ini::brak;
                break;
            case sekcja_ini::wysokosc_doliczana:
                wysokosc_doliczana = liczba_ini(linia);
                sekcja = sekcja_ini::brak;
                break;
            case sekcja_ini::min_odleglosc:
                min_odleglosc = liczba_ini(linia);
                sekcja = sekcja_ini::brak;
                break;
            case sekcja_ini::max_czas:
                max_czas = liczba_ini(linia);
                sekcja = sekcja_ini::brak;
                break;
            case sekcja_ini::zastap_latarnie:
                // Its first word, as a number section takes the number that begins its line.
                podziel_na_slowa(linia, slowa);
                zastap_latarnie = !slowa.empty() && rowne_bez_wielkosci(slowa[0], "tak");
                sekcja = sekcja_ini::brak;
                break;
            case sekcja_ini::includy_budynkow:
                ukosniki_na_odwrotne(linia);
                podziel_na_slowa(linia, slowa);
                // The table has no room beyond its last row; further types are left out.
                if (slowa.size() >= 7 && il_budynkow < max_typow_budynkow) {
                    ++il_budynkow;
                    auto& wiersz = budynki[static_cast<std::size_t>(il_budynkow)];
                    for (std::size_t k = 0; k < 6; ++k) wiersz[k] = slowa[k];
                    wiersz[6] = (slowa[6] == "1" || slowa[6] == "2") ? std::string(slowa[6]) : std::string("1");
                }
                break;
        }
        if (!nawiasy) continue;
        for (const naglowek_sekcji& n : naglowki)
            if (zawiera_bez_wielkosci(linia, n.tekst)) sekcja = n.sekcja;
    }
    plat.zamknij_wszystkie();

    if (!sciezka_scenerii.empty()) {
        if (sciezka_scenerii.back() != '\\') sciezka_scenerii += '\\';
        if (!plat.folder_istnieje(sciezka_scenerii + "Scenery\\")) {
            okno.komunikat(teksty::brak_podkatalogu_scenery());
            sciezka_bez_scenery = std::move(sciezka_scenerii);
            sciezka_scenerii.clear();
        }
    }
}

void Form1::czytaj_konfiguracje(bool budynki_potrzebne) {
    odczyt_ini();
    wyjasnij_konfiguracje(budynki_potrzebne);
}

}  // namespace kresto
