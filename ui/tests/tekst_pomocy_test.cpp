// The help text: the lines that must stand in it exactly, in their order.
#include "ui/tekst_pomocy.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kresto {
namespace {

// Splits at each LF and drops it. Blank lines inside the text stay as empty strings, while a final
// LF adds no extra element: "a\n\nb\n" gives "a", "" and "b". A CR before the LF would stay on the
// line and break the exact comparisons below.
std::vector<std::string> linie(const std::string& tekst) {
    std::vector<std::string> wynik;
    std::string linia;
    std::istringstream wejscie(tekst);
    while (std::getline(wejscie, linia)) wynik.push_back(linia);
    return wynik;
}

TEST(tekst_pomocy, holds_the_required_lines_in_order) {
    const char* wymagane[] = {
        "Program służy do automatycznego wstawiania latarni w  sceneriach wzdłuż boku budynku lub po obydwu",
        "Instrukcja:",
        "I. Czynności przygotowawcze",
        "1) Wgrać pliki kresto.exe i kresto.ini do jakiegoś katalogu.",
        "2) Wymagane jest, aby w ustawieniach systemowych w panelu sterowania, separator dziesiętny był",
        "ustawiony na kropkę, jak również w pliku kresto.ini",
        "3) Przygotować plik konfiguracyjny kresto.ini - opis w punkcie III",
        "4) Uruchomić program",
        "II. Funkcje programu:",
        "a) Wybrać scenerię",
        "b) Nacisnąć przycisk Działaj",
        "c) Plik wynikowy będzie w katalogu, w którym wgrany jest program i nosi nazwę latarnie.scm",
        "a) Wybrać z listy scenerię",
        "b) Nacisnąć przycisk Wypisz używane *.inc",
        "c) Plik wynikowy jest w katalogu, którym wgrany jest program i nosi nazwę lista_inc.txt",
        "III. Przygotowanie pliku konfiguracyjnego (sekcje):",
        "-1000000 1000000 -1000000 1000000 , co będzie oznaczało zakres dla osi X i Y od -1 mln do 1 mln.",
        "Przykładowo, odczytane współrzędne to X=-4500, Y=8000 więc zakres będzie -5500 -3500 7000 9000.",
        "3) [Includ latarni] - tu wpisujemy includ latarni",
        "b) t - tekstura",
        "c) x - współrzędna X",
        "d) z - współrzędna Z",
        "e) y - współrzędna Y",
        "f) r -  rotacja wg osi Z",
        "W zależności od zastosowanego typu includu latarni, nie wszystkie parametry muszą być wykorzystane.",
        "Podobnie z kolejnością - można dowolnie kolejnością żąglować.",
        "5) [Kat doliczany] - wartość doliczana do wyliczonej przez program rotacji latarni, tak, aby latarnia",
        "była zwrócona względem budynku w odpowiednią stronę.",
        "7) [Tekstura] - wpisujemy teksturę wpisu latarni, jeśli jest taka potrzeba",
        "Każde pozytywne wstawienie latarni, powoduje",
        "odliczanie czasu od początku.",
        "Na ogół są to kąty 90, -90, 180 stopni. Po ustaleniu tej wartości, tę wartość wpisujemy w tym parametrze.",
        "Parametry d i e się sumują.",
    };
    const auto l = linie(tekst_pomocy());
    // Stops the test here on an empty text, because front() on an empty vector is undefined.
    ASSERT_FALSE(l.empty());
    // The search below would accept the first entry at any depth; this pins it to the very first
    // line.
    EXPECT_EQ(l.front(), wymagane[0]);
    // Index of the first line not yet used up by a match. Each search starts here, so an entry
    // that stands only before the previous match counts as missing. Other lines may lie between
    // two matches.
    std::size_t od = 0;
    for (const char* w : wymagane) {
        SCOPED_TRACE(w);
        std::size_t i = od;
        while (i < l.size() && l[i] != w) ++i;
        // A fatal check: it ends the test at the first entry not found, so the entries after it
        // are not looked for.
        ASSERT_LT(i, l.size()) << "missing as a whole line, or out of order";
        // Steps past the match, so one line cannot satisfy two entries: a match at index 0 makes
        // the next search start at 1.
        od = i + 1;
    }

    // Lines that only have to be present (their neighbours are free).
    const char* w_tekscie[] = {
        "[Sciezka dostepu]",
        "[Uwzgledniany obszar scenerii]",
        "[Skladnia includu]",
        "[Doliczana wspolrzedna wysokosciowa]",
        "[Minimalna odleglosc latarnia inne obiekty]",
        "[Maksymalny czas]",
        "[Includy budynkow]",
    };
    // A substring search over the whole text, so neither order nor the rest of the line matters,
    // and every absent entry is reported.
    for (const char* w : w_tekscie) {
        SCOPED_TRACE(w);
        EXPECT_NE(tekst_pomocy().find(w), std::string::npos);
    }
}

TEST(tekst_pomocy, layout_of_the_lines) {
    const std::string& t = tekst_pomocy();
    EXPECT_EQ(t.find('\r'), std::string::npos) << "line breaks are single LF for the text box";
    EXPECT_NE(t.find("\n\nInstrukcja:\n\nI. Czynności przygotowawcze\n"), std::string::npos);
    EXPECT_NE(t.find("4) Uruchomić program\n"), std::string::npos);
    EXPECT_NE(t.find("\n\nII. Funkcje programu:\n"), std::string::npos);
    EXPECT_NE(t.find("lista_inc.txt\n"), std::string::npos);
    EXPECT_NE(t.find("\n\nIII. Przygotowanie pliku konfiguracyjnego (sekcje):\n"), std::string::npos);
    // Section 10's last item g), then the closing blank line.
    const auto g = t.rfind("\ng) ");
    // Besides finding the item, this guarantees at least four characters, which back() and size()
    // - 2 below rely on.
    ASSERT_NE(g, std::string::npos);
    // If the heading is absent, find() returns npos, the largest value, and the comparison fails
    // as well.
    EXPECT_GT(g, t.find("10) [Includy budynkow]"));
    EXPECT_EQ(t.back(), '\n');
    // Together with the check above, the text ends in exactly one LF.
    EXPECT_NE(t[t.size() - 2], '\n');
}

}  // namespace
}  // namespace kresto
