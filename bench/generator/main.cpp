// kresto-bench-gen: writes a synthetic scenery (or a folder tree for the include listing) with
// its kresto.ini, for the benchmarks.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "bench/generator/generator.h"

namespace fs = std::filesystem;
using namespace kresto::bench;

namespace {

// Raised whenever the same options start to give other bytes.
constexpr int wersja_danych = 1;

// Printed on stdout by --help, with status 0. The default marked (S) in the --size line is the
// value that rozmiar starts with in main, so the two change together.
constexpr const char* pomoc =
    "Usage: kresto-bench-gen --out DIR [--seed N] [--size S|M|L] [--cell N]\n"
    "                        [--megabytes X] [--buildings N]\n"
    "       kresto-bench-gen --tree --out DIR [--seed N] [--files N] [--folders N]\n"
    "       kresto-bench-gen --case NAME --out DIR\n"
    "\n"
    "Writes DIR/kresto.ini and a simulator folder DIR/symulator with its Scenery folder.\n"
    "Scenery mode: main file bench.scn with a tree of *.scm and *.inc files: tracks,\n"
    "catenary masts, buildings beside the tracks, trees, small models, terrain.\n"
    "  --size S|M|L    about 10 MB / 1000 buildings, 100 MB / 10000, 1 GB / 50000 (S)\n"
    "  --cell N        stretch the extents with two marker models so that the index\n"
    "                  cell size is N metres; buildings and tracks stay the same\n"
    "  --megabytes X   text size in MB (10^6 bytes), overriding the size's\n"
    "  --buildings N   configured buildings, overriding the size's\n"
    "Tree mode: main file lista.scn; N files (100000) in N folders (5000, the Scenery\n"
    "folder included), *.inc among them.\n"
    "Case mode: a small scenery whose cost lies in one part of the program:\n"
    "  stos    2000 buildings in one place with posts along their lamp lines (stos.scn)\n"
    "  plama   4000 buildings scattered over a spot of 1 m, least distance 50 (plama.scn)\n"
    "  rzad    one 20 m building with 2000 lamps per side, least distance 4 (rzad.scn)\n"
    "  brak    2000 includes of files missing from a folder of 40000 files (brak.scn)\n"
    "  nazwy   40000 scenery files, their names in DIR/nazwy.txt\n"
    "The same options and seed always give the same bytes. DIR must be empty, missing,\n"
    "or an earlier output of this program (its generated files are then replaced).\n"
    "--describe prints the first line of the generator.txt that the options would\n"
    "give (what decides the bytes) and generates nothing.\n";

// Ends the program with status 2 for a bad command line; failures during generation return 1 from
// main instead. Every call comes before przygotuj_folder, so a mistyped option never costs an
// earlier output. Being noreturn, it lets callers go on without a fallback value.
[[noreturn]] void uzycie(const std::string& tekst) {
    std::fprintf(stderr, "kresto-bench-gen: %s\nTry 'kresto-bench-gen --help'.\n", tekst.c_str());
    std::exit(2);
}

// Takes the whole text as one decimal number that is not negative: "12" gives 12, while "12x",
// "abc", "" and "-1" end in uzycie. Main relies on the refusal of negatives, because it keeps -1
// for options that were not given.
long long liczba(std::string_view opcja, const char* tekst) {
    char* kon = nullptr;
    const long long v = std::strtoll(tekst, &kon, 10);
    // kon equal to tekst means that no digit was read; a character left at kon means that
    // something follows the number.
    if (kon == tekst || *kon != '\0' || v < 0) uzycie("bad number for " + std::string(opcja) + ": " + tekst);
    return v;
}

// Refuses to write into a folder that holds anything but an earlier output, and clears that.
void przygotuj_folder(const fs::path& folder) {
    std::error_code ec;
    // generator.txt is the mark of ownership: without it a folder that holds anything is refused
    // and nothing in it is deleted.
    if (fs::exists(folder / "generator.txt")) {
        // The mark is removed after the data. These calls throw on failure, so if the data cannot
        // be deleted the mark stays and a later run may still clear the folder.
        fs::remove_all(folder / "symulator");
        fs::remove(folder / "kresto.ini");
        fs::remove(folder / "generator.txt");
        // Files that may lie beside the data, among them the index files of a lamp run. With ec a
        // failed deletion does not stop the generator.
        for (const char* wynik : {"latarnie.scm", "lista_inc.txt", "aaa.aaa", "aaa.aab"})
            fs::remove(folder / wynik, ec);
    } else if (fs::exists(folder) && !fs::is_empty(folder)) {
        throw std::runtime_error(folder.string() + " is not empty and was not written by kresto-bench-gen");
    }
    fs::create_directories(folder);
    // Marks the folder as this program's from the start, so that an interrupted run is
    // cleared by the next one; the complete description replaces it at the end.
    std::FILE* f = std::fopen((folder / "generator.txt").c_str(), "wb");
    // fclose is checked too, because buffered text may fail to reach the disk only when the file
    // is closed.
    if (f == nullptr || std::fputs("incomplete\n", f) < 0 || std::fclose(f) != 0)
        throw std::runtime_error("cannot write generator.txt");
}

}  // namespace

