// The table of texts in two languages, the filling in of their arguments, and the rules that
// tell the user's language.
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/jezyk.h"
#include "platform/kodowanie.h"
#include "platform/komunikaty.h"
#include "platform/platforma.h"

namespace kresto {
namespace {

using komunikaty::klucz;

// The numbers of the placeholders {n} in a text.
std::set<int> argumenty_wzoru(std::string_view w) {
    std::set<int> numery;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i] != '{') continue;
        std::size_t k = i + 1;
        int n = 0;
        while (k < w.size() && w[k] >= '0' && w[k] <= '9') n = n * 10 + (w[k++] - '0');
        if (k > i + 1 && k < w.size() && w[k] == '}') numery.insert(n);
    }
    return numery;
}

TEST(komunikaty, every_key_has_both_texts_with_the_same_arguments) {
    ASSERT_GT(komunikaty::liczba_kluczy, 0u);
    for (std::size_t i = 0; i < komunikaty::liczba_kluczy; ++i) {
        const auto k = static_cast<klucz>(i);
        const std::string_view en = komunikaty::wzor(k, jezyk::angielski);
        const std::string_view pl = komunikaty::wzor(k, jezyk::polski);
        SCOPED_TRACE(std::string(en));
        EXPECT_FALSE(en.empty());
        EXPECT_FALSE(pl.empty());
        const std::set<int> argumenty = argumenty_wzoru(en);
        EXPECT_EQ(argumenty, argumenty_wzoru(pl)) << pl;
        // {1} to {n}, none left out, so that a call knows how many to give.
        int oczekiwany = 1;
        for (const int n : argumenty) EXPECT_EQ(n, oczekiwany++);
        // Check findings join the texts with names in Windows-1250.
        EXPECT_TRUE(utf8_na_cp1250(en).has_value());
        EXPECT_TRUE(utf8_na_cp1250(pl).has_value()) << pl;
    }
}

TEST(komunikaty, fills_in_the_arguments_of_each_language) {
    EXPECT_EQ(komunikaty::tekst(jezyk::angielski, klucz::brak_scenerii_w_folderze, {"a.scn", "/sym/Scenery"}),
              "no scenery 'a.scn' in /sym/Scenery");
    EXPECT_EQ(komunikaty::tekst(jezyk::polski, klucz::brak_scenerii_w_folderze, {"a.scn", "/sym/Scenery"}),
              "nie ma scenerii 'a.scn' w katalogu /sym/Scenery");
    // Another order in the other language, and an argument used more than once.
    EXPECT_EQ(komunikaty::tekst(jezyk::polski, klucz::zliczenie_wyniku, {"3", "x"}), "x (3)");
    EXPECT_EQ(komunikaty::tekst(jezyk::angielski, klucz::ini_z_lf, {"k.ini"}),
              "k.ini has LF line ends only, so it reads as one single line and sets nothing; give it CR LF line "
              "ends, e.g. with 'unix2dos k.ini' or \"sed -i 's/$/\\r/' k.ini\"");
    // An argument is put in as it stands, braces and all; a missing one leaves its placeholder.
    EXPECT_EQ(komunikaty::tekst(jezyk::angielski, klucz::budynki, {"{2}"}), "buildings: {2}");
    EXPECT_EQ(komunikaty::tekst(jezyk::angielski, klucz::budynki), "buildings: {1}");
    // A program text: the table's letters in Windows-1250, the arguments as given.
    EXPECT_EQ(komunikaty::tekst_programu(jezyk::polski, klucz::uwaga_brak_pliku, {"\xB9.inc"}),
              *utf8_na_cp1250("dołączany plik \"") + "\xB9.inc" + *utf8_na_cp1250("\" nie istnieje"));
}

