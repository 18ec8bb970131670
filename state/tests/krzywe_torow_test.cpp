// Whole lamp runs over tracks, switches and roads: the distances kept from their axes and edges,
// the lit side's reference, absurd curves, the limits, and the defaults' bytes.
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "placement/krzywe_torow.h"
#include "placement/obserwator_latarni.h"
#include "platform/kodowanie.h"
#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "state/przebieg_latarni.h"
#include "state/start_programu.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"

namespace kresto {
namespace {

using testy::katalog_tymczasowy;
using testy::okno_testowe;

struct zapis_przebiegu : obserwator_latarni {
    struct latarnia {
        double x, y, przesuniecie;
    };
    std::vector<latarnia> latarnie;
    std::vector<krzywa_sceny> krzywe;
    std::vector<std::pair<odniesienie_strony, double>> strony;
    std::vector<std::pair<double, double>> odleglosci;  // of tracks and roads, per scenery
    void poczatek_scenerii(const sceneria_przebiegu& s) override {
        odleglosci.emplace_back(s.odleglosc_tor, s.odleglosc_droga);
    }
    void krzywa(const krzywa_sceny& k) override { krzywe.push_back(k); }
    void strona_wybrana(odniesienie_strony o, double d) override { strony.emplace_back(o, d); }
    void latarnia_postawiona(const postawiona_latarnia& l) override { latarnie.push_back({l.x, l.y, l.przesuniecie}); }
};

struct wynik_przebiegu {
    std::string latarnie;
    std::vector<std::string> komunikaty;
    std::string przyczyna;
    std::optional<komunikaty::opis> opis_przyczyny;
    zapis_przebiegu zapis;
};

// Lines joined as real sceneries write them: mostly CR LF, now and then a CR alone.
std::string wiersze(const std::vector<std::string>& linie) {
    std::string t;
    for (std::size_t i = 0; i < linie.size(); ++i) t += linie[i] + (i % 5 == 4 ? "\r" : "\r\n");
    return t;
}

// Two building types at the origin: dom.inc lit on both sides, dom1.inc on one; 20 long and
// 10 wide with 2 metres to the lamps, one lamp a side: the lamps stand at (0, 6) and (0, -6).
// A straight track 100 m to the south is the nearest track.
class krzywe_w_przebiegu : public ::testing::Test {
protected:
    katalog_tymczasowy k;

