#include "scenery/normalizacja.h"

#include <gtest/gtest.h>

namespace kresto {
namespace {

struct przypadek {
    const char* nazwa;
    std::string wejscie;
    std::string scenerii;
    std::string ini;
};

TEST(Normalizacja, TablicaPrzypadkow) {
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

}  // namespace
}  // namespace kresto
