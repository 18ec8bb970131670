// The command line of kresto-cli: its words read into what to run, or into the texts that end
// the program before any run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jezyk.h"

namespace kresto::cli {

constexpr int kod_sukces = 0;
constexpr int kod_blad = 1;
constexpr int kod_uzycie = 2;

enum class zadanie { latarnie, lista_inc, sprawdzenie };

// How the check prints its findings.
enum class format_wyniku { tekst, csv };

struct argumenty {
    zadanie co = zadanie::latarnie;
    jezyk jezyk_tekstow = jezyk::angielski;  // of every text that the program prints of its own
    std::optional<std::string> folder_programu;
    bool cicho = false;
    std::optional<format_wyniku> format;  // given only with the check
    std::vector<std::string> nazwy;
    // What only the lamp run takes: the report and plan files (paths as given), the part of
    // the scenery to draw (X1, X2, Y1, Y2), and the run's options.
    std::optional<std::string> raport;
    std::optional<std::string> plan;
    std::optional<std::array<double, 4>> obszar_planu;
    bool zastap_latarnie = false;
    std::int64_t pierwszy_numer = 1;
};

// What the words decide.
struct wynik_argumentow {
    // Set when the program ends before any run, with this exit status: the help or the version
    // (0, `wyjscie` is for stdout), or wrong usage (2, `blad` is the reason, for stderr, not yet
    // made safe for a terminal).
    std::optional<int> koniec;
    std::string wyjscie;
    std::string blad;
    argumenty arg;  // what to run, when koniec is empty
};

// Reads the words after the program's name; the help and the reasons of wrong usage are in
// `j`, which the arguments keep for the run. The only system query is whether a given program
// folder is a folder.
wynik_argumentow czytaj_argumenty(const std::vector<std::string_view>& slowa, std::string_view wersja,
                                  jezyk j = jezyk::angielski);

// Why a program folder (UTF-8, as the user would type it) cannot be used, for a folder that
// sciezka_wyrazalna refuses.
std::string folder_z_ukosnikiem(const std::string& folder, jezyk j = jezyk::angielski);

}  // namespace kresto::cli