    wynik_przebiegu uruchom(const std::vector<std::string>& sekcje, const std::vector<std::string>& linie,
                            const std::string& budynek = "dom.inc", const std::vector<std::string>& drugi_plik = {}) {
        std::filesystem::create_directories(k.sciezka() / "prog");
        std::vector<std::string> ini = {"[Sciezka dostepu]",
                                        k.jako_tekst("sim"),
                                        "[Uwzgledniany obszar scenerii]",
                                        "-10000 10000 -10000 10000",
                                        "[Minimalna odleglosc latarnia inne obiekty]",
                                        "4",
                                        "[Maksymalny czas]",
                                        "5",
                                        "[Kat doliczany]",
                                        "0",
                                        "[Includ latarni]",
                                        "lampa.inc",
                                        "[Skladnia includu]",
                                        "n x z y r 0 t",
                                        "[Includy budynkow]",
                                        "dom.inc 0 20 10 2 1 2",
                                        "dom1.inc 0 20 10 2 1 1"};
        ini.insert(ini.end(), sekcje.begin(), sekcje.end());
        k.zapisz("prog/kresto.ini", wiersze(ini));
        std::vector<std::string> s = {"include;" + budynek + ";0;0;0;0;end",
                                      "node -1 0 daleki track normal 200 1.435 0.2 20 20 0 flat vis",
                                      "rail.tex 4 tpbps.tex 0.2 0.5 1.1",
                                      "-100 0 -100 0 //point 1",
                                      "0.0 0.0 0.0 //control vector 1",
                                      "0.0 0.0 0.0 //control vector 2",
                                      "100 0 -100 0 //point 2",
                                      "0 //radius",
                                      "endtrack"};
        s.insert(s.end(), linie.begin(), linie.end());
        if (!drugi_plik.empty()) {
            s.push_back("include drugi.scm end");
            k.zapisz("sim/Scenery/drugi.scm", wiersze(drugi_plik));
        }
        k.zapisz("sim/Scenery/a.scn", wiersze(s));
        platforma_systemowa plat;
        okno_testowe okno;
        okno.folder = k.jako_tekst("prog");
        wynik_przebiegu w;
        Form1 form{plat, okno};
        Form_Load(form);
        form.opcje.obserwator = &w.zapis;
        okno.wybierz({"a.scn"});
        Command1_Click(form);
        w.latarnie = k.istnieje("prog/latarnie.scm") ? k.czytaj("prog/latarnie.scm") : "(none)";
        w.komunikaty = okno.komunikaty;
        w.przyczyna = form.powod_bledu.przyczyna;
        w.opis_przyczyny = form.powod_bledu.opis_przyczyny;
        for (const char* plik : {"prog/latarnie.scm", "prog/aaa.aaa", "prog/aaa.aab"})
            std::filesystem::remove(k.sciezka() / plik);
        return w;
    }
};

// The distance of a point from a curve, from the curve sampled far more finely than the run does.
double od_krzywej(const krzywa_sceny& c, double x, double y) {
    double najmniej = INFINITY;
    for (int i = 0; i <= 100000; ++i) {
        const double t = i / 100000.0, u = 1 - t;
        const double bx =
            u * u * u * c.x1 + 3 * u * u * t * (c.x1 + c.cx1) + 3 * u * t * t * (c.x2 + c.cx2) + t * t * t * c.x2;
        const double by =
            u * u * u * c.y1 + 3 * u * u * t * (c.y1 + c.cy1) + 3 * u * t * t * (c.y2 + c.cy2) + t * t * t * c.y2;
        najmniej = std::min(najmniej, std::hypot(bx - x, by - y));
    }
    return najmniej;
}

// A track bowed down to y = 8 in its middle while its chord runs along y = 20: the lamp at
// (0, 6) keeps 5 m from the curve, which the chord alone would not ask of it.
TEST_F(krzywe_w_przebiegu, a_lamp_keeps_its_distance_from_the_curve_not_the_chord) {
    const auto tor = [](const std::string& wektor, const std::string& y = "20") {
        return std::vector<std::string>{"node\t-1\t0\tluk\ttrack\tnormal\t70\t1.435\t0.2\t20\t20\t0\tflat\tvis",
                                        "",
                                        "rail.tex 4 tpbps.tex 0.2 0.5 1.1",
                                        "-30 0.0 " + y + " 0 //point 1",
                                        wektor + " //control vector 1",
                                        ";",
                                        wektor + " //control vector 2",
                                        "30;0.0;" + y + ";0 //point 2",
                                        "0 //radius",
                                        "endtrack"};
    };
    const wynik_przebiegu prosty = uruchom({"[Odleglosc latarnia tor]", "5"}, tor("0 6.55651e-007 0"));
    ASSERT_EQ(prosty.zapis.latarnie.size(), 2u);
    EXPECT_EQ(prosty.zapis.latarnie[0].przesuniecie, 0);
    EXPECT_EQ(prosty.zapis.latarnie[1].przesuniecie, 0);

    const wynik_przebiegu wylaczony = uruchom({}, tor("0 0 -16"));
    const wynik_przebiegu luk = uruchom({"[Odleglosc latarnia tor]", "5"}, tor("0 0 -16"));
    EXPECT_EQ(wylaczony.latarnie, prosty.latarnie);
    ASSERT_TRUE(luk.komunikaty.empty());
    ASSERT_EQ(luk.zapis.latarnie.size(), 2u);
    // Both tracks are told, the bowed one with its control vectors.
    ASSERT_EQ(luk.zapis.krzywe.size(), 2u);
    const krzywa_sceny& c = luk.zapis.krzywe[1];
    EXPECT_EQ(c.r, krzywa_sceny::rodzaj::tor);
    EXPECT_EQ(c.cy1, -16);
    EXPECT_EQ(c.cy2, -16);
    EXPECT_LT(od_krzywej(c, 0, 6), 5);
    const auto& l = luk.zapis.latarnie[0];
    EXPECT_GT(l.przesuniecie, 0);
    EXPECT_GE(od_krzywej(c, l.x, l.y), 5);
    EXPECT_EQ(luk.zapis.latarnie[1].przesuniecie, 0);
    EXPECT_NE(luk.latarnie, wylaczony.latarnie);

    // Beside the bend's outer side the lamp stops where the chords of the curve are 5 m away
    // and the curve itself is nearer, unless their stray is kept as well.
    const wynik_przebiegu zewnatrz = uruchom({"[Odleglosc latarnia tor]", "5"}, tor("0 0 -16", "22"));
    ASSERT_EQ(zewnatrz.zapis.latarnie.size(), 2u);
    ASSERT_EQ(zewnatrz.zapis.krzywe.size(), 2u);
    const auto& z = zewnatrz.zapis.latarnie[0];
    EXPECT_GT(z.przesuniecie, 0);
    EXPECT_GE(od_krzywej(zewnatrz.zapis.krzywe[1], z.x, z.y), 5);
}

// A switch's second path, after the first path's radius line or right after its second point,
// is an obstacle as its first path is; an invisible switch and a road are not tracks.
TEST_F(krzywe_w_przebiegu, both_paths_of_a_switch_are_tracks) {
    const std::vector<std::string> daleko = {"-100 0 300 0 //point 1", "0 0 0", "0 0 0", "100 0 300 0 //point 2"};
    const std::vector<std::string> blisko = {"-30 0 8 0 //point 3", "0 0 0", "0 0 0", "30 0 8 0 //point 4"};
    const auto blok = [](const std::string& naglowek, std::vector<std::vector<std::string>> czesci) {
        std::vector<std::string> b = {naglowek, "rail.tex 4 tpbps.tex 0.2 0.5 1.1"};
        for (const auto& c : czesci) b.insert(b.end(), c.begin(), c.end());
        b.push_back("endtrack");
        return b;
    };
    const std::string zwrotnica = "node -1 0 zw1 track switch 34 1.435 0.2 20 20 0 flat vis";
    const std::vector<std::string> promien = {"0 //radius"};
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> linie;
        bool przesunieta;
        int krzywe;  // told to the listener besides the far track
    } przypadki[] = {
        {"second path after the radius", blok(zwrotnica, {daleko, promien, blisko, promien}), true, 2},
        {"second path without a radius line", blok(zwrotnica, {daleko, blisko}), true, 2},
        {"first path near", blok(zwrotnica, {blisko, promien, daleko, promien}), true, 2},
        {"both far", blok(zwrotnica, {daleko, promien, daleko, promien}), false, 2},
        {"invisible switch", blok("node -1 0 zw1 track switch 34 1.435 0.2 20 20 0 flat unvis", {blisko, blisko}),
         false, 0},
        {"road", blok("node -1 0 ul track road 34 1 0.2 20 20 0 flat vis", {blisko}), false, 1},
    };
    for (const przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const wynik_przebiegu w = uruchom({"[Odleglosc latarnia tor]", "5"}, p.linie);
        ASSERT_TRUE(w.komunikaty.empty());
        ASSERT_EQ(w.zapis.latarnie.size(), 2u);
        EXPECT_EQ(w.zapis.latarnie[0].przesuniecie > 0, p.przesunieta);
        EXPECT_EQ(static_cast<int>(w.zapis.krzywe.size()), 1 + p.krzywe);
        for (std::size_t i = 1; i < w.zapis.krzywe.size(); ++i)
            EXPECT_EQ(w.zapis.krzywe[i].r,
                      p.krzywe == 2 ? krzywa_sceny::rodzaj::zwrotnica : krzywa_sceny::rodzaj::droga);
    }
}

// A road 6 wide along y = 12: its axis is 6 m from the lamp at (0, 6), its edge 3 m.
TEST_F(krzywe_w_przebiegu, a_road_is_measured_from_its_edge) {
    const std::vector<std::string> droga = {"node -1 0 ul1 track road 60 6 0.2 20 20 0 flat vis",
                                            "droga.tex 4 chodnik.tex 0.2 0.5 1.1",
                                            "-30 0 12 //point 1",
                                            "0 0 0",
                                            "0 0 0",
                                            "30 0 12 //point 2",
                                            "endtrack"};
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> sekcje;
        bool przesunieta;
    } przypadki[] = {
        {"edge nearer than the road distance", {"[Odleglosc latarnia droga]", "4"}, true},
        {"edge farther than the road distance", {"[Odleglosc latarnia droga]", "2"}, false},
        {"road distance 0, axis nearer than the track distance", {"[Odleglosc latarnia tor]", "7"}, false},
        {"no distance", {}, false},
    };
    for (const przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const wynik_przebiegu w = uruchom(p.sekcje, droga);
        ASSERT_EQ(w.zapis.latarnie.size(), 2u);
        EXPECT_EQ(w.zapis.latarnie[0].przesuniecie > 0, p.przesunieta);
        ASSERT_EQ(w.zapis.krzywe.size(), 2u);
        EXPECT_EQ(w.zapis.krzywe[1].szerokosc, 6);
    }
}

