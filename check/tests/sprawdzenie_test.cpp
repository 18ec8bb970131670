#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/sprawdzenie.h"
#include "platform/platforma_systemowa.h"
#include "scenery/pierwsze_czytanie.h"
#include "state/program_state.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"

namespace kresto {
namespace {

using testy::cp1250;
using testy::crlf;

struct srodowisko {
    testy::katalog_tymczasowy kat;
    platforma_systemowa plat;
    testy::okno_testowe okno;
    Form1 form{plat, okno};

    srodowisko() {
        // The configured folder differs in case from the disk's: the names below it are judged alone.
        form.sciezka_programu = kat.jako_tekst("program") + "\\";
        form.sciezka_scenerii = kat.jako_tekst("scenery") + "\\";
        kat.zapisz("Scenery/.keep", "");
        kat.zapisz("program/.keep", "");
    }
    void zapisz(const std::string& nazwa, const std::string& tresc) { kat.zapisz("Scenery/" + nazwa, tresc); }
    void typ(const std::string& include) {
        auto& w = form.budynki[static_cast<std::size_t>(++form.il_budynkow)];
        w = {include, "0", "10", "5", "2", "1", "1", ""};
    }
};

// One finding as a line: kind, file:line, name and what else it carries.
std::string opis(const uwaga& u) {
    static const char* const rodzaje[] = {"missing",      "cycle",     "case",      "utf8",        "unused",
                                          "lf",           "empty",     "error",     "ini-utf8",    "ini-lf",
                                          "no-lamp",      "lamps",     "hidden",    "model",       "ini-section",
                                          "ini-short",    "ini-comma", "ini-range", "ini-nan",     "ini-time",
                                          "ini-distance", "ini-area",  "ini-value", "ini-negative"};
    std::string s = rodzaje[static_cast<int>(u.rodzaj)];
    s += " " + u.plik + ":" + std::to_string(u.wiersz) + " " + u.nazwa;
    for (const auto& p : u.lancuch) s += " >" + p;
    if (!u.szczegol.empty() && u.rodzaj != rodzaj_uwagi::blad_czytania) s += " =" + u.szczegol;
    if (u.wiersz_typu != 0) s += " row" + std::to_string(u.wiersz_typu);
    if (u.caly_plik) s += " whole";
    if (u.liczba != 0) s += " x" + std::to_string(u.liczba);
    return s;
}

std::vector<std::string> opisy(const std::vector<uwaga>& uwagi) {
    std::vector<std::string> w;
    for (const auto& u : uwagi) w.push_back(opis(u));
    return w;
}

// The findings that this file system can give: a name found only in another case needs one
// that tells case apart, one found through its UTF-8 form one whose names are bytes.
std::vector<std::string> mozliwe_tu(std::vector<std::string> uwagi) {
    std::erase_if(uwagi, [](const std::string& u) {
        return (u.starts_with("case ") && !testy::wielkosc_liter_rozrozniana()) ||
               (u.starts_with("utf8 ") && !testy::nazwy_bajtowe_mozliwe());
    });
    return uwagi;
}

TEST(Sprawdzenie, ListsHolesCyclesLooseNamesUnusedTypesAndLfFilesWhereTheyAreNamed) {
    srodowisko s;
    s.typ("budynki\\dom.inc");
    s.typ("budynki\\stodola.inc");
    s.zapisz("main.scn", crlf({
                             "// a comment line counts as a line",
                             "include brak.scm end",
                             "include a.scm end",
                             "include wspolny.scm end",
                             "include Sub\\Case.scm end",
                             "include lf.scm end",
                             "include " + cp1250("łąki.scm") + " end",
                             "include budynki\\DOM.inc 1 0 2 0 end",
                             "include main.scn end",
                         }));
    s.zapisz("a.scm", crlf({"include b.scm end", "include wspolny.scm end"}));
    // Back up its own chain, spelled in another case: still the same list entry.
    s.zapisz("b.scm", crlf({"node -1 0 t track normal 1 1 1 1 vis",
                            "include duch.scm end",  // a track body line: the reading does not follow it
                            "1 0 1", "c", "c", "2 0 2", "endtrack", "include A.SCM end"}));
    s.zapisz("wspolny.scm", crlf({"// reached twice from side branches: no cycle"}));
    s.zapisz("sub/case.scm", crlf({"// x"}));
    s.zapisz("lf.scm", "// a comment\ninclude nikt.scm end\n");
    s.zapisz("łąki.scm", crlf({"// UTF-8 name on disk"}));

    const auto uwagi = sprawdz_scenerie(s.form, "main.scn");

    EXPECT_EQ(opisy(uwagi), mozliwe_tu({
                                "cycle main.scn:9 main.scn >main.scn",
                                "missing main.scn:2 brak.scm",
                                "case main.scn:5 Sub\\Case.scm =sub\\case.scm",
                                "lf lf.scm:1 lf.scm whole",
                                "utf8 main.scn:7 " + cp1250("łąki.scm") + " =" + cp1250("łąki.scm"),
                                "cycle b.scm:8 A.SCM >a.scm >b.scm",
                                "unused kresto.ini:0 budynki\\stodola.inc row2",
                            }));
    EXPECT_EQ(s.plat.liczba_otwartych(), 0);
    // The run's own reading finds the LF line ends for a warning, and nothing else: also in
    // lines without any keyword, which the reading takes a run at a time.
    s.zapisz("wspolny.scm", "1 2 3\r\n4 5\n6\r\n7 8 end\r\n");
    std::vector<uwaga> z_przebiegu;
    wykrywacz_lf lf([&](uwaga u) { z_przebiegu.push_back(std::move(u)); });
    s.form.obserwator_plikow = &lf;
    s.form.plik_scenerii = "main.scn";
    znajdz_min_max(s.form);
    EXPECT_EQ(s.form.blad, 0);
    EXPECT_EQ(opisy(z_przebiegu),
              (std::vector<std::string>{"lf wspolny.scm:2 wspolny.scm", "lf lf.scm:1 lf.scm whole"}));
    // Looking at first lines alone, as a run of the command line does.
    s.zapisz("wspolny.scm", "1 2 3\n4 5\n");
    z_przebiegu.clear();
    wykrywacz_lf pierwsze([&](uwaga u) { z_przebiegu.push_back(std::move(u)); }, true);
    s.form.obserwator_plikow = &pierwsze;
    znajdz_min_max(s.form);
    EXPECT_EQ(s.form.blad, 0);
    EXPECT_EQ(opisy(z_przebiegu),
              (std::vector<std::string>{"lf wspolny.scm:1 wspolny.scm whole", "lf lf.scm:1 lf.scm whole"}));
}

TEST(Sprawdzenie, AFailureOfTheReadingIsToldAtItsPlaceAndEndsTheWalk) {
    srodowisko s;
    s.typ("dom.inc");  // never placed, but the walk does not get that far: not told
    s.zapisz("main.scn", crlf({"include pusty.scm end", "include tor.scm end", "include dalej.scm end"}));
    s.zapisz("pusty.scm", "");
    s.zapisz("tor.scm", crlf({"x", "node -1 0 t track normal 1 1 1 1 vis"}));
    EXPECT_EQ(opisy(sprawdz_scenerie(s.form, "main.scn")), (std::vector<std::string>{"empty pusty.scm:0 pusty.scm"}));

    s.zapisz("pusty.scm", "x\r\nLF\nin a CR LF file\r\n");
    const auto uwagi = sprawdz_scenerie(s.form, "main.scn");
    // A track header on the last line: its body cannot be read. The walk ends there, so the
    // missing dalej.scm is not reached.
    ASSERT_EQ(uwagi.size(), 2u);
    EXPECT_EQ(opis(uwagi[0]), "lf pusty.scm:2 pusty.scm");
    EXPECT_EQ(opis(uwagi[1]), "error tor.scm:2 tor.scm");
    EXPECT_FALSE(uwagi[1].szczegol.empty());
    EXPECT_EQ(s.plat.liczba_otwartych(), 0);

    // The cause is a program text like the names beside it, in Windows-1250.
    s.zapisz("tor.scm", crlf({"node -1 0 m model 1e999 0 5 0 m.t3d none"}));
    const auto przepelnienie = sprawdz_scenerie(s.form, "main.scn");
    ASSERT_EQ(przepelnienie.size(), 2u);
    EXPECT_EQ(opis(przepelnienie[1]), "error tor.scm:1 tor.scm");
    EXPECT_EQ(przepelnienie[1].szczegol, "number overflow: beyond the range of a double");
    EXPECT_EQ(sprawdz_scenerie(s.form, "main.scn", jezyk::polski)[1].szczegol,
              cp1250("przepełnienie liczby: poza zakresem liczby podwójnej precyzji"));
}

// A scenery that has taken in the lamps of an earlier run gets new lamps beside them: told once,
// where the walk first meets one, with how many there are; not when the run replaces them.
TEST(Sprawdzenie, LampsOfAnEarlierRunAreToldWhereTheFirstIsUnlessTheyAreReplaced) {
    srodowisko s;
    s.form.includ_latarni = "latarnie/Lampa.inc";
    s.zapisz("main.scn", crlf({"include tory.scm end", "include latarnie.scm end", "include inne.scm end"}));
    s.zapisz("tory.scm", crlf({"include latarnie/lampa.inc end"}));  // a plain include is no lamp
    s.zapisz("latarnie.scm", crlf({"include latarnie\\lampa.inc latarnia_00001 none 1 0 2 0 90 0 end",
                                   "include latarnie/lampa.inc latarnia_00002 none 5 0 2 0 90 0 end"}));
    s.zapisz("inne.scm", crlf({"include brak.scm end", "include LATARNIE/LAMPA.INC x none 9 0 9 0 0 0 end"}));
    s.zapisz("latarnie/lampa.inc", crlf({"// lamp"}));
    EXPECT_EQ(opisy(sprawdz_scenerie(s.form, "main.scn")),
              (std::vector<std::string>{"lamps latarnie.scm:1 latarnie/Lampa.inc x3", "missing inne.scm:1 brak.scm"}));
    s.form.zastap_latarnie = true;
    EXPECT_EQ(opisy(sprawdz_scenerie(s.form, "main.scn")), (std::vector<std::string>{"missing inne.scm:1 brak.scm"}));
}

TEST(Sprawdzenie, ConfigurationInUtf8OrWithLfLineEndsAndAMissingLampInclude) {
    struct przypadek {
        const char* nazwa;
        std::string ini;
        std::string lampa;
        std::vector<std::string> oczekiwane;
    } przypadki[] = {
        {"Windows-1250 with CR LF", crlf({"[Tekstura]", cp1250("światło.bmp")}), "latarnie/lampa.inc", {}},
        {"UTF-8", crlf({"[Tekstura]", "x", "światło.bmp"}), "latarnie/lampa.inc", {"ini-utf8 kresto.ini:3 "}},
        {"LF alone", "[Tekstura]\nx\n", "latarnie/lampa.inc", {"ini-lf kresto.ini:1  whole"}},
        {"UTF-8 and LF",
         "[Tekstura]\r\nświatło\n",
         "latarnie/lampa.inc",
         {"ini-utf8 kresto.ini:2 ", "ini-lf kresto.ini:2 "}},
        {"lamp include missing",
         crlf({"[Tekstura]", "x"}),
         "latarnie/brak.inc",
         {"no-lamp kresto.ini:0 latarnie/brak.inc"}},
        {"lamp include in another case",
         crlf({"[Tekstura]", "x"}),
         "Latarnie/Lampa.inc",
         {"case kresto.ini:0 Latarnie/Lampa.inc =latarnie\\lampa.inc"}},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        srodowisko s;
        s.zapisz("latarnie/lampa.inc", crlf({"// lamp"}));
        s.kat.zapisz("program/kresto.ini", c.ini);
        s.form.includ_latarni = c.lampa;
        EXPECT_EQ(opisy(sprawdz_konfiguracje(s.form)), mozliwe_tu(c.oczekiwane));
        EXPECT_EQ(s.plat.liczba_otwartych(), 0);
    }
}

// kresto.ini's lines that read other than their writer meant, each at its line, with the
// section and the words concerned; what reads as meant says nothing.
TEST(Sprawdzenie, KrestoIniLinesThatReadOtherThanMeant) {
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> linie;
        std::vector<std::string> oczekiwane;
    } przypadki[] = {
        {"as meant",
         {"// [Includy budynkow] in a comment", "[Uwzgledniany obszar scenerii]", "-100 100 -5.5 5.5",
          "[Minimalna odleglosc latarnia inne obiekty]", "0.5", "[Maksymalny czas]", "2", "[Includy budynkow]",
          "a.inc;0\t10 5 2 3 1", "b.inc 0 10 5 2 3 2 1.5 -2", "[Strona oswietlana]", "dowolna",
          "[Latarnie jako przeszkody]", "TAK", "[Odleglosc latarnia tor]", "4", "[Inna sekcja]", "0,5"},
         {}},
        {"headers spelled loosely",
         {cp1250("[Includy budynków]"), "[Maksymalny_czas]", "[maksymalnyczas]", "[Includy budynkw]", "[Tory]",
          "[Includ latarni]"},
         {"ini-section kresto.ini:1 [Includy budynkow] =" + cp1250("[Includy budynków]"),
          "ini-section kresto.ini:2 [Maksymalny czas] =[Maksymalny_czas]",
          "ini-section kresto.ini:3 [Maksymalny czas] =[maksymalnyczas]",
          "ini-section kresto.ini:4 [Includy budynkow] =[Includy budynkw]"}},
        {"short rows of both tables",
         {"[Includy budynkow]", "a.inc 0 10 5 2 3", "[Modele budynkow]", "m.t3d 0 10", "m2.t3d 0 10 5 2 3 1"},
         {"ini-short kresto.ini:2 [Includy budynkow] =a.inc 0 10 5 2 3",
          "ini-short kresto.ini:4 [Modele budynkow] =m.t3d 0 10"}},
        {"decimal commas and numbers beyond a double",
         {"[Minimalna odleglosc latarnia inne obiekty]", "0,5", "[Kat doliczany]", "1e400", "[Includy budynkow]",
          "a.inc 0 12,5 5 2 3 1"},
         {"ini-comma kresto.ini:2 [Minimalna odleglosc latarnia inne obiekty] =0,5",
          "ini-distance kresto.ini:2 [Minimalna odleglosc latarnia inne obiekty] =0,5",
          "ini-range kresto.ini:4 [Kat doliczany] =1e400", "ini-comma kresto.ini:6 [Includy budynkow] =12,5"}},
        {"limits of 0 or less",
         {"[Maksymalny czas]", "0", "[Minimalna odleglosc latarnia inne obiekty]", "-1"},
         {"ini-time kresto.ini:2 [Maksymalny czas] =0",
          "ini-distance kresto.ini:4 [Minimalna odleglosc latarnia inne obiekty] =-1"}},
        {"an area reversed",
         {"[Uwzgledniany obszar scenerii]", "100 -100 0 10"},
         {"ini-area kresto.ini:2 [Uwzgledniany obszar scenerii] =100 -100 0 10"}},
        {"values of the rules for real sceneries",
         {"[Strona oswietlana]", "ulica", "[Obrysy budynkow jako przeszkody]", "yes", "[Odleglosc latarnia tor]",
          "daleko", "[Odleglosc latarnia droga]", "-2", "[Komentarze na koncu wiersza]", "nie"},
         {"ini-value kresto.ini:2 [Strona oswietlana] =ulica",
          "ini-value kresto.ini:4 [Obrysy budynkow jako przeszkody] =yes",
          "ini-nan kresto.ini:6 [Odleglosc latarnia tor] =daleko",
          "ini-negative kresto.ini:8 [Odleglosc latarnia droga] =-2"}},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        EXPECT_EQ(opisy(sprawdz_wiersze_ini(c.linie)), c.oczekiwane);
    }
    // Read from the file as the reader reads it.
    srodowisko s;
    s.kat.zapisz("program/kresto.ini", crlf({"[Tekstura]", "x", "[Maksymalny czas]", "-3"}));
    EXPECT_EQ(opisy(sprawdz_konfiguracje(s.form)),
              (std::vector<std::string>{"ini-time kresto.ini:4 [Maksymalny czas] =-3"}));
}

// Lines a run reads other than their writer meant: a plain include that a comment after it
// turns into a placed object, and a model line of a type configured for includes.
TEST(Sprawdzenie, IncludesHiddenByACommentAndModelsOfBuildingIncludes) {
    srodowisko s;
    s.typ("domy\\dom.t3d");
    s.zapisz("main.scn", crlf({
                             "include;trasa/zdarzenia.ctr\tend // " + cp1250("moduł"),
                             "include obiekty/lipa.inc 1 0 2 0 end //drzewo",
                             "// include ukryty.scm end // a comment line",
                             "node 500 0 dom_1 model 337 0.1 52 0 domy/Dom.t3d none",
                             "node 500 0 lipa_1 model 337 0.1 52 0 drzewa/lipa.t3d none",
                             "include domy/dom.t3d 1 0 2 0 end",
                         }));
    EXPECT_EQ(opisy(sprawdz_scenerie(s.form, "main.scn")),
              (std::vector<std::string>{"hidden main.scn:1 trasa\\zdarzenia.ctr", "model main.scn:4 domy\\Dom.t3d"}));
    EXPECT_EQ(s.plat.liczba_otwartych(), 0);
}

}  // namespace
}  // namespace kresto
