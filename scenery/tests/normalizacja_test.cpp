/*
 * Checks the two line normalisers against fixed cases and against krokami, a slow model that
 * applies one step at a time. Both normalisers work in place, so each test hands them copies of
 * the input and compares the results with the expected text. The random tests seed std::mt19937
 * with constants and reduce its numbers with %, so a failing line comes back on the next run. The
 * last test compares questions asked of a raw line with the same questions asked of its normalised
 * form.
 */
#include "scenery/normalizacja.h"
#include "scenery/tekst_scenerii.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace kresto {
namespace {

// One input with two expected results: scenerii has "/" turned into "\", ini keeps "/" as it
// stands. Everything else about the two forms is the same.
struct przypadek {
    const char* nazwa;
    std::string wejscie;
    std::string scenerii;
    std::string ini;
};

TEST(normalizacja, table_of_cases) {
    const przypadek przypadki[] = {
        {"pusta", "", "", ""},
        {"same odstepy", " \t ;\t  ", "", ""},
        {"tab miedzy slowami", "a\tb", "a b", "a b"},
        {"mieszanka separatorow", "a \t; ;\tb", "a b", "a b"},
        {"srednik na koncu", "include x.inc end;", "include x.inc end", "include x.inc end"},
        {"siedem odstepow", "a       b", "a b", "a b"},
        {"odstepy na koncach", "   a b   ", "a b", "a b"},
        {"komentarz", "// tekst", "\\\\ tekst", "// tekst"},
        {"sciezka", "textures/a;b.bmp", "textures\\a b.bmp", "textures/a b.bmp"},
        {"twarda spacja zostaje", "a\xA0 b\xA0", "a\xA0 b\xA0", "a\xA0 b\xA0"},
        {"LF i CR zostaja", " a\nb \r ", "a\nb \r", "a\nb \r"},
        {"wielkosc liter bez zmian", "Node TRACK\t\tNormal", "Node TRACK Normal", "Node TRACK Normal"},
        {"odwrotny ukosnik zostaje", "a\\b/c", "a\\b\\c", "a\\b/c"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::string s = p.wejscie;
        normalizuj_linie(s);
        EXPECT_EQ(s, p.scenerii);
        std::string i = p.wejscie;
        normalizuj_linie_ini(i);
        EXPECT_EQ(i, p.ini);
    }
}

// The steps one after another, as they are defined; the normalisers do them in one pass.
std::string krokami(std::string s, bool ukosniki) {
    auto zamien = [&](char z, char na) {
        for (char& c : s)
            if (c == z) c = na;
    };
    if (ukosniki) zamien('/', '\\');
    // From here on the space is the only separator left, so trimming and collapsing need look for
    // nothing else: "a \t;b" is now "a", three spaces and "b".
    zamien(';', ' ');
    zamien('\t', ' ');
    auto przytnij = [&] {
        const auto od = s.find_first_not_of(' ');
        // A text of spaces alone has no first other character; substr(npos) would throw, so the
        // text is emptied here.
        if (od == std::string::npos) {
            s.clear();
            return;
        }
        s = s.substr(od, s.find_last_not_of(' ') - od + 1);
    };
    przytnij();
    if (s.find("  ") != std::string::npos) {
        // Each replacement takes one space away and the search starts again from the front, so a
        // run of four needs three rounds.
        for (auto p = s.find("  "); p != std::string::npos; p = s.find("  ")) s.replace(p, 2, " ");
        przytnij();
    }
    return s;
}

TEST(normalizacja, one_pass_gives_what_the_steps_give_in_turn) {
    // The space stands twice to make runs of blanks more frequent. The elements are single bytes,
    // so sizeof gives their number.
    const char alfabet[] = {'a', 'B', ' ', ' ', ';', '\t', '/', '\\', '\n', '\r', '\xA0', '1'};
    std::mt19937 los(12345);
    for (int proba = 0; proba < 20000; ++proba) {
        std::string s(los() % 12, ' ');
        for (char& c : s) c = alfabet[los() % sizeof alfabet];
        std::string a = s, b = s;
        normalizuj_linie(a);
        normalizuj_linie_ini(b);
        ASSERT_EQ(a, krokami(s, true)) << '[' << s << ']';
        ASSERT_EQ(b, krokami(s, false)) << '[' << s << ']';
    }
}

// Lines long enough for the search sixteen bytes at a time, with separators rare or frequent.
TEST(normalizacja, long_lines_give_what_the_steps_give_in_turn) {
    const char rzadkie[] = {'a', 'B', 'x', '1', '.', '-', '\xA0', '/', ' '};
    const char czeste[] = {' ', ' ', ';', '\t', '/', '\\'};
    std::mt19937 los(777);
    for (int proba = 0; proba < 20000; ++proba) {
        // Lengths run from 0 to 89: up to five whole blocks of sixteen bytes, with or without a
        // remainder.
        std::string s(los() % 90, ' ');
        const unsigned czestosc = los() % 40;  // in 1000ths: how often a separator comes
        for (char& c : s) c = los() % 1000 < czestosc ? czeste[los() % sizeof czeste] : rzadkie[los() % sizeof rzadkie];
        std::string a = s, b = s;
        normalizuj_linie(a);
        normalizuj_linie_ini(b);
        ASSERT_EQ(a, krokami(s, true)) << '[' << s << ']';
        ASSERT_EQ(b, krokami(s, false)) << '[' << s << ']';
    }
}

// The readers test the raw line for keywords and for emptiness, and normalise only the lines
// that need it: both answers must be those of the normalised line.
TEST(normalizacja, raw_line_has_the_keywords_and_the_emptiness_of_its_normal_form) {
    // Parts of keywords, which make a keyword only when they meet: "tr" then "ack" does, "tr",
    // ";", "ack" must not, before or after normalising.
    const char* const kawalki[] = {"node",    "NO",  "de",   "track",    "tr",  "ack",   "normal", "nor", "mal",
                                   "include", "inc", "LUDE", "endtrack", "end", "model", "mo",     "del", "unvis",
                                   "novis",   " ",   "  ",   ";",        "\t",  "/",     "x",      "1"};
    std::mt19937 los(2024);
    for (int proba = 0; proba < 50000; ++proba) {
        std::string surowa;
        for (unsigned k = los() % 8; k > 0; --k) surowa += kawalki[los() % std::size(kawalki)];
        std::string normalna = surowa;
        normalizuj_linie(normalna);
        ASSERT_EQ(pusta_po_normalizacji(surowa), normalna.empty()) << '[' << surowa << ']';
        const slowa_kluczowe a(surowa), b(normalna);
        // Only agreement is tested here; tekst_scenerii_test.cpp compares the answers themselves
        // with a plain substring search.
        ASSERT_EQ(a.include(), b.include()) << '[' << surowa << ']';
        ASSERT_EQ(a.naglowek_toru(), b.naglowek_toru()) << '[' << surowa << ']';
        ASSERT_EQ(a.koniec_toru(), b.koniec_toru()) << '[' << surowa << ']';
        ASSERT_EQ(a.tor_niewidoczny(), b.tor_niewidoczny()) << '[' << surowa << ']';
        ASSERT_EQ(a.model(), b.model()) << '[' << surowa << ']';
    }
}

}  // namespace
}  // namespace kresto
