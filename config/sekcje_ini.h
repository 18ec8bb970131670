// The sections of kresto.ini by their names: for its reader and for the check of the file.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tekst.h"
#include "scenery/normalizacja.h"

namespace kresto {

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
    odleglosc_latarnia_tor,
    odleglosc_latarnia_droga,
    strona_oswietlana,
    modele_budynkow,
    latarnie_jako_przeszkody,
    obrysy_jako_przeszkody,
    komentarze_na_koncu_wiersza,
    zastap_latarnie,
};

struct naglowek_sekcji {
    sekcja_ini sekcja;
    std::string_view tekst;
};

// In the order of their sections.
inline constexpr std::array<naglowek_sekcji, 18> naglowki = {{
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
    {sekcja_ini::odleglosc_latarnia_tor, "[Odleglosc latarnia tor]"},
    {sekcja_ini::odleglosc_latarnia_droga, "[Odleglosc latarnia droga]"},
    {sekcja_ini::strona_oswietlana, "[Strona oswietlana]"},
    {sekcja_ini::modele_budynkow, "[Modele budynkow]"},
    {sekcja_ini::latarnie_jako_przeszkody, "[Latarnie jako przeszkody]"},
    {sekcja_ini::obrysy_jako_przeszkody, "[Obrysy budynkow jako przeszkody]"},
    {sekcja_ini::komentarze_na_koncu_wiersza, "[Komentarze na koncu wiersza]"},
    {sekcja_ini::zastap_latarnie, "[Zastap latarnie]"},
}};

// The header of a section (not of brak).
constexpr const naglowek_sekcji& naglowek(sekcja_ini s) noexcept {
    for (const naglowek_sekcji& n : naglowki)
        if (n.sekcja == s) return n;
    return naglowki[0];
}

// Whether a section takes one value line and closes after it; the area and the tables of
// building types take every line up to the next header.
constexpr bool jedna_wartosc(sekcja_ini s) noexcept {
    return s != sekcja_ini::obszar_scenerii && s != sekcja_ini::includy_budynkow && s != sekcja_ini::modele_budynkow;
}

// kresto.ini's lines as its reader takes them. Each is normalised (normalizuj_linie_ini);
// empty lines and comments ("//") are passed over. A line that holds both "[" and "]" closes
// the section open and opens the highest-numbered section whose header it holds; one that
// holds none goes to `bez_sekcji(linia, numer)`. Every other line of an open section goes to
// `wartosc(sekcja, linia, numer)` (the line may be changed there; `numer` counts from 1), and a
// section of one value closes after it.
template <typename W, typename B>
void przejdz_wiersze_ini(const std::vector<std::string>& linie, W&& wartosc, B&& bez_sekcji) {
    sekcja_ini sekcja = sekcja_ini::brak;
    std::string linia;
    for (std::size_t i = 0; i < linie.size(); ++i) {
        linia = linie[i];
        normalizuj_linie_ini(linia);
        if (linia.empty() || linia.starts_with("//")) continue;
        if (linia.find('[') == std::string::npos || linia.find(']') == std::string::npos) {
            if (sekcja == sekcja_ini::brak) continue;
            const sekcja_ini ta = sekcja;
            if (jedna_wartosc(ta)) sekcja = sekcja_ini::brak;
            wartosc(ta, linia, i + 1);
            continue;
        }
        sekcja = sekcja_ini::brak;
        for (const naglowek_sekcji& n : naglowki)
            if (zawiera_bez_wielkosci(linia, n.tekst)) sekcja = n.sekcja;
        if (sekcja == sekcja_ini::brak) bez_sekcji(linia, i + 1);
    }
}

}  // namespace kresto
