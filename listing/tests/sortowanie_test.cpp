// The sort of the include table and the halving lookup that relies on its order.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing/lista_inc.h"
#include "listing/sortowanie.h"
#include "platform/tekst.h"
#include "state/program_state.h"
#include "tests/support/katalog_tymczasowy.h"

namespace kresto {
namespace {

using tabela = std::vector<Form1::wiersz_inc>;

// Row 0 stays unused as in the program's table; a guard row after the range must not move.
tabela tabela_z(const std::vector<std::string>& teksty) {
    // Two rows more than the texts: three texts fill rows 1 to 3 of five, between row 0 and the
    // guard in row 4.
    tabela t(teksty.size() + 2);
    t[0][0] = "row 0";
    for (std::size_t i = 0; i < teksty.size(); ++i) {
        t[i + 1][0] = teksty[i];
        // Each mark names its own row, so one that travelled with its text would show.
        t[i + 1][1] = "mark " + std::to_string(i + 1);
    }
    t.back()[0] = "after";
    return t;
}

// Both bounds are included; do_ below od gives an empty vector, which the case without rows relies
// on.
std::vector<std::string> kolumna0(const tabela& t, int od, int do_) {
    std::vector<std::string> w;
    for (int i = od; i <= do_; ++i) w.push_back(t[static_cast<std::size_t>(i)][0]);
    return w;
}

TEST(SortowanieSzybkie, table_of_cases) {
    // Unfolded, the upper-case letter has the lower byte in Windows-1250 (A5 against B9) and would
    // put "x" + A_ogonek + "b" first. Folded, both are B9, so the last letter decides; as an
    // unsigned byte that is also above "z", which puts "xz" in front.
    const std::string A_ogonek = testy::cp1250("Ą"), a_ogonek = testy::cp1250("ą");
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> wejscie;
        int lewy, prawy;  // relative to the rows given; prawy < lewy for empty ranges
        // Column 0 of all the rows given, those outside lewy..prawy included. The order pins
        // folding to lower case: "\" and "_" lie between the upper-case and the lower-case
        // letters, so folding to upper case would put "ab" before "a\".
        std::vector<std::string> oczekiwane;
    } przypadki[] = {
        {"empty range il_inc 0", {}, 1, 0, {}},
        {"left above right", {"b", "a"}, 2, 1, {"b", "a"}},
        {"one row", {"z"}, 1, 1, {"z"}},
        {"two rows swapped", {"b.inc", "a.inc"}, 1, 2, {"a.inc", "b.inc"}},
        {"two rows kept", {"a.inc", "b.inc"}, 1, 2, {"a.inc", "b.inc"}},
        {"case ignored in the order", {"Zeta", "alfa", "Beta"}, 1, 3, {"alfa", "Beta", "Zeta"}},
        {"separator and underscore before letters",
         {"ab", "a_", "a\\", "a.", "aZ"},
         1,
         5,
         {"a.", "a\\", "a_", "ab", "aZ"}},
        {"folder before a longer name",
         {"d\\budynkia.inc", "d\\budynki\\x.inc", "d\\budynki.inc"},
         1,
         3,
         {"d\\budynki.inc", "d\\budynki\\x.inc", "d\\budynkia.inc"}},
        {"Windows-1250 letters fold",
         {"x" + A_ogonek + "b", "x" + a_ogonek + "a", "xz"},
         1,
         3,
         {"xz", "x" + a_ogonek + "a", "x" + A_ogonek + "b"}},
        {"only the range moves", {"d", "c", "b", "a"}, 2, 3, {"d", "b", "c", "a"}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        tabela t = tabela_z(p.wejscie);
        const tabela przed = t;
        SortowanieSzybkie(t, p.lewy, p.prawy);
        EXPECT_EQ(kolumna0(t, 1, static_cast<int>(p.wejscie.size())), p.oczekiwane);
        EXPECT_EQ(t[0], przed[0]);
        EXPECT_EQ(t.back(), przed.back());
        // Marks are compared row by row with the copy taken before the sort, as only column 0 may
        // move.
        for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i][1], przed[i][1]) << "column 1 moved, row " << i;
    }
}

TEST(SortowanieSzybkie, texts_equal_but_for_case_end_together_in_order) {
    tabela t = tabela_z({"b", "A", "B", "a", "b", "C", "a", "A"});
    SortowanieSzybkie(t, 1, 8);
    auto w = kolumna0(t, 1, 8);
    // std::sort does not keep the order of equal keys, so whether "A" or "a" comes first is not
    // fixed; folding the result leaves only what is.
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = na_male(w[i]);
    EXPECT_EQ(w, (std::vector<std::string>{"a", "a", "a", "a", "b", "b", "b", "c"}));
}

