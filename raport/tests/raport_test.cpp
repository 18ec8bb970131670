// The report's row for each outcome of a building, runs over a scenery that holds an earlier
// run's lamps, and the run's outputs with and without the listeners and options.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "raport/dwa_obserwatory.h"
#include "raport/plan_svg.h"
#include "raport/raport_csv.h"
#include "raport/tests/wspolne.h"

namespace kresto::testy {
namespace {

namespace fs = std::filesystem;

// A program folder "prog" and a simulator "sim"; the building type row and the scenery's
// lines are the test's.
void zapisz_program(const katalog_tymczasowy& k, const std::string& obszar, const std::string& typ,
                    const std::string& max_czas = "5") {
    // Each bracketed heading is followed by its value on the next line. The building types come
    // last so that a caller can pass several rows in one string with \r\n between them, as the
    // listener test does. The text is turned into cp1250, the encoding in which the tests also
    // write scenery names with Polish letters. The least distance of 3 m set here is what the
    // first outcome case expects back as moved_m.
    k.zapisz("prog/kresto.ini",
             cp1250(crlf({"[Sciezka dostepu]", k.jako_tekst("sim"), "[Uwzgledniany obszar scenerii]", obszar,
                          "[Includ latarni]", "latarnie/lampa.inc", "[Skladnia includu]", "n x z y r 0",
                          "[Kat doliczany]", "0", "[Doliczana wspolrzedna wysokosciowa]", "0.2",
                          "[Minimalna odleglosc latarnia inne obiekty]", "3", "[Maksymalny czas]", max_czas,
                          "[Includy budynkow]", typ})));
    k.zapisz("sim/Scenery/latarnie/lampa.inc", crlf({"// lamp"}));
}

// A straight track along y 150 from x 0 to x 400. A point gives x, height, y, so "400 0 150 0"
// ends it at (400, 150), and the two zero lines between the ends are the control vectors of a
// curve that does not bend. A building at y 200 therefore stands 50 m from it.
const std::string tor_y150 =
    crlf({"node -1 0 t1 track normal 400 1.435 0.2 0.1 25 0 1 0 0 none", "rail.tga 1 rail.tga 0 0 0", "0 0 150 0",
          "0 0 0", "0 0 0", "400 0 150 0", "endtrack"});

// Maps the header's column names to the fields of row n, where row 0 is the header and row 1 the
// first building. The map is empty when the report has no such row. Callers read it with
// operator[], which yields "" for a column that is not there, so an expected "" alone does not
// prove that the column exists.
std::map<std::string, std::string> wiersz_raportu(const std::string& csv, std::size_t n = 1) {
    const auto wiersze = czytaj_csv(csv);
    std::map<std::string, std::string> wynik;
    if (wiersze.size() <= n) return wynik;
    // Stops at the shorter of the header and the row, so a row with missing fields is not read
    // past its end.
    for (std::size_t i = 0; i < wiersze[0].size() && i < wiersze[n].size(); ++i) wynik[wiersze[0][i]] = wiersze[n][i];
    return wynik;
}

// Each case builds its own folder, runs once with the report listening, and compares only the
// columns named in its map. The track, the building and the files stay the same, so a difference
// in outcome comes from the area, the type row, the obstacle or the clock.
TEST(raport, one_row_per_outcome) {
    struct przypadek {
        const char* nazwa;
        std::string obszar, typ;
        bool tor;
        std::string przeszkoda;  // an extra scenery line
        // Above zero only in the time limit case, which also gets a limit of 2 instead of 5. There
        // side 1 places nothing while side 2 places its three lamps, named 00001 to 00003: a
        // dropped side uses up no lamp numbers.
        double krok_zegara;
        // The planned count comes from the type row even when nothing is placed: 3 lamps on 2
        // sides give 6 with no track or outside the area. The sides lit stay empty in those two
        // cases, as no side was chosen.
        std::map<std::string, std::string> oczekiwane;
    };
    // The numbers are x, height, y and rotation, so the report must show x 100, y 200 and z 1.5.
    const std::string dom = "include domy/dom.inc 100 1.5 200 0 end";
    // With length 20 and width 8 around (100, 200), side 1 runs at y 206: half the width, 4, plus
    // the 2 m kept from the building. The tree at (110, 206) thus stands at that side's end and
    // forces a lamp to move. The track lies at the lower y 150, so a type with one lit side must
    // light side 2.
    const std::vector<przypadek> przypadki = {
        {"every lamp placed, one moved off an obstacle",
         "-1000 1000 -1000 1000",
         "domy/dom.inc 0 20 8 2 3 2",
         true,
         "node -1 0 drzewo model 110 0 206 0 drzewo.t3d none",
         0,
         {{"outcome", "every lamp placed"},
          {"sides_lit", "1 2"},
          {"planned_side1", "3"},
          {"placed_side1", "3"},
          {"planned_side2", "3"},
          {"placed_side2", "3"},
          {"planned", "6"},
          {"placed", "6"},
          {"moved_m", "3"},
          {"track_distance", "50"},
          {"track_x1", "0"},
          {"track_y1", "150"},
          {"track_x2", "400"},
          {"track_y2", "150"},
          {"first_lamp", "latarnia_00001"},
          {"last_lamp", "latarnia_00006"},
          {"x", "100"},
          {"y", "200"},
          {"z", "1.5"},
          {"rotation", "0"},
          {"type_row", "1"}}},
        {"one side, the one facing the track",
         "-1000 1000 -1000 1000",
         "domy/dom.inc 0 20 8 2 3 1",
         true,
         "",
         0,
         {{"outcome", "every lamp placed"},
          {"sides_lit", "2"},
          {"planned_side1", "0"},
          {"planned_side2", "3"},
          {"placed_side2", "3"},
          {"planned", "3"},
          {"placed", "3"}}},
        {"the time limit drops the rest of a side",
         "-1000 1000 -1000 1000",
         "domy/dom.inc 0 20 8 2 3 2",
         true,
         "node -1 0 drzewo model 110 0 206 0 drzewo.t3d none",
         1,
         {{"outcome", "the rest of a side dropped at the time limit"},
          {"sides_lit", "1 2"},
          {"planned_side1", "3"},
          {"placed_side1", "0"},
          {"placed_side2", "3"},
          {"placed", "3"},
          {"first_lamp", "latarnia_00001"},
          {"last_lamp", "latarnia_00003"}}},
        {"no track",
         "-1000 1000 -1000 1000",
         "domy/dom.inc 0 20 8 2 3 2",
         false,
         "",
         0,
         {{"outcome", "no track found"},
          {"sides_lit", ""},
          {"track_distance", ""},
          {"planned", "6"},
          {"placed", "0"},
          {"first_lamp", ""}}},
        {"outside the area",
         "0 50 0 50",
         "domy/dom.inc 0 20 8 2 3 2",
         true,
         "",
         0,
         {{"outcome", "outside the configured area"}, {"sides_lit", ""}, {"placed", "0"}, {"planned", "6"}}},
        {"no lamps for the type",
         "-1000 1000 -1000 1000",
         "domy/dom.inc 0 20 8 2 0 2",
         true,
         "",
         0,
         {{"outcome", "no lamps configured for the type"}, {"sides_lit", "1 2"}, {"planned", "0"}, {"placed", "0"}}},
        {"a side of zero length",
         "-1000 1000 -1000 1000",
         "domy/dom.inc 0 0 8 2 3 2",
         true,
         "",
         0,
         {{"outcome", "a side of zero length"}, {"sides_lit", "1"}, {"planned_side1", "3"}, {"placed", "0"}}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        katalog_tymczasowy k;
        zapisz_program(k, p.obszar, p.typ, p.krok_zegara > 0 ? "2" : "5");
        // The building comes from an included file, not from main.scn, so the report has to tell
        // the scenery apart from the file that holds the building. A case without an obstacle just
        // leaves a blank last line.
        k.zapisz("sim/Scenery/main.scn",
                 crlf({"// fixture", "include tory.scm end", "include zabudowa.scm end", p.przeszkoda}));
        k.zapisz("sim/Scenery/tory.scm", p.tor ? tor_y150 : crlf({"// no track"}));
        k.zapisz("sim/Scenery/zabudowa.scm", crlf({"// buildings", dom}));
        std::ostringstream csv;
        raport::raport_csv raport(csv);
        Form1::opcje_latarni opcje;
        opcje.obserwator = &raport;
        const auto w = uruchom_latarnie(k, {"main.scn"}, opcje, p.krok_zegara);
        raport.zakoncz();
        EXPECT_TRUE(w.komunikaty.empty());
        const auto wiersze = czytaj_csv(csv.str());
        ASSERT_EQ(wiersze.size(), 2u) << csv.str();
        auto wiersz = wiersz_raportu(csv.str());
        EXPECT_EQ(wiersz["scenery"], "main.scn");
        EXPECT_EQ(wiersz["file"], "zabudowa.scm");
        // The building's include follows one comment line in zabudowa.scm, so its line, counted
        // from 1, is 2.
        EXPECT_EQ(wiersz["line"], "2");
        // The scenery writes this path with a forward slash; the report gives it with a backslash.
        EXPECT_EQ(wiersz["include"], "domy\\dom.inc");
        for (const auto& [kolumna, wartosc] : p.oczekiwane) EXPECT_EQ(wiersz[kolumna], wartosc) << kolumna;
        // The placed lamps add up to the lines written.
        const std::size_t linie =
            w.latarnie == "<none>" ? 0
                                   : static_cast<std::size_t>(std::count(w.latarnie.begin(), w.latarnie.end(), '\n'));
        EXPECT_EQ(wiersz["placed"], std::to_string(linie));
    }
}

// Commas, quotes, line ends and blanks at either end call for quoting; a blank inside a name does
// not, and an empty field stays bare. A quote within a quoted field is doubled, so a"b becomes
// "a""b".
TEST(raport, a_field_is_quoted_when_a_reader_would_change_it_otherwise) {
    const struct {
        const char* nazwa;
        const char* pole;
        const char* zapis;
    } przypadki[] = {
        {"plain", "dom a.inc", "dom a.inc"},  {"empty", "", ""},
        {"comma", "a,b", "\"a,b\""},          {"quote", "a\"b", "\"a\"\"b\""},
        {"line end", "a\r\nb", "\"a\r\nb\""}, {"blank at the start", " a", "\" a\""},
        {"blank at the end", "a ", "\"a \""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(raport::pole_csv(p.pole), p.zapis);
    }
}

TEST(raport, names_with_commas_quotes_and_polish_letters_come_quoted_in_utf8) {
    katalog_tymczasowy k;
    zapisz_program(k, "-1000 1000 -1000 1000", "domy/dom,\"ż\".inc 0 20 8 2 1 1");
    // No quote in a file name, which Windows refuses; the building's include is only a name.
    k.zapisz("sim/Scenery/main.scn", cp1250(crlf({"include tory.scm end", "include zab,ł.scm end"})));
    k.zapisz("sim/Scenery/tory.scm", tor_y150);
    // The scenery files with Polish letters are written in cp1250 while the expected strings below
    // are UTF-8, so the report has to convert both the file name and the include. The include also
    // holds a comma and quotes, which must survive as part of one name.
    k.zapisz("sim/Scenery/zab,ł.scm", cp1250(crlf({"include domy/dom,\"ż\".inc 100 0 200 0 end"})));
    std::ostringstream csv;
    raport::raport_csv raport(csv);
    Form1::opcje_latarni opcje;
    opcje.obserwator = &raport;
    uruchom_latarnie(k, {"main.scn"}, opcje);
    // Checked twice: as raw text, to pin the quoting and the order of file, line and include, and
    // then read back through the CSV reader, to show that the original names return. The report is
    // read here without zakoncz, since the row must be complete once the run has ended.
    EXPECT_NE(csv.str().find(",\"zab,ł.scm\",1,\"domy\\dom,\"\"ż\"\".inc\",1,"), std::string::npos) << csv.str();
    auto wiersz = wiersz_raportu(csv.str());
    EXPECT_EQ(wiersz["file"], "zab,ł.scm");
    EXPECT_EQ(wiersz["include"], "domy\\dom,\"ż\".inc");
    EXPECT_EQ(wiersz["outcome"], "every lamp placed");
}

// An author includes the lamps of a first run into the scenery and runs again.
TEST(raport, a_rerun_over_the_first_runs_lamps_gives_them_again_with_replace_lamps) {
    katalog_tymczasowy k;
    zapisz_program(k, "-1000 1000 -1000 1000", "domy/dom.inc 0 20 8 2 3 2");
    k.zapisz("sim/Scenery/tory.scm", tor_y150);
    // Lamps at the scenery's edge would widen its extents, and with them the index's cells.
    const std::string zabudowa = crlf({"include domy/dom.inc 100 0 200 0 end", "include domy/dom.inc 130 0 210 90 end",
                                       "node -1 0 drzewo model 110 0 206 0 drzewo.t3d none"});
    // The tree stands on the line of the first building's lamps, so the first run already has to
    // move one. The rerun must then repeat that move too, not just the plain positions.
    k.zapisz("sim/Scenery/zabudowa.scm", zabudowa);
    k.zapisz("sim/Scenery/main.scn", crlf({"include tory.scm end", "include zabudowa.scm end"}));
    const auto pierwszy = uruchom_latarnie(k, {"main.scn"}, {});
    // Without this check, two runs that both wrote nothing would compare as equal below.
    ASSERT_NE(pierwszy.latarnie, "<none>");

    // The first run's output is already a list of lamp includes, so it can serve as a scenery file
    // unchanged. Under its own name it stays the same through the three reruns.
    k.zapisz("sim/Scenery/latarnie_stare.scm", pierwszy.latarnie);
    k.zapisz("sim/Scenery/main.scn",
             crlf({"include tory.scm end", "include zabudowa.scm end", "include latarnie_stare.scm end"}));
    Form1::opcje_latarni zastap;
    zastap.pomin_latarnie = true;
    // The whole text is compared, names included, so the numbering must also start again at 00001.
    EXPECT_EQ(uruchom_latarnie(k, {"main.scn"}, zastap).latarnie, pierwszy.latarnie);
    // Without the option the earlier lamps stand in the way.
    EXPECT_NE(uruchom_latarnie(k, {"main.scn"}, {}).latarnie, pierwszy.latarnie);

    // Only the first number changes here; the earlier lamps are not left out, so positions may
    // differ from the first run. That is why just the first line's start and the number of lamps
    // are compared.
    Form1::opcje_latarni od_siodmej;
    od_siodmej.pierwszy_numer = 7;
    const std::string od7 = uruchom_latarnie(k, {"main.scn"}, od_siodmej).latarnie;
    // Searching backwards from position 0 tests for a prefix. The blank after 00007 makes sure the
    // number ends there.
    EXPECT_EQ(od7.rfind("include latarnie/lampa.inc latarnia_00007 ", 0), 0u) << od7;
    EXPECT_EQ(std::count(od7.begin(), od7.end(), '\n'),
              std::count(pierwszy.latarnie.begin(), pierwszy.latarnie.end(), '\n'));
}

// Every file the run leaves, byte for byte, and every status text and message.
std::map<std::string, std::string> pliki_programu(const katalog_tymczasowy& k) {
    // Only files directly in prog are taken, and subfolders are skipped. Keying by name makes two
    // snapshots comparable whatever order the directory lists them in.
    std::map<std::string, std::string> wynik;
    for (const auto& w : fs::directory_iterator(k.sciezka() / "prog"))
        if (w.is_regular_file()) wynik[w.path().filename().string()] = czytaj_plik(w.path());
    return wynik;
}

TEST(raport, the_run_writes_the_same_with_and_without_the_listeners) {
    for (const bool udany : {true, false}) {
        SCOPED_TRACE(udany ? "a run that succeeds" : "a run that fails, leaving its index");
        katalog_tymczasowy k;
        // Two type rows in one string: one with both sides lit, one with a single side and two
        // lamps.
        zapisz_program(k, "-1000 1000 -1000 1000", "domy/dom.inc 0 20 8 2 3 2\r\ndomy/blok.inc 90 30 12 2 2 1");
        k.zapisz("sim/Scenery/tory.scm", tor_y150);
        // The third building, at (5000, 5000), lies outside the area of 1000 m each way, so the
        // listeners also hear of one that is met but never placed.
        k.zapisz("sim/Scenery/zabudowa.scm",
                 crlf({"include domy/dom.inc 100 0 200 0 end", "include domy/blok.inc 200 0 120 45 end",
                       "include domy/dom.inc 5000 0 5000 0 end", "node -1 0 drzewo model 110 0 206 0 d.t3d none"}));
        k.zapisz("sim/Scenery/main.scn",
                 crlf({"include tory.scm end", "include zabudowa.scm end", udany ? "// end" : "include zly.scm end"}));
        // The word abc stands where the track's first coordinate belongs, which makes the run
        // fail. It is the last include of main.scn, so the buildings have been met by then.
        k.zapisz("sim/Scenery/zly.scm",
                 crlf({"node -1 0 t2 track normal", "a", "abc 0 1", "1 1 1", "1 1 1", "5 0 5", "endtrack"}));
        const auto bez = uruchom_latarnie(k, {"main.scn"}, {});
        const auto pliki_bez = pliki_programu(k);
        // Everything the first run left is deleted, so that none of it can pass for output of the
        // second run. The settings file goes too and is written back from the snapshot below.
        for (const auto& p : pliki_bez) fs::remove(k.sciezka() / "prog" / p.first);
        k.zapisz("prog/kresto.ini", pliki_bez.at("kresto.ini"));

        std::ostringstream csv, svg;
        raport::raport_csv raport(csv);
        // The function hands the plan its output stream for a name. One stream is enough here
        // because the run has a single scenery. No area is given, so the plan chooses its own
        // frame.
        raport::plan_svg plan([&](const std::string&) { return &svg; }, std::nullopt);
        // The options hold one listener, so this joins the two and both hear the same run. The
        // options keep only a pointer, so the listeners must outlive the run.
        raport::dwa_obserwatory obydwa(raport, plan);
        Form1::opcje_latarni opcje;
        opcje.obserwator = &obydwa;
        const auto z = uruchom_latarnie(k, {"main.scn"}, opcje);
        // Both are closed before their streams are read. Even after the run that fails, the rows
        // of the buildings and the closing svg tag must be there.
        raport.zakoncz();
        plan.zakoncz();
        EXPECT_EQ(z.statusy, bez.statusy);
        EXPECT_EQ(z.komunikaty, bez.komunikaty);
        EXPECT_EQ(z.latarnie, bez.latarnie);
        EXPECT_EQ(pliki_programu(k), pliki_bez);
        // The index file is gone after a run that succeeds and stays behind after one that fails.
        EXPECT_EQ(pliki_bez.count("aaa.aaa"), udany ? 0u : 1u);
        // The header and three buildings, the one outside the area included, whether or not the
        // run finished.
        EXPECT_EQ(czytaj_csv(csv.str()).size(), 4u) << csv.str();
        EXPECT_NE(svg.str().find("</svg>"), std::string::npos);
        if (!udany) {
            EXPECT_NE(csv.str().find("not placed: the run stopped"), std::string::npos) << csv.str();
        }
    }
}

// Numbers of the document that are no finite values, or larger than any picture.
bool liczby_rozsadne(const std::string& svg) {
    // This looks for the letters anywhere, so a file name or label in the drawing that contains
    // "nan" or "inf" would fail as well.
    if (svg.find("nan") != std::string::npos || svg.find("inf") != std::string::npos) return false;
    for (std::size_t i = 0; i < svg.size();) {
        // The cast matters because the text may hold UTF-8 bytes, which can be negative as plain
        // char, and isdigit is undefined for those.
        if (std::isdigit(static_cast<unsigned char>(svg[i]))) {
            std::size_t j = i;
            while (j < svg.size() && std::isdigit(static_cast<unsigned char>(svg[j]))) ++j;
            // Pixel values of a picture of at most a few thousand pixels; metres in the texts
            // and data attributes, which carry a decimal point or an exponent, are fine.
            if (j - i > 7 && (j >= svg.size() || svg[j] != 'e')) return false;
            // Jumps past the whole run of digits, so that it is judged once. Digits before and
            // after a decimal point form separate runs: 1234567 passes, 12345678 does not, and
            // 1e300 is read as the short runs 1 and 300.
            i = j;
        } else {
            ++i;
        }
    }
    return true;
}

// The area reaches 1000000 m each way, so ordinary buildings are inside it while one at 1e300 is
// still outside. Each case runs twice over the same files, first with the plan listening, then
// with the report.
TEST(plan, sceneries_without_buildings_or_tracks_or_with_huge_coordinates_give_valid_files) {
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> linie;
        const char* w_tytule;
    };
    const std::vector<przypadek> przypadki = {
        {"no buildings", {"include tory.scm end", "node -1 0 d model 10 0 20 0 d.t3d none"}, "0 configured buildings"},
        {"no tracks", {"include domy/dom.inc 100 0 200 0 end"}, "no track found: 1"},
        {"coordinates of 1e300",
         {"include tory.scm end", "include domy/dom.inc 100 0 200 0 end", "include domy/dom.inc 1e300 0 -1e300 0 end",
          "node -1 0 d model 10 0 -1e300 0 d.t3d none", "include slup.inc -1e300 0 1e300 0 end"},
         // The building at 1e300 (as a building and as a point), the two points at 1e300, and the
         // track, 25 m beyond the frame around the other building and its lamps.
         "left out: 5 objects"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        katalog_tymczasowy k;
        zapisz_program(k, "-1000000 1000000 -1000000 1000000", "domy/dom.inc 0 20 8 2 3 2");
        // Written for each case but read only where main.scn includes it; the case without tracks
        // leaves that include out.
        k.zapisz("sim/Scenery/tory.scm", tor_y150);
        std::string main;
        for (const auto& l : p.linie) main += l + "\r\n";
        k.zapisz("sim/Scenery/main.scn", main);
        std::ostringstream csv, svg;
        raport::raport_csv raport(csv);
        raport::plan_svg plan([&](const std::string&) { return &svg; }, std::nullopt);
        Form1::opcje_latarni opcje;
        opcje.obserwator = &plan;
        const auto w = uruchom_latarnie(k, {"main.scn"}, opcje);
        plan.zakoncz();
        EXPECT_TRUE(w.komunikaty.empty());
        const std::string tekst = svg.str();
        // The document must start with the XML declaration, with nothing before it.
        EXPECT_EQ(tekst.rfind("<?xml", 0), 0u);
        EXPECT_NE(tekst.find("</svg>\n"), std::string::npos);
        EXPECT_NE(tekst.find(p.w_tytule), std::string::npos) << tekst.substr(0, 4000);
        EXPECT_TRUE(liczby_rozsadne(tekst)) << tekst;

        opcje.obserwator = &raport;
        uruchom_latarnie(k, {"main.scn"}, opcje);
        raport.zakoncz();
        EXPECT_EQ(csv.str().find("nan"), std::string::npos);
        // The header and the building rows alike must have one field per column, so empty values
        // still need their commas.
        for (const auto& wiersz : czytaj_csv(csv.str())) EXPECT_EQ(wiersz.size(), raport::kolumny_raportu().size());
    }
}

}  // namespace
}  // namespace kresto::testy
