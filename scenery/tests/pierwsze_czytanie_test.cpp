/*
 * Runs znajdz_min_max on small sceneries written to a temporary folder and checks what it leaves
 * in the form: the list of files, the extents, the error flag and the reason for a failure.
 * Reading starts at main.scn and goes on through the names that the files read so far have put on
 * the list. Tests also look at the statuses shown in the window and at the number of files still
 * open, which must be zero after success, failure and interruption alike.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "platform/platforma_systemowa.h"
#include "scenery/pierwsze_czytanie.h"
#include "state/program_state.h"
#include "state/teksty.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"
#include "tests/support/platforma_testowa.h"

namespace kresto {
namespace {

using testy::crlf;

// A fresh folder, platform, window and form for one reading. The order of the members matters: the
// form is built from plat and okno, and plat from systemowa, so each must be declared after what
// it uses; destruction then runs the other way round.
struct srodowisko {
    testy::katalog_tymczasowy kat;
    platforma_systemowa systemowa;
    testy::platforma_testowa plat{systemowa};
    testy::okno_testowe okno;
    Form1 form{plat, okno};

    srodowisko() {
        form.sciezka_scenerii = kat.jako_tekst("scenery/");
        form.plik_scenerii = "main.scn";
    }
    void zapisz(const std::string& nazwa, const std::string& tresc) { kat.zapisz("scenery/" + nazwa, tresc); }
    // Entries count from 1, and the first empty one ends the list, so slot 0 is not looked at.
    std::vector<std::string> lista() const {
        std::vector<std::string> w;
        for (int i = 1; i <= Form1::max_plikow && !form.lista_plikow[i].empty(); ++i) w.push_back(form.lista_plikow[i]);
        return w;
    }
};

// The main file lists A.scm once although a.SCM follows, and does not list itself again. "//" in
// the first column hides c.scm, while the indented one does not hide d.scm. The dom.inc lines have
// five or more words and give coordinates instead of a name; "include dwa.scm" has only two words
// and is passed over. brak.scm does not exist, yet stays on the list without an error.
TEST(pierwsze_czytanie, breadth_first_order_duplicates_and_extents) {
    srodowisko s;
    s.zapisz("main.scn", crlf({
                             "include A.scm end",
                             "include b.scm 5 end",
                             "include a.SCM end",
                             "include main.scn end",
                             "include brak.scm end",
                             "//include c.scm end",
                             "  //include d.scm end",
                             "include lf.scm end",
                             "include dom.inc tex 100 0 200 0 end",
                             "include dom.inc 5000 0 end",
                             "include dwa.scm",
                         }));
    // In a track block the lines numbered 3 and 6 are points, with the header as 1 and blank lines
    // not counted. In t1 "tex.bmp 1" is 2, "-50 0 -60" is 3, "//x" is 4, "1 0 1" is 5 and "300 0
    // 5" is 6, so "9999 0 9999" is outside the extents.
    s.zapisz("a.scm", crlf({
                          "include C.scm end",
                          "include sub/e.scm end",
                          "node -1 0 t1 track normal 100 1.5 0 0 vis",
                          "tex.bmp 1",
                          "",
                          "-50 0 -60",
                          "//x",
                          "1 0 1",
                          "300 0 5",
                          "9999 0 9999",
                          "endtrack",
                          // A sixth line too short to be a point gives nothing.
                          "node -1 0 t2 track normal 1 1 1 1 vis",
                          "tex",
                          "2 0 2",
                          "c",
                          "c",
                          "1 0",
                          "endtrack",
                      }));
    // The first name equals sub/e.scm from a.scm once slashes and case are evened out, so it is
    // not added twice. ".\C.scm" is a different text from "C.scm" and gets its own entry, though
    // it leads to the same file.
    s.zapisz("b.scm", crlf({"include sub\\E.scm end", "include .\\C.scm end"}));
    s.zapisz("C.scm", crlf({"node -1 0 m model 1e3 0 abc 0 x.t3d end"}));
    s.zapisz("d.scm", crlf({"//node -1 0 m model 99999 0 99999 0 a end", "x"}));
    // A lone LF does not end a line, so this is one line of five words, "end\ninclude" being one
    // of them. It is taken as an include with parameters, and neither x.scm nor y.scm reaches the
    // list.
    s.zapisz("lf.scm", "include x.scm end\ninclude y.scm end\n");
    // No endtrack: the block ends with the file.
    s.zapisz("sub/e.scm",
             crlf({"node -1 0 t3 track normal 1 1 1 1 unvis", "7 0 -700", "c", "c", "8 0 8", "-90000 0 -90000"}));

    znajdz_min_max(s.form);

    EXPECT_EQ(s.form.blad, 0);
    EXPECT_EQ(s.lista(), (std::vector<std::string>{"main.scn", "A.scm", "b.scm", "brak.scm", "d.scm", "lf.scm", "C.scm",
                                                   "sub\\e.scm", ".\\C.scm"}));
    // The -50 comes from the third line of t1, 1000 from the model in C.scm (1e3, with "abc" read
    // as 0 for y), -700 from t3 in sub/e.scm, and 200 from the third number after "tex" in the
    // dom.inc line.
    EXPECT_EQ(s.form.xmin, -50);
    EXPECT_EQ(s.form.xmax, 1000);
    EXPECT_EQ(s.form.ymin, -700);
    EXPECT_EQ(s.form.ymax, 200);
    // A reading that succeeds shows two statuses, one at the start and one at the end; a failed
    // one shows only the first.
    EXPECT_EQ(s.okno.statusy, (std::vector<std::string>{teksty::pierwsze_czytanie(), ""}));
    EXPECT_EQ(s.plat.liczba_otwartych(), 0);
}

TEST(pierwsze_czytanie, extents_without_coordinates_of_one_pair_and_beyond_a_million) {
    struct przypadek {
        const char* nazwa;
        std::string tresc;  // empty: no main file at all
        double xmin, xmax, ymin, ymax;
    };
    // The extents start inverted, minimum at 1000000 and maximum at -1000000, and stay so when no
    // coordinates are found. The start values also act as limits: with x of 2e6 and 5e6 the
    // maximum becomes 5e6, but the minimum stays 1000000 because neither value is below it. For y
    // of -3e6 and -2e6 it is the maximum that stays.
    const przypadek przypadki[] = {
        {"brak pliku glownego", "", 1000000, -1000000, 1000000, -1000000},
        {"nic nie znaleziono", crlf({"include dom.inc 1 2 end", "node -1 0 m model 1 2"}), 1000000, -1000000, 1000000,
         -1000000},
        {"jedna para", crlf({"node -1 0 m model 3.5 0 -4 0 a end"}), 3.5, 3.5, -4, -4},
        {"poza milionem", crlf({"node -1 0 m model 2e6 0 -3e6 0 a end", "node -1 0 m model 5e6 0 -2e6 0 a end"}),
         1000000, 5e6, -3e6, -1000000},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        srodowisko s;
        if (!p.tresc.empty()) s.zapisz("main.scn", p.tresc);
        znajdz_min_max(s.form);
        EXPECT_EQ(s.form.blad, 0);
        EXPECT_EQ(s.form.xmin, p.xmin);
        EXPECT_EQ(s.form.xmax, p.xmax);
        EXPECT_EQ(s.form.ymin, p.ymin);
        EXPECT_EQ(s.form.ymax, p.ymax);
        EXPECT_EQ(s.lista(), std::vector<std::string>{"main.scn"});
    }
}

// A failure sets blad to -1 and leaves the names found so far on the list. The line in powod_bledu
// counts blank lines and comments too, and is 0 when nothing was read from the file.
TEST(pierwsze_czytanie, failures_end_the_reading_with_the_flag) {
    struct przypadek {
        const char* nazwa;
        std::string main;
        std::vector<std::string> oczekiwana_lista;
        // The reason: the file, its last line read and a part of the cause.
        const char* plik;
        std::int64_t wiersz;
        const char* w_przyczynie;
        std::int64_t awaria = 0;  // n-th failable platform operation fails
    };
    // The list shows how far the reading got. In the first case main.scn is read to its end before
    // pusty.scm is opened, so potem.scm is already listed. In the last case the third operation
    // fails after one line was read, so x.scm is listed and y.scm is not.
    const przypadek przypadki[] = {
        {"pusty plik dolaczony",
         crlf({"include pusty.scm end", "include potem.scm end"}),
         {"main.scn", "pusty.scm", "potem.scm"},
         "pusty.scm",
         0,
         "empty"},
        {"naglowek toru w ostatniej linii",
         crlf({"include x.scm end", "", "node -1 0 t track normal 1 1 1 1 vis"}),
         {"main.scn", "x.scm"},
         "main.scn",
         3,
         "track block"},
        {"liczba poza zakresem w modelu",
         crlf({"// model", "node -1 0 m model 1e999 0 1 0 a end"}),
         {"main.scn"},
         "main.scn",
         2,
         ""},
        {"liczba poza zakresem w punkcie toru",
         crlf({"node -1 0 t track normal 1 1 1 1 unvis", "1e400 0 1", "endtrack"}),
         {"main.scn"},
         "main.scn",
         2,
         ""},
        {"plik nie daje sie otworzyc", crlf({"include x.scm end"}), {"main.scn"}, "main.scn", 0, "injected", 1},
        {"linia nie daje sie odczytac",
         crlf({"include x.scm end", "include y.scm end"}),
         {"main.scn", "x.scm"},
         "main.scn",
         1,
         "injected",
         3},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        srodowisko s;
        s.zapisz("main.scn", p.main);
        s.zapisz("pusty.scm", "");
        // Set after the files are written and just before the reading, so that the failure falls
        // within the reading.
        s.plat.awaria(p.awaria);
        znajdz_min_max(s.form);
        EXPECT_EQ(s.form.blad, -1);
        EXPECT_EQ(s.plat.liczba_otwartych(), 0);
        EXPECT_EQ(s.okno.statusy, std::vector<std::string>{teksty::pierwsze_czytanie()});
        EXPECT_EQ(s.lista(), p.oczekiwana_lista);
        EXPECT_EQ(s.form.powod_bledu.plik, p.plik);
        EXPECT_EQ(s.form.powod_bledu.wiersz, p.wiersz);
        EXPECT_NE(s.form.powod_bledu.przyczyna.find(p.w_przyczynie), std::string::npos) << s.form.powod_bledu.przyczyna;
    }
}

TEST(pierwsze_czytanie, sixty_four_thousand_names_and_one_too_many) {
    for (const int nazw : {65535, 65536}) {
        SCOPED_TRACE(nazw);
        srodowisko s;
        std::string tresc;
        for (int i = 1; i <= nazw; ++i) tresc += "include f" + std::to_string(i) + ".scm end\r\n";
        s.zapisz("main.scn", tresc);
        znajdz_min_max(s.form);
        if (nazw == 65535) {
            EXPECT_EQ(s.form.blad, 0);
            EXPECT_EQ(s.form.lista_plikow[65536], "f65535.scm");
        } else {
            EXPECT_EQ(s.form.blad, -1);
            EXPECT_EQ(s.form.lista_plikow[65536], "f65535.scm");
            EXPECT_EQ(s.form.powod_bledu.plik, "main.scn");
            EXPECT_EQ(s.form.powod_bledu.wiersz, 65536);
            EXPECT_NE(s.form.powod_bledu.przyczyna.find("65536"), std::string::npos);
        }
        EXPECT_EQ(s.plat.liczba_otwartych(), 0);
    }
}

// A platform that runs out of string space at one line of one file.
class platforma_bez_pamieci : public platforma_systemowa {
public:
    std::string plik;
    int linia = 0;
    int przeczytane = 0;
    std::string otwarty;

    // Counting starts again with each file opened, and only the last one opened is remembered,
    // whatever its number.
    void otworz_do_odczytu(int numer, const std::string& sciezka) override {
        platforma_systemowa::otworz_do_odczytu(numer, sciezka);
        otwarty = sciezka;
        przeczytane = 0;
    }
    void czytaj_linie(int numer, std::string& l) override {
        // The count goes up only for a file whose path ends with plik, because && stops at the
        // first false. The exception comes instead of the line numbered linia, counted from 1, and
        // the line is not read.
        if (otwarty.ends_with(plik) && ++przeczytane == linia) throw brak_miejsca_na_linie();
        platforma_systemowa::czytaj_linie(numer, l);
    }
    // One line at a time, so that every line passes the test above.
    void czytaj_wiersze(int numer, paczka_linii& paczka) override { platforma::czytaj_wiersze(numer, paczka); }
};

// The first line of a.scm still counts, giving x = 1 and y = 1. The second fails, so neither its
// 50 nor the include of c.scm after it has any effect. Reading then goes on with b.scm, which
// gives x = 2 and y = 3, and blad stays 0.
TEST(pierwsze_czytanie, out_of_memory_skips_the_rest_of_the_file) {
    testy::katalog_tymczasowy kat;
    platforma_bez_pamieci plat;
    plat.plik = "a.scm";
    plat.linia = 2;
    testy::okno_testowe okno;
    Form1 form(plat, okno);
    form.sciezka_scenerii = kat.jako_tekst("scenery/");
    form.plik_scenerii = "main.scn";
    kat.zapisz("scenery/main.scn", crlf({"include a.scm end", "include b.scm end"}));
    kat.zapisz("scenery/a.scm",
               crlf({"node -1 0 m model 1 0 1 0 a end", "node -1 0 m model 50 0 50 0 a end", "include c.scm end"}));
    kat.zapisz("scenery/b.scm", crlf({"node -1 0 m model 2 0 3 0 a end"}));
    znajdz_min_max(form);
    EXPECT_EQ(form.blad, 0);
    EXPECT_EQ(form.xmin, 1);
    EXPECT_EQ(form.xmax, 2);
    EXPECT_EQ(form.ymax, 3);
    EXPECT_EQ(form.lista_plikow[3], "b.scm");
    // c.scm would have been entry 4.
    EXPECT_EQ(form.lista_plikow[4], "");
    EXPECT_EQ(plat.liczba_otwartych(), 0);
}

TEST(pierwsze_czytanie, closing_the_window_interrupts_without_an_error) {
    srodowisko s;
    s.zapisz("main.scn", crlf({"node -1 0 m model 1 0 1 0 a end"}));
    s.okno.przerwij_po = 1;  // at the closing status
    // The interruption leaves znajdz_min_max as an exception and blad stays 0, so a caller can
    // tell a closed window from a failed reading.
    EXPECT_THROW(znajdz_min_max(s.form), przerwanie);
    EXPECT_EQ(s.form.blad, 0);
    EXPECT_EQ(s.plat.liczba_otwartych(), 0);
}

}  // namespace
}  // namespace kresto
