/*
 * Turns the words after the program's name into a filled `argumenty`, or into a text and exit
 * status that end the program before any run. A first pass looks only for help and version, a
 * second consumes options with their values and sorts the other words into command and names, and
 * the checks that depend on several words follow once every word has been read. Each failure
 * returns at once with a fresh result, so no half-read arguments leave the parser. The disk is
 * asked only at the very end, about a program folder that was named.
 */
#include "cli/argumenty.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/platforma_systemowa.h"

namespace fs = std::filesystem;

namespace kresto::cli {

namespace {

// Printed as it stands, so it carries its own line ends. The defaults and exit statuses quoted in
// it are set in the header (`pierwszy_numer`, the `kod_` constants) and the limits in the parser
// below, so a change there needs one here too.
constexpr const char* pomoc =
    "Usage: kresto-cli lamps   [--program-dir DIR] [--quiet] [--report FILE.csv]\n"
    "                          [--plan FILE.svg [--plan-area X1 X2 Y1 Y2]]\n"
    "                          [--replace-lamps] [--first-number N] NAME.scn...\n"
    "       kresto-cli listing [--program-dir DIR] [--quiet] NAME.scn...\n"
    "       kresto-cli check   [--program-dir DIR] [--quiet] [--format text|csv] NAME.scn...\n"
    "\n"
    "Runs one job of Kresto without its window, on the named sceneries of the scenery\n"
    "folder that kresto.ini gives, in the order given, exactly as the window would.\n"
    "\n"
    "Commands:\n"
    "  lamps     place street lamps beside the configured buildings (the window's\n"
    "            \"Działaj\"); writes latarnie.scm to the program folder, after keeping\n"
    "            the one before as latarnie.bak (an empty one is not kept)\n"
    "  listing   list the *.inc files that the sceneries place (the window's\n"
    "            \"Wypisz używane *.inc\"); writes lista_inc.txt to the program folder,\n"
    "            after keeping the one before as lista_inc.bak\n"
    "  check     walk the sceneries as a run reads them and list, with the file and\n"
    "            line that names each: included files that do not exist, include\n"
    "            cycles, names found only in another case or through their UTF-8\n"
    "            name, building types never placed, LF line ends, lamps of an\n"
    "            earlier run already in the scenery; and kresto.ini in UTF-8 or\n"
    "            with LF line ends, a lamp include that does not exist.\n"
    "            Prints them on stdout and writes no file; exit status 0 when\n"
    "            nothing was found, 1 when something was\n"
    "\n"
    "Options:\n"
    "  --program-dir DIR  the program folder: kresto.ini is read from it and the\n"
    "                     outputs go to it (default: the folder of this program;\n"
    "                     installed in PREFIX/bin: ~/.local/share/kresto, or\n"
    "                     $XDG_DATA_HOME/kresto, holding its own kresto.ini); the\n"
    "                     window reads and writes in that same default folder\n"
    "  -q, --quiet        no status texts; the program's messages are still shown\n"
    "  --format text|csv  check: plain lines (default) or CSV for scripts\n"
    "  -h, --help         show this help and exit\n"
    "  -V, --version      show the version and exit\n"
    "\n"
    "Options of lamps:\n"
    "  --report FILE      write a CSV row for every entry of a configured building\n"
    "                     type: where it is, what came of it, its lamps\n"
    "  --plan FILE.svg    draw each scenery from above: tracks, objects, buildings,\n"
    "                     lamps and dropped lamps (several sceneries: FILE_NAME.svg)\n"
    "  --plan-area X1 X2 Y1 Y2\n"
    "                     draw only this part, in metres (default: the configured\n"
    "                     area cut to the scenery)\n"
    "  --replace-lamps    entries of the configured lamp include are no obstacles:\n"
    "                     a scenery that holds the lamps of an earlier run gets\n"
    "                     those lamps again, not new ones beside them; without it,\n"
    "                     lamps warns of such entries. [Zastap latarnie] with tak\n"
    "                     in kresto.ini asks the same of every lamp run\n"
    "  --first-number N   number the lamps of each scenery from N (default 1)\n"
    "The report and the plan change nothing that the run writes or shows.\n"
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

// Only `koniec` and `blad` are set: main prints the reason on stderr with the hint about the help,
// and the default `arg` in this result is not used for a run.
wynik_argumentow blad_uzycia(std::string tekst) {
    wynik_argumentow w;
    w.koniec = kod_uzycie;
    w.blad = std::move(tekst);
    return w;
}

// A whole word as a number, "." as the decimal point.
template <class T>
bool liczba_ze_slowa(std::string_view a, T& wartosc) {
    // from_chars ignores the locale and takes neither leading spaces nor a plus sign. It stops at
    // the first character that does not fit, hence the test of the end pointer: "12x" parses as 12
    // but stops before the "x" and is refused. An empty word or a number out of range comes back
    // as an error code.
    const auto wynik = std::from_chars(a.data(), a.data() + a.size(), wartosc);
    return wynik.ec == std::errc() && wynik.ptr == a.data() + a.size();
}

wynik_argumentow koniec_z_wyjsciem(std::string tekst) {
    wynik_argumentow w;
    // Zero still ends the program, because main tests whether `koniec` is set and not what it
    // holds.
    w.koniec = kod_sukces;
    w.wyjscie = std::move(tekst);
    return w;
}

}  // namespace

// Program texts use the backslash as the separator between folders, so one inside a folder's own
// name would read as two folders. The message quotes the folder as typed, while the caller tests
// the absolute path: for a relative folder the backslash may sit in the current directory.
std::string folder_z_ukosnikiem(const std::string& folder) {
    return "program folder '" + folder +
           "' has a '\\' in its path, which Kresto's paths cannot hold: use a folder without one";
}

wynik_argumentow czytaj_argumenty(const std::vector<std::string_view>& arg, std::string_view wersja) {
    // Help and version win over wrong usage anywhere on the line, which is why they are sought
    // before anything is judged: "lamps --bogus -h" shows the help. Option values are not
    // recognised here, so "--report -h" shows it too. Words after "--" are left alone.
    for (const auto a : arg) {
        if (a == "--") break;
        if (a == "-h" || a == "--help") return koniec_z_wyjsciem(pomoc);
        if (a == "-V" || a == "--version") return koniec_z_wyjsciem("kresto-cli " + std::string(wersja) + "\n");
    }

    wynik_argumentow wynik;
    std::optional<std::string_view> polecenie;
    bool tylko_nazwy = false;
    // The first option that only the lamp run knows, for the error of another command.
    std::optional<std::string> opcja_latarni;
    // The index moves on past the values an option takes, so these are not read again as options
    // or names. An option with a value given twice keeps the last one.
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const std::string_view a = arg[i];
        if (!tylko_nazwy && a == "--") {
            // From here on each word is the command or a name, even one that begins with a dash,
            // such as a scenery called "-old.scn". The separator itself is dropped, but a second
            // "--" counts as a plain word.
            tylko_nazwy = true;
        } else if (!tylko_nazwy && (a == "-q" || a == "--quiet")) {
            wynik.arg.cicho = true;
        } else if (!tylko_nazwy && a == "--program-dir") {
            if (i + 1 >= arg.size()) return blad_uzycia("option '--program-dir' needs a folder");
            // The next word is taken whatever it looks like: "--program-dir --quiet" names a
            // folder called "--quiet".
            wynik.arg.folder_programu = std::string(arg[++i]);
        } else if (!tylko_nazwy && a.starts_with("--program-dir=")) {
            // Nothing after the equals sign gives an empty folder here, which the check after the
            // loop refuses.
            wynik.arg.folder_programu = std::string(a.substr(std::string_view("--program-dir=").size()));
        } else if (!tylko_nazwy && (a == "--report" || a == "--plan")) {
            if (i + 1 >= arg.size()) return blad_uzycia("option '" + std::string(a) + "' needs a file");
            (a == "--report" ? wynik.arg.raport : wynik.arg.plan) = std::string(arg[++i]);
            // Only the first such option is kept, so "check --plan a.svg --replace-lamps x.scn" is
            // refused with '--plan' in the message.
            if (!opcja_latarni) opcja_latarni = std::string(a);
        } else if (!tylko_nazwy && a == "--plan-area") {
            std::array<double, 4> o{};
            // The last of the four values is at i + 4. In "lamps --plan-area 0 50 0 80" the option
            // is at 1 and there are 6 words, so 5 < 6 holds; with one number fewer it fails before
            // any word past the end is read.
            bool dobre = i + 4 < arg.size();
            for (std::size_t k = 0; dobre && k < 4; ++k)
                dobre = liczba_ze_slowa(arg[i + 1 + k], o[k]) && std::isfinite(o[k]);
            // Equal edges would leave an area without width or height. The order of a pair is not
            // checked, so X1 may be greater than X2. The finite test above is needed because
            // from_chars also reads "inf" and "nan" as numbers.
            if (!dobre || o[0] == o[1] || o[2] == o[3])
                return blad_uzycia(
                    "option '--plan-area' needs four numbers X1 X2 Y1 Y2, in metres, X1 != X2, Y1 != Y2");
            wynik.arg.obszar_planu = o;
            // Stepping over the values here is what lets negative coordinates through: met by the
            // loop itself, "-200" would be an unknown option.
            i += 4;
            if (!opcja_latarni) opcja_latarni = std::string(a);
        } else if (!tylko_nazwy && a == "--replace-lamps") {
            wynik.arg.zastap_latarnie = true;
            if (!opcja_latarni) opcja_latarni = std::string(a);
        } else if (!tylko_nazwy && a == "--first-number") {
            // The number is parsed straight into the result. A refused value, such as 0 or the 1
            // read from "1.5", goes no further, since the error is returned in a new result.
            if (i + 1 >= arg.size() || !liczba_ze_slowa(arg[i + 1], wynik.arg.pierwszy_numer) ||
                wynik.arg.pierwszy_numer < 1 || wynik.arg.pierwszy_numer > 999999999)
                return blad_uzycia("option '--first-number' needs a whole number from 1 to 999999999");
            ++i;
            if (!opcja_latarni) opcja_latarni = std::string(a);
        } else if (!tylko_nazwy && (a == "--format" || a.starts_with("--format="))) {
            std::string_view jaki;
            if (a == "--format") {
                if (i + 1 >= arg.size()) return blad_uzycia("option '--format' needs 'text' or 'csv'");
                jaki = arg[++i];
            } else {
                jaki = a.substr(std::string_view("--format=").size());
            }
            if (jaki == "text") {
                wynik.arg.format = format_wyniku::tekst;
            } else if (jaki == "csv") {
                wynik.arg.format = format_wyniku::csv;
            } else {
                return blad_uzycia("unknown format '" + std::string(jaki) + "': use 'text' or 'csv'");
            }
        } else if (!tylko_nazwy && a.size() > 1 && a.front() == '-') {
            // A lone "-" is not an option and falls through to the command or the names. Short
            // options cannot be joined: "-qV" is unknown.
            return blad_uzycia("unknown option '" + std::string(a) + "'");
        } else if (!polecenie) {
            // The first word that is not an option is the command, wherever it stands, so "--quiet
            // lamps a.scn" works.
            polecenie = a;
        } else {
            wynik.arg.nazwy.emplace_back(a);
        }
    }
    if (!polecenie) return blad_uzycia("no command given: use 'lamps', 'listing' or 'check'");
    if (*polecenie == "lamps") {
        wynik.arg.co = zadanie::latarnie;
    } else if (*polecenie == "listing") {
        wynik.arg.co = zadanie::lista_inc;
    } else if (*polecenie == "check") {
        wynik.arg.co = zadanie::sprawdzenie;
    } else {
        return blad_uzycia("unknown command '" + std::string(*polecenie) + "': use 'lamps', 'listing' or 'check'");
    }
    // This has to wait for the end of the loop, because options may come before the command that
    // decides whether they fit.
    if (wynik.arg.co != zadanie::latarnie && opcja_latarni)
        return blad_uzycia("option '" + *opcja_latarni + "' belongs to the lamps command");
    if (wynik.arg.obszar_planu && !wynik.arg.plan) return blad_uzycia("option '--plan-area' needs '--plan FILE.svg'");
    // `format` stays empty unless given, so even "--format text", which equals the default, is
    // noticed and refused with another command.
    if (wynik.arg.format && wynik.arg.co != zadanie::sprawdzenie)
        return blad_uzycia("option '--format' is for 'check' only");
    // Only the presence of a name is checked here; whether it is in the scenery folder is decided
    // in main.cpp, once kresto.ini has been read.
    if (wynik.arg.nazwy.empty()) return blad_uzycia("no scenery given: name one or more NAME.scn files");
    if (wynik.arg.folder_programu) {
        if (wynik.arg.folder_programu->empty()) return blad_uzycia("option '--program-dir' needs a folder");
        std::error_code ec;
        // The word is UTF-8; a narrow path text would be read in the system's code page.
        const std::string& folder = *wynik.arg.folder_programu;
        const fs::path sciezka(std::u8string(folder.begin(), folder.end()));
        // With an error code the query does not throw; a folder that is missing or cannot be
        // examined gives false and gets the same message as a plain file.
        if (!fs::is_directory(sciezka, ec)) {
            return blad_uzycia("program folder '" + *wynik.arg.folder_programu + "' is not a folder");
        }
        if (!sciezka_wyrazalna(fs::absolute(sciezka, ec))) return blad_uzycia(folder_z_ukosnikiem(folder));
    }
    return wynik;
}

}  // namespace kresto::cli
