/*
 * Tests the reading of kresto.ini into the program state. A test writes the exact bytes of the
 * file into a temporary folder, runs odczyt_ini on a form with a test platform and a test window,
 * then compares the form's fields, the recorded messages and, in some tests, the count of files
 * left open. The file has to be written before the reading, and a simulator folder has to exist on
 * disk if its path is to be accepted. Several tests preset fields or read twice, to show what a
 * reading resets and what it keeps.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "config/odczyt_ini.h"
#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "state/teksty.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"
#include "tests/support/platforma_testowa.h"

namespace kresto {
namespace {

using testy::cp1250;
using testy::crlf;

// The order of the members matters: they are built from top to bottom, so plat finds systemowa
// ready and form finds plat and okno ready. They are destroyed in reverse, form first.
struct srodowisko {
    testy::katalog_tymczasowy kat;
    platforma_systemowa systemowa;
    testy::platforma_testowa plat{systemowa};
    testy::okno_testowe okno;
    Form1 form{plat, okno};

    // Makes the temporary folder the program folder, closing backslash included, so that
    // odczyt_ini finds the file that ini() writes there.
    srodowisko() { form.sciezka_programu = kat.jako_tekst() + "\\"; }
    void ini(const std::string& tresc) { kat.zapisz("kresto.ini", tresc); }
    // A simulator folder with its scenery subfolder, as a "/" path for the file.
    std::string symulator() {
        kat.zapisz("Sym/scenery/a.scn", "x\r\n");
        return kat.sciezka().string() + "/Sym";
    }
    // Copies the cells into a vector so that one comparison checks the whole row, unused cells
    // included. r counts from 1, as row 0 of the table stays empty.
    std::vector<std::string> wiersz(int r) const {
        const auto& w = form.budynki[static_cast<std::size_t>(r)];
        return {w.begin(), w.end()};
    }
};

// Headers match despite case, doubled spaces, indentation and a comment after ";", and text before
// the first header is skipped. A section for a single value takes its first line, so the texture
// is abc and def is dropped.
TEST(odczyt_ini, full_file_in_crlf_and_windows_1250) {
    srodowisko s;
    // Made before the reading, because the path line names this folder and its scenery subfolder
    // must be there when the path is checked.
    const std::string sym = s.symulator();
    s.ini(crlf({
        "przed naglowkiem ignorowane",
        cp1250("// Konfiguracja – latarnie dla scenerii Łódź"),
        "[Sciezka  dostepu] ; komentarz",
        sym + "/;",
        "[uwzgledniany obszar scenerii]",
        "-5500\t-3500 7000 9000 11",
        "[Includ latarni]",
        "obiekty/latarnia.inc",
        "  [TEKSTURA]  ;note",
        "abc",
        "def",
        "[Skladnia includu]",
        "include $p $t $x $y $z $k end",
        "[Kat doliczany]",
        "90 stopni",
        "[Doliczana wspolrzedna wysokosciowa]",
        "1 5",
        "[Minimalna odleglosc latarnia inne obiekty]",
        "1,5",
        "[Maksymalny czas]",
        "1e999",
        "[Includy budynkow]",
        "dom/a.inc 90 20 10 3 2 5",
        cp1250("domy\\Łąka.inc 0 30 12 2.5 4 2 nadmiar"),
        "za malo slow 1 2 3",
        "b.inc 0 1 1 1 1 01",
        "//c.inc 0 1 1 1 1 1",
    }));
    odczyt_ini(s.form);
    EXPECT_TRUE(s.okno.komunikaty.empty());
    // The line ends in "/;": the semicolon is cut, slashes become backslashes and a single
    // backslash closes the path.
    EXPECT_EQ(s.form.sciezka_scenerii, s.kat.jako_tekst() + "\\Sym\\");
    // The tab separates words as a space does, and the fifth word, 11, is ignored.
    EXPECT_EQ(s.form.xod, -5500);
    EXPECT_EQ(s.form.xdo, -3500);
    EXPECT_EQ(s.form.yod, 7000);
    EXPECT_EQ(s.form.ydo, 9000);
    // Slashes stay as written here, while the names of building includes get backslashes, as in
    // row 1 below.
    EXPECT_EQ(s.form.includ_latarni, "obiekty/latarnia.inc");
    EXPECT_EQ(s.form.tekstura, "abc");
    EXPECT_EQ(s.form.skladnia_includu, "include $p $t $x $y $z $k end");
    // The leading number counts and the word after it is ignored.
    EXPECT_EQ(s.form.kat_doliczany, 90);
    // Spaces inside the value are dropped before the number is read, so "1 5" is 15 and not 1.
    EXPECT_EQ(s.form.wysokosc_doliczana, 15);
    // Only a point separates decimals: "1,5" stops at the comma and gives 1.
    EXPECT_EQ(s.form.min_odleglosc, 1);
    EXPECT_EQ(s.form.max_czas, std::numeric_limits<double>::infinity());  // beyond the range of a double
    // Three of the five lines count: "za malo slow 1 2 3" has six words where seven are needed,
    // and the line that starts with "//" is a comment.
    ASSERT_EQ(s.form.il_budynkow, 3);
    // The seventh word is stored as 1 or 2 whatever the file says: the 5 of this line becomes 1,
    // and so does the 01 of row 3.
    EXPECT_EQ(s.wiersz(1), (std::vector<std::string>{"dom\\a.inc", "90", "20", "10", "3", "2", "1", "", ""}));
    // Words 8 and 9 are the middle's move, kept as written.
    EXPECT_EQ(s.wiersz(2),
              (std::vector<std::string>{cp1250("domy\\Łąka.inc"), "0", "30", "12", "2.5", "4", "2", "nadmiar", ""}));
    EXPECT_EQ(s.wiersz(3), (std::vector<std::string>{"b.inc", "0", "1", "1", "1", "1", "1", "", ""}));
    EXPECT_EQ(s.wiersz(4), std::vector<std::string>(9));
    EXPECT_EQ(s.plat.liczba_otwartych(), 0);
}

// Each case gets a fresh srodowisko, so an expected empty string or 0 means that no line of the
// file set the field.
TEST(odczyt_ini, rules_of_sections_and_brackets) {
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> linie;
        std::string tekstura;
        std::string includ;
        // These stay 0 when the file has no area section. A line in that section with too few
        // words sets all four to the wide default, -1000000 to 1000000.
        double xod, xdo, yod, ydo;
    };
    // A line that holds both brackets, in either order, counts as a header: "a]b[c" closes the
    // texture section, so t is not stored, while "a[b" with one bracket is a value. The area
    // section reads each of its lines and the last one wins: "1 2" after four good numbers brings
    // the defaults, and the opposite order ends with 1, 2, 3 and 4.5.
    const przypadek przypadki[] = {
        {"pierwsza linia tylko", {"[Tekstura]", "abc", "def"}, "abc", "", 0, 0, 0, 0},
        {"dwa naglowki w linii", {"[Includ latarni][Tekstura]", "t"}, "t", "", 0, 0, 0, 0},
        {"nieznany naglowek zamyka", {"[Tekstura]", "[Inne]", "x", "[Includ latarni]", "i"}, "", "i", 0, 0, 0, 0},
        {"nawiasy w dowolnej kolejnosci zamykaja", {"[Tekstura]", "a]b[c", "t"}, "", "", 0, 0, 0, 0},
        {"jeden nawias to wartosc", {"[Tekstura]", "a[b", "[Includ latarni]", "c]d"}, "a[b", "c]d", 0, 0, 0, 0},
        {"komentarz po normalizacji", {"[Tekstura]", "  // x", "a // b"}, "a // b", "", 0, 0, 0, 0},
        {"obszar krotszy daje domyslne",
         {"[Uwzgledniany obszar scenerii]", "-5500 -3500 7000 9000", "1 2"},
         "",
         "",
         -1000000,
         1000000,
         -1000000,
         1000000},
        {"obszar kazda linia", {"[Uwzgledniany obszar scenerii]", "1 2", "1 2 3 4.5"}, "", "", 1, 2, 3, 4.5},
        {"liczby poza zakresem to nieskonczonosc ze znakiem",
         {"[Uwzgledniany obszar scenerii]", "-1e400 1e400 -2e999 3"},
         "",
         "",
         -std::numeric_limits<double>::infinity(),
         std::numeric_limits<double>::infinity(),
         -std::numeric_limits<double>::infinity(),
         3},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        srodowisko s;
        // Padded below with blank lines where needed, since a file under 10 bytes is reported as
        // empty.
        std::string tresc;
        for (const auto& l : p.linie) tresc += l + "\r\n";
        while (tresc.size() < 10) tresc += "\r\n";
        s.ini(tresc);
        odczyt_ini(s.form);
        EXPECT_TRUE(s.okno.komunikaty.empty());
        EXPECT_EQ(s.form.tekstura, p.tekstura);
        EXPECT_EQ(s.form.includ_latarni, p.includ);
        EXPECT_EQ(s.form.xod, p.xod);
        EXPECT_EQ(s.form.xdo, p.xdo);
        EXPECT_EQ(s.form.yod, p.yod);
        EXPECT_EQ(s.form.ydo, p.ydo);
    }
}

// Only the first line after the header counts, and "Tak ; comment" passes because the comment is
// cut before the word is compared. In the last row the next header closes the section at once, so
// the tak below it is a texture name.
TEST(odczyt_ini, replacing_the_lamps_is_asked_for_with_tak_only) {
    const struct {
        const char* nazwa;
        std::vector<std::string> linie;
        bool zastap;
    } przypadki[] = {
        {"no section", {"[Tekstura]", "t"}, false},
        {"tak", {"[Zastap latarnie]", "tak"}, true},
        {"any case", {"[ZASTAP LATARNIE]", "Tak ; comment"}, true},
        {"nie", {"[Zastap latarnie]", "nie"}, false},
        {"another word", {"[Zastap latarnie]", "yes"}, false},
        {"first line only", {"[Zastap latarnie]", "nie", "tak"}, false},
        {"no line after it", {"[Zastap latarnie]", "[Tekstura]", "tak"}, false},
    };
    // One environment serves all rows, so each reading meets what the row before it left: the
    // "nie" row has to turn the true of "any case" back to false.
    srodowisko s;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::string tresc;
        for (const auto& l : p.linie) tresc += l + "\r\n";
        while (tresc.size() < 10) tresc += "\r\n";
        s.ini(tresc);
        // The same state read after another file: a section missing now is its default again.
        odczyt_ini(s.form);
        EXPECT_EQ(s.form.zastap_latarnie, p.zastap);
        EXPECT_EQ(s.form.pomijaj_latarnie(), p.zastap);
        EXPECT_TRUE(s.okno.komunikaty.empty());
    }
    // The last row left the value from the file false, so the option alone has to make the answer
    // true.
    s.form.opcje.pomin_latarnie = true;  // --replace-lamps
    EXPECT_TRUE(s.form.pomijaj_latarnie());
}

TEST(odczyt_ini, path_and_its_scenery_folder) {
    {
        SCOPED_TRACE("sciezka bez podkatalogu");
        srodowisko s;
        s.ini(crlf({"[Sciezka dostepu]", "C:/Sim/;x"}));
        odczyt_ini(s.form);
        // The folder that remains after the semicolon is cut has no scenery subfolder, so the path
        // is emptied and one message is shown.
        EXPECT_EQ(s.okno.komunikaty, std::vector<std::string>{teksty::brak_podkatalogu_scenery()});
        EXPECT_EQ(s.form.sciezka_scenerii, "");
    }
    {
        // Cut at the NUL, the path would name the simulator folder that exists.
        SCOPED_TRACE("sciezka z bajtem NUL");
        srodowisko s;
        // The length 2 is needed: without it the string would end at its first byte, the NUL, and
        // nothing would be appended.
        s.ini(crlf({"[Sciezka dostepu]", s.symulator() + std::string("\0x", 2)}));
        odczyt_ini(s.form);
        EXPECT_EQ(s.okno.komunikaty, std::vector<std::string>{teksty::brak_podkatalogu_scenery()});
        EXPECT_EQ(s.form.sciezka_scenerii, "");
    }
    {
        SCOPED_TRACE("sciezka z nawiasami nie jest zapisana");
        srodowisko s;
        s.form.sciezka_scenerii = "";
        // "C:\[a]" holds both brackets, so it counts as a header and no path is read. The path
        // stays empty, and an empty path brings no message.
        s.ini(crlf({"[Sciezka dostepu]", "C:\\[a]", "[Tekstura]", "t"}));
        odczyt_ini(s.form);
        EXPECT_TRUE(s.okno.komunikaty.empty());
        EXPECT_EQ(s.form.sciezka_scenerii, "");
    }
    {
        SCOPED_TRACE("sciezka z ukosnikiem na koncu i bez");
        // Both forms must give the same path, closed by exactly one backslash.
        for (const char* koncowka : {"", "/"}) {
            srodowisko s;
            s.ini(crlf({"[Sciezka dostepu]", s.symulator() + koncowka}));
            odczyt_ini(s.form);
            EXPECT_TRUE(s.okno.komunikaty.empty());
            EXPECT_EQ(s.form.sciezka_scenerii, s.kat.jako_tekst() + "\\Sym\\");
        }
    }
    {
        // The path left by a previous set-up still holds "scenery\": the next read looks inside it.
        SCOPED_TRACE("sekcja usunieta przy drugim odczycie");
        srodowisko s;
        s.ini(crlf({"[Sciezka dostepu]", s.symulator(), "[Tekstura]", "t1"}));
        odczyt_ini(s.form);
        ASSERT_TRUE(s.okno.komunikaty.empty());
        // The path now ends in "Sym\scenery\". With no path section in the second file, the check
        // looks for a scenery folder inside that one, finds none and empties the path.
        s.form.sciezka_scenerii += "scenery\\";
        s.ini(crlf({"[Includ latarni]", "lamp.inc"}));
        odczyt_ini(s.form);
        // A texture missing from the second file keeps its old value, unlike the lamp distances
        // tested further down, which go back to 0.
        EXPECT_EQ(s.form.tekstura, "t1");
        EXPECT_EQ(s.form.includ_latarni, "lamp.inc");
        EXPECT_EQ(s.okno.komunikaty, std::vector<std::string>{teksty::brak_podkatalogu_scenery()});
        EXPECT_EQ(s.form.sciezka_scenerii, "");
    }
}

TEST(odczyt_ini, missing_empty_and_unreadable_file) {
    struct przypadek {
        const char* nazwa;
        bool jest;
        std::string tresc;
        std::int64_t awaria;  // n-th failable platform operation fails
        std::string komunikat;
    };
    const std::string dobry = crlf({"[Tekstura]", "nowa", "[Includy budynkow]", "a.inc 0 1 1 1 1 1"});
    // The operations of a reading count in this order: 1 is the length of the file, 2 its opening,
    // then one for each line. The good file has four lines, so 3 is the first and 6 the last; 0
    // injects no failure.
    const przypadek przypadki[] = {
        {"brak pliku", false, "", 0, teksty::brak_pliku_ini()},
        {"dziewiec bajtow", true, "[Tekstura", 0, teksty::plik_ini_pusty()},
        {"dlugosc nieznana", true, dobry, 1, teksty::nie_mozna_odczytac_ini()},
        {"nie otwiera sie", true, dobry, 2, teksty::nie_mozna_odczytac_ini()},
        {"pierwsza linia", true, dobry, 3, teksty::nie_mozna_odczytac_ini()},
        {"ostatnia linia", true, dobry, 6, teksty::nie_mozna_odczytac_ini()},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        srodowisko s;
        // Old values show what a failed reading touches: the building table is emptied, while the
        // texture and the path stay.
        s.form.tekstura = "stara";
        s.form.sciezka_scenerii = "C:\\stara\\";
        s.form.il_budynkow = 1;
        s.form.budynki[1][0] = "x.inc";
        if (p.jest) s.ini(p.tresc);
        s.plat.awaria(p.awaria);
        odczyt_ini(s.form);
        EXPECT_EQ(s.okno.komunikaty, std::vector<std::string>{p.komunikat});
        EXPECT_EQ(s.form.il_budynkow, 0);
        EXPECT_EQ(s.form.budynki[1][0], "");
        // This holds even when the fourth line fails, although "nowa" was read two lines earlier:
        // the texture reaches the form only after the whole file has been read.
        EXPECT_EQ(s.form.tekstura, "stara");
        EXPECT_EQ(s.form.sciezka_scenerii, "C:\\stara\\");
        EXPECT_EQ(s.plat.liczba_otwartych(), 0);
    }
    srodowisko s;
    s.ini("[Tekstura]");  // exactly 10 bytes, no line end
    s.form.tekstura = "stara";
    odczyt_ini(s.form);
    EXPECT_TRUE(s.okno.komunikaty.empty());
    // Ten bytes are enough to be read, but the header has no value line after it, so the old
    // texture stays.
    EXPECT_EQ(s.form.tekstura, "stara");
}

// The line for type 1001 is dropped without a message, and the first thousand keep their order.
TEST(odczyt_ini, a_thousand_building_types_at_most) {
    srodowisko s;
    std::string tresc = "[Includy budynkow]\r\n";
    for (int i = 1; i <= 1001; ++i) tresc += "b" + std::to_string(i) + ".inc 0 1 1 1 1 2\r\n";
    s.ini(tresc);
    odczyt_ini(s.form);
    EXPECT_TRUE(s.okno.komunikaty.empty());
    EXPECT_EQ(s.form.il_budynkow, 1000);
    EXPECT_EQ(s.form.budynki[1000][0], "b1000.inc");
    // Rows are filled from 1, so 1000 types need a table of 1001 rows.
    EXPECT_EQ(s.form.budynki[0][0], "");
}

// The sections of the rules for real sceneries: each value as written, any case; a word the
// reader does not know, a missing section or a value line after a foreign header keeps the
// default, which is today's behaviour.
TEST(odczyt_ini, sections_of_the_rules_for_real_sceneries) {
    using strona = Form1::strona_oswietlana;
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> linie;
        double tor, droga;
        strona str;
        bool latarnie, obrysy, komentarze;
    };
    // "1.5 m" gives 1.5 by its leading number and "daleko" gives 0. "tak nie" does not switch
    // anything on, because the whole line is compared and not its first word.
    const przypadek przypadki[] = {
        {"absent", {}, 0, 0, strona::tor, false, false, false},
        {"all set",
         {"[Odleglosc latarnia tor]", "4.5", "[ODLEGLOSC LATARNIA DROGA]", "1.5 m", "[Strona oswietlana]", "DROGA",
          "[Latarnie jako przeszkody]", "tak", "[Obrysy budynkow jako przeszkody]", "Tak",
          "[Komentarze na koncu wiersza]", "tak"},
         4.5,
         1.5,
         strona::droga,
         true,
         true,
         true},
        {"either side", {"[Strona oswietlana]", "dowolna"}, 0, 0, strona::dowolna, false, false, false},
        {"unknown words keep the defaults",
         {"[Strona oswietlana]", "ulica", "[Latarnie jako przeszkody]", "yes", "[Komentarze na koncu wiersza]",
          "tak nie"},
         0,
         0,
         strona::tor,
         false,
         false,
         false},
        {"a foreign header closes the section",
         {"[Odleglosc latarnia tor]", "[Inna]", "7"},
         0,
         0,
         strona::tor,
         false,
         false,
         false},
        {"not a number reads as 0", {"[Odleglosc latarnia droga]", "daleko"}, 0, 0, strona::tor, false, false, false},
    };
    for (const przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        srodowisko s;
        // The building line gives even the case without lines of its own a file long enough to be
        // read. The count of 1 checked below shows that the added sections bring no building.
        std::string tresc = crlf({"[Includy budynkow]", "a.inc 0 10 5 2 3 1"});
        for (const std::string& l : p.linie) tresc += l + "\r\n";
        s.ini(tresc);
        // A second reading starts from the defaults, not from what the first left.
        s.form.odleglosc_latarnia_tor = 9;
        s.form.latarnie_jako_przeszkody = true;
        odczyt_ini(s.form);
        EXPECT_EQ(s.form.odleglosc_latarnia_tor, p.tor);
        EXPECT_EQ(s.form.odleglosc_latarnia_droga, p.droga);
        EXPECT_EQ(s.form.strona, p.str);
        EXPECT_EQ(s.form.latarnie_jako_przeszkody, p.latarnie);
        EXPECT_EQ(s.form.obrysy_jako_przeszkody, p.obrysy);
        EXPECT_EQ(s.form.komentarze_na_koncu_wiersza, p.komentarze);
        EXPECT_EQ(s.form.il_budynkow, 1);
        EXPECT_EQ(s.form.il_modeli, 0);
    }
}

// Model types are a table of their own, rows as those of building includes; both tables
// together hold 1000 types.
TEST(odczyt_ini, model_building_types_share_the_limit_of_types) {
    srodowisko s;
    // The first model line has nine words and all are kept. The line of krotki.t3d has four, so it
    // is dropped and takes no place in the shared limit.
    std::string tresc = "[Modele budynkow]\r\ndomy/Dom.t3d 0 12 8 2 2 2 1.5 -2\r\nkrotki.t3d 0 1 1\r\n";
    tresc += "[Includy budynkow]\r\n";
    for (int i = 1; i <= 1000; ++i) tresc += "b" + std::to_string(i) + ".inc 0 1 1 1 1 2\r\n";
    s.ini(tresc);
    odczyt_ini(s.form);
    ASSERT_EQ(s.form.il_modeli, 1);
    const auto& m = s.form.modele_budynkow[1];
    EXPECT_EQ(std::vector<std::string>(m.begin(), m.end()),
              (std::vector<std::string>{"domy\\Dom.t3d", "0", "12", "8", "2", "2", "2", "1.5", "-2"}));
    // One model and 999 includes make 1000, so the last include of the file no longer fits.
    EXPECT_EQ(s.form.il_budynkow, 999);
}

}  // namespace
}  // namespace kresto

namespace kresto {
namespace {

// Bytes no editor would write: each file is read as lines ending at CR or CR LF and nothing
// else, so the outcome follows from where the CRs fall.
TEST(odczyt_ini, unreadable_content_without_a_crash) {
    struct przypadek {
        const char* nazwa;
        std::string tresc;
        int il_budynkow;
        std::string tekstura;
    };
    // Each byte value comes eight times, 2048 bytes in all, with CR replaced by "x" so that no
    // line can end.
    std::string binarne;
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 256; ++b) binarne.push_back(static_cast<char>(b == '\r' ? 'x' : b));
    const std::string budynek = "dom.inc 0 20 10 3 2 1";
    // The "y" after 104857600 letters "x" shows that a long value keeps its tail. In the last case
    // the building section is opened twice and both parts fill one table, two lines and then one,
    // which gives 3.
    const przypadek przypadki[] = {
        // No CR at all: one line that holds "[" and "]" and closes every section.
        {"binary without CR", binarne, 0, ""},
        {"NUL bytes inside values",
         crlf({"[Tekstura]", std::string("a\0b", 3), "[Includy budynkow]", std::string("dom.inc 0 20 10 3 2 1\0", 22)}),
         1, std::string("a\0b", 3)},
        // LF alone ends no line: the header and its value are one line, which opens no value.
        {"LF-only line ends", "[Tekstura]\nabc\n[Includy budynkow]\n" + budynek + "\n", 0, ""},
        {"a line of 100 MB",
         crlf({"[Tekstura]", std::string(100u << 20, 'x').append("y"), "[Includy budynkow]", budynek}), 1,
         std::string(100u << 20, 'x').append("y")},
        {"sections in any order and case",
         crlf({"[INCLUDY BUDYNKOW]", budynek, budynek, "[tekstura]", "t1", "[Includy Budynkow]", budynek}), 3, "t1"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        srodowisko s;
        s.ini(p.tresc);
        odczyt_ini(s.form);
        EXPECT_EQ(s.form.il_budynkow, p.il_budynkow);
        EXPECT_EQ(s.form.tekstura, p.tekstura);
        // Odd content is not a reading failure: these files bring no message even where no value
        // is found.
        EXPECT_TRUE(s.okno.komunikaty.empty());
        EXPECT_EQ(s.plat.liczba_otwartych(), 0);
    }
}

}  // namespace
}  // namespace kresto
