// The check command's output, plain or CSV, and the runs' warnings.
#include "cli/sprawdzenie_cli.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "cli/tekst_terminala.h"
#include "platform/kodowanie.h"
#include "platform/tekst.h"
#include "state/program_state.h"

namespace kresto::cli {

namespace {

// For scripts: stable words, one per kind.
const char* slowo_rodzaju(rodzaj_uwagi r) {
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
    }
    return "";
}

std::string w_cudzyslowie(const std::string& tekst) { return "\"" + tekst + "\""; }

// A whole sentence from its pattern, as printf fills it.
std::string sformatuj(const char* wzor, ...) {
    std::va_list a;
    va_start(a, wzor);
    std::va_list b;
    va_copy(b, a);
    const int n = std::vsnprintf(nullptr, 0, wzor, a);
    va_end(a);
    std::string tekst(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(tekst.data(), tekst.size() + 1, wzor, b);
    va_end(b);
    return tekst;
}

std::string lancuch_cyklu(const uwaga& u) {
    std::string s;
    for (const auto& p : u.lancuch) s += p + " -> ";
    return s + u.nazwa;
}

// What the detail column holds for a kind; empty where the kind has none.
std::string szczegol(const uwaga& u) {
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
        case rodzaj_uwagi::wiersze_lf:
        case rodzaj_uwagi::ini_lf:
            return u.caly_plik ? "whole file" : "";
        default:
            return "";
    }
}

const char* const zapisz_crlf = "(save it with CR LF line ends)";
const char* const run_stops = "the run stops here with its error message";

// The finding in words, without its place. A program text: names keep their code page.
std::string tekst_uwagi(const uwaga& u, const std::string& sceneria) {
    switch (u.rodzaj) {
        case rodzaj_uwagi::brak_pliku:
            return "included file " + w_cudzyslowie(u.nazwa) + " does not exist";
        case rodzaj_uwagi::cykl:
            return w_cudzyslowie(u.nazwa) + " is included again from further down its own chain (" + lancuch_cyklu(u) +
                   ")";
        case rodzaj_uwagi::inna_wielkosc_liter:
            return w_cudzyslowie(u.nazwa) + " is found only as " + w_cudzyslowie(u.szczegol) +
                   ", with letters in another case: a system that tells case apart does not find it";
        case rodzaj_uwagi::nazwa_utf8:
            return w_cudzyslowie(u.nazwa) +
                   " is found only through its UTF-8 name: a system that compares names byte for byte does not find it";
        case rodzaj_uwagi::typ_nieuzywany:
            return "building type " + w_cudzyslowie(u.nazwa) + " (row " + std::to_string(u.wiersz_typu) +
                   " of [Includy budynkow]) is never placed in " + sceneria;
        case rodzaj_uwagi::wiersze_lf:
            return u.caly_plik
                       ? std::string(
                             "the file has LF line ends only: it reads as one line, so nothing in it is found ") +
                             zapisz_crlf
                       : std::string(
                             "LF line ends without CR do not end a line: the lines they separate read as one ") +
                             zapisz_crlf;
        case rodzaj_uwagi::pusty_plik:
            return std::string("the file is empty: ") + run_stops;
        case rodzaj_uwagi::blad_czytania:
            return "the reading fails (" + u.szczegol + "): " + run_stops;
        case rodzaj_uwagi::ini_utf8:
            return "kresto.ini is written in UTF-8, not Windows-1250: its Polish names match nothing "
                   "(save it as Windows-1250)";
        case rodzaj_uwagi::ini_lf:
            return u.caly_plik
                       ? std::string("kresto.ini has LF line ends only: it reads as one line and configures nothing ") +
                             zapisz_crlf
                       : std::string("kresto.ini has LF line ends without CR: the lines they separate read as one ") +
                             zapisz_crlf;
        case rodzaj_uwagi::brak_latarni:
            return "lamp include " + w_cudzyslowie(u.nazwa) +
                   " of [Includ latarni] does not exist in the scenery folder";
        case rodzaj_uwagi::latarnie_wstawione:
            return u.liczba == 1 ? sformatuj(
                                       "%s already holds one entry of the lamp include \"%s\" of [Includ latarni], "
                                       "here: a lamp run without --replace-lamps (or [Zastap latarnie] tak in "
                                       "kresto.ini) places new lamps beside it",
                                       sceneria.c_str(), u.nazwa.c_str())
                                 : sformatuj(
                                       "%s already holds %lld entries of the lamp include \"%s\" of [Includ latarni], "
                                       "the first here: a lamp run without --replace-lamps (or [Zastap latarnie] tak "
                                       "in kresto.ini) places new lamps beside them",
                                       sceneria.c_str(), static_cast<long long>(u.liczba), u.nazwa.c_str());
    }
    return "";
}

// "file:line: " as compilers write it, the parts that the finding has.
std::string miejsce(const uwaga& u) {
    if (u.plik.empty()) return "";
    return u.wiersz > 0 ? u.plik + ":" + std::to_string(u.wiersz) + ": " : u.plik + ": ";
}

class wypis {
public:
    explicit wypis(format_wyniku format) : format_(format) {
        if (format_ == format_wyniku::csv) rekord({"scenery", "file", "line", "kind", "name", "detail", "message"});
    }

