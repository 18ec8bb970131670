// The check command's output, plain or CSV, and the runs' warnings.
#include "cli/sprawdzenie_cli.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "cli/tekst_terminala.h"
#include "platform/kodowanie.h"
#include "platform/komunikaty.h"
#include "platform/terminal.h"
#include "platform/tekst.h"
#include "state/program_state.h"

namespace kresto::cli {

namespace {

using komunikaty::klucz;
using komunikaty::tekst_programu;

// For scripts: stable words, one per kind.
const char* slowo_rodzaju(rodzaj_uwagi r) {
    // No default here, so a compiler that warns about unhandled enumerators points out a kind
    // added without its word. Until it gets one, such a kind falls through to the empty string
    // below the switch.
    switch (r) {
        case rodzaj_uwagi::brak_pliku:
            return "missing-include";
        case rodzaj_uwagi::cykl:
            return "include-cycle";
        case rodzaj_uwagi::inna_wielkosc_liter:
            return "case-only-match";
        case rodzaj_uwagi::nazwa_utf8:
            return "utf8-only-match";
        case rodzaj_uwagi::typ_nieuzywany:
            return "unused-building-type";
        case rodzaj_uwagi::wiersze_lf:
            return "lf-line-ends";
        case rodzaj_uwagi::pusty_plik:
            return "empty-file";
        case rodzaj_uwagi::blad_czytania:
            return "read-failure";
        case rodzaj_uwagi::ini_utf8:
            return "ini-utf8";
        case rodzaj_uwagi::ini_lf:
            return "ini-lf-line-ends";
        case rodzaj_uwagi::brak_latarni:
            return "missing-lamp-include";
        case rodzaj_uwagi::latarnie_wstawione:
            return "lamps-already-placed";
        case rodzaj_uwagi::include_z_komentarzem:
            return "include-with-comment";
        case rodzaj_uwagi::model_budynku:
            return "model-of-building-include";
        case rodzaj_uwagi::ini_podobna_sekcja:
            return "ini-misspelt-section";
        case rodzaj_uwagi::ini_krotki_wiersz:
            return "ini-short-type-row";
        case rodzaj_uwagi::ini_przecinek:
            return "ini-decimal-comma";
        case rodzaj_uwagi::ini_poza_zakresem:
            return "ini-number-out-of-range";
        case rodzaj_uwagi::ini_nie_liczba:
            return "ini-not-a-number";
        case rodzaj_uwagi::ini_czas:
            return "ini-time-limit";
        case rodzaj_uwagi::ini_odleglosc:
            return "ini-least-distance";
        case rodzaj_uwagi::ini_obszar:
            return "ini-area-reversed";
        case rodzaj_uwagi::ini_nieznana_wartosc:
            return "ini-unknown-value";
        case rodzaj_uwagi::ini_ujemna_odleglosc:
            return "ini-negative-distance";
    }
    return "";
}

// A name as the words of a finding give it: cut as messages cut names (the CSV columns keep it
// whole).
std::string krotko(const std::string& nazwa) { return skrocona_nazwa_programu(nazwa); }

// The names whole for the CSV column, cut for the words of a message.
std::string lancuch_cyklu(const uwaga& u, bool skrocony = false) {
    // Both branches give a string by value, so the same loop serves the CSV column and the
    // message. A chain of a.inc and b.inc with the name a.inc reads "a.inc -> b.inc -> a.inc";
    // with an empty chain only the name is left.
    const auto nazwa = [&](const std::string& n) { return skrocony ? skrocona_nazwa_programu(n) : n; };
    std::string s;
    for (const auto& p : u.lancuch) s += nazwa(p) + " -> ";
    return s + nazwa(u.nazwa);
}

// What the detail column holds for a kind; empty where the kind has none.
std::string szczegol(const uwaga& u) {
    // Unlike the other switches over the kind, this one has a default: a new kind gets an empty
    // detail column and no compiler warning, so a kind with a detail needs its case here.
    switch (u.rodzaj) {
        case rodzaj_uwagi::cykl:
            return lancuch_cyklu(u);
        case rodzaj_uwagi::inna_wielkosc_liter:
        case rodzaj_uwagi::nazwa_utf8:
        case rodzaj_uwagi::blad_czytania:
            return u.szczegol;
        case rodzaj_uwagi::typ_nieuzywany:
            return std::to_string(u.wiersz_typu);
        case rodzaj_uwagi::latarnie_wstawione:
            return std::to_string(u.liczba);
        case rodzaj_uwagi::ini_podobna_sekcja:
        case rodzaj_uwagi::ini_krotki_wiersz:
        case rodzaj_uwagi::ini_przecinek:
        case rodzaj_uwagi::ini_poza_zakresem:
        case rodzaj_uwagi::ini_nie_liczba:
        case rodzaj_uwagi::ini_czas:
        case rodzaj_uwagi::ini_odleglosc:
        case rodzaj_uwagi::ini_obszar:
        case rodzaj_uwagi::ini_nieznana_wartosc:
        case rodzaj_uwagi::ini_ujemna_odleglosc:
            return u.szczegol;
        case rodzaj_uwagi::wiersze_lf:
        case rodzaj_uwagi::ini_lf:
            // These words are fixed English whatever the language of the messages, as the function
            // is given no language. When the flag is not set the column stays empty, though the
            // finding is still listed.
            return u.caly_plik ? "whole file" : "";
        default:
            return "";
    }
}

// The finding in words, without its place, in the language. A program text: names keep their
// code page.
std::string tekst_uwagi(const uwaga& u, const std::string& sceneria, jezyk j) {
    // The values in braces are handed over in order, so they have to agree with the places in the
    // text of the same key. The order differs between kinds: the ini findings give the detail
    // before the name, the letter-case finding gives the name first.
    switch (u.rodzaj) {
        case rodzaj_uwagi::brak_pliku:
            return tekst_programu(j, klucz::uwaga_brak_pliku, {u.nazwa});
        case rodzaj_uwagi::cykl:
            // The chain is built with its names cut, while the detail column of the same finding
            // calls lancuch_cyklu without the flag and keeps them whole.
            return tekst_programu(j, klucz::uwaga_cykl, {krotko(u.nazwa), lancuch_cyklu(u, true)});
        case rodzaj_uwagi::inna_wielkosc_liter:
            return tekst_programu(j, klucz::uwaga_inna_wielkosc_liter, {u.nazwa, u.szczegol});
        case rodzaj_uwagi::nazwa_utf8:
            return tekst_programu(j, klucz::uwaga_nazwa_utf8, {u.nazwa});
        case rodzaj_uwagi::typ_nieuzywany:
            return tekst_programu(j, klucz::uwaga_typ_nieuzywany,
                                  {krotko(u.nazwa), std::to_string(u.wiersz_typu), krotko(sceneria)});
        case rodzaj_uwagi::wiersze_lf:
            // One kind has two wordings; the flag picks the one for a whole file or the one for
            // lines within it.
            return tekst_programu(j, u.caly_plik ? klucz::uwaga_caly_plik_lf : klucz::uwaga_wiersze_lf);
        case rodzaj_uwagi::pusty_plik:
            return tekst_programu(j, klucz::uwaga_pusty_plik);
        case rodzaj_uwagi::blad_czytania:
            return tekst_programu(j, klucz::uwaga_blad_czytania, {krotko(u.szczegol)});
        case rodzaj_uwagi::ini_utf8:
            return tekst_programu(j, klucz::uwaga_ini_utf8);
        case rodzaj_uwagi::ini_lf:
            return tekst_programu(j, u.caly_plik ? klucz::uwaga_ini_caly_lf : klucz::uwaga_ini_lf);
        case rodzaj_uwagi::brak_latarni:
            return tekst_programu(j, klucz::uwaga_brak_latarni, {u.nazwa});
        case rodzaj_uwagi::include_z_komentarzem:
            return tekst_programu(j, klucz::uwaga_include_z_komentarzem, {u.nazwa});
        case rodzaj_uwagi::model_budynku:
            return tekst_programu(j, klucz::uwaga_model_budynku, {u.nazwa});
        case rodzaj_uwagi::ini_podobna_sekcja:
            return tekst_programu(j, klucz::uwaga_ini_podobna_sekcja, {u.szczegol, u.nazwa});
        case rodzaj_uwagi::ini_krotki_wiersz:
            return tekst_programu(j, klucz::uwaga_ini_krotki_wiersz, {u.szczegol, u.nazwa});
        case rodzaj_uwagi::ini_przecinek:
            return tekst_programu(j, klucz::uwaga_ini_przecinek, {u.szczegol, u.nazwa});
        case rodzaj_uwagi::ini_poza_zakresem:
            return tekst_programu(j, klucz::uwaga_ini_poza_zakresem, {u.szczegol, u.nazwa});
        case rodzaj_uwagi::ini_nie_liczba:
            return tekst_programu(j, klucz::uwaga_ini_nie_liczba, {u.szczegol, u.nazwa});
        case rodzaj_uwagi::ini_czas:
            return tekst_programu(j, klucz::uwaga_ini_czas, {u.szczegol, u.nazwa});
        case rodzaj_uwagi::ini_odleglosc:
            return tekst_programu(j, klucz::uwaga_ini_odleglosc, {u.szczegol, u.nazwa});
        case rodzaj_uwagi::ini_obszar:
            return tekst_programu(j, klucz::uwaga_ini_obszar, {u.szczegol, u.nazwa});
        case rodzaj_uwagi::ini_nieznana_wartosc:
            return tekst_programu(j, klucz::uwaga_ini_nieznana_wartosc, {u.szczegol, u.nazwa});
        case rodzaj_uwagi::ini_ujemna_odleglosc:
            return tekst_programu(j, klucz::uwaga_ini_ujemna_odleglosc, {u.szczegol, u.nazwa});
        case rodzaj_uwagi::latarnie_wstawione:
            // The count is used twice: with the language it chooses one of three wordings, and as
            // digits it goes into the chosen text.
            return tekst_programu(j,
                                  komunikaty::wedlug_liczby(j, u.liczba, klucz::uwaga_latarnie_wstawione_1,
                                                            klucz::uwaga_latarnie_wstawione_2,
                                                            klucz::uwaga_latarnie_wstawione_5),
                                  {krotko(sceneria), std::to_string(u.liczba), krotko(u.nazwa)});
    }
    return "";
}

// "file:line: " as compilers write it, the parts that the finding has.
std::string miejsce(const uwaga& u) {
    if (u.plik.empty()) return "";
    const std::string plik = skrocona_nazwa_programu(u.plik);
    return u.wiersz > 0 ? plik + ":" + std::to_string(u.wiersz) + ": " : plik + ": ";
}

// Writes findings to stdout one at a time, in either format, and counts them. The count is what
// the caller turns into the summary and the exit code, so each finding has to pass through dodaj.
class wypis {
public:
    wypis(format_wyniku format, jezyk j) : format_(format), jezyk_(j) {
        // The header goes out on construction, so a CSV without findings still has its column
        // names. Their order has to match the record built in dodaj; nothing checks the two
        // against each other.
        if (format_ == format_wyniku::csv) rekord({"scenery", "file", "line", "kind", "name", "detail", "message"});
    }

