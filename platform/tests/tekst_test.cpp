#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/kodowanie.h"
#include "platform/platforma.h"
#include "platform/tekst.h"
#include "platform/tests/odczyt_wzorcowy.h"
#include "tests/support/katalog_tymczasowy.h"

namespace kresto {
namespace {

using testy::cp1250;

TEST(liczba_z_tekstu, reads_as_far_as_the_number_goes) {
    struct przypadek {
        const char* tekst;
        double wynik;
    };
    const przypadek przypadki[] = {
        {"12.5", 12.5}, {"  -3", -3},   {"+4.25e2", 425}, {"1 2 3", 123}, {"\t7\n.5", 7.5}, {"abc", 0},
        {"", 0},        {"5x6", 5},     {".5", 0.5},      {"1.e5", 1e5},  {"+-1", 0},       {"-0", -0.0},
        {"3e", 3},      {"2E+3", 2000}, {"1,5", 1},       {"1e-400", 0},
    };
    for (const auto& p : przypadki) EXPECT_DOUBLE_EQ(liczba_z_tekstu(p.tekst), p.wynik) << p.tekst;
    EXPECT_TRUE(std::signbit(liczba_z_tekstu("-0")));
    // Longer than any short-number buffer.
    EXPECT_DOUBLE_EQ(liczba_z_tekstu("0." + std::string(100, '0') + "1"), 1e-101);
    std::string dlugie;
    for (int i = 0; i < 7; ++i) dlugie += "1234567890";
    EXPECT_DOUBLE_EQ(liczba_z_tekstu(dlugie + "e-3 x"), 1.23456789012345678e66);
}

// The correctly rounded value of a number text, as the C++ library reads it (C runtimes differ:
// not every one rounds correctly).
double poprawnie_zaokraglona(const std::string& t) {
    const char* od = t.data();
    const bool ujemna = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) ++od;
    if (od < t.data() + t.size() && (*od == '-' || *od == '+')) return 0.0;  // one sign at most
    double w = 0;
    const auto r = std::from_chars(od, t.data() + t.size(), w);
    // Beyond the range of a double: infinity or zero, as any C runtime tells.
    if (r.ec == std::errc::result_out_of_range) return std::strtod(t.c_str(), nullptr);
    if (r.ec != std::errc()) return 0.0;  // no number
    return ujemna ? -w : w;
}

// Every value to the last bit, correctly rounded: short scenery numbers, long mantissas, many
// decimals, leading and trailing zeros, exponents near the exact range.
TEST(liczba_z_tekstu, same_bits_as_strtod) {
    std::mt19937_64 los(7);
    auto cyfry = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + los() % 10);
        return s;
    };
    for (int i = 0; i < 200000; ++i) {
        std::string t;
        if (los() % 3 == 0) t += los() % 2 ? "-" : "+";
        if (los() % 4 == 0) t += std::string(los() % 4, '0');
        t += cyfry(static_cast<int>(los() % 12));
        if (los() % 4 != 0) {
            t += '.';
            t += cyfry(static_cast<int>(los() % (los() % 8 == 0 ? 30 : 8)));
        }
        if (los() % 6 == 0) {
            t += los() % 2 ? 'e' : 'E';
            if (los() % 2) t += '-';
            t += std::to_string(los() % 40);
        }
        if (t.find_first_of("0123456789") == std::string::npos) continue;
        const double oczekiwana = poprawnie_zaokraglona(t);
        const double wartosc = liczba_z_tekstu(t);
        ASSERT_EQ(std::memcmp(&wartosc, &oczekiwana, sizeof(double)), 0) << t;
        double ze_slowa = 1;
        ASSERT_EQ(liczba_ze_slowa(t, ze_slowa), czy_liczba(t)) << t;
        if (czy_liczba(t)) {
            ASSERT_EQ(std::memcmp(&ze_slowa, &oczekiwana, sizeof(double)), 0) << t;
        }
    }
    // Texts with blanks, tabs and line feeds inside, signs and points in odd places and
    // trailing characters: the value is the correctly rounded one of the text without its blanks.
    const std::string znaki = "0123456789012345678901234567890123456789+-..eE \t\n,;#";
    for (int i = 0; i < 200000; ++i) {
        std::string t;
        for (int k = static_cast<int>(los() % 14); k > 0; --k) t += znaki[los() % znaki.size()];
        std::string bez_odstepow;
        for (const char z : t)
            if (z != ' ' && z != '\t' && z != '\n') bez_odstepow += z;
        const double oczekiwana = poprawnie_zaokraglona(bez_odstepow);
        if (std::isinf(oczekiwana)) {
            ASSERT_THROW(liczba_z_tekstu(t), blad_wykonania) << t;
            continue;
        }
        const double wartosc = liczba_z_tekstu(t);
        ASSERT_EQ(std::memcmp(&wartosc, &oczekiwana, sizeof(double)), 0) << t;
        double ze_slowa = 1;
        ASSERT_EQ(liczba_ze_slowa(t, ze_slowa), czy_liczba(t)) << t;
        if (czy_liczba(t)) {
            ASSERT_EQ(std::memcmp(&ze_slowa, &oczekiwana, sizeof(double)), 0) << t;
        }
    }
    for (const char* t : {"9007199254740993", "9007199254740992", "1e22", "1e23", "123456789e-22", "0.1", "4.35",
                          "-6720.61", "0.000", "-0.0e5", "17976931348623157e292"}) {
        const double oczekiwana = poprawnie_zaokraglona(t);
        const double wartosc = liczba_z_tekstu(t);
        EXPECT_EQ(std::memcmp(&wartosc, &oczekiwana, sizeof(double)), 0) << t;
    }
}

