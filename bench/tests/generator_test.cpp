// The benchmark generator: the same bytes for the same seed, and sceneries that the program
// reads as the generator says (extents, cell size, files, configured buildings).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <filesystem>
#include <map>
#include <string>

#include "bench/generator/generator.h"
#include "config/odczyt_ini.h"
#include "platform/platforma_systemowa.h"
#include "platform/tekst.h"
#include "scenery/lista_robocza.h"
#include "scenery/normalizacja.h"
#include "scenery/pierwsze_czytanie.h"
#include "scenery/tekst_scenerii.h"
#include "state/program_state.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"

namespace kresto::bench {
namespace {

namespace fs = std::filesystem;
using testy::katalog_tymczasowy;

opcje_scenerii mala_sceneria(std::uint64_t ziarno, int komorka = 0) {
    opcje_scenerii o;
    o.ziarno = ziarno;
    o.bajty_tekstu = 400'000;
    o.liczba_budynkow = 40;
    o.bok_obszaru = 3000;
    o.bok_kafla = 1000;
    o.rozmiar_komorki = komorka;
    return o;
}

// Every file below the folder, by relative path, with its bytes.
std::map<std::string, std::string> zawartosc(const fs::path& folder) {
    std::map<std::string, std::string> wynik;
    for (const auto& w : fs::recursive_directory_iterator(folder))
        if (w.is_regular_file()) wynik[fs::relative(w.path(), folder).generic_string()] = testy::czytaj_plik(w.path());
    return wynik;
}

TEST(generator_scenerii, same_seed_gives_the_same_bytes_and_another_seed_other_bytes) {
    struct przypadek {
        const char* nazwa;
        std::function<void(const fs::path&, std::uint64_t)> generuj;
    };
    const przypadek przypadki[] = {
        {"scenery", [](const fs::path& f, std::uint64_t z) { generuj_scenerie(mala_sceneria(z), f); }},
        {"tree",
         [](const fs::path& f, std::uint64_t z) {
             generuj_drzewo({z, 400, 30}, f);
         }},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        katalog_tymczasowy a, b, c;
        p.generuj(a.sciezka(), 7);
        p.generuj(b.sciezka(), 7);
        p.generuj(c.sciezka(), 8);
        // kresto.ini names its own folder; everything else must match byte for byte.
        auto za = zawartosc(a.sciezka()), zb = zawartosc(b.sciezka()), zc = zawartosc(c.sciezka());
        za.erase("kresto.ini");
        zb.erase("kresto.ini");
        zc.erase("kresto.ini");
        ASSERT_GT(za.size(), 10u);
        EXPECT_TRUE(za == zb);
        EXPECT_FALSE(za == zc);
    }
}

// What the program's own readers find in a generated scenery.
struct odczyt {
    bool blad;
    double xmin, ymin, xmax, ymax;
    int nazwy;       // names listed by the first reading
    int budynki;     // parameter includes of configured buildings inside the area
    int wiersze_lf;  // lines holding a LF that no CR precedes
};

odczyt czytaj_programem(const fs::path& folder) {
    platforma_systemowa plat;
    testy::okno_testowe okno;
    Form1 f(plat, okno);
    std::string program = folder.string();
    for (char& c : program)
        if (c == '/') c = '\\';
    f.sciezka_programu = program + "\\";
    odczyt_ini(f);
    f.sciezka_scenerii += "scenery\\";
    f.plik_scenerii = "bench.scn";
    znajdz_min_max(f);

    odczyt o{f.blad != 0, f.xmin, f.ymin, f.xmax, f.ymax, 0, 0, 0};
    std::string linia;
    slowa_linii slowa;
    for (int i = 1; i <= Form1::max_plikow && !f.lista_plikow[static_cast<std::size_t>(i)].empty(); ++i) {
        ++o.nazwy;
        const std::string pelna =
            pelna_sciezka_scenerii(f.sciezka_scenerii, f.lista_plikow[static_cast<std::size_t>(i)]);
        if (!plik_scenerii_obecny(plat, pelna)) continue;
        plat.otworz_do_odczytu(4, pelna);
        do {
            plat.czytaj_linie(4, linia);
            if (linia.find('\n') != std::string::npos) ++o.wiersze_lf;
            if (czy_komentarz(linia)) continue;
            normalizuj_linie(linia);
            if (!czy_wpis_include(linia)) continue;
            podziel_na_slowa(linia, slowa);
            std::array<double, 4> w{};
            if (slowa.size() < 5 || !skanuj_parametry_include(slowa, 4, w)) continue;
            if (w[0] < f.xod || w[0] > f.xdo || w[2] < f.yod || w[2] > f.ydo) continue;
            for (int r = 1; r <= f.il_budynkow; ++r)
                if (rowne_bez_wielkosci(f.budynki[static_cast<std::size_t>(r)][0], slowa[1])) {
                    ++o.budynki;
                    break;
                }
        } while (!plat.koniec_pliku(4));
        plat.zamknij_wszystkie();
    }
    return o;
}

TEST(generator_scenerii, the_program_reads_the_extents_files_and_buildings_that_the_generator_reports) {
    struct przypadek {
        int komorka;
        int oczekiwana;
    };
    for (const auto& p : {przypadek{0, 10}, przypadek{10, 10}, przypadek{100, 100}}) {
        SCOPED_TRACE(p.komorka);
        katalog_tymczasowy k;
        const auto o = mala_sceneria(3, p.komorka);
        const auto s = generuj_scenerie(o, k.sciezka());
        const odczyt w = czytaj_programem(k.sciezka());
        ASSERT_FALSE(w.blad);
        EXPECT_EQ(w.xmin, s.xmin);
        EXPECT_EQ(w.ymin, s.ymin);
        EXPECT_EQ(w.xmax, s.xmax);
        EXPECT_EQ(w.ymax, s.ymax);
        // The cell size as the index computes it from the extents.
        EXPECT_EQ(std::max(10.0, std::floor((w.xmax - w.xmin) / 1000)), p.oczekiwana);
        EXPECT_EQ(s.rozmiar_komorki, p.oczekiwana);
        // Every written file is listed once, and so is the one stale name whose file is missing.
        EXPECT_EQ(w.nazwy, s.pliki_scenerii + 1);
        EXPECT_EQ(w.budynki, o.liczba_budynkow);
        EXPECT_EQ(s.budynki_skonfigurowane, o.liczba_budynkow);
        EXPECT_EQ(w.wiersze_lf, 0);
    }
}

TEST(generator_scenerii, tree_has_the_folders_and_files_asked_for) {
    katalog_tymczasowy k;
    const auto s = generuj_drzewo({5, 2000, 120}, k.sciezka());
    int foldery = 1, pliki = 0, inc = 0;
    for (const auto& w : fs::recursive_directory_iterator(k.sciezka() / "symulator" / "Scenery")) {
        if (w.is_directory()) {
            ++foldery;
        } else {
            ++pliki;
            if (rowne_bez_wielkosci(w.path().extension().string(), ".inc")) ++inc;
        }
    }
    EXPECT_EQ(foldery, 120);
    EXPECT_EQ(s.foldery, 120);
    EXPECT_EQ(pliki, 2001);  // and the main file
    EXPECT_EQ(s.pliki, 2001);
    EXPECT_EQ(inc, s.pliki_inc);
    EXPECT_GT(inc, 600);
    EXPECT_GT(s.includy_parametryczne, 1000);
}

}  // namespace
}  // namespace kresto::bench
