#include "cli/argumenty.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/komunikaty.h"
#include "platform/platforma_systemowa.h"

namespace fs = std::filesystem;

namespace kresto::cli {

namespace {

using komunikaty::klucz;
using komunikaty::tekst;

wynik_argumentow blad_uzycia(std::string tekst) {
    wynik_argumentow w;
    w.koniec = kod_uzycie;
    w.blad = std::move(tekst);
    return w;
}

// A whole word as a number, "." as the decimal point.
template <class T>
bool liczba_ze_slowa(std::string_view a, T& wartosc) {
    const auto wynik = std::from_chars(a.data(), a.data() + a.size(), wartosc);
    return wynik.ec == std::errc() && wynik.ptr == a.data() + a.size();
}

wynik_argumentow koniec_z_wyjsciem(std::string tekst) {
    wynik_argumentow w;
    w.koniec = kod_sukces;
    w.wyjscie = std::move(tekst);
    return w;
}

}  // namespace

std::string folder_z_ukosnikiem(const std::string& folder, jezyk j) {
    return tekst(j, powod_niewyrazalnej(false), {folder});
}

wynik_argumentow czytaj_argumenty(const std::vector<std::string_view>& arg, std::string_view wersja, jezyk j) {
    for (const auto a : arg) {
        if (a == "--") break;
        if (a == "-h" || a == "--help") return koniec_z_wyjsciem(tekst(j, klucz::pomoc));
        if (a == "-V" || a == "--version") return koniec_z_wyjsciem("kresto-cli " + std::string(wersja) + "\n");
    }

    wynik_argumentow wynik;
    wynik.arg.jezyk_tekstow = j;
    std::optional<std::string_view> polecenie;
    bool tylko_nazwy = false;
    // The first option that only the lamp run knows, for the error of another command.
    std::optional<std::string> opcja_latarni;
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const std::string_view a = arg[i];
        if (!tylko_nazwy && a == "--") {
            tylko_nazwy = true;
        } else if (!tylko_nazwy && (a == "-q" || a == "--quiet")) {
            wynik.arg.cicho = true;
        } else if (!tylko_nazwy && a == "--program-dir") {
            if (i + 1 >= arg.size()) return blad_uzycia(tekst(j, klucz::opcja_wymaga_katalogu, {"--program-dir"}));
            wynik.arg.folder_programu = std::string(arg[++i]);
        } else if (!tylko_nazwy && a.starts_with("--program-dir=")) {
            wynik.arg.folder_programu = std::string(a.substr(std::string_view("--program-dir=").size()));
        } else if (!tylko_nazwy && (a == "--report" || a == "--plan")) {
            if (i + 1 >= arg.size()) return blad_uzycia(tekst(j, klucz::opcja_wymaga_pliku, {a}));
            (a == "--report" ? wynik.arg.raport : wynik.arg.plan) = std::string(arg[++i]);
            if (!opcja_latarni) opcja_latarni = std::string(a);
        } else if (!tylko_nazwy && a == "--plan-area") {
            std::array<double, 4> o{};
            bool dobre = i + 4 < arg.size();
            for (std::size_t k = 0; dobre && k < 4; ++k)
                dobre = liczba_ze_slowa(arg[i + 1 + k], o[k]) && std::isfinite(o[k]);
            if (!dobre || o[0] == o[1] || o[2] == o[3])
                return blad_uzycia(tekst(j, klucz::opcja_obszaru_planu, {"--plan-area"}));
            wynik.arg.obszar_planu = o;
            i += 4;
            if (!opcja_latarni) opcja_latarni = std::string(a);
        } else if (!tylko_nazwy && a == "--replace-lamps") {
            wynik.arg.zastap_latarnie = true;
            if (!opcja_latarni) opcja_latarni = std::string(a);
        } else if (!tylko_nazwy && a == "--first-number") {
            if (i + 1 >= arg.size() || !liczba_ze_slowa(arg[i + 1], wynik.arg.pierwszy_numer) ||
                wynik.arg.pierwszy_numer < 1 || wynik.arg.pierwszy_numer > 999999999)
                return blad_uzycia(tekst(j, klucz::opcja_pierwszego_numeru, {"--first-number", "1", "999999999"}));
            ++i;
            if (!opcja_latarni) opcja_latarni = std::string(a);
        } else if (!tylko_nazwy && (a == "--format" || a.starts_with("--format="))) {
            std::string_view jaki;
            if (a == "--format") {
                if (i + 1 >= arg.size())
                    return blad_uzycia(tekst(j, klucz::opcja_wymaga_formatu, {"--format", "text", "csv"}));
                jaki = arg[++i];
            } else {
                jaki = a.substr(std::string_view("--format=").size());
            }
            if (jaki == "text") {
                wynik.arg.format = format_wyniku::tekst;
            } else if (jaki == "csv") {
                wynik.arg.format = format_wyniku::csv;
            } else {
                return blad_uzycia(tekst(j, klucz::nieznany_format, {jaki, "text", "csv"}));
            }
        } else if (!tylko_nazwy && a.size() > 1 && a.front() == '-') {
            return blad_uzycia(tekst(j, klucz::nieznana_opcja, {a}));
        } else if (!polecenie) {
            polecenie = a;
        } else {
            wynik.arg.nazwy.emplace_back(a);
        }
    }
    if (!polecenie) return blad_uzycia(tekst(j, klucz::brak_polecenia, {"lamps", "listing", "check"}));
    if (*polecenie == "lamps") {
        wynik.arg.co = zadanie::latarnie;
    } else if (*polecenie == "listing") {
        wynik.arg.co = zadanie::lista_inc;
    } else if (*polecenie == "check") {
        wynik.arg.co = zadanie::sprawdzenie;
    } else {
        return blad_uzycia(tekst(j, klucz::nieznane_polecenie, {*polecenie, "lamps", "listing", "check"}));
    }
    if (wynik.arg.co != zadanie::latarnie && opcja_latarni)
        return blad_uzycia(tekst(j, klucz::opcja_polecenia_lamps, {*opcja_latarni, "lamps"}));
    if (wynik.arg.obszar_planu && !wynik.arg.plan)
        return blad_uzycia(tekst(j, klucz::opcja_wymaga_planu, {"--plan-area", "--plan"}));
    if (wynik.arg.format && wynik.arg.co != zadanie::sprawdzenie)
        return blad_uzycia(tekst(j, klucz::opcja_tylko_dla, {"--format", "check"}));
    if (wynik.arg.nazwy.empty()) return blad_uzycia(tekst(j, klucz::brak_scenerii));
    if (wynik.arg.folder_programu) {
        if (wynik.arg.folder_programu->empty())
            return blad_uzycia(tekst(j, klucz::opcja_wymaga_katalogu, {"--program-dir"}));
        std::error_code ec;
        // The word is UTF-8; a narrow path text would be read in the system's code page.
        const std::string& folder = *wynik.arg.folder_programu;
        const fs::path sciezka(std::u8string(folder.begin(), folder.end()));
        if (!fs::is_directory(sciezka, ec)) {
            return blad_uzycia(tekst(j, klucz::folder_nie_jest_folderem, {*wynik.arg.folder_programu}));
        }
        if (!sciezka_wyrazalna(fs::absolute(sciezka, ec))) return blad_uzycia(folder_z_ukosnikiem(folder, j));
    }
    return wynik;
}

}  // namespace kresto::cli