// A house lit on one side between a track 100 m to the south and a road 20 m to the north
// (in a file of roads alone, which the reading must not pass over).
TEST_F(krzywe_w_przebiegu, the_lit_side_faces_the_reference_chosen) {
    const auto droga = [](const std::string& y) {
        return std::vector<std::string>{"node -1 0 ul1 track road 100 4 0.2 20 20 0 flat vis",
                                        "droga.tex 4 chodnik.tex 0.2 0.5 1.1",
                                        "-50 0 " + y,
                                        "0 0 0",
                                        "0 0 0",
                                        "50 0 " + y,
                                        "endtrack"};
    };
    using o = odniesienie_strony;
    struct przypadek {
        const char* nazwa;
        std::vector<std::string> sekcje;
        std::vector<std::string> drogi;
        bool na_polnoc;
        o odniesienie;
        double odleglosc;
    } przypadki[] = {
        {"default: the track", {}, droga("20"), false, o::tor, 94},
        {"tor: the track", {"[Strona oswietlana]", "tor"}, droga("20"), false, o::tor, 94},
        {"droga: the road", {"[Strona oswietlana]", "droga"}, droga("20"), true, o::droga, 14},
        {"dowolna: the nearer road", {"[Strona oswietlana]", "DOWOLNA"}, droga("20"), true, o::droga, 14},
        {"dowolna: the nearer track", {"[Strona oswietlana]", "dowolna"}, droga("200"), false, o::tor, 94},
        {"droga without a road", {"[Strona oswietlana]", "droga"}, {"// nic"}, false, o::tor_bez_drogi, 94},
        {"droga, the road beyond the window",
         {"[Strona oswietlana]", "droga"},
         droga("3007"),
         false,
         o::tor_bez_drogi,
         94},
        {"an unknown word keeps the track", {"[Strona oswietlana]", "ulica"}, droga("20"), false, o::tor, 94},
    };
    for (const przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const wynik_przebiegu w = uruchom(p.sekcje, {}, "dom1.inc", p.drogi);
        ASSERT_TRUE(w.komunikaty.empty());
        ASSERT_EQ(w.zapis.latarnie.size(), 1u);
        EXPECT_EQ(w.zapis.latarnie[0].y > 0, p.na_polnoc);
        ASSERT_EQ(w.zapis.strony.size(), 1u);
        EXPECT_EQ(w.zapis.strony[0].first, p.odniesienie);
        EXPECT_DOUBLE_EQ(w.zapis.strony[0].second, p.odleglosc);
    }
}

