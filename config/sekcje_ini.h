// The sections of kresto.ini by their names: for its reader and for the check of the file.
#pragma once

#include <array>
#include <string_view>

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

}  // namespace kresto