TEST(SortowanieSzybkie, long_ranges_in_order_reversed_and_all_equal) {
    const int n = 65536;
    std::vector<std::string> rosnace;
    for (int i = 0; i < n; ++i) {
        char bufor[32];
        // The zero padding makes text order equal number order; without it f10 would come before
        // f9.
        std::snprintf(bufor, sizeof bufor, "C:\\s\\f%05d\\Dom.inc", i);
        rosnace.push_back(bufor);
    }
    std::vector<std::string> malejace(rosnace.rbegin(), rosnace.rend());
    std::vector<std::string> rowne(static_cast<std::size_t>(n), "same.inc");
    // Every even position is upper case, so both spellings occur 32768 times.
    for (int i = 0; i < n; i += 2) rowne[static_cast<std::size_t>(i)] = "SAME.INC";

    for (const auto* wejscie : {&rosnace, &malejace}) {
        tabela t = tabela_z(*wejscie);
        SortowanieSzybkie(t, 1, n);
        // All the keys differ, so there is just one right result and the whole column can be
        // compared.
        EXPECT_EQ(kolumna0(t, 1, n), rosnace);
    }
    tabela t = tabela_z(rowne);
    SortowanieSzybkie(t, 1, n);
    auto w = kolumna0(t, 1, n);
    // All the keys are equal here and their order is free; the counts show that no text was lost
    // or doubled while being moved.
    EXPECT_EQ(std::count(w.begin(), w.end(), "SAME.INC"), n / 2);
    EXPECT_EQ(std::count(w.begin(), w.end(), "same.inc"), n / 2);
}

TEST(znajdz_wiersz_inc, keys_present_absent_and_outside) {
    // Written in the sort's order already, as the lookup needs: the backslash sorts before "_",
    // and "Dom" as "dom".
    tabela t = tabela_z({"S\\a.inc", "S\\b\\c.inc", "S\\b_d.inc", "S\\Dom.inc", "S\\z.inc"});
    const int il = 5;
    struct przypadek {
        const char* klucz;
        int wiersz;
    } przypadki[] = {
        {"S\\a.inc", 1}, {"S\\b\\c.inc", 2}, {"s\\B_D.INC", 3}, {"S\\dom.inc", 4}, {"S\\z.inc", 5}, {"S\\", 0},
        {"A", 0},        {"S\\b\\", 0},      {"S\\c.inc", 0},   {"S\\zz.inc", 0},  {"T", 0},        {"", 0},
    };
    // For "S\dom.inc" the search tries row 3, then row 4 and finds it. For "A" it goes from row 3
    // to row 1, and the upper bound drops to 0, which means not found.
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.klucz);
        EXPECT_EQ(detail::znajdz_wiersz_inc(t, il, p.klucz), p.wiersz);
    }
    // With il_inc 0 the first middle is (1 + 0) / 2 = 0, so the search returns before it looks at
    // a row.
    EXPECT_EQ(detail::znajdz_wiersz_inc(t, 0, "S\\a.inc"), 0) << "an empty table finds nothing";
}

TEST(znajdz_wiersz_inc, every_size_finds_every_row_and_nothing_between) {
    for (int n = 1; n <= 70; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::string> teksty;
        // Steps of 2 leave a free odd number beside every key, and four digits throughout keep the
        // texts in order without a sort.
        for (int i = 1; i <= n; ++i) teksty.push_back("k" + std::to_string(1000 + 2 * i));
        tabela t = tabela_z(teksty);
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(detail::znajdz_wiersz_inc(t, n, "K" + std::to_string(1000 + 2 * i)), i);
            // The key just above row i: a gap between two rows, or past the end when i is n.
            EXPECT_EQ(detail::znajdz_wiersz_inc(t, n, "k" + std::to_string(1000 + 2 * i + 1)), 0);
        }
        // Below the first row, k1002, so the search has to run out at the lower end.
        EXPECT_EQ(detail::znajdz_wiersz_inc(t, n, "k1001"), 0);
    }
}

TEST(czy_nazwa_inc, endings) {
    EXPECT_TRUE(detail::czy_nazwa_inc("dom.inc"));
    EXPECT_TRUE(detail::czy_nazwa_inc("DOM.INC"));
    EXPECT_TRUE(detail::czy_nazwa_inc("Dom.Inc"));
    // As long as the ending itself, the shortest name that can pass.
    EXPECT_TRUE(detail::czy_nazwa_inc(".inc"));
    // Shorter than the ending: the length test must come first, as the unsigned subtraction for
    // substr would wrap round.
    EXPECT_FALSE(detail::czy_nazwa_inc("inc"));
    EXPECT_FALSE(detail::czy_nazwa_inc("dom.inc.bak"));
    EXPECT_FALSE(detail::czy_nazwa_inc("dom_inc"));
}

}  // namespace
}  // namespace kresto