    void dodaj(const std::string& sceneria, const uwaga& u, bool z_nazwa_scenerii) {
        ++liczba_;
        if (format_ == format_wyniku::csv) {
            rekord({cp1250_na_utf8(sceneria), cp1250_na_utf8(u.plik), u.wiersz > 0 ? std::to_string(u.wiersz) : "",
                    slowo_rodzaju(u.rodzaj), cp1250_na_utf8(u.nazwa), cp1250_na_utf8(szczegol(u)),
                    cp1250_na_utf8(tekst_uwagi(u, sceneria))});
            return;
        }
        // The place first, as compilers give it; which scenery, when several are checked and
        // neither the place nor the words tell.
        std::string linia = miejsce(u) + tekst_uwagi(u, sceneria);
        if (z_nazwa_scenerii && u.plik != sceneria && u.rodzaj != rodzaj_uwagi::typ_nieuzywany &&
            u.rodzaj != rodzaj_uwagi::latarnie_wstawione)
            linia += " (scenery " + sceneria + ")";
        wypisz_wiersz(stdout, cp1250_na_utf8(linia));
    }

    int liczba() const { return liczba_; }

private:
    void rekord(std::initializer_list<std::string> pola) {
        std::string r;
        bool pierwsze = true;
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
    int liczba_ = 0;
};

}  // namespace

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
                       format_wyniku format, okno_terminala& okno, bool cicho) {
    wypis w(format);
    for (const auto& u : konfiguracja) w.dodaj("", u, false);
    for (const auto& sceneria : sceny) {
        for (const auto& u : sprawdz_scenerie(form, sceneria)) w.dodaj(sceneria, u, sceny.size() > 1);
    }
    std::fflush(stdout);
    if (format == format_wyniku::tekst && !cicho) {
        okno.wiersz(w.liczba() == 0
                        ? std::string("kresto-cli: nothing found")
                        : "kresto-cli: " + std::to_string(w.liczba()) + (w.liczba() == 1 ? " finding" : " findings"));
    }
    return w.liczba() == 0 ? kod_sukces : kod_blad;
}

void ostrzez_przed_przebiegiem(const std::vector<uwaga>& konfiguracja, okno_terminala& okno) {
    for (const auto& u : konfiguracja) {
        if (u.rodzaj == rodzaj_uwagi::ini_utf8) okno.wiersz("kresto-cli: warning: " + miejsce(u) + tekst_uwagi(u, ""));
    }
}

void ostrzez_przed_latarniami(const std::string& sceneria, const std::string& includ_latarni, std::int64_t liczba,
                              const std::string& plik, std::int64_t wiersz, okno_terminala& okno) {
    uwaga u;
    u.rodzaj = rodzaj_uwagi::latarnie_wstawione;
    u.plik = plik;
    u.wiersz = wiersz;
    u.nazwa = includ_latarni;
    u.liczba = liczba;
    okno.wiersz("kresto-cli: warning: " + miejsce(u) + tekst_uwagi(u, sceneria));
}

ostrzezenia_lf::ostrzezenia_lf(okno_terminala& okno)
    : okno_(okno),
      wykrywacz_(
          [this](const uwaga& u) {
              // Several sceneries may share a file; a second reading of it says nothing new.
              if (!zgloszone_.insert(na_male(u.plik)).second) return;
              okno_.wiersz("kresto-cli: warning: " + miejsce(u) + tekst_uwagi(u, ""));
          },
          true) {}

}  // namespace kresto::cli
