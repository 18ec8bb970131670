// kresto-cli: the lamp insertion run and the include listing without a window, for scripts and
// for many sceneries at once.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/okno_terminala.h"
#include "cli/wyjasnienie.h"
#include "platform/kodowanie.h"
#include "platform/platforma_systemowa.h"
#include "platform/tekst.h"
#include "state/program_state.h"

namespace fs = std::filesystem;

namespace kresto::cli {
namespace {

constexpr int kod_sukces = 0;
constexpr int kod_blad = 1;
constexpr int kod_uzycie = 2;

constexpr const char* pomoc =
    "Usage: kresto-cli lamps   [--program-dir DIR] [--quiet] [--report FILE.csv]\n"
    "                          [--plan FILE.svg [--plan-area X1 X2 Y1 Y2]]\n"
    "                          [--replace-lamps] [--first-number N] NAME.scn...\n"
    "       kresto-cli listing [--program-dir DIR] [--quiet] NAME.scn...\n"
    "\n"
    "Runs one job of Kresto without its window, on the named sceneries of the scenery\n"
    "folder that kresto.ini gives, in the order given, exactly as the window would.\n"
    "\n"
    "Commands:\n"
    "  lamps     place street lamps beside the configured buildings (the window's\n"
    "            \"Działaj\"); writes latarnie.scm to the program folder\n"
    "  listing   list the *.inc files that the sceneries place (the window's\n"
    "            \"Wypisz używane *.inc\"); writes lista_inc.txt to the program folder\n"
    "\n"
    "Options:\n"
    "  --program-dir DIR  the program folder: kresto.ini is read from it and the\n"
    "                     outputs go to it (default: the folder of this program)\n"
    "  -q, --quiet        no status texts; the program's messages are still shown\n"
    "  -h, --help         show this help and exit\n"
    "  -V, --version      show the version and exit\n"
    "\n"
    "Options of lamps (none of them changes latarnie.scm unless it says so):\n"
    "  --report FILE      write a CSV row for every entry of a configured building\n"
    "                     type: where it is, what came of it, its lamps\n"
    "  --plan FILE.svg    draw each scenery from above: tracks, objects, buildings,\n"
    "                     lamps and dropped lamps (several sceneries: FILE_NAME.svg)\n"
    "  --plan-area X1 X2 Y1 Y2\n"
    "                     draw only this part, in metres (default: the configured\n"
    "                     area cut to the scenery)\n"
    "  --replace-lamps    entries of the configured lamp include do not count as\n"
    "                     obstacles: a scenery that holds the lamps of an earlier\n"
    "                     run gets those lamps again, not new ones beside them\n"
    "  --first-number N   number the lamps of each scenery from N (default 1)\n"
    "\n"
    "Each NAME is a file name as the window's list shows it: a *.scn file directly in\n"
    "the scenery folder, letters compared without regard to case.\n"
    "\n"
    "Status texts and messages go to stderr. Exit status:\n"
    "  0    the run ended without its error message\n"
    "  1    the run ended with its error message, another run holds the program\n"
    "       folder, or Kresto is not configured\n"
    "  2    wrong usage (an unknown option, command or NAME, a report or plan\n"
    "       file that cannot be written); nothing was run\n"
    "  130  interrupted by Ctrl-C (143: by SIGTERM): the run stopped at its next\n"
    "       step with every file closed\n";

enum class zadanie { latarnie, lista_inc };

struct argumenty {
    zadanie co = zadanie::latarnie;
    std::optional<std::string> folder_programu;
    bool cicho = false;
    std::vector<std::string> nazwy;
    opcje_wyjasnienia wyjasnienie;
    bool zastap_latarnie = false;
    std::int64_t pierwszy_numer = 1;
    // The first option that only the lamp run knows, for the error of another command.
    std::optional<std::string> opcja_latarni;
};

// A whole word as a number, "." as the decimal point.
template <class T>
bool liczba_z_argumentu(std::string_view a, T& wartosc) {
    const auto wynik = std::from_chars(a.data(), a.data() + a.size(), wartosc);
    return wynik.ec == std::errc() && wynik.ptr == a.data() + a.size();
}

int blad_uzycia(const std::string& tekst) {
    std::fprintf(stderr, "kresto-cli: %s\nTry 'kresto-cli --help' for more information.\n", tekst.c_str());
    return kod_uzycie;
}

// Returns an exit status when the arguments end the program before any run.
std::optional<int> czytaj_argumenty(int argc, char** argv, argumenty& wynik) {
    const std::vector<std::string_view> arg(argv + 1, argv + argc);
    for (const auto a : arg) {
        if (a == "--") break;
        if (a == "-h" || a == "--help") {
            std::fputs(pomoc, stdout);
            return kod_sukces;
        }
        if (a == "-V" || a == "--version") {
            std::printf("kresto-cli %s\n", KRESTO_WERSJA);
            return kod_sukces;
        }
    }

    std::optional<std::string_view> polecenie;
    bool tylko_nazwy = false;
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const std::string_view a = arg[i];
        if (!tylko_nazwy && a == "--") {
            tylko_nazwy = true;
        } else if (!tylko_nazwy && (a == "-q" || a == "--quiet")) {
            wynik.cicho = true;
        } else if (!tylko_nazwy && a == "--program-dir") {
            if (i + 1 >= arg.size()) return blad_uzycia("option '--program-dir' needs a folder");
            wynik.folder_programu = std::string(arg[++i]);
        } else if (!tylko_nazwy && a.starts_with("--program-dir=")) {
            wynik.folder_programu = std::string(a.substr(std::string_view("--program-dir=").size()));
        } else if (!tylko_nazwy && (a == "--report" || a == "--plan")) {
            if (i + 1 >= arg.size()) return blad_uzycia("option '" + std::string(a) + "' needs a file");
            (a == "--report" ? wynik.wyjasnienie.raport : wynik.wyjasnienie.plan) = std::string(arg[++i]);
            if (!wynik.opcja_latarni) wynik.opcja_latarni = std::string(a);
        } else if (!tylko_nazwy && a == "--plan-area") {
            raport::obszar_planu o;
            if (i + 4 >= arg.size() || !liczba_z_argumentu(arg[i + 1], o.x1) || !liczba_z_argumentu(arg[i + 2], o.x2) ||
                !liczba_z_argumentu(arg[i + 3], o.y1) || !liczba_z_argumentu(arg[i + 4], o.y2) ||
                !std::isfinite(o.x1) || !std::isfinite(o.x2) || !std::isfinite(o.y1) || !std::isfinite(o.y2) ||
                o.x1 == o.x2 || o.y1 == o.y2)
                return blad_uzycia("option '--plan-area' needs four numbers X1 X2 Y1 Y2, in metres, X1 != X2, Y1 != Y2");
            wynik.wyjasnienie.obszar_planu = o;
            i += 4;
            if (!wynik.opcja_latarni) wynik.opcja_latarni = std::string(a);
        } else if (!tylko_nazwy && a == "--replace-lamps") {
            wynik.zastap_latarnie = true;
            if (!wynik.opcja_latarni) wynik.opcja_latarni = std::string(a);
        } else if (!tylko_nazwy && a == "--first-number") {
            if (i + 1 >= arg.size() || !liczba_z_argumentu(arg[i + 1], wynik.pierwszy_numer) || wynik.pierwszy_numer < 1 ||
                wynik.pierwszy_numer > 999999999)
                return blad_uzycia("option '--first-number' needs a whole number from 1 to 999999999");
            ++i;
            if (!wynik.opcja_latarni) wynik.opcja_latarni = std::string(a);
        } else if (!tylko_nazwy && a.size() > 1 && a.front() == '-') {
            return blad_uzycia("unknown option '" + std::string(a) + "'");
        } else if (!polecenie) {
            polecenie = a;
        } else {
            wynik.nazwy.emplace_back(a);
        }
    }
    if (!polecenie) return blad_uzycia("no command given: use 'lamps' or 'listing'");
    if (*polecenie == "lamps") {
        wynik.co = zadanie::latarnie;
    } else if (*polecenie == "listing") {
        wynik.co = zadanie::lista_inc;
    } else {
        return blad_uzycia("unknown command '" + std::string(*polecenie) + "': use 'lamps' or 'listing'");
    }
    if (wynik.co != zadanie::latarnie && wynik.opcja_latarni)
        return blad_uzycia("option '" + *wynik.opcja_latarni + "' belongs to the lamps command");
    if (wynik.wyjasnienie.obszar_planu && !wynik.wyjasnienie.plan)
        return blad_uzycia("option '--plan-area' needs '--plan FILE.svg'");
    if (wynik.nazwy.empty()) return blad_uzycia("no scenery given: name one or more NAME.scn files");
    if (wynik.folder_programu) {
        if (wynik.folder_programu->empty()) return blad_uzycia("option '--program-dir' needs a folder");
        std::error_code ec;
        if (!fs::is_directory(*wynik.folder_programu, ec)) {
            return blad_uzycia("program folder '" + *wynik.folder_programu + "' is not a folder");
        }
    }
    return std::nullopt;
}

// The folder as the program's own texts spell it: Windows-1250 where the name allows it, "\"
// between components, no trailing separator (start-up adds one).
std::string folder_jako_tekst(const std::string& folder) {
    fs::path p = fs::absolute(fs::path(folder)).lexically_normal();
    if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
    std::string tekst = nazwa_programu(p.string());
    std::replace(tekst.begin(), tekst.end(), '/', '\\');
    if (tekst == "\\") tekst.clear();
    return tekst;
}

// Command-line words are UTF-8; the program's names are Windows-1250, or the bytes of a file
// name that the code page cannot hold (as the folder listing gives them).
std::string nazwa_z_wiersza_polecen(const std::string& utf8) {
    if (auto tekst = utf8_na_cp1250(utf8)) return *tekst;
    return utf8;
}

// The entry of the window's list that a NAME selects: the same spelling first, otherwise the
// first entry equal to it without regard to case.
std::optional<std::string> pozycja_listy(const std::vector<std::string>& lista, const std::string& nazwa) {
    if (std::find(lista.begin(), lista.end(), nazwa) != lista.end()) return nazwa;
    for (const auto& pozycja : lista) {
        if (rowne_bez_wielkosci(pozycja, nazwa)) return pozycja;
    }
    return std::nullopt;
}

std::string do_wyswietlenia(const std::string& tekst_programu) {
    return sciezka_systemowa(tekst_programu).string();
}

std::int64_t liczba_wierszy(const fs::path& plik) {
    std::ifstream wejscie(plik, std::ios::binary);
    return std::count(std::istreambuf_iterator<char>(wejscie), std::istreambuf_iterator<char>(), '\n');
}

// The window's status line ends empty; a terminal user still wants to know what came of it.
void podsumuj(zadanie co, const Form1& form, const wyjasnienie_przebiegu& wyjasnienie) {
    const bool latarnie = co == zadanie::latarnie;
    if (latarnie && form.il_budynkow == 0) {
        std::fprintf(stderr, "kresto-cli: kresto.ini lists no building type: no lamp was placed\n");
        return;
    }
    const fs::path plik = sciezka_systemowa(latarnie ? form.plik_latarni : form.plik_listy_inc);
    std::error_code ec;
    if (!fs::is_regular_file(plik, ec)) {
        std::fprintf(stderr, latarnie ? "kresto-cli: no lamp was placed\n"
                                      : "kresto-cli: the sceneries place no *.inc file of the scenery folder\n");
        return;
    }
    std::fprintf(stderr, "kresto-cli: %lld %s in %s\n", static_cast<long long>(liczba_wierszy(plik)),
                 latarnie ? "lamp entries" : "include files", plik.c_str());
    if (latarnie) std::fprintf(stderr, "kresto-cli: buildings: %s\n", wyjasnienie.zliczenie().c_str());
}

extern "C" void przy_sygnale(int sygnal) { okno_terminala::zazadaj_przerwania(sygnal); }

// Ctrl-C and a plain kill end the run at its next step with every file closed; a second one
// ends the program at once. A signal that the caller ignores (a job started in the background
// of a script) stays ignored.
void przejmij_sygnaly() {
    for (const int sygnal : {SIGINT, SIGTERM}) {
        struct sigaction dotad {};
        if (sigaction(sygnal, nullptr, &dotad) != 0 || dotad.sa_handler == SIG_IGN) continue;
        struct sigaction akcja {};
        akcja.sa_handler = przy_sygnale;
        akcja.sa_flags = SA_RESETHAND;
        sigemptyset(&akcja.sa_mask);
        sigaction(sygnal, &akcja, nullptr);
    }
}

int uruchom(const argumenty& arg) {
    const std::string folder =
        arg.folder_programu ? folder_jako_tekst(*arg.folder_programu) : folder_pliku_wykonywalnego();
    const auto tryb = arg.cicho                ? okno_terminala::tryb_statusu::cisza
                      : isatty(STDERR_FILENO)  ? okno_terminala::tryb_statusu::wiersz_w_miejscu
                                               : okno_terminala::tryb_statusu::wiersze;

    platforma_systemowa plat;
    okno_terminala okno(folder, tryb);
    Form1 form(plat, okno);

    form.Form_Load();
    if (form.sciezka_scenerii.empty()) {
        okno.zakoncz_status();
        std::fprintf(stderr,
                     "kresto-cli: Kresto is not configured: %skresto.ini names no simulator folder "
                     "that holds a Scenery folder\n",
                     do_wyswietlenia(form.sciezka_programu).c_str());
        return kod_blad;
    }

    const std::vector<std::string> lista = pliki_scn(plat, form.sciezka_scenerii);
    std::vector<std::string> wybrane;
    bool nieznane = false;
    for (const auto& nazwa_utf8 : arg.nazwy) {
        const auto pozycja = pozycja_listy(lista, nazwa_z_wiersza_polecen(nazwa_utf8));
        if (!pozycja) {
            const bool ze_sciezka = nazwa_utf8.find_first_of("/\\") != std::string::npos;
            std::fprintf(stderr, "kresto-cli: no scenery '%s' in %s%s\n", nazwa_utf8.c_str(),
                         do_wyswietlenia(form.sciezka_scenerii).c_str(),
                         ze_sciezka ? " (give the file name alone, as the window lists it)" : "");
            nieznane = true;
            continue;
        }
        // The window's list holds each file once.
        if (std::find(wybrane.begin(), wybrane.end(), *pozycja) == wybrane.end()) wybrane.push_back(*pozycja);
    }
    if (nieznane) {
        std::fprintf(stderr, "kresto-cli: nothing was run\n");
        return kod_uzycie;
    }
    // Every file of the explanation exists before the run starts, so that a path that cannot be
    // written stops the program before the run touches its outputs.
    wyjasnienie_przebiegu wyjasnienie;
    if (arg.co == zadanie::latarnie) {
        if (const auto blad = wyjasnienie.otworz(arg.wyjasnienie, wybrane)) {
            std::fprintf(stderr, "kresto-cli: %s\nkresto-cli: nothing was run\n", blad->c_str());
            return kod_uzycie;
        }
        // The tally of a run without the files is for the summary, which --quiet leaves out.
        if (!arg.cicho || arg.wyjasnienie.raport || arg.wyjasnienie.plan) form.opcje.obserwator = wyjasnienie.obserwator();
        form.opcje.pomin_latarnie = arg.zastap_latarnie;
        form.opcje.pierwszy_numer = arg.pierwszy_numer;
    }
    okno.ustaw_pozycje(std::move(wybrane));

    przejmij_sygnaly();
    bool przerwano = false;
    try {
        if (arg.co == zadanie::latarnie) {
            form.Command1_Click();
        } else {
            form.Command2_Click();
        }
    } catch (const przerwanie&) {
        plat.zamknij_wszystkie();
        przerwano = true;
    }
    okno.zakoncz_status();
    const auto blad_wyjasnienia = wyjasnienie.zakoncz();
    if (blad_wyjasnienia) std::fprintf(stderr, "kresto-cli: %s\n", blad_wyjasnienia->c_str());
    // The Click events end a run that was interrupted quietly, as they do for a closed window.
    if (przerwano || okno_terminala::przerwanie_zazadane() != 0) {
        std::fprintf(stderr, "kresto-cli: interrupted\n");
        // As a shell reports a program that the signal ended.
        const int sygnal = okno_terminala::przerwanie_zazadane();
        return 128 + (sygnal != 0 ? sygnal : SIGINT);
    }
    if (okno.byl_blad() || blad_wyjasnienia) return kod_blad;
    if (!arg.cicho) podsumuj(arg.co, form, wyjasnienie);
    return kod_sukces;
}

}  // namespace
}  // namespace kresto::cli

int main(int argc, char** argv) {
    using namespace kresto::cli;
    argumenty arg;
    if (const auto koniec = czytaj_argumenty(argc, argv, arg)) return *koniec;
    try {
        return uruchom(arg);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kresto-cli: %s\n", e.what());
        return kod_blad;
    }
}