// A distance beyond a double keeps no lamp away; the listener (the plan's circles and legend)
// is told what the run keeps, not an infinity.
TEST_F(krzywe_w_przebiegu, a_distance_beyond_a_double_is_none) {
    const std::vector<std::string> blisko = {
        "node -1 0 b track normal 20 1.435", "t", "-30 0 8 0",  "0 0 0", "0 0 0", "30 0 8 0",  "endtrack",
        "node -1 0 r track road 20 2",       "t", "-30 0 -8 0", "0 0 0", "0 0 0", "30 0 -8 0", "endtrack"};
    const wynik_przebiegu bez = uruchom({}, blisko);
    const wynik_przebiegu skonczone =
        uruchom({"[Odleglosc latarnia tor]", "3", "[Odleglosc latarnia droga]", "3"}, blisko);
    const wynik_przebiegu w =
        uruchom({"[Odleglosc latarnia tor]", "1e400", "[Odleglosc latarnia droga]", "-1e999"}, blisko);
    ASSERT_TRUE(w.komunikaty.empty());
    EXPECT_EQ(w.latarnie, bez.latarnie);
    EXPECT_NE(skonczone.latarnie, bez.latarnie);
    ASSERT_EQ(w.zapis.odleglosci.size(), 1u);
    EXPECT_EQ(w.zapis.odleglosci[0], (std::pair{0.0, 0.0}));
    ASSERT_EQ(skonczone.zapis.odleglosci.size(), 1u);
    EXPECT_EQ(skonczone.zapis.odleglosci[0], (std::pair{3.0, 3.0}));
}

