// The CSV report of a lamp run.
#include "raport/raport_csv.h"

#include <charconv>

#include "placement/wpis_latarni.h"
#include "platform/kodowanie.h"

namespace kresto::raport {

namespace {

// Appends to cel, so several rows can gather in one text. An empty field still gets its comma,
// which keeps later values under their columns.
void dopisz_wiersz(std::string& cel, const std::vector<std::string>& pola) {
    for (std::size_t i = 0; i < pola.size(); ++i) {
        if (i > 0) cel += ',';
        cel += pole_csv(pola[i]);
    }
    cel += "\r\n";
}

std::string liczba_calkowita(std::int64_t v) { return std::to_string(v); }

// A building without lamps has number 0 and gets an empty field instead of a lamp name.
std::string nazwa_lub_nic(std::int64_t nrl) { return nrl > 0 ? nazwa_latarni(nrl) : std::string(); }

// These words are the same in each language, unlike the outcome's description.
std::string nazwa_odniesienia(odniesienie_strony o) {
    switch (o) {
        case odniesienie_strony::tor:
            return "track";
        case odniesienie_strony::droga:
            return "road";
        case odniesienie_strony::tor_bez_drogi:
            return "track (no road)";
    }
    return "";
}

}  // namespace

// The 29 names pair with the values of wartosci_wiersza by position alone; a column added, moved
// or removed here needs the same change there. The list is built on the first call and lives until
// the program ends, so the reference stays valid.
const std::vector<std::string_view>& kolumny_raportu() {
    static const std::vector<std::string_view> k{"scenery",
                                                 "file",
                                                 "line",
                                                 "include",
                                                 "type_row",
                                                 "x",
                                                 "y",
                                                 "z",
                                                 "rotation",
                                                 "outcome",
                                                 "outcome_code",
                                                 "sides_lit",
                                                 "track_distance",
                                                 "track_x1",
                                                 "track_y1",
                                                 "track_x2",
                                                 "track_y2",
                                                 "planned_side1",
                                                 "placed_side1",
                                                 "planned_side2",
                                                 "placed_side2",
                                                 "planned",
                                                 "placed",
                                                 "moved_m",
                                                 "first_lamp",
                                                 "last_lamp",
                                                 "source",
                                                 "lit_side_reference",
                                                 "lit_side_reference_distance"};
    return k;
}

std::string liczba_raportu(double v) {
    // The shortest form of a double takes at most 24 characters, so the conversion fits and its
    // error code needs no test.
    char bufor[64];
    // Does not depend on the locale: the decimal sign stays "." where a comma would force quoting.
    // No terminating zero is written, hence the length taken from wynik.ptr.
    const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, v);
    return std::string(bufor, wynik.ptr);
}

std::string pole_csv(std::string_view tekst) {
    // The test for an empty text must come before front() and back(), which are undefined on one;
    // an empty field is written without quotes.
    const bool cytuj = tekst.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!tekst.empty() && (tekst.front() == ' ' || tekst.back() == ' '));
    if (!cytuj) return std::string(tekst);
    std::string wynik = "\"";
    for (const char z : tekst) {
        // Puts one more quote before each quote of the text: 5" pipe becomes "5"" pipe".
        if (z == '"') wynik += '"';
        wynik += z;
    }
    wynik += '"';
    return wynik;
}

std::string tekst_utf8(std::string_view tekst_programu) { return cp1250_na_utf8(tekst_programu); }

std::vector<std::string> wartosci_wiersza(const sceneria_wynikow& s, const budynek_przebiegu& b, jezyk j) {
    // Slashes are changed after the conversion; in UTF-8 the byte of "/" occurs only as that
    // character, so no other letter is damaged. A path a/b.inc is reported as a\b.inc.
    std::string plik = tekst_utf8(b.plik);
    for (char& z : plik)
        if (z == '/') z = '\\';
    // Without a track the five track columns stay empty, so a distance of 0 means a building lying
    // on its segment and not a missing one.
    const bool tor = b.ma_tor;
    // A side chosen for a building whose placement the failure broke off lit nothing.
    const bool odniesienie = b.odniesienie.has_value() && b.wynik != wynik_budynku::przerwany;
    // The order is that of kolumny_raportu. The rotation column holds the configured kat_budynku,
    // not the whole-degree kat_obrotu. The planned total can exceed the sum of the two sides,
    // which count only passes that began.
    return {tekst_utf8(s.nazwa),
            plik,
            liczba_calkowita(b.linia),
            tekst_utf8(b.include),
            liczba_calkowita(b.wiersz_typu),
            liczba_raportu(b.dane.x),
            liczba_raportu(b.dane.y),
            liczba_raportu(b.dane.z),
            liczba_raportu(b.dane.kat_budynku),
            std::string(opis_wyniku(b.wynik, j)),
            std::string(kod_wyniku(b.wynik)),
            b.boki,
            tor ? liczba_raportu(b.odleglosc_toru) : std::string(),
            tor ? liczba_raportu(b.tor.x_pocz) : std::string(),
            tor ? liczba_raportu(b.tor.y_pocz) : std::string(),
            tor ? liczba_raportu(b.tor.x_kon) : std::string(),
            tor ? liczba_raportu(b.tor.y_kon) : std::string(),
            liczba_calkowita(b.planowane[0]),
            liczba_calkowita(b.postawione[0]),
            liczba_calkowita(b.planowane[1]),
            liczba_calkowita(b.postawione[1]),
            liczba_calkowita(b.planowane_razem),
            liczba_calkowita(b.postawione_razem()),
            liczba_raportu(b.przesuniecie),
            nazwa_lub_nic(b.pierwsza),
            nazwa_lub_nic(b.ostatnia),
            b.dane.z_modelu ? "model" : "include",
            odniesienie ? nazwa_odniesienia(*b.odniesienie) : std::string(),
            odniesienie ? liczba_raportu(b.odleglosc_odniesienia) : std::string()};
}

// The base is left at its default of keeping no tracks, points or lamps, as the rows need none.
// The stream is held by reference and must outlive the report.
raport_csv::raport_csv(std::ostream& wyjscie, jezyk j) : wyjscie_(wyjscie), jezyk_(j) {
    std::vector<std::string> naglowek(kolumny_raportu().begin(), kolumny_raportu().end());
    std::string tekst;
    dopisz_wiersz(tekst, naglowek);
    wyjscie_ << tekst;
}

// A scenery's rows are gathered and written in one go, in the order its buildings were met. A
// scenery without such buildings adds no row.
void raport_csv::sceneria_gotowa(const sceneria_wynikow& s) {
    std::string tekst;
    for (const auto& b : s.budynki) dopisz_wiersz(tekst, wartosci_wiersza(s, b, jezyk_));
    wyjscie_ << tekst;
    // Pushes finished sceneries out of the stream's buffer at once, so they are not held back
    // while the next one is read.
    wyjscie_.flush();
}

}  // namespace kresto::raport