// The scanner, its short path and its full reading, against the rule written again from its
// words (odczyt_wzorcowy.h): words near the short path's limits (19 digits, 2^53, 22
// decimals), with leading zeros, signs, and whatever may follow a number (an exponent, a
// blank, a second point, a letter), read by all three rules.
TEST(liczba_z_tekstu, short_forms_as_the_full_reading) {
    std::mt19937_64 los(11);
    auto cyfry = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + los() % 10);
        return s;
    };
    const char* const dalej[] = {"", "", "", "e5", "E-400", "e400", " ", "\t1", ".", ".5", "-", "x", "e", "1e+"};
    auto takie_same = [](double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; };
    for (int i = 0; i < 300000; ++i) {
        std::string t;
        switch (los() % 6) {
            case 0:
                t += '-';
                break;
            case 1:
                t += '+';
                break;
            default:
                break;
        }
        if (los() % 5 == 0) t += std::string(los() % 4, '0');
        if (los() % 7 == 0) {
            // About 2^53 = 9007199254740992, below and above.
            t += std::to_string(9007199254740992ull - 3 + los() % 7);
        } else {
            t += cyfry(los() % (los() % 4 == 0 ? 22 : 8));
        }
        if (los() % 3 != 0) t += '.' + cyfry(los() % (los() % 4 == 0 ? 26 : 5));
        t += dalej[los() % std::size(dalej)];
        SCOPED_TRACE(t);
        EXPECT_EQ(czy_liczba(t), wzorzec::czy_liczba(t));
        // Each reading's answer: the value, whether the word was taken, or the overflow.
        struct odpowiedz {
            bool przepelnienie = false;
            bool jest = false;
            double wartosc = 1;
        };
        auto odpowiedz_z = [](auto&& czytaj) {
            odpowiedz o;
            try {
                o.jest = czytaj(o.wartosc);
            } catch (const blad_wykonania&) {
                o.przepelnienie = true;
            }
            return o;
        };
        const odpowiedz slowo = odpowiedz_z([&](double& w) { return liczba_ze_slowa(t, w); });
        const odpowiedz slowo_wzorca = odpowiedz_z([&](double& w) { return wzorzec::liczba_ze_slowa(t, w); });
        ASSERT_EQ(slowo.przepelnienie, slowo_wzorca.przepelnienie);
        ASSERT_EQ(slowo.jest, slowo_wzorca.jest);
        ASSERT_TRUE(takie_same(slowo.wartosc, slowo_wzorca.wartosc));
        const odpowiedz tekst = odpowiedz_z([&](double& w) { return (w = liczba_z_tekstu(t)), true; });
        const odpowiedz tekst_wzorca = odpowiedz_z([&](double& w) { return (w = wzorzec::liczba_z_tekstu(t)), true; });
        ASSERT_EQ(tekst.przepelnienie, tekst_wzorca.przepelnienie);
        ASSERT_TRUE(takie_same(tekst.wartosc, tekst_wzorca.wartosc));
    }
}

TEST(liczba_z_tekstu, overflow_is_reported_not_undefined) {
    EXPECT_THROW(liczba_z_tekstu("1e999"), blad_wykonania);
    EXPECT_THROW(liczba_z_tekstu("-1e309"), blad_wykonania);
}

TEST(czy_liczba, whole_word_must_be_a_number) {
    for (const char* tak : {"0", "-1", "+2.5", ".5", "1.", "1.e5", "3E-2", "12e+3"})
        EXPECT_TRUE(czy_liczba(tak)) << tak;
    for (const char* nie : {"", "+", "-", ".", "+-1", "1e", "1e+", "1,5", "abc", "1 ", " 1", "1.2.3", "e5"})
        EXPECT_FALSE(czy_liczba(nie)) << nie;
}