    void dodaj(const std::string& sceneria, const uwaga& u, bool z_nazwa_scenerii) {
        // Counted ahead of the choice of format, because the CSV branch returns early.
        ++liczba_;
        if (format_ == format_wyniku::csv) {
            // The message column carries no "file:line: " prefix, since the file and the line have
            // columns of their own. A line number of 0 becomes an empty cell.
            rekord({cp1250_na_utf8(sceneria), cp1250_na_utf8(u.plik), u.wiersz > 0 ? std::to_string(u.wiersz) : "",
                    slowo_rodzaju(u.rodzaj), cp1250_na_utf8(u.nazwa), cp1250_na_utf8(szczegol(u)),
                    cp1250_na_utf8(tekst_uwagi(u, sceneria, jezyk_))});
            return;
        }
        // The place first, as compilers give it; which scenery, when several are checked and
        // neither the place nor the words tell.
        std::string linia = miejsce(u) + tekst_uwagi(u, sceneria, jezyk_);
        // The two excluded kinds already name the scenery in their words, and a finding placed in
        // the scenery itself shows it in the prefix. The whole names are compared, not the cut
        // ones, so two long names that look alike once cut stay distinct.
        if (z_nazwa_scenerii && u.plik != sceneria && u.rodzaj != rodzaj_uwagi::typ_nieuzywany &&
            u.rodzaj != rodzaj_uwagi::latarnie_wstawione)
            linia = tekst_programu(jezyk_, klucz::uwaga_w_scenerii, {linia, krotko(sceneria)});
        wypisz_wiersz(stdout, cp1250_na_utf8(linia));
    }

