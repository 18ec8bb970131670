// Generator of synthetic sceneries for the benchmarks: a simulator folder with its scenery
// tree and a matching kresto.ini, the same bytes for the same seed and options.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kresto::bench {

// Everything that decides the bytes of a generated scenery.
struct opcje_scenerii {
    std::uint64_t ziarno = 1;
    // Text of all scenery files together that the generator aims at, in bytes; terrain
    // fills whatever the objects leave of it.
    std::int64_t bajty_tekstu = 10'000'000;
    // Configured buildings inside the configured area; unconfigured ones come on top.
    int liczba_budynkow = 1000;
    // Side of the square that holds every object, in metres.
    double bok_obszaru = 10'000.0;
    // Side of one tile (one folder of files), in metres.
    double bok_kafla = 1000.0;
    // 0: the extents are the square itself. Otherwise two marker models stretch the extents
    // so that the index cell size comes to this many metres, everything else unchanged.
    int rozmiar_komorki = 0;
};

// The presets S, M and L; false for any other name.
bool opcje_rozmiaru(char rozmiar, opcje_scenerii& opcje);

struct podsumowanie_scenerii {
    std::int64_t bajty_tekstu = 0;
    int pliki_scenerii = 0;  // files of the walk (main file and its plain includes)
    int budynki_skonfigurowane = 0;
    int budynki_inne = 0;
    int odcinki_torow = 0;
    int modele = 0;
    int includy_parametryczne = 0;  // buildings, trees and other parameter includes
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    int rozmiar_komorki = 0;
};

// Writes `folder`/kresto.ini and `folder`/symulator/Scenery/... with the main file bench.scn.
// Throws std::runtime_error when the options cannot be met (a cell size too small for the
// extents, a folder that cannot be written).
podsumowanie_scenerii generuj_scenerie(const opcje_scenerii& opcje, const std::filesystem::path& folder);

struct opcje_drzewa {
    std::uint64_t ziarno = 1;
    int liczba_plikow = 100'000;
    int liczba_folderow = 5000;  // the scenery folder itself included
};

struct podsumowanie_drzewa {
    int pliki = 0;
    int foldery = 0;
    int pliki_inc = 0;  // names ending in ".inc" in any case
    int includy_parametryczne = 0;
};

// Writes `folder`/kresto.ini and a tree of folders and files under `folder`/symulator/Scenery
// with the main file lista.scn, whose included files place many of the tree's *.inc files.
podsumowanie_drzewa generuj_drzewo(const opcje_drzewa& opcje, const std::filesystem::path& folder);

// The worst cases, by name: "stos", "rzad", "brak", "nazwy".
const std::vector<std::string>& przypadki_skrajne();

// Writes `folder`/kresto.ini and the case's scenery (main file NAME.scn; for "nazwy" 40000
// main files and `folder`/nazwy.txt with their names). Returns a line that describes it.
// Throws std::runtime_error for an unknown name or a folder that cannot be written.
std::string generuj_przypadek(const std::string& nazwa, const std::filesystem::path& folder);

}  // namespace kresto::bench
