// Malformed and extreme scenery input through both runs. Each case states its outcome: the
// normal result of the unchanged scenery, the run's one error message, or a result of its own.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "state/teksty.h"
#include "tests/reliability/scenariusz.h"

namespace kresto {
namespace {

using testy::cp1250;
using testy::crlf;
using testy::katalog_tymczasowy;
using testy::przebieg;
using testy::rodzaj_przebiegu;
using testy::wynik_przebiegu;

enum class oczekiwane {
    jak_wzorzec,  // exactly the output of the unchanged scenery, no message
    blad,         // the one error message
    wlasne,       // no message; the case checks the output itself
};

// What a case needs of the file system beyond plain files and folders.
enum class wymaga { nic, dowiazan, nazw_bajtowych };

struct przypadek {
    const char* nazwa;
    std::function<void(const katalog_tymczasowy&)> zmien;
    oczekiwane latarnie;
    oczekiwane lista;
    std::function<void(const wynik_przebiegu& latarnie, const wynik_przebiegu& lista)> sprawdz;
    wymaga system = wymaga::nic;
};

void dopisz(const katalog_tymczasowy& k, const char* plik, std::string_view bajty) {
    k.zapisz(plik, k.czytaj(plik) + std::string(bajty));
}

std::string bez_lf(std::string s) {
    std::erase(s, '\n');
    return s;
}

const przypadek przypadki[] = {
    {"cr_only_lines_read_as_crlf",
     [](const katalog_tymczasowy& k) {
         for (const char* f : {"sim/Scenery/main.scn", "sim/Scenery/tory.scm", "sim/Scenery/inne.scm"})
             k.zapisz(f, bez_lf(k.czytaj(f)));
     },
     oczekiwane::jak_wzorzec, oczekiwane::jak_wzorzec, nullptr},
    {"lf_only_main_file_is_one_comment_line",
     // Its first line begins with "//", so the whole file is a comment: no position, no entry.
     [](const katalog_tymczasowy& k) {
         std::string s = k.czytaj("sim/Scenery/main.scn");
         std::erase(s, '\r');
         k.zapisz("sim/Scenery/main.scn", s);
     },
     oczekiwane::wlasne, oczekiwane::wlasne,
     [](const wynik_przebiegu& lampy, const wynik_przebiegu& lista) {
         // The scenery is skipped before its second reading: the reset output stays, empty.
         EXPECT_TRUE(lampy.jest_wynik);
         EXPECT_EQ(lampy.wynik, "");
         EXPECT_FALSE(lista.jest_wynik);
     }},
    {"line_of_100_mb",
     [](const katalog_tymczasowy& k) { dopisz(k, "sim/Scenery/inne.scm", std::string(100u << 20, 'x') + "\r\n"); },
     oczekiwane::jak_wzorzec, oczekiwane::jak_wzorzec, nullptr},
    {"binary_and_nul_bytes",
     [](const katalog_tymczasowy& k) {
         std::string bajty;
         for (int r = 0; r < 4; ++r)
             for (int b = 0; b < 256; ++b) bajty.push_back(static_cast<char>(b));
         k.zapisz("sim/Scenery/bin.scm", bajty);
         dopisz(k, "sim/Scenery/main.scn", crlf({"include bin.scm end"}));
     },
     oczekiwane::jak_wzorzec, oczekiwane::jak_wzorzec, nullptr},
    {"utf8_and_windows_1250_names_on_disk",
     [](const katalog_tymczasowy& k) {
         k.zapisz("sim/Scenery/domy/żółw.inc", "x\r\n");               // UTF-8 name
         k.zapisz("sim/Scenery/stare/" + cp1250("Ćma.inc"), "x\r\n");  // raw Windows-1250 name
         dopisz(k, "sim/Scenery/inne.scm",
                crlf({cp1250("include domy/ŻÓŁW.INC 900 0 900 0 end"),
                      cp1250("include stare/ćma.inc 950 0 950 0 end")}));
     },
     oczekiwane::jak_wzorzec, oczekiwane::wlasne,
     [](const wynik_przebiegu&, const wynik_przebiegu& lista) {
         EXPECT_NE(lista.wynik.find("domy\\" + cp1250("żółw.inc") + "\r\n"), std::string::npos);
         EXPECT_NE(lista.wynik.find("stare\\" + cp1250("Ćma.inc") + "\r\n"), std::string::npos);
     },
     wymaga::nazw_bajtowych},
    {"track_header_on_the_last_line",
     // The listing does not read track blocks, so only the lamp run fails.
     [](const katalog_tymczasowy& k) { dopisz(k, "sim/Scenery/inne.scm", "node -1 0 t9 track normal 10 1.435"); },
     oczekiwane::blad, oczekiwane::jak_wzorzec, nullptr},
    {"empty_included_file",
     [](const katalog_tymczasowy& k) {
         k.zapisz("sim/Scenery/pusty.scm", "");
         dopisz(k, "sim/Scenery/inne.scm", crlf({"include pusty.scm end"}));
     },
     oczekiwane::blad, oczekiwane::blad, nullptr},
    {"nul_byte_in_an_include_name",
     // Cut at the NUL, the name would be that of domy/dom.inc's neighbour "domy/b", which
     // places a building; it is a name that forms no path, a file that cannot be opened.
     [](const katalog_tymczasowy& k) {
         k.zapisz("sim/Scenery/domy/b", crlf({"include domy/dom.inc 700 0 700 0 end"}));
         dopisz(k, "sim/Scenery/inne.scm", "include domy/b" + std::string(1, '\0') + ".scm end\r\n");
     },
     oczekiwane::blad, oczekiwane::blad, nullptr},
    {"include_path_longer_than_the_system_allows",
     [](const katalog_tymczasowy& k) {
         std::string nazwa;
         // Longer than PATH_MAX, and than the 32767 characters of the wide API of Windows.
         for (int i = 0; i < 17000; ++i) nazwa += "d\\";
         dopisz(k, "sim/Scenery/inne.scm", crlf({"include " + nazwa + "a.scm end"}));
     },
     oczekiwane::blad, oczekiwane::blad, nullptr},
    {"include_cycles_and_self_includes",
     [](const katalog_tymczasowy& k) {
         dopisz(k, "sim/Scenery/main.scn", crlf({"include main.scn end", "include MAIN.SCN end"}));
         dopisz(k, "sim/Scenery/inne.scm",
                crlf({"include inne.scm end", "include main.scn end", "include tory.scm end"}));
     },
     oczekiwane::jak_wzorzec, oczekiwane::jak_wzorzec, nullptr},
    {"more_names_than_the_work_list_holds",
     // The main file, tory.scm, inne.scm and 65536 more: one name beyond 65536.
     [](const katalog_tymczasowy& k) {
         std::string s;
         for (int i = 0; i < 65536; ++i) s += "include brak" + std::to_string(i) + ".scm end\r\n";
         dopisz(k, "sim/Scenery/inne.scm", s);
     },
     oczekiwane::blad, oczekiwane::blad, nullptr},
    {"folders_nested_200_deep",
     [](const katalog_tymczasowy& k) {
         std::string sciezka, nazwa;
         for (int i = 0; i < 200; ++i) {
             sciezka += "d/";
             nazwa += "d\\";
         }
         k.zapisz("sim/Scenery/" + sciezka + "gleboki.inc", "x\r\n");
         dopisz(k, "sim/Scenery/inne.scm", crlf({"include " + nazwa + "gleboki.inc 900 0 900 0 end"}));
     },
     oczekiwane::jak_wzorzec, oczekiwane::wlasne,
     [](const wynik_przebiegu&, const wynik_przebiegu& lista) {
         std::string nazwa;
         for (int i = 0; i < 200; ++i) nazwa += "d\\";
         EXPECT_NE(lista.wynik.find(nazwa + "gleboki.inc\r\n"), std::string::npos);
     }},
    {"folder_link_back_to_its_parent",
     [](const katalog_tymczasowy& k) {
         std::filesystem::create_directory_symlink("..", k.sciezka() / "sim/Scenery/domy/wstecz");
     },
     oczekiwane::jak_wzorzec, oczekiwane::jak_wzorzec, nullptr, wymaga::dowiazan},
    {"number_beyond_the_range_of_a_double",
     // The listing reads no numbers; the lamp run takes its failure path.
     [](const katalog_tymczasowy& k) { dopisz(k, "sim/Scenery/inne.scm", crlf({"include slup.inc 1e999 0 5 0 end"})); },
     oczekiwane::blad, oczekiwane::jak_wzorzec, nullptr},
    {"number_spellings_read_as_their_values",
     // "+-1" is no number and restarts the count; "1.e2", "-0" and ".4e2" are 100, 0 and 40:
     // the same building as "100 0 40 0".
     [](const katalog_tymczasowy& k) {
         std::string s = k.czytaj("sim/Scenery/main.scn");
         const std::string stare = "include domy/dom.inc 100 0 40 0 end";
         s.replace(s.find(stare), stare.size(), "include domy/dom.inc +-1 1.e2 -0 .4e2 0 end");
         k.zapisz("sim/Scenery/main.scn", s);
     },
     oczekiwane::jak_wzorzec, oczekiwane::jak_wzorzec, nullptr},
    {"huge_and_negative_coordinates",
     // The extents reach 1e300 and -1e300: every object of the scenery lands in one cell, which
     // the windows of every building still cover, so the lamps are those of the plain scenery.
     [](const katalog_tymczasowy& k) {
         dopisz(k, "sim/Scenery/inne.scm", crlf({"node -1 0 daleki model 1e300 0 -1e300 0 m.t3d none"}));
     },
     oczekiwane::jak_wzorzec, oczekiwane::jak_wzorzec, nullptr},
    {"building_length_0_and_negative_lamp_counts",
     // No lamp at all: the second reading ran and removed the empty output.
     [](const katalog_tymczasowy& k) {
         std::string s = k.czytaj("prog/kresto.ini");
         s.replace(s.find("domy/dom.inc 0 20 10 3 3 1"), 26, "domy/dom.inc 0 0 10 3 3 1");
         s.replace(s.find("domy/blok.inc 90 30 12 2 2 2"), 28, "domy/blok.inc 90 30 12 2 -2 2");
         k.zapisz("prog/kresto.ini", s);
     },
     oczekiwane::wlasne, oczekiwane::jak_wzorzec,
     [](const wynik_przebiegu& lampy, const wynik_przebiegu&) { EXPECT_FALSE(lampy.jest_wynik); }},
};

class zle_wejscie : public ::testing::TestWithParam<przypadek> {};

void sprawdz_oczekiwane(oczekiwane o, const wynik_przebiegu& w, const wynik_przebiegu& wzorzec) {
    EXPECT_EQ(w.otwarte, 0);
    switch (o) {
        case oczekiwane::jak_wzorzec:
            EXPECT_TRUE(w.komunikaty.empty());
            EXPECT_EQ(w.jest_wynik, wzorzec.jest_wynik);
            EXPECT_EQ(w.wynik, wzorzec.wynik);
            break;
        case oczekiwane::blad:
            EXPECT_EQ(w.komunikaty, std::vector<std::string>{teksty::wystapil_blad()});
            break;
        case oczekiwane::wlasne:
            EXPECT_TRUE(w.komunikaty.empty());
            break;
    }
}

TEST_P(zle_wejscie, ends_with_its_stated_outcome) {
    const przypadek& p = GetParam();
    if (p.system == wymaga::dowiazan && !testy::dowiazania_folderow_mozliwe())
        GTEST_SKIP() << "this file system makes no links to folders";
    if (p.system == wymaga::nazw_bajtowych && !testy::nazwy_bajtowe_mozliwe())
        GTEST_SKIP() << "this file system takes no names that are not Unicode";
    katalog_tymczasowy wzor;
    testy::zapisz_scenariusz(wzor);
    const auto lampy_wzorca = przebieg(wzor, rodzaj_przebiegu::latarnie);
    const auto lista_wzorca = przebieg(wzor, rodzaj_przebiegu::lista_inc);
    ASSERT_FALSE(lampy_wzorca.wynik.empty());
    ASSERT_FALSE(lista_wzorca.wynik.empty());

    katalog_tymczasowy k;
    testy::zapisz_scenariusz(k);
    p.zmien(k);
    const auto scenariusz = testy::zawartosc_drzewa(k.sciezka() / "sim");
    const auto lampy = przebieg(k, rodzaj_przebiegu::latarnie);
    const auto lista = przebieg(k, rodzaj_przebiegu::lista_inc);
    {
        SCOPED_TRACE("lamp run");
        sprawdz_oczekiwane(p.latarnie, lampy, lampy_wzorca);
    }
    {
        SCOPED_TRACE("include listing");
        sprawdz_oczekiwane(p.lista, lista, lista_wzorca);
    }
    if (p.sprawdz) p.sprawdz(lampy, lista);
    EXPECT_EQ(testy::zawartosc_drzewa(k.sciezka() / "sim"), scenariusz);
}

INSTANTIATE_TEST_SUITE_P(korpus, zle_wejscie, ::testing::ValuesIn(przypadki),
                         [](const auto& info) { return std::string(info.param.nazwa); });

}  // namespace
}  // namespace kresto