TEST(komunikaty, a_count_takes_the_form_its_language_gives_it) {
    struct przypadek {
        std::int64_t n;
        klucz polski;
    };
    const przypadek przypadki[] = {
        {0, klucz::uwagi_5},  {1, klucz::uwagi_1},  {2, klucz::uwagi_2},   {4, klucz::uwagi_2},
        {5, klucz::uwagi_5},  {11, klucz::uwagi_5}, {12, klucz::uwagi_5},  {14, klucz::uwagi_5},
        {21, klucz::uwagi_5}, {22, klucz::uwagi_2}, {104, klucz::uwagi_2}, {113, klucz::uwagi_5},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.n);
        EXPECT_EQ(komunikaty::wedlug_liczby(jezyk::polski, p.n, klucz::uwagi_1, klucz::uwagi_2, klucz::uwagi_5),
                  p.polski);
        EXPECT_EQ(komunikaty::wedlug_liczby(jezyk::angielski, p.n, klucz::uwagi_1, klucz::uwagi_2, klucz::uwagi_5),
                  p.n == 1 ? klucz::uwagi_1 : klucz::uwagi_5);
    }
}

// A cause that the program words: English in what() as ever, in either language for a front end.
TEST(komunikaty, a_failure_keeps_its_cause_to_be_worded_later) {
    const blad_wykonania b("C:\\a.scn", klucz::przyczyna_slowo_toru, {"\xB3"});
    EXPECT_STREQ(b.what(), "C:\\a.scn: a word of a track point is not a number: '\xB3'");
    EXPECT_EQ(b.przyczyna(), "a word of a track point is not a number: '\xB3'");
    ASSERT_TRUE(b.opis().has_value());
    EXPECT_EQ(cp1250_na_utf8(b.opis()->tekst_programu(jezyk::polski)), "słowo punktu toru nie jest liczbą: 'ł'");
    EXPECT_EQ(cp1250_na_utf8(b.tekst(jezyk::polski)), "C:\\a.scn: słowo punktu toru nie jest liczbą: 'ł'");
    EXPECT_EQ(b.tekst(jezyk::angielski), b.what());
    const blad_wykonania bez_pliku(klucz::przyczyna_plik_pusty);
    EXPECT_STREQ(bez_pliku.what(), "the file is empty");
    EXPECT_TRUE(bez_pliku.plik().empty());
    EXPECT_FALSE(blad_wykonania("a.scn", "open: No such file or directory").opis().has_value());
}

TEST(jezyk_z_ustawien, the_first_variable_set_decides) {
    struct przypadek {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        jezyk wynik;
    };
    const przypadek przypadki[] = {
        {nullptr, nullptr, nullptr, jezyk::angielski},
        {nullptr, nullptr, "pl_PL.UTF-8", jezyk::polski},
        {nullptr, nullptr, "pl", jezyk::polski},
        {nullptr, nullptr, "pl.UTF-8", jezyk::polski},
        {nullptr, nullptr, "pl_PL@euro", jezyk::polski},
        {"C", nullptr, "pl_PL.UTF-8", jezyk::angielski},
        {"", "", "pl_PL.UTF-8", jezyk::polski},  // set but empty counts as not set
        {nullptr, "pl_PL.UTF-8", "en_GB.UTF-8", jezyk::polski},
        {nullptr, "POSIX", "pl_PL.UTF-8", jezyk::angielski},
        {"pl_PL.ISO-8859-2", "C", "C", jezyk::polski},
        {nullptr, nullptr, "en_US.UTF-8", jezyk::angielski},
        {nullptr, nullptr, "plt_MG", jezyk::angielski},  // another language's code
        {nullptr, nullptr, "PL", jezyk::angielski},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.lc_all ? p.lc_all : "-") + " " + (p.lc_messages ? p.lc_messages : "-") + " " +
                     (p.lang ? p.lang : "-"));
        EXPECT_EQ(jezyk_z_ustawien(p.lc_all, p.lc_messages, p.lang), p.wynik);
    }
}

TEST(jezyk_z_identyfikatora, the_primary_language_decides) {
    EXPECT_EQ(jezyk_z_identyfikatora(0x0415), jezyk::polski);  // Polish (Poland)
    EXPECT_EQ(jezyk_z_identyfikatora(0x0015), jezyk::polski);
    EXPECT_EQ(jezyk_z_identyfikatora(0x0409), jezyk::angielski);  // English (United States)
    EXPECT_EQ(jezyk_z_identyfikatora(0x0405), jezyk::angielski);  // Czech
    EXPECT_EQ(jezyk_z_identyfikatora(0x0000), jezyk::angielski);
}

}  // namespace
}  // namespace kresto