    int liczba() const { return liczba_; }

private:
    void rekord(std::initializer_list<std::string> pola) {
        std::string r;
        bool pierwsze = true;
        // The comma goes before every field but the first, so empty fields keep their place: a,
        // nothing and b give "a,,b".
        for (const auto& p : pola) {
            if (!pierwsze) r += ',';
            pierwsze = false;
            // Control characters of a scenery's text never reach a terminal, in CSV neither.
            r += pole_csv(widoczny(p));
        }
        r += "\r\n";
        wypisz_surowo(stdout, r);
    }

    format_wyniku format_;
    jezyk jezyk_;
    int liczba_ = 0;
};

}  // namespace

// A field with a comma, a quote or a line break is put in quotes and its own quotes are doubled:
// say "hi" becomes "say ""hi""". Working byte by byte is sound in UTF-8, where no byte of a
// multi-byte character equals one of these signs.
std::string pole_csv(const std::string& utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string s = "\"";
    for (const char z : utf8) {
        if (z == '"') s += '"';
        s += z;
    }
    return s + "\"";
}

int wypisz_sprawdzenie(Form1& form, const std::vector<uwaga>& konfiguracja, const std::vector<std::string>& sceny,
                       format_wyniku format, okno_terminala& okno, bool cicho, jezyk j) {
    // Has to precede the construction of w, which already writes the header. On Windows a stdout
    // in text mode would turn the "\r\n" of a record into "\r\r\n".
    if (format == format_wyniku::csv) bajty_bez_zmian(stdout);
    wypis w(format, j);
    // Findings of the configuration belong to no scenery, so that column stays empty and no
    // scenery is named in the words.
    for (const auto& u : konfiguracja) w.dodaj("", u, false);
    for (const auto& sceneria : sceny) {
        // The findings of one scenery are written before the next is checked. With a single
        // scenery on the list its name would add nothing, so it is asked for only from two up.
        for (const auto& u : sprawdz_scenerie(form, sceneria, j)) w.dodaj(sceneria, u, sceny.size() > 1);
    }
    // The summary goes out through the window, by default to stderr. Without the flush it could
    // overtake findings still held in the buffer of stdout.
    std::fflush(stdout);
    // Quiet drops only the summary; the findings and the exit code stay the same. CSV output never
    // gets one.
    if (format == format_wyniku::tekst && !cicho) {
        const klucz liczba =
            w.liczba() == 0 ? klucz::nic_nie_znaleziono
                            : komunikaty::wedlug_liczby(j, w.liczba(), klucz::uwagi_1, klucz::uwagi_2, klucz::uwagi_5);
        okno.wiersz("kresto-cli: " + tekst_programu(j, liczba, {std::to_string(w.liczba())}));
    }
    // Any finding gives kod_blad, one from the configuration as much as one from a scenery.
    return w.liczba() == 0 ? kod_sukces : kod_blad;
}

void ostrzez_przed_przebiegiem(const std::vector<uwaga>& konfiguracja, okno_terminala& okno, jezyk j) {
    for (const auto& u : konfiguracja) {
        // Of the configuration's findings only this kind is reported before a run; the others are
        // passed over here and appear in the output of wypisz_sprawdzenie.
        if (u.rodzaj == rodzaj_uwagi::ini_utf8)
            okno.wiersz("kresto-cli: " + tekst_programu(j, klucz::ostrzezenie, {miejsce(u), tekst_uwagi(u, "", j)}));
    }
}

void ostrzez_przed_latarniami(const std::string& sceneria, const std::string& includ_latarni, std::int64_t liczba,
                              const std::string& plik, std::int64_t wiersz, okno_terminala& okno, jezyk j) {
    // The finding is filled in by hand so that the warning uses the same place and wording as the
    // check command. For this kind the words need the name, the count and the scenery, and the
    // place needs the file and the line.
    uwaga u;
    u.rodzaj = rodzaj_uwagi::latarnie_wstawione;
    u.plik = plik;
    u.wiersz = wiersz;
    u.nazwa = includ_latarni;
    u.liczba = liczba;
    // The text is handed over in the program's code page; okno.wiersz converts it to UTF-8, so
    // converting it here would do so twice.
    okno.wiersz("kresto-cli: " + tekst_programu(j, klucz::ostrzezenie, {miejsce(u), tekst_uwagi(u, sceneria, j)}));
}

// The callback keeps the address of this object, so the object must stay where it was built for as
// long as the detector can call it. The window is held by reference and has to outlive it too.
ostrzezenia_lf::ostrzezenia_lf(okno_terminala& okno, jezyk j)
    : okno_(okno),
      jezyk_(j),
      wykrywacz_(
          [this](const uwaga& u) {
              // Several sceneries may share a file; a second reading of it says nothing new.
              if (!zgloszone_.insert(na_male(u.plik)).second) return;
              // wiersz first ends a progress line in place, so the warning starts on a line of its
              // own and the next status is drawn below it. It does not look at the status mode for
              // its own text, so the warning appears with cisza as well.
              okno_.wiersz("kresto-cli: " +
                           tekst_programu(jezyk_, klucz::ostrzezenie, {miejsce(u), tekst_uwagi(u, "", jezyk_)}));
          },
          true) {}

}  // namespace kresto::cli
