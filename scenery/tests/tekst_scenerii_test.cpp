/*
 * Checks the functions that take a scenery line apart, then the list of file names and the
 * breadth-first walk that use the same text rules. A line is tested for a comment while still raw,
 * then normalised, cut into words and asked for keywords; the words then give the kind of include,
 * its parameters, a track point or the position of a model. Fast one-pass versions are compared on
 * random lines with a slower route to the same answer. The seeds are fixed, so failures repeat.
 */
#include "scenery/tekst_scenerii.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/platforma_systemowa.h"
#include "scenery/lista_robocza.h"
#include "platform/tekst.h"
#include "scenery/normalizacja.h"
#include "tests/support/katalog_tymczasowy.h"

namespace kresto {
namespace {

// The line is kept in a static string so that it outlives the cutting, and the words are copied
// into strings of their own. The next call overwrites trwala without touching results already
// returned.
std::vector<std::string> slowa_z(std::string linia) {
    static std::string trwala;
    trwala = std::move(linia);
    slowa_linii s;
    podziel_na_slowa(trwala, s);
    return {s.begin(), s.end()};
}

TEST(tekst_scenerii, comment_only_at_the_start_of_the_raw_line) {
    EXPECT_TRUE(czy_komentarz("//include a.scm end"));
    EXPECT_TRUE(czy_komentarz("//"));
    EXPECT_FALSE(czy_komentarz("  //include a.scm end"));
    EXPECT_FALSE(czy_komentarz("/"));
    EXPECT_FALSE(czy_komentarz("include a.scm // end"));
    // Normalising turns "//" into "\\", after which the line no longer counts as a comment. The
    // question must therefore be put to the raw line first.
    std::string znormalizowana = "//x";
    normalizuj_linie(znormalizowana);
    EXPECT_FALSE(czy_komentarz(znormalizowana));
}

TEST(tekst_scenerii, splitting_into_words) {
    EXPECT_TRUE(slowa_z("").empty());
    EXPECT_EQ(slowa_z("include a\\b.scm end"), (std::vector<std::string>{"include", "a\\b.scm", "end"}));
    EXPECT_EQ(slowa_z("jedno"), (std::vector<std::string>{"jedno"}));
    // A LF inside the text is part of a word.
    EXPECT_EQ(slowa_z("a\nb c"), (std::vector<std::string>{"a\nb", "c"}));
}

// Keywords are found as parts of longer words too: "includes\x.t3d" makes a model line an include
// entry, and a path with "tracks\normalne" makes one a track header. Callers get these answers as
// they are and must not take them for proof of the kind of entry.
TEST(tekst_scenerii, keywords_anywhere_and_in_any_case) {
    EXPECT_TRUE(czy_wpis_include("INCLUDE A.SCM END"));
    EXPECT_TRUE(czy_wpis_include("node -1 0 m model 0 0 0 0 includes\\x.t3d end"));
    EXPECT_FALSE(czy_wpis_include("inclu de"));
    EXPECT_TRUE(czy_naglowek_toru("node -1 0 t1 Track Normal 100 1.5"));
    EXPECT_TRUE(czy_naglowek_toru("node -1 0 m model 0 0 0 0 tracks\\normalne\\a.t3d"));
    EXPECT_FALSE(czy_naglowek_toru("node -1 0 t1 track switch"));
    EXPECT_TRUE(czy_koniec_toru("EndTrack"));
    EXPECT_TRUE(czy_tor_niewidoczny("node 1 0 t track normal 1 1 1 1 UNVIS"));
    EXPECT_TRUE(czy_tor_niewidoczny("node 1 0 t track normal novis"));
    EXPECT_FALSE(czy_tor_niewidoczny("node 1 0 t track normal vis"));
    EXPECT_TRUE(czy_wpis_modelu("NODE 1 0 m MODEL 1 2 3 0 a.t3d"));
    EXPECT_FALSE(czy_wpis_modelu("node 1 0 t track normal"));
}

// Words of lines of any length and any runs of blanks: the text between blanks, none empty.
TEST(tekst_scenerii, words_of_long_lines_are_the_texts_between_blanks) {
    std::mt19937 los(5);
    for (int proba = 0; proba < 5000; ++proba) {
        std::string l;
        std::vector<std::string> oczekiwane;
        for (unsigned k = los() % 40; k > 0; --k) {
            // The first word may have no blank before it, while later ones have one to three;
            // without that one blank two words would run together and the expected list would be
            // wrong.
            l.append((oczekiwane.empty() ? 0 : 1) + los() % 3, ' ');
            std::string slowo(1 + los() % 12, 'x');
            // The index covers the seven characters and leaves out the closing zero. ";" and tab
            // belong to words here, because podziel_na_slowa cuts at spaces only and leaves other
            // separators to the normaliser.
            for (char& z : slowo) z = "ab1.;\t\x9c"[los() % 7];
            l += slowo;
            oczekiwane.push_back(slowo);
        }
        l.append(los() % 3, ' ');
        SCOPED_TRACE(l);
        ASSERT_EQ(slowa_z(l), oczekiwane);
    }
}

// Cutting a raw line in one pass gives the words of the line normalised and then cut, for lines
// of any length with any mix of separators, "/" and other bytes.
TEST(tekst_scenerii, words_of_a_raw_line_are_those_of_the_normalised_line) {
    std::mt19937 los(11);
    // One buffer serves all the lines, so what a longer line left in it must not show up in the
    // words of a shorter one.
    std::string bufor;
    for (int proba = 0; proba < 20000; ++proba) {
        std::string surowa(los() % 70, 'x');
        // Ten characters, five of which normalising changes or may drop or which stand for a path
        // separator: space, ";", tab, "/" and "\".
        for (char& z : surowa) z = " ;\t/\\a1.\n\x9c"[los() % 10];
        std::string normalna = surowa;
        normalizuj_linie(normalna);
        slowa_linii oczekiwane;
        podziel_na_slowa(normalna, oczekiwane);
        slowa_linii slowa;
        slowa_surowej_linii(surowa, bufor, slowa);
        SCOPED_TRACE(surowa);
        ASSERT_EQ(std::vector<std::string>(slowa.begin(), slowa.end()),
                  std::vector<std::string>(oczekiwane.begin(), oczekiwane.end()));
    }
}

// The one-pass keyword search must agree with the case-folding substring search everywhere.
TEST(tekst_scenerii, keywords_as_a_search_without_regard_to_case) {
    // "@" and "`" differ by 0x20 just as upper and lower case letters do, and \xC9 and \xE9 are
    // "I" and "i" with the top bit set. None of them may pass for a letter of a keyword when case
    // is folded.
    const char* kawalki[] = {"inc",   "lude", "INCLUDE", "no",  "de",  "NoDe",   "tra", "ck", "nor", "mal",  "end",
                             "TRACK", "mo",   "del",     "un",  "vis", "no",     "VIS", " ",  "\\",  "\xC9", "\xE9",
                             "@",     "`",    "x",       "swi", "tch", "SWITCH", "ro",  "ad", "road"};
    std::mt19937 los(7);
    for (int proba = 0; proba < 20000; ++proba) {
        std::string l;
        for (unsigned k = los() % 8; k > 0; --k) l += kawalki[los() % std::size(kawalki)];
        SCOPED_TRACE(l);
        const slowa_kluczowe s(l);
        ASSERT_EQ(s.include(), zawiera_bez_wielkosci(l, "include"));
        // The three words may stand in any order and anywhere in the line. "endtrack" contains
        // "track", so one line can be both a track header and the end of a track.
        ASSERT_EQ(s.naglowek_toru(), zawiera_bez_wielkosci(l, "node") && zawiera_bez_wielkosci(l, "track") &&
                                         zawiera_bez_wielkosci(l, "normal"));
        ASSERT_EQ(s.koniec_toru(), zawiera_bez_wielkosci(l, "endtrack"));
        ASSERT_EQ(s.tor_niewidoczny(), zawiera_bez_wielkosci(l, "unvis") || zawiera_bez_wielkosci(l, "novis"));
        ASSERT_EQ(s.model(), zawiera_bez_wielkosci(l, "node") && zawiera_bez_wielkosci(l, "model"));
        const bool node_track = zawiera_bez_wielkosci(l, "node") && zawiera_bez_wielkosci(l, "track");
        ASSERT_EQ(s.zwrotnica(), node_track && zawiera_bez_wielkosci(l, "switch"));
        ASSERT_EQ(s.droga(), node_track && zawiera_bez_wielkosci(l, "road"));
    }
}

// Keyword lines long enough for the search sixteen bytes at a time.
TEST(tekst_scenerii, keywords_of_long_lines_as_a_search_without_regard_to_case) {
    // Up to 29 pieces make lines that run well past sixteen bytes, so a keyword can lie across the
    // border of two blocks. Single "n" and "N" give false starts of "node", "normal" and "novis",
    // and \xEE is "n" with the top bit set.
    const char* const kawalki[] = {"node", "NO",    "de",     "track", "normal", "include", "inc", "LUDE", "endtrack",
                                   "end",  "model", "unvis",  "novis", "n",      "N",       " ",   "/",    "x",
                                   "1.5",  "\xEE",  "switch", "ROAD",  "ro",     "sw",      "itch"};
    std::mt19937 los(99);
    for (int proba = 0; proba < 30000; ++proba) {
        std::string l;
        for (unsigned k = los() % 30; k > 0; --k) l += kawalki[los() % std::size(kawalki)];
        const slowa_kluczowe s(l);
        ASSERT_EQ(s.include(), zawiera_bez_wielkosci(l, "include")) << l;
        ASSERT_EQ(s.naglowek_toru(), zawiera_bez_wielkosci(l, "node") && zawiera_bez_wielkosci(l, "track") &&
                                         zawiera_bez_wielkosci(l, "normal"))
            << l;
        ASSERT_EQ(s.koniec_toru(), zawiera_bez_wielkosci(l, "endtrack")) << l;
        ASSERT_EQ(s.tor_niewidoczny(), zawiera_bez_wielkosci(l, "unvis") || zawiera_bez_wielkosci(l, "novis")) << l;
        ASSERT_EQ(s.model(), zawiera_bez_wielkosci(l, "node") && zawiera_bez_wielkosci(l, "model")) << l;
        const bool node_track = zawiera_bez_wielkosci(l, "node") && zawiera_bez_wielkosci(l, "track");
        ASSERT_EQ(s.zwrotnica(), node_track && zawiera_bez_wielkosci(l, "switch")) << l;
        ASSERT_EQ(s.droga(), node_track && zawiera_bez_wielkosci(l, "road")) << l;
    }
}

TEST(tekst_scenerii, kind_of_include_by_the_number_of_words) {
    // The index is the number of words, with "include" itself counted: up to two are skipped,
    // three or four name a plain file, and five or more mean parameters. "include b.scm 5 end" has
    // four words and is still plain.
    const rodzaj_include oczekiwane[] = {rodzaj_include::pominiety,    rodzaj_include::pominiety,
                                         rodzaj_include::pominiety,    rodzaj_include::zwykly,
                                         rodzaj_include::zwykly,       rodzaj_include::parametryczny,
                                         rodzaj_include::parametryczny};
    for (std::size_t n = 0; n < std::size(oczekiwane); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(rodzaj_wpisu_include(n), oczekiwane[n]);
    }
}

// The scan looks for the needed count of numbers standing side by side after the file name. A word
// that is not a number breaks the row: in "10 0 x 20 0 30 45" with four needed, 10 and 0 are
// dropped and the result is 20, 0, 30, 45. "1 2 x 3" holds three numbers but no row of three, so
// it fails.
TEST(tekst_scenerii, scan_of_include_parameters) {
    struct przypadek {
        const char* linia;
        int potrzebne;
        bool znaleziony;
        std::array<double, 4> wartosci;
    };
    const przypadek przypadki[] = {
        {"include dom.inc 10 0 20 90 end", 4, true, {10, 0, 20, 90}},
        {"include dom.inc tex.tga 1 2 x 5 6 7 8 end", 4, true, {5, 6, 7, 8}},
        {"include dom.inc tex.tga 10 0 20 90", 4, true, {10, 0, 20, 90}},
        {"include dom.inc 10 0 x 20 0 30 45", 4, true, {20, 0, 30, 45}},
        {"include dom.inc 10 0 20 end", 4, false, {}},
        {"include dom.inc 10 0 20 end", 3, true, {10, 0, 20, 0}},
        {"include dom.inc 1 2 x 3 end", 3, false, {}},
        // The file name itself is never a parameter, even when it reads as a number.
        {"include 7 1 2 end", 3, false, {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.linia);
        std::string linia = p.linia;
        slowa_linii s;
        podziel_na_slowa(linia, s);
        std::array<double, 4> w{};
        ASSERT_EQ(skanuj_parametry_include(s, p.potrzebne, w), p.znaleziony);
        if (p.znaleziony) {
            // Only the values asked for are compared; with three needed, the fourth place has no
            // meaning.
            for (int k = 0; k < p.potrzebne; ++k) EXPECT_EQ(w[k], p.wartosci[k]) << k;
        }
    }
    std::string za_duza = "include dom.inc 1e999 0 20 end";
    slowa_linii s;
    podziel_na_slowa(za_duza, s);
    std::array<double, 4> w{};
    // 1e999 does not fit a double. It ends the scan with an exception and is not treated as a word
    // that merely breaks the row.
    EXPECT_THROW(skanuj_parametry_include(s, 3, w), blad_wykonania);
}

TEST(tekst_scenerii, numbering_of_a_track_block) {
    numeracja_bloku_toru widoczny("node -1 0 t track normal 1 1 1 1 vis");
    EXPECT_EQ(widoczny.numer(), 1);
    EXPECT_EQ(widoczny.nastepna("tekstura"), 2);
    EXPECT_EQ(widoczny.nastepna(""), 2);
    EXPECT_EQ(widoczny.nastepna("\\\\ komentarz"), 3);
    numeracja_bloku_toru niewidoczny("node -1 0 t track normal 1 1 1 1 unvis");
    EXPECT_EQ(niewidoczny.nastepna("1 0 2"), 3);
}

TEST(tekst_scenerii, track_point_and_model) {
    struct przypadek {
        const char* linia;
        bool punkt;
        double px, py;
        bool model;
        double mx, my;
    };
    // A point needs at least three words, the first three of them numbers, and takes x from the
    // first and y from the third. A model takes the first and third words after "model"; there a
    // word that is not a number counts as 0, but a missing third word means no coordinates.
    const przypadek przypadki[] = {
        {"1.5 0 -2.5 0", true, 1.5, -2.5, false, 0, 0},
        {"1 0", false, 0, 0, false, 0, 0},
        {"1 x 2", false, 0, 0, false, 0, 0},
        {"\\\\1 0 2", false, 0, 0, false, 0, 0},
        {"node -1 0 m model 10 0 20 0 a.t3d", false, 0, 0, true, 10, 20},
        {"node -1 0 m model abc 0 20", false, 0, 0, true, 0, 20},
        {"node -1 0 m model 10 0", false, 0, 0, false, 0, 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.linia);
        std::string linia = p.linia;
        slowa_linii s;
        podziel_na_slowa(linia, s);
        // No expected coordinate is -7, so a function that returns true without setting x and y is
        // caught.
        double x = -7, y = -7;
        EXPECT_EQ(punkt_toru_liczbowy(s, x, y), p.punkt);
        if (p.punkt) {
            EXPECT_EQ(x, p.px);
            EXPECT_EQ(y, p.py);
        }
        // Set back because the call before may have written to them.
        x = y = -7;
        EXPECT_EQ(wspolrzedne_modelu(s, x, y), p.model);
        if (p.model) {
            EXPECT_EQ(x, p.mx);
            EXPECT_EQ(y, p.my);
        }
    }
}

TEST(lista_robocza, names_differing_in_case_are_one_name) {
    // The name given here becomes entry 1, and dodaj returns false for a name already held. The
    // first spelling stays, so "Dir\A.scm" is not replaced by "dir\a.scm". Names are compared as
    // text, not as paths, which makes ".\dir\a.scm" a new one.
    lista_robocza lista("Glowna.scn");
    EXPECT_FALSE(lista.dodaj("glowna.SCN"));
    EXPECT_TRUE(lista.dodaj("Dir\\A.scm"));
    EXPECT_FALSE(lista.dodaj("dir\\a.scm"));
    EXPECT_TRUE(lista.dodaj(".\\dir\\a.scm"));
    // Windows-1250 letters fold too: Ł against ł.
    EXPECT_TRUE(lista.dodaj("\xA3\xF3\x64\xBC.scm"));
    // The pairs lie at different distances, 0x10 for \xA3 and \xB3, 0x20 for \xF3 and \xD3, 2 for
    // \xBC and \xBE, so flipping one fixed bit would not fold them. "d" is written as \x64 because
    // a plain "d" would be read as a further digit of the hex escape before it.
    EXPECT_FALSE(lista.dodaj("\xB3\xD3\x64\xBE.SCM"));
    ASSERT_EQ(lista.liczba(), 4);
    EXPECT_EQ(lista[1], "Glowna.scn");
    EXPECT_EQ(lista[2], "Dir\\A.scm");
    EXPECT_EQ(lista[3], ".\\dir\\a.scm");
}

TEST(lista_robocza, room_for_sixty_four_thousand) {
    lista_robocza lista("0");
    // With "0" from the constructor, the names "1" to "65535" fill the list exactly.
    for (int i = 1; i < lista_robocza::pojemnosc; ++i) ASSERT_TRUE(lista.dodaj(std::to_string(i)));
    EXPECT_EQ(lista.liczba(), 65536);
    EXPECT_FALSE(lista.dodaj("65535"));  // a name already held is no overflow
    EXPECT_THROW(lista.dodaj("nowa"), blad_wykonania);
    EXPECT_EQ(lista.liczba(), 65536);
    // The refused name must leave no trace in the lookup either, or a later dodaj would take it
    // for one already held.
    EXPECT_FALSE(lista.zawiera("nowa"));
}

// The include listing's walk: only include entries count, comments and other constructs do not.
TEST(przejdz_include_wszerz, parameter_includes_go_to_the_call_plain_ones_to_the_list) {
    // The include inside the track block is listed like others, because the walk does not follow
    // track blocks. "MAIN.scn" in b.scm points back to the start and is already held, which is
    // what ends such a circle. tor.scm is not on the disk, and the walk passes over it.
    testy::katalog_tymczasowy kat;
    kat.zapisz("scenery/main.scn", testy::crlf({
                                       "include a/b.scm end",
                                       "//include komentarz.scm end",
                                       "include dom.inc 1 2 3 0 end",
                                       "node -1 0 m model 1 0 1 0 include\\x.t3d end",
                                       "node -1 0 t track normal 1 1 1 1 vis",
                                       "include tor.scm end",
                                       "endtrack",
                                   }));
    kat.zapisz("scenery/a/b.scm", testy::crlf({"INCLUDE Dom2.INC tex 1 2 3 0 end", "include MAIN.scn end"}));
    platforma_systemowa plat;
    lista_robocza lista("main.scn");
    std::vector<std::string> parametryczne;
    miejsce_czytania miejsce;
    przejdz_include_wszerz(
        plat, kat.jako_tekst("scenery/"), lista, 1, [&](const slowa_linii& s) { parametryczne.emplace_back(s[1]); },
        miejsce);
    // The model line holds "include" and four words after its keyword: it counts as a parameter
    // include of its word 1, exactly as the text rules have it.
    EXPECT_EQ(parametryczne, (std::vector<std::string>{"dom.inc", "-1", "Dom2.INC"}));
    ASSERT_EQ(lista.liczba(), 3);
    EXPECT_EQ(lista[2], "a\\b.scm");
    EXPECT_EQ(lista[3], "tor.scm");
    EXPECT_EQ(plat.liczba_otwartych(), 0);
}

}  // namespace
}  // namespace kresto
