// The floor of a lamp run: reads every file of a scenery twice, line by line, and cuts each line
// into words, doing nothing else. The first pass walks the plain includes breadth-first, as the
// first reading does, to learn the files; the second reads the same list again. Both go through
// the same platform line reader and the same scenery text rules as the program.
//
// With --list FILE it also writes the files it read, one a line, as paths relative to the
// scenery folder on this system: the file list of the tight floor (floor_tight).
//
// Usage: baseline [--quiet] [--list FILE] SCENERY_DIR NAME.scn...
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kodowanie.h"
#include "platform/platforma_systemowa.h"
#include "platform/sciezki.h"
#include "scenery/lista_robocza.h"
#include "scenery/normalizacja.h"
#include "scenery/tekst_scenerii.h"

using namespace kresto;

namespace {

constexpr int numer_pliku = 4;

struct liczniki {
    long long pliki = 0;
    long long linie = 0;
    long long slowa = 0;
    long long bajty = 0;
};

void licz(liczniki& l, const std::string& linia, const slowa_linii& slowa) {
    ++l.linie;
    l.slowa += static_cast<long long>(slowa.size());
    l.bajty += static_cast<long long>(linia.size());
}

// The scenery folder as a program text with its trailing "\".
std::string folder_jako_tekst(const char* sciezka) {
    std::string s = std::filesystem::absolute(sciezka).lexically_normal().generic_string();
    if (auto w = utf8_na_cp1250(s)) s = *w;
    for (char& c : s)
        if (c == '/') c = '\\';
    if (s.empty() || s.back() != '\\') s.push_back('\\');
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    bool cicho = false;
    const char* plik_listy = nullptr;
    int pierwszy = 1;
    for (; pierwszy < argc; ++pierwszy) {
        if (std::strcmp(argv[pierwszy], "--quiet") == 0) {
            cicho = true;
        } else if (std::strcmp(argv[pierwszy], "--list") == 0 && pierwszy + 1 < argc) {
            plik_listy = argv[++pierwszy];
        } else {
            break;
        }
    }
    if (argc - pierwszy < 2) {
        std::fputs("Usage: baseline [--quiet] [--list FILE] SCENERY_DIR NAME.scn...\n", stderr);
        return 2;
    }
    const std::string sciezka = folder_jako_tekst(argv[pierwszy]);
    platforma_systemowa plat;
    std::string lista_plikow;
    try {
        for (int a = pierwszy + 1; a < argc; ++a) {
            liczniki pierwsze, drugie;
            lista_robocza lista(argv[a]);
            slowa_linii slowa;
            miejsce_czytania miejsce;
            std::string kopia;

            przejdz_wszerz(
                plat, sciezka, lista, numer_pliku,
                [&](plik_sceny&, std::string_view surowa) {
                    kopia.assign(surowa);
                    std::string& linia = kopia;
                    normalizuj_linie(linia);
                    podziel_na_slowa(linia, slowa);
                    licz(pierwsze, linia, slowa);
                    // Following the plain includes is what makes the walk: it cannot be left out.
                    if (czy_wpis_include(linia)) obsluz_wpis_include(slowa, lista, {}, {});
                },
                miejsce);
            pierwsze.pliki = lista.liczba();

            std::string linia;
            for (int i = 1; i <= lista.liczba(); ++i) {
                const std::string pelna = pelna_sciezka_scenerii(sciezka, lista[i]);
                if (!plik_scenerii_obecny(plat, pelna)) continue;
                plat.otworz_do_odczytu(numer_pliku, pelna);
                ++drugie.pliki;
                if (plik_listy != nullptr)
                    lista_plikow +=
                        sciezka_systemowa(pelna).lexically_relative(sciezka_systemowa(sciezka)).string() + "\n";
                do {
                    plat.czytaj_linie(numer_pliku, linia);
                    if (czy_komentarz(linia)) continue;
                    normalizuj_linie(linia);
                    podziel_na_slowa(linia, slowa);
                    licz(drugie, linia, slowa);
                } while (!plat.koniec_pliku(numer_pliku));
                plat.zamknij_wszystkie();
            }
            if (!cicho)
                std::printf(
                    "%s: %lld names listed, %lld files read; pass 1: %lld lines, %lld words; "
                    "pass 2: %lld lines, %lld words, %lld bytes after normalisation\n",
                    argv[a], pierwsze.pliki, drugie.pliki, pierwsze.linie, pierwsze.slowa, drugie.linie, drugie.slowa,
                    drugie.bajty);
        }
    } catch (const std::exception& e) {
        plat.zamknij_wszystkie();
        std::fprintf(stderr, "baseline: %s\n", e.what());
        return 1;
    }
    if (plik_listy != nullptr) {
        std::FILE* f = std::fopen(plik_listy, "wb");
        const bool dobrze = f != nullptr && std::fputs(lista_plikow.c_str(), f) >= 0;
        if (f == nullptr || std::fclose(f) != 0 || !dobrze) {
            std::fprintf(stderr, "baseline: cannot write %s\n", plik_listy);
            return 1;
        }
    }
    return 0;
}