int main(int argc, char** argv) {
    opcje_scenerii scen;
    opcje_drzewa drzewo;
    bool tryb_drzewa = false;
    std::string przypadek;
    bool opisz = false;
    std::string rozmiar = "S";
    // -1 stands for "not given", so that 0 remains a usable value: --buildings 0 asks for no
    // configured buildings.
    long long megabajty = -1, budynki = -1;
    fs::path folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read the value as an option of its own.
        auto wartosc = [&]() -> const char* {
            if (i + 1 >= argc) uzycie("missing value for " + std::string(a));
            return argv[++i];
        };
        if (a == "-h" || a == "--help") {
            std::fputs(pomoc, stdout);
            return 0;
        } else if (a == "--describe") {
            opisz = true;
        } else if (a == "--tree") {
            tryb_drzewa = true;
        } else if (a == "--case") {
            przypadek = wartosc();
            bool znany = false;
            // The name is checked while the options are read, so an unknown case ends before the
            // output folder is cleared.
            for (const auto& n : przypadki_skrajne()) znany = znany || n == przypadek;
            if (!znany) uzycie("unknown case " + przypadek);
        } else if (a == "--out") {
            folder = wartosc();
        } else if (a == "--seed") {
            // Both modes get the seed, since --tree may still follow on the command line.
            scen.ziarno = drzewo.ziarno = static_cast<std::uint64_t>(liczba(a, wartosc()));
        } else if (a == "--size") {
            rozmiar = wartosc();
            // proba only tests the letter and is then dropped; the size is applied to scen after
            // the loop, when all options are known.
            opcje_scenerii proba;
            if (rozmiar.size() != 1 || !opcje_rozmiaru(rozmiar[0], proba)) uzycie("unknown size " + rozmiar);
        } else if (a == "--cell") {
            scen.rozmiar_komorki = static_cast<int>(liczba(a, wartosc()));
        } else if (a == "--megabytes") {
            megabajty = liczba(a, wartosc());
        } else if (a == "--buildings") {
            budynki = liczba(a, wartosc());
        } else if (a == "--files") {
            drzewo.liczba_plikow = static_cast<int>(liczba(a, wartosc()));
        } else if (a == "--folders") {
            drzewo.liczba_folderow = static_cast<int>(liczba(a, wartosc()));
        } else {
            uzycie("unknown option " + std::string(a));
        }
    }
    if (!tryb_drzewa) {
        // The seed and cell size are carried over the call that fills in the size, and the two
        // overrides come after it, so the order of options does not matter: --megabytes 25 --size
        // M gives 25000000 bytes, just as the reverse order does.
        const std::uint64_t ziarno = scen.ziarno;
        const int komorka = scen.rozmiar_komorki;
        opcje_rozmiaru(rozmiar[0], scen);
        scen.ziarno = ziarno;
        scen.rozmiar_komorki = komorka;
        if (megabajty >= 0) scen.bajty_tekstu = megabajty * 1'000'000;
        if (budynki >= 0) scen.liczba_budynkow = static_cast<int>(budynki);
    }
    // The first line of generator.txt: everything that decides the bytes, the version of the
    // generator's output included, so that a changed generator or option regenerates the data.
    char linia[256];
    // A case wins over --tree; the choice of generator below tests in the same order and must keep
    // to it, or the line would describe other data. Cases take no seed, so none is recorded.
    if (!przypadek.empty()) {
        std::snprintf(linia, sizeof linia, "case format=%d name=%s", wersja_danych, przypadek.c_str());
    } else if (tryb_drzewa) {
        std::snprintf(linia, sizeof linia, "tree format=%d seed=%llu files=%d folders=%d", wersja_danych,
                      static_cast<unsigned long long>(drzewo.ziarno), drzewo.liczba_plikow, drzewo.liczba_folderow);
    } else {
        std::snprintf(linia, sizeof linia, "scenery format=%d seed=%llu size=%s bytes=%lld buildings=%d cell=%d",
                      wersja_danych, static_cast<unsigned long long>(scen.ziarno), rozmiar.c_str(),
                      static_cast<long long>(scen.bajty_tekstu), scen.liczba_budynkow, scen.rozmiar_komorki);
    }
    // Comes before the check for --out, so --describe needs no folder and touches none.
    if (opisz) {
        std::puts(linia);
        return 0;
    }
    if (folder.empty()) uzycie("--out DIR is required");

    try {
        przygotuj_folder(folder);
        // Starts with the same line that --describe prints, so the two can be compared; the
        // results of the generation follow it.
        std::string opis = std::string(linia) + "\n";
        if (!przypadek.empty()) {
            opis += generuj_przypadek(przypadek, folder) + "\n";
        } else if (tryb_drzewa) {
            const auto w = generuj_drzewo(drzewo, folder);
            opis += "files " + std::to_string(w.pliki) + ", folders " + std::to_string(w.foldery) + ", *.inc " +
                    std::to_string(w.pliki_inc) + ", parameter includes " + std::to_string(w.includy_parametryczne) +
                    "\n";
        } else {
            const auto w = generuj_scenerie(scen, folder);
            char bufor[512];
            std::snprintf(bufor, sizeof bufor,
                          "text %lld bytes in %d files; buildings %d configured + %d other; track blocks %d; "
                          "models %d; parameter includes %d; extents x %.0f..%.0f y %.0f..%.0f; cell size %d\n",
                          static_cast<long long>(w.bajty_tekstu), w.pliki_scenerii, w.budynki_skonfigurowane,
                          w.budynki_inne, w.odcinki_torow, w.modele, w.includy_parametryczne, w.xmin, w.xmax, w.ymin,
                          w.ymax, w.rozmiar_komorki);
            opis += bufor;
        }
        // Written last: its presence tells that the output is complete.
        std::FILE* f = std::fopen((folder / "generator.txt").c_str(), "wb");
        if (f == nullptr || std::fputs(opis.c_str(), f) < 0 || std::fclose(f) != 0)
            throw std::runtime_error("cannot write generator.txt");
        // Reached only after generator.txt has been written and closed, so a printed description
        // means a complete output.
        std::fputs(opis.c_str(), stdout);
        return 0;
    } catch (const std::exception& e) {
        // A generator that throws leaves "incomplete" in generator.txt, which lets the next run
        // clear the partial data.
        std::fprintf(stderr, "kresto-bench-gen: %s\n", e.what());
        return 1;
    }
}