// Control vectors of 1e300, beyond a double, or not numbers: the run neither hangs nor fails,
// and a curve that is not finite is told to nobody.
TEST_F(krzywe_w_przebiegu, absurd_curves_end_the_run_well) {
    const auto tor = [](const std::string& naglowek, const std::string& w1, const std::string& w2) {
        return std::vector<std::string>{naglowek, "rail.tex", "-30 0 20 0", w1, w2, "30 0 20 0", "endtrack"};
    };
    const std::string normalny = "node -1 0 t track normal 1 1.435";
    const std::string zwrotnica = "node -1 0 t track switch 1 1.435";
    std::vector<std::string> linie;
    for (const auto& b :
         {tor(normalny, "1e300 0 1e300", "-1e300 0 1e300"), tor(normalny, "1e308 0 1e308", "0 0 0"),
          tor(normalny, "1e999 0 0", "0 0 0"), tor(normalny, "nan 0 nan", "inf 0 -inf"),
          tor(zwrotnica, "1e300 0 -1e300", "1e-300 0 1e300"), tor("node -1 0 t track road 1 1e999", "0 0 0", "0 0 0")})
        linie.insert(linie.end(), b.begin(), b.end());
    const wynik_przebiegu w =
        uruchom({"[Odleglosc latarnia tor]", "5", "[Odleglosc latarnia droga]", "5", "[Strona oswietlana]", "dowolna"},
                linie);
    EXPECT_TRUE(w.komunikaty.empty());
    EXPECT_EQ(w.zapis.latarnie.size(), 2u);
    for (const krzywa_sceny& c : w.zapis.krzywe)
        for (const double v : {c.x1, c.y1, c.cx1, c.cy1, c.cx2, c.cy2, c.x2, c.y2, c.szerokosc})
            EXPECT_TRUE(std::isfinite(v));
    // The far track, the 1e300 and 1e308 ones, the one whose words are no numbers (a straight
    // one) and the switch; neither the one with a word beyond a double nor the road whose width is.
    EXPECT_EQ(w.zapis.krzywe.size(), 5u);
}