TEST(zaokraglij, halves_go_to_the_even_neighbour) {
    EXPECT_EQ(zaokraglij(89.5), 90);
    EXPECT_EQ(zaokraglij(90.5), 90);
    EXPECT_EQ(zaokraglij(-2.5), -2);
    EXPECT_EQ(zaokraglij(2.6), 3);
    EXPECT_DOUBLE_EQ(zaokraglij(90.25, 1), 90.2);
    EXPECT_DOUBLE_EQ(zaokraglij(1.2345, 2), 1.23);
    EXPECT_EQ(zaokraglij_do_int32(-450.4), -450);
    EXPECT_THROW(zaokraglij_do_int32(3e9), blad_wykonania);
    EXPECT_THROW(zaokraglij_do_int32(std::numeric_limits<double>::quiet_NaN()), blad_wykonania);
}

TEST(reszta_z_360, keeps_the_sign_of_the_dividend) {
    EXPECT_EQ(reszta_z_360(-90), -90);
    EXPECT_EQ(reszta_z_360(450), 90);
    EXPECT_EQ(reszta_z_360(-450), -90);
    EXPECT_EQ(reszta_z_360(720), 0);
}

TEST(porownanie, folds_ascii_and_central_european_letters) {
    EXPECT_TRUE(rowne_bez_wielkosci(cp1250("ĄĆĘŁŃÓŚŹŻ"), cp1250("ąćęłńóśźż")));
    EXPECT_TRUE(rowne_bez_wielkosci("Scenery\\A.INC", "scenery\\a.inc"));
    EXPECT_FALSE(rowne_bez_wielkosci("a", "ab"));
    // Byte order after folding: "\" and "_" sort before the letters.
    EXPECT_LT(porownaj_bez_wielkosci("a\\b", "aa"), 0);
    EXPECT_LT(porownaj_bez_wielkosci("a_b", "AA"), 0);
    EXPECT_LT(porownaj_bez_wielkosci("abc", "ABD"), 0);
    EXPECT_GT(porownaj_bez_wielkosci(cp1250("ż"), "z"), 0);
    EXPECT_TRUE(zawiera_bez_wielkosci("node 1 0 t1 TRACK normal", "track"));
    EXPECT_TRUE(zawiera_bez_wielkosci(cp1250("Łódź"), cp1250("ÓDŹ")));
    EXPECT_FALSE(zawiera_bez_wielkosci("trac", "track"));
    EXPECT_TRUE(zawiera_bez_wielkosci("x", ""));
}

TEST(kodowanie, round_trips_polish_letters_and_refuses_the_rest) {
    const std::string utf8 = "Działaj zażółć";
    const auto w1250 = utf8_na_cp1250(utf8);
    ASSERT_TRUE(w1250.has_value());
    EXPECT_EQ(w1250->size(), 14u);
    EXPECT_EQ(cp1250_na_utf8(*w1250), utf8);
    EXPECT_FALSE(utf8_na_cp1250("日本").has_value());
    EXPECT_FALSE(utf8_na_cp1250("\xff\xfe").has_value());
    // Valid UTF-8 whether or not the code page can write it; Polish Windows-1250 text is not.
    EXPECT_TRUE(czy_utf8(utf8));
    EXPECT_TRUE(czy_utf8("日本"));
    EXPECT_TRUE(czy_utf8("ascii"));
    EXPECT_FALSE(czy_utf8(*w1250));
    EXPECT_FALSE(czy_utf8("ok \xc5"));  // cut in the middle of a letter
}

}  // namespace
}  // namespace kresto

namespace kresto {
namespace {

TEST(porownanie, long_texts_compare_as_folded_bytes_wherever_they_differ) {
    const std::string baza = "C:\\Symulator\\Scenery\\budynki\\miasto\\";
    EXPECT_EQ(porownaj_bez_wielkosci(baza + "Dom.inc", na_male(baza) + "dOM.INC"), 0);
    EXPECT_LT(porownaj_bez_wielkosci(baza + "a.inc", baza + "B.inc"), 0);
    EXPECT_GT(porownaj_bez_wielkosci(baza + "b.inc", baza + "A.inc"), 0);
    EXPECT_LT(porownaj_bez_wielkosci(baza, baza + "x"), 0);
    EXPECT_GT(porownaj_bez_wielkosci(baza + "x", baza), 0);
    // A difference of case only inside the first eight bytes, a real one after them.
    EXPECT_LT(porownaj_bez_wielkosci("ABCDEFGHij_a", "abcdefghIJ_b"), 0);
    EXPECT_LT(porownaj_bez_wielkosci("abcdefgh\\x", "abcdefgh_x"), 0);
}

}  // namespace
}  // namespace kresto
