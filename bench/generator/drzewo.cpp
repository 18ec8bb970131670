// The folder tree for the include listing: many folders, many files, *.inc among them, and a
// small scenery that places a part of those *.inc files.
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/generator/generator.h"
#include "bench/generator/losowanie.h"
#include "bench/generator/pliki_generatora.h"
#include "platform/kodowanie.h"

namespace kresto::bench {

namespace {

namespace fs = std::filesystem;

constexpr const char* slowa_folderow[] = {
    "budynki", "drzewa", "tory",  "obiekty", "tekstury",   "modele",   "stacje",  "miasto", "wies", "przemysl",
    "sygnaly", "perony", "mosty", "drogi",   "ogrodzenia", "latarnie", "pojazdy", "teren",  "woda", "las",
};
// File names draw from these words with repeats allowed; the running number appended to each name
// is what tells two files in one folder apart.
constexpr const char* slowa_plikow[] = {
    "dom", "blok", "sosna", "dab", "slup", "znak", "plot", "most", "peron", "wiata", "hala", "lampa", "szyna", "kamien",
};

// One file extension and its share of the files. The shares in the table add up to 1, and the draw
// walks them in table order, so a changed share has to be balanced by another.
struct rozszerzenie {
    const char* tekst;
    double udzial;
};
// ".inc" in three spellings: the listing collects every case of it.
constexpr rozszerzenie rozszerzenia[] = {
    {".inc", 0.40}, {".INC", 0.005}, {".Inc", 0.005}, {".t3d", 0.20}, {".bmp", 0.15},
    {".tga", 0.08}, {".scm", 0.08},  {".txt", 0.04},  {".mat", 0.04},
};

}  // namespace

// Folders, files, file contents and the main scenery are made in that order from one stream of
// draws, so an added or moved draw changes everything chosen after it. Throws on a folder or file
// count below 1, and also when the output path has no Windows-1250 form, by which time the tree is
// already on disk.
podsumowanie_drzewa generuj_drzewo(const opcje_drzewa& o, const fs::path& folder) {
    if (o.liczba_folderow < 1 || o.liczba_plikow < 1) throw std::runtime_error("bad tree options");
    losowanie r(o.ziarno, 20);
    const fs::path scenery = folder / "symulator" / "Scenery";
    podsumowanie_drzewa wynik;

    // Folder 0 is the scenery folder; every other one hangs below an earlier one, which gives
    // a tree a few levels deep with many folders near the top.
    std::vector<std::string> foldery{""};
    for (int i = 1; i < o.liczba_folderow; ++i) {
        // The draw stays below i, so the parent already exists in the list. The reference is used
        // up before push_back can move the elements, because the new path is built as a temporary
        // first.
        const auto& rodzic = foldery[static_cast<std::size_t>(r.ponizej(i))];
        std::string nazwa = slowa_folderow[r.ponizej(static_cast<int>(std::size(slowa_folderow)))];
        nazwa += "_" + std::to_string(i);
        foldery.push_back(rodzic + nazwa + "/");
    }
    for (const auto& f : foldery) fs::create_directories(scenery / f);
    wynik.foldery = static_cast<int>(foldery.size());

    struct plik {
        std::string nazwa;  // relative to the scenery folder, "/" separated
        bool inc;
        bool scm;
    };
    std::vector<plik> pliki;
    pliki.reserve(static_cast<std::size_t>(o.liczba_plikow));
    for (int j = 0; j < o.liczba_plikow; ++j) {
        const auto& f = foldery[static_cast<std::size_t>(r.ponizej(o.liczba_folderow))];
        double los = r.ulamek();
        const rozszerzenie* roz = &rozszerzenia[0];
        // Walks the shares, taking each one off the draw until the rest falls inside an entry. A
        // draw of 0.50 leaves 0.10 after ".inc", 0.09 after the two other spellings, and stops at
        // ".t3d". The entry is stored before the test, so a remainder left by rounding ends on the
        // last one.
        for (const auto& e : rozszerzenia) {
            roz = &e;
            if (los < e.udzial) break;
            los -= e.udzial;
        }
        // Adding 100000 and dropping the first digit pads the number with zeros: j = 42 gives
        // "00042".
        std::string nazwa = f + slowa_plikow[r.ponizej(static_cast<int>(std::size(slowa_plikow)))] + "_" +
                            std::to_string(100000 + j).substr(1) + roz->tekst;
        // Among the extensions of the table only the three spellings of ".inc" have an i in second
        // place, so one letter is enough.
        const bool inc = roz->tekst[1] == 'i' || roz->tekst[1] == 'I';
        pliki.push_back({std::move(nazwa), inc, std::string_view(roz->tekst) == ".scm"});
        if (inc) ++wynik.pliki_inc;
    }

    std::vector<int> inc, scm;
    for (int j = 0; j < static_cast<int>(pliki.size()); ++j) {
        if (pliki[static_cast<std::size_t>(j)].inc) inc.push_back(j);
        if (pliki[static_cast<std::size_t>(j)].scm) scm.push_back(j);
    }
    // The scenery: the main file includes a few dozen *.scm files of the tree, and each of
    // them places a hundred or so *.inc files (some twice, some in another letter case, some
    // missing) and includes one more *.scm file.
    const int czytane = std::min<int>(40, static_cast<int>(scm.size()));
    // Runs parallel to pliki. An empty string means that nothing has been written for that file
    // yet, and the final loop then gives it a filler text.
    std::vector<std::string> tresc(pliki.size());
    const std::string naglowek =
        pl("// Plik wygenerowany przez generator scenerii testowych – nie edytować ręcznie\r\n");
    for (int c = 0; c < czytane; ++c) {
        std::string& t = tresc[static_cast<std::size_t>(scm[static_cast<std::size_t>(c)])];
        t = naglowek;
        for (int k = 0; k < 125 && !inc.empty(); ++k) {
            std::string nazwa =
                pliki[static_cast<std::size_t>(inc[static_cast<std::size_t>(r.ponizej(static_cast<int>(inc.size())))])]
                    .nazwa;
            const double los = r.ulamek();
            // Of the names, a tenth get backslashes, the next twentieth go to capitals and a
            // further fiftieth point into a folder that the tree does not have.
            if (los < 0.1)
                std::replace(nazwa.begin(), nazwa.end(), '/', '\\');
            else if (los < 0.15)
                std::transform(nazwa.begin(), nazwa.end(), nazwa.begin(),
                               [](char z) { return z >= 'a' && z <= 'z' ? static_cast<char>(z - 'a' + 'A') : z; });
            else if (los < 0.17)
                nazwa = "brakujace/" + nazwa;
            if (r.szansa(0.02)) t += "//";
            t += "include " + nazwa + " " + std::to_string(r.ponizej(5000)) + ".5 0 " +
                 std::to_string(r.ponizej(5000)) + " " + std::to_string(r.ponizej(360)) + " end\r\n";
            ++wynik.includy_parametryczne;
        }
        const int dalej = scm[static_cast<std::size_t>(r.ponizej(static_cast<int>(scm.size())))];
        // The file included next gets a short stub if it has no text. If it is one of the files
        // still to be filled, its turn replaces the stub; otherwise the stub stays. The vector
        // never grows here, so the reference t remains valid.
        if (dalej != scm[static_cast<std::size_t>(c)] && tresc[static_cast<std::size_t>(dalej)].empty())
            tresc[static_cast<std::size_t>(dalej)] = naglowek + "// " + pl("część dołączana") + "\r\n";
        t += "include " + pliki[static_cast<std::size_t>(dalej)].nazwa + " end\r\n";
    }
    for (std::size_t j = 0; j < pliki.size(); ++j) {
        // Moving the text out releases it after each write, so memory falls as the loop goes on.
        std::string t = std::move(tresc[j]);
        if (t.empty()) {
            if (pliki[j].inc) {
                t = "node -1 0 obiekt model (p1) (p2) (p3) (p4) obiekt.t3d none\r\n";
            } else if (pliki[j].scm) {
                t = "// " + pl("nieużywany plik scenerii") + "\r\n";
            } else {
                t = "bench " + std::to_string(j) + "\r\n";
            }
        }
        zapisz_plik(scenery / pliki[j].nazwa, t);
    }
    wynik.pliki = static_cast<int>(pliki.size());

    std::string glowny = naglowek + pl("// Sceneria do wypisywania używanych plików *.inc") + "\r\n";
    for (int c = 0; c < czytane; ++c)
        glowny += "include " + pliki[static_cast<std::size_t>(scm[static_cast<std::size_t>(c)])].nazwa + " end\r\n";
    glowny += "// koniec\r\n";
    zapisz_plik(scenery / "lista.scn", glowny);
    // The main scenery is counted as a file of the tree; the configuration written below is not.
    ++wynik.pliki;

    auto sciezka = utf8_na_cp1250(fs::absolute(folder / "symulator").lexically_normal().generic_string());
    // The path goes into the configuration as Windows-1250 bytes, so a folder with other
    // characters cannot be named there and the run stops.
    if (!sciezka) throw std::runtime_error("the output path cannot be written in Windows-1250");
    std::string ini = pl("// Konfiguracja programu do drzewa plików (wygenerowana)") + "\r\n";
    ini += "[Sciezka dostepu]\r\n" + *sciezka + "\r\n";
    ini += "[Uwzgledniany obszar scenerii]\r\n-100000 100000 -100000 100000\r\n";
    ini += "[Includ latarni]\r\nobiekty/latarnie/latarnia_parkowa.inc\r\n";
    ini += "[Skladnia includu]\r\nn x z y r 0 t\r\n";
    ini += "[Kat doliczany]\r\n90\r\n[Doliczana wspolrzedna wysokosciowa]\r\n0.15\r\n";
    ini += "[Tekstura]\r\nnone\r\n[Minimalna odleglosc latarnia inne obiekty]\r\n2.5\r\n[Maksymalny czas]\r\n5\r\n";
    ini += "[Includy budynkow]\r\n";
    // Takes the first five *.inc files in drawing order, or fewer when the tree has fewer, so
    // these building rows name files that exist.
    for (int k = 0; k < 5 && k < static_cast<int>(inc.size()); ++k)
        ini += pliki[static_cast<std::size_t>(inc[static_cast<std::size_t>(k)])].nazwa + " 0 12 9 3 2 1\r\n";
    zapisz_plik(folder / "kresto.ini", ini);
    return wynik;
}

}  // namespace kresto::bench