// The limits of a building's window hold the roads too: 10000 roads for the lit side's
// reference, 40000 obstacles (the roads' pieces among them) for the lamps.
TEST_F(krzywe_w_przebiegu, the_limits_of_the_window_hold_for_roads) {
    const auto drogi = [](int ile) {
        std::vector<std::string> l;
        for (int i = 0; i < ile; ++i) {
            const std::string y = std::to_string(50 + i % 200);
            const std::string x = std::to_string(-100 + i / 200);
            for (const std::string& s : std::vector<std::string>{"node -1 0 r track road 1 1", "t", x + " 0 " + y,
                                                                 "0 0 0", "0 0 0", x + ".5 0 " + y + ".5", "endtrack"})
                l.push_back(s);
        }
        return l;
    };
    const std::vector<std::string> strona = {"[Strona oswietlana]", "droga"};
    const wynik_przebiegu dosc = uruchom(strona, {}, "dom1.inc", drogi(10000));
    EXPECT_TRUE(dosc.komunikaty.empty());
    const wynik_przebiegu za_duzo = uruchom(strona, {}, "dom1.inc", drogi(10001));
    EXPECT_EQ(za_duzo.komunikaty.size(), 1u);
    EXPECT_EQ(za_duzo.przyczyna, "more than 10000 track segments in the window around one building");
    // Worded in the user's language, as the limit of the tracks is.
    ASSERT_TRUE(za_duzo.opis_przyczyny.has_value());
    EXPECT_EQ(cp1250_na_utf8(za_duzo.opis_przyczyny->tekst_programu(jezyk::polski)),
              "więcej niż 10000 odcinków toru w oknie wokół jednego budynku");
    const wynik_przebiegu przeszkody = uruchom({"[Odleglosc latarnia droga]", "1"}, {}, "dom.inc", drogi(40000));
    EXPECT_EQ(przeszkody.komunikaty.size(), 1u);
    EXPECT_EQ(przeszkody.przyczyna, "more than 40000 obstacles in the window around one building");
}

// The demo sceneries with every section of the rules for real sceneries absent, or present
// with the values that keep today's rules (a lit side facing roads where there are none
// among them), and with a listener that is told of every curve: the same bytes of
// latarnie.scm and the same messages.
TEST(krzywe_torow_domyslne, sections_absent_or_off_give_the_same_lamps) {
    const std::string demo = testy::czytaj_plik(std::filesystem::path(KRESTO_DEMO) / "kresto.ini");
    const std::string sciezka = "[Sciezka dostepu]\r\n";
    const std::size_t od = demo.find(sciezka) + sciezka.size();
    const std::size_t do_ = demo.find("\r\n", od);
    ASSERT_NE(do_, std::string::npos);
    const std::string ini = demo.substr(0, od) + KRESTO_DEMO + demo.substr(do_);
    struct przypadek {
        const char* nazwa;
        std::string sekcje;
        bool sluchacz;
    } przypadki[] = {
        {"absent", "", false},
        {"absent, with a listener", "", true},
        {"zero distances", "[Odleglosc latarnia tor]\r\n0\r\n[Odleglosc latarnia droga]\r\n0\r\n", false},
        {"distances that are no numbers", "[Odleglosc latarnia tor]\r\nabc\r\n[Odleglosc latarnia droga]\r\n-\r\n",
         true},
        {"side: tor", "[Strona oswietlana]\r\ntor\r\n", false},
        {"side: droga, no road", "[Strona oswietlana]\r\ndroga\r\n", true},
        {"side: dowolna, no road", "[Strona oswietlana]\r\ndowolna\r\n", false},
        {"the other sections off",
         "[Latarnie jako przeszkody]\r\nnie\r\n[Obrysy budynkow jako przeszkody]\r\nnie\r\n"
         "[Komentarze na koncu wiersza]\r\nnie\r\n[Modele budynkow]\r\n",
         false},
    };
    std::string pierwsze;
    for (const przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        katalog_tymczasowy k;
        std::filesystem::create_directories(k.sciezka() / "prog");
        k.zapisz("prog/kresto.ini", ini + "\r\n" + p.sekcje);
        platforma_systemowa plat;
        okno_testowe okno;
        okno.folder = k.jako_tekst("prog");
        zapis_przebiegu zapis;
        Form1 form{plat, okno};
        Form_Load(form);
        if (p.sluchacz) form.opcje.obserwator = &zapis;
        okno.wybierz({"brzozowo.scn", "zielona_dolina.scn"});
        Command1_Click(form);
        EXPECT_TRUE(okno.komunikaty.empty());
        const std::string latarnie = k.czytaj("prog/latarnie.scm");
        if (pierwsze.empty()) pierwsze = latarnie;
        EXPECT_FALSE(latarnie.empty());
        EXPECT_TRUE(latarnie == pierwsze);
        if (p.sluchacz) {
            EXPECT_FALSE(zapis.krzywe.empty());
        }
    }
}

}  // namespace
}  // namespace kresto
