// The plan and the report from listener calls told as a run tells them: curves, roads, model
// buildings, the lit side's reference, the default frame, and the plan's y direction read from
// the SVG's own numbers.
#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "raport/plan_svg.h"
#include "raport/raport_csv.h"
#include "raport/tests/wspolne.h"

namespace kresto::testy {
namespace {

using rodzaj = krzywa_sceny::rodzaj;

znaleziony_budynek typ(double x, double y, double dlugosc, double szerokosc, double strony) {
    znaleziony_budynek b;
    b.x = x;
    b.y = y;
    b.dlugosc_budynku = dlugosc;
    b.szerokosc_budynku = szerokosc;
    b.metry_od_budynku = 2;
    b.liczba_latarni = 1;
    b.strony_budynku = strony;
    return b;
}

// A building as the run tells it: met, then (inside the area) placed with the lamps given on
// side 1, its side decided by `odniesienie` where one is given.
struct budynek_sceny {
    std::string include;
    znaleziony_budynek dane;
    bool w_obszarze = true;
    std::optional<std::pair<odniesienie_strony, double>> odniesienie;
    std::vector<postawiona_latarnia> latarnie;
};

struct sceneria_testowa {
    sceneria_przebiegu s{"stacja.scn", -5000, -40, 5000, 5000, 0, 200, -20, 100, 3, 4, 2};
    std::vector<krzywa_sceny> krzywe;
    std::vector<std::array<double, 2>> punkty;
    std::vector<budynek_sceny> budynki;
    bool krzywe_powiedziane = true;  // false: a run that tells its tracks' segments only
};

// Every call of the run's order; with `przerwij`, the run fails after the last building's side
// was chosen.
void opowiedz(obserwator_latarni& o, const sceneria_testowa& t, bool przerwij = false) {
    o.poczatek_scenerii(t.s);
    for (const auto& k : t.krzywe) {
        if (t.krzywe_powiedziane) o.krzywa(k);
        if (k.r != rodzaj::droga) o.odcinek_toru(k.x1, k.y1, k.x2, k.y2);
    }
    for (const auto& p : t.punkty) o.punkt_obiektu(p[0], p[1]);
    for (std::size_t i = 0; i < t.budynki.size(); ++i)
        o.budynek_spotkany({"stacja.scm", static_cast<std::int64_t>(i + 1), t.budynki[i].include, 1,
                            t.budynki[i].w_obszarze, t.budynki[i].dane});
    std::int64_t nrl = 0;
    rekord_obiektu tor{0, 0, 0, 200, 0, 1};
    for (const auto& b : t.budynki) {
        if (!b.w_obszarze) continue;
        o.budynek_rozmieszczany(b.dane, 0);
        o.najblizszy_tor(1, tor);
        if (b.odniesienie) o.strona_wybrana(b.odniesienie->first, b.odniesienie->second);
        if (przerwij && &b == &t.budynki.back()) return;
        const rozmieszczenie_latarni::bok bok1{b.dane.x - 5, b.dane.y + 5, b.dane.x + 5, b.dane.y + 5};
        const rozmieszczenie_latarni::bok bok2{b.dane.x - 5, b.dane.y - 5, b.dane.x + 5, b.dane.y - 5};
        o.bok_rozpoczety(1, bok1, bok2, 10);
        for (auto l : b.latarnie) {
            l.nrl = ++nrl;
            o.latarnia_postawiona(l);
        }
    }
    o.koniec_scenerii();
}

// A station: a straight and a curved track, a switch, a road 6 m wide; a building inside the
// area whose lamp stands beyond its edge, a model building whose middle lies off its point, a
// building outside the area; and a stray tree 5 km away.
sceneria_testowa stacja() {
    sceneria_testowa t;
    t.krzywe = {{rodzaj::tor, 0, 0, 0, 0, 0, 0, 200, 0, 0},
                {rodzaj::tor, 0, 10, 60, 0, -60, 0, 200, 40, 0},
                {rodzaj::zwrotnica, 20, 0, 10, 0, -10, 0, 50, 5, 0},
                {rodzaj::droga, 0, 60, 0, 0, 0, 0, 200, 60, 6}};
    t.punkty = {{5000, 5000}, {60, 20}};
    budynek_sceny dom{"domy/dom.inc", typ(50, 94, 10, 6, 1), true, std::pair{odniesienie_strony::droga, 31.5}, {}};
    dom.latarnie = {{50, 102, 0, 0, 0, "lampa_polnoc"}, {50, 86, 0, 0, 1.5, "lampa_poludnie"}};
    budynek_sceny wieza{"domy/wieza.t3d", typ(150, 30, 12, 8, 2), true, std::nullopt, {}};
    wieza.dane.z_modelu = true;
    wieza.dane.srodek_wzdluz = 10;
    wieza.dane.srodek_w_poprzek = -4;
    wieza.latarnie = {{160, 20, 0, 0, 0, "lampa_wiezy"}};
    budynek_sceny poza{"domy/dom.inc", typ(260, 30, 10, 6, 1), false, std::nullopt, {}};
    t.budynki = {dom, wieza, poza};
    return t;
}

std::string plan_z(const sceneria_testowa& t, const std::optional<raport::obszar_planu>& obszar = std::nullopt) {
    std::ostringstream svg;
    raport::plan_svg plan([&](const std::string&) { return &svg; }, obszar);
    opowiedz(plan, t);
    return svg.str();
}

double atrybut(const std::string& tekst, const std::string& nazwa) {
    const auto i = tekst.find(" " + nazwa + "=\"");
    if (i == std::string::npos) return std::nan("");
    return std::stod(tekst.substr(i + nazwa.size() + 3));
}

// The drawing inside the frame, without the legend and the texts around it.
std::string rysunek(const std::string& svg) {
    const auto i = svg.find("<g clip-path=");
    return svg.substr(i, svg.find("<text class=\"tytul\"") - i);
}

// The elements whose start holds `poczatek`, whole up to their end.
std::vector<std::string> elementy(const std::string& svg, const std::string& poczatek) {
    std::vector<std::string> wynik;
    for (auto i = svg.find(poczatek); i != std::string::npos; i = svg.find(poczatek, i + 1))
        wynik.push_back(svg.substr(i, svg.find('>', i) - i + 1));
    return wynik;
}

// The numbers of a path's d attribute, in order.
std::vector<double> liczby_sciezki(const std::string& element) {
    const auto i = element.find(" d=\"");
    const std::string d = element.substr(i + 4, element.find('"', i + 4) - i - 4);
    std::vector<double> wynik;
    const std::regex liczba(R"(-?[0-9]+(\.[0-9]+)?)");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), liczba); it != std::sregex_iterator(); ++it)
        wynik.push_back(std::stod(it->str()));
    return wynik;
}

// The y coordinates of a path's points (M, L, C pairs and V values; H has none).
std::vector<double> y_sciezki(const std::string& element) {
    const auto i = element.find(" d=\"");
    const std::string d = element.substr(i + 4, element.find('"', i + 4) - i - 4);
    std::vector<double> wynik;
    const std::regex znak(R"([A-Za-z]|-?[0-9]+(\.[0-9]+)?)");
    char polecenie = ' ';
    int n = 0;
    for (auto it = std::sregex_iterator(d.begin(), d.end(), znak); it != std::sregex_iterator(); ++it) {
        const std::string z = it->str();
        if (std::isalpha(static_cast<unsigned char>(z[0]))) {
            polecenie = z[0];
            n = 0;
        } else if (polecenie == 'V' || ((polecenie == 'M' || polecenie == 'L' || polecenie == 'C') && n++ % 2 == 1)) {
            wynik.push_back(std::stod(z));
        }
    }
    return wynik;
}

// How the plan says scenery metres map to its pixels, and where its frame lies.
struct uklad {
    double x1, y2, m, lewy, gora;
    double ramka_x, ramka_y, ramka_szer, ramka_wys;
    explicit uklad(const std::string& svg)
        : x1(atrybut(svg, "data-x1")),
          y2(atrybut(svg, "data-y2")),
          m(atrybut(svg, "data-m-per-px")),
          lewy(atrybut(svg, "data-left")),
          gora(atrybut(svg, "data-top")) {
        const auto ramka = elementy(svg, "<rect class=\"ramka\"");
        EXPECT_EQ(ramka.size(), 1u);
        ramka_x = atrybut(ramka.at(0), "x");
        ramka_y = atrybut(ramka.at(0), "y");
        ramka_szer = atrybut(ramka.at(0), "width");
        ramka_wys = atrybut(ramka.at(0), "height");
    }
    double px(double x) const { return lewy + (x - x1) / m; }
    double py(double y) const { return gora + (y2 - y) / m; }
    bool w_ramce(double x, double y) const {
        return ramka_x <= x && x <= ramka_x + ramka_szer && ramka_y <= y && y <= ramka_y + ramka_wys;
    }
};

// The lamp marks of the plan by their hover text: cx and cy.
std::map<std::string, std::array<double, 2>> lampy(const std::string& svg) {
    std::map<std::string, std::array<double, 2>> wynik;
    const auto grupa = svg.find("<g class=\"lampa\">");
    const std::regex kolo(R"re(<circle cx="([-0-9.]+)" cy="([-0-9.]+)" r="[-0-9.]+"><title>([^<\n]*))re");
    const std::string reszta = svg.substr(grupa, svg.find("</g>", grupa) - grupa);
    for (auto it = std::sregex_iterator(reszta.begin(), reszta.end(), kolo); it != std::sregex_iterator(); ++it)
        wynik[(*it)[3]] = {std::stod((*it)[1]), std::stod((*it)[2])};
    return wynik;
}

TEST(plan_z_wywolan, tracks_switches_and_roads_are_drawn_as_their_curves_and_roads_wider) {
    const std::string svg = plan_z(stacja());
    const uklad u(svg);
    const auto tory = elementy(rysunek(svg), "<path class=\"tor\"");
    ASSERT_EQ(tory.size(), 1u) << svg;
    // The curved track and the switch as cubic Beziers through their control points; the
    // straight track as a line; the index's segments not drawn over them.
    const std::string& d = tory[0];
    EXPECT_EQ(std::count(d.begin(), d.end(), 'C'), 2) << d;
    EXPECT_EQ(std::count(d.begin(), d.end(), 'L'), 1) << d;
    const auto l = liczby_sciezki(d);
    std::vector<double> oczekiwane;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {0, 0}, {200, 0}, {0, 10}, {60, 10}, {140, 40}, {200, 40}, {20, 0}, {30, 0}, {40, 5}, {50, 5}}) {
        oczekiwane.push_back(u.px(x));
        oczekiwane.push_back(u.py(y));
    }
    ASSERT_EQ(l.size(), oczekiwane.size()) << d;
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_NEAR(l[i], oczekiwane[i], 0.5) << i << " of " << d;

    const auto drogi = elementy(rysunek(svg), "<path class=\"droga\"");
    ASSERT_EQ(drogi.size(), 1u) << svg;
    // 6 m at the plan's scale, well above a track's 1.5 px.
    const auto styl = drogi[0].find("stroke-width:");
    ASSERT_NE(styl, std::string::npos) << drogi[0];
    EXPECT_NEAR(std::stod(drogi[0].substr(styl + 13)), 6 / u.m, 0.5);
    EXPECT_GT(6 / u.m, 4);
    EXPECT_NE(svg.find(">road</text>"), std::string::npos);

    // The index's straight segments where the run told no curve, as before.
    sceneria_testowa bez_krzywych = stacja();
    bez_krzywych.krzywe_powiedziane = false;
    const std::string bez = plan_z(bez_krzywych);
    const auto odcinki = elementy(rysunek(bez), "<path class=\"tor\"");
    ASSERT_EQ(odcinki.size(), 1u);
    EXPECT_EQ(odcinki[0].find('C'), std::string::npos) << odcinki[0];
    EXPECT_EQ(std::count(odcinki[0].begin(), odcinki[0].end(), 'L'), 3) << odcinki[0];
    EXPECT_TRUE(elementy(bez, "<path class=\"droga\"").empty());
    EXPECT_EQ(bez.find(">road</text>"), std::string::npos);
}

TEST(plan_z_wywolan, a_model_building_is_drawn_around_its_shifted_middle) {
    const std::string svg = plan_z(stacja());
    const uklad u(svg);
    const auto modele = elementy(rysunek(svg), "<path class=\"b model");
    ASSERT_EQ(modele.size(), 1u) << svg;
    const auto l = liczby_sciezki(modele[0]);
    ASSERT_EQ(l.size(), 8u);
    // At rotation 0 the length runs along x: the middle is (150 + 10, 30 - 4), the rectangle
    // 12 x 8 around it.
    double xmin = l[0], xmax = l[0], ymin = l[1], ymax = l[1];
    for (std::size_t i = 0; i < l.size(); i += 2) {
        xmin = std::min(xmin, l[i]);
        xmax = std::max(xmax, l[i]);
        ymin = std::min(ymin, l[i + 1]);
        ymax = std::max(ymax, l[i + 1]);
    }
    EXPECT_NEAR(xmin, u.px(154), 0.1);
    EXPECT_NEAR(xmax, u.px(166), 0.1);
    EXPECT_NEAR(ymin, u.py(30), 0.1);
    EXPECT_NEAR(ymax, u.py(22), 0.1);
    const auto i = svg.find(modele[0]);
    const std::string tytul = svg.substr(i, svg.find("</path>", i) - i);
    EXPECT_NE(tytul.find("\nsource: model"), std::string::npos) << tytul;
    EXPECT_NE(svg.find(">configured building placed as a model</text>"), std::string::npos);
}

TEST(plan_z_wywolan, the_default_frame_holds_every_lamp_and_building_whole_and_names_what_it_leaves_out) {
    const sceneria_testowa t = stacja();
    const std::string svg = plan_z(t);
    const uklad u(svg);
    // Every lamp, the one beyond the configured area's edge (y 100) too.
    const auto l = lampy(svg);
    ASSERT_EQ(l.size(), 3u) << svg;
    EXPECT_TRUE(u.w_ramce(l.at("lampa_polnoc")[0], l.at("lampa_polnoc")[1]));
    for (const auto& [wpis, p] : l) EXPECT_TRUE(u.w_ramce(p[0], p[1])) << wpis;
    // Every configured building whole, the grey one outside the area too.
    const auto budynki = elementy(rysunek(svg), "<path class=\"b");
    ASSERT_EQ(budynki.size(), 3u);
    EXPECT_EQ(elementy(rysunek(svg), "<path class=\"b poza\"").size(), 1u);
    for (const auto& b : budynki) {
        const auto r = liczby_sciezki(b);
        for (std::size_t i = 0; i < r.size(); i += 2) EXPECT_TRUE(u.w_ramce(r[i], r[i + 1])) << b;
    }
    // The tree 5 km away is left out, and the subtitle says so and how far the scenery reaches;
    // the tree near the buildings is drawn.
    const auto obiekty = elementy(rysunek(svg), "<path class=\"obj\"");
    ASSERT_EQ(obiekty.size(), 1u);
    EXPECT_EQ(std::count(obiekty[0].begin(), obiekty[0].end(), 'M'), 1) << obiekty[0];
    EXPECT_NE(svg.find("around the configured buildings and the lamps; left out: 1 objects outside it or with "
                       "coordinates beyond it, of a scenery that reaches x -5000 to 5000, y -40 to 5000 m"),
              std::string::npos)
        << svg.substr(0, 3000);
    // Not the scenery's extents: the frame stays near the buildings.
    EXPECT_LT(u.ramka_szer * u.m, 400);

    // The arrows of x and y and their labels stand below the frame.
    const auto osie = svg.substr(svg.find("<g class=\"osie\">"));
    for (const auto& sciezka : elementy(osie.substr(0, osie.find("</g>")), "<path")) {
        const auto ys = y_sciezki(sciezka);
        EXPECT_FALSE(ys.empty());
        for (const double y : ys) EXPECT_GT(y, u.ramka_y + u.ramka_wys) << sciezka;
    }
    for (const auto& napis : elementy(osie.substr(0, osie.find("</g>")), "<text"))
        EXPECT_GT(atrybut(napis, "y") - 13, u.ramka_y + u.ramka_wys) << napis;

    // Covered with buildings to its edges, a scenery is drawn to them and the circles around
    // its lamps (radius 4 m), not a margin beyond.
    sceneria_testowa ciasna = t;
    ciasna.s.xmin = 45;
    ciasna.s.xmax = 265;
    ciasna.s.ymin = 20;
    ciasna.s.ymax = 102;
    const uklad w(plan_z(ciasna));
    EXPECT_NEAR(w.x1, 41, 1e-9);
    EXPECT_NEAR(w.y2, 106, 1e-9);
    EXPECT_NEAR(w.ramka_szer * w.m, 265 + 4 - 41, 0.01);
    EXPECT_NEAR(w.ramka_wys * w.m, 106 - 16, 0.01);

    // A plan area given is drawn as given, as before.
    const std::string czesc = plan_z(t, raport::obszar_planu{0, 100, 0, 90});
    EXPECT_EQ(atrybut(czesc, "data-x1"), 0);
    EXPECT_EQ(atrybut(czesc, "data-y2"), 90);
    EXPECT_NE(czesc.find("drawn: x 0 to 100, y 0 to 90 m; left out: "), std::string::npos);
    EXPECT_EQ(lampy(czesc).size(), 1u);
}

// Where a browser is not at hand, the picture's own numbers show which way is north.
TEST(plan_z_wywolan, a_lamp_north_of_another_is_drawn_above_it_at_its_transformed_coordinates) {
    const std::string svg = plan_z(stacja());
    const uklad u(svg);
    ASSERT_GT(u.m, 0);
    const auto l = lampy(svg);
    ASSERT_EQ(l.count("lampa_polnoc"), 1u) << svg;
    ASSERT_EQ(l.count("lampa_poludnie"), 1u);
    EXPECT_LT(l.at("lampa_polnoc")[1], l.at("lampa_poludnie")[1]);
    EXPECT_DOUBLE_EQ(l.at("lampa_polnoc")[0], l.at("lampa_poludnie")[0]);
    for (const auto& [wpis, x, y] : {std::tuple{"lampa_polnoc", 50.0, 102.0}, std::tuple{"lampa_poludnie", 50.0, 86.0},
                                     std::tuple{"lampa_wiezy", 160.0, 20.0}}) {
        SCOPED_TRACE(wpis);
        EXPECT_NEAR(l.at(wpis)[0], u.px(x), 0.05);
        EXPECT_NEAR(l.at(wpis)[1], u.py(y), 0.05);
    }
    // The lamp moved off an obstacle shows the least distances from tracks (4 m) and roads (2 m).
    const auto tor = elementy(rysunek(svg), "<circle class=\"odl_tor\"");
    const auto droga = elementy(rysunek(svg), "<circle class=\"odl_droga\"");
    ASSERT_EQ(tor.size(), 1u);
    ASSERT_EQ(droga.size(), 1u);
    EXPECT_NEAR(atrybut(tor[0], "cy"), l.at("lampa_poludnie")[1], 0.05);
    EXPECT_NEAR(atrybut(tor[0], "r"), 4 / u.m, 0.05);
    EXPECT_NEAR(atrybut(droga[0], "r"), 2 / u.m, 0.05);
    EXPECT_NE(svg.find("kept from a track's axis, 4 m"), std::string::npos);
    EXPECT_NE(svg.find("kept from a road's edge, 2 m"), std::string::npos);

    // The road distance set, but no road in the scenery: no circle of it, and no legend entry.
    sceneria_testowa bez_drog = stacja();
    std::erase_if(bez_drog.krzywe, [](const krzywa_sceny& k) { return k.r == rodzaj::droga; });
    const std::string bez = plan_z(bez_drog);
    EXPECT_TRUE(elementy(rysunek(bez), "<circle class=\"odl_droga\"").empty());
    EXPECT_EQ(bez.find("least distance from a road's edge"), std::string::npos);
    EXPECT_NE(bez.find("kept from a track's axis, 4 m"), std::string::npos);
}

TEST(plan_z_wywolan, absurd_or_non_finite_curves_end_and_leave_no_huge_numbers) {
    sceneria_testowa t = stacja();
    const double inf = std::numeric_limits<double>::infinity();
    t.krzywe.push_back({rodzaj::tor, 10, 10, 1e300, 1e300, -1e300, 1e300, 190, 10, 0});
    t.krzywe.push_back({rodzaj::tor, 10, 10, -1e300, 1e300, 1e300, -1e300, 190, 10, 0});
    t.krzywe.push_back({rodzaj::droga, 0, 0, std::nan(""), 0, 0, 0, 10, 10, 5});
    t.krzywe.push_back({rodzaj::droga, 30, 30, 0, 0, 0, 0, 40, 40, inf});
    t.krzywe.push_back({rodzaj::tor, 1e6, 1e6, 0, 0, 0, 0, 2e6, 2e6, 0});
    const std::string svg = plan_z(t);
    const std::regex dluga(R"([0-9]{8,})");
    for (const auto& p : elementy(svg, "<path class=\"")) EXPECT_FALSE(std::regex_search(p, dluga)) << p;
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    // The two curves that run 1e300 m away from their ends, the NaN road and the far track are
    // left out, with the stray tree; the road of infinite width is drawn, as wide as the picture.
    EXPECT_NE(svg.find("left out: 5 objects"), std::string::npos) << svg.substr(svg.find("drawn: "), 300);
    EXPECT_EQ(elementy(rysunek(svg), "<path class=\"droga\"").size(), 2u);
}

TEST(raport_z_wywolan, the_source_and_the_reference_of_the_lit_side_follow_the_existing_columns) {
    sceneria_testowa t = stacja();
    budynek_sceny obie{"domy/dom.inc", typ(100, 30, 10, 6, 2), true, std::nullopt, {{100, 38, 0, 0, 0, "l"}}};
    budynek_sceny bez_drogi{
        "domy/dom.inc", typ(120, 30, 10, 6, 1), true, std::pair{odniesienie_strony::tor_bez_drogi, 25.0}, {}};
    budynek_sceny tor{"domy/dom.inc", typ(140, 30, 10, 6, 1), true, std::pair{odniesienie_strony::tor, 12.25}, {}};
    t.budynki.insert(t.budynki.end(), {obie, bez_drogi, tor});
    struct przypadek {
        const char* nazwa;
        bool przerwij;
        std::vector<std::array<std::string, 3>> oczekiwane;  // per row: source, reference, distance
    };
    const std::vector<przypadek> przypadki = {
        {"a run that ends",
         false,
         {{"include", "road", "31.5"},
          {"model", "", ""},
          {"include", "", ""},
          {"include", "", ""},
          {"include", "track (no road)", "25"},
          {"include", "track", "12.25"}}},
        // The last building's side was chosen, but the run stopped before its lamps.
        {"a run that fails",
         true,
         {{"include", "road", "31.5"},
          {"model", "", ""},
          {"include", "", ""},
          {"include", "", ""},
          {"include", "track (no road)", "25"},
          {"include", "", ""}}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::ostringstream csv;
        raport::raport_csv raport(csv);
        opowiedz(raport, t, p.przerwij);
        raport.zakoncz();
        const auto wiersze = czytaj_csv(csv.str());
        ASSERT_EQ(wiersze.size(), p.oczekiwane.size() + 1) << csv.str();
        const std::vector<std::string>& naglowek = wiersze[0];
        const auto kolumna = [&](const std::string& nazwa) {
            return static_cast<std::size_t>(std::find(naglowek.begin(), naglowek.end(), nazwa) - naglowek.begin());
        };
        // The columns scripts read stay where they were (outcome_code beside outcome); the new
        // ones come after them.
        EXPECT_EQ(kolumna("outcome"), 9u);
        EXPECT_EQ(kolumna("outcome_code"), 10u);
        EXPECT_EQ(kolumna("last_lamp"), 25u);
        const std::array<std::size_t, 3> nowe{kolumna("source"), kolumna("lit_side_reference"),
                                              kolumna("lit_side_reference_distance")};
        for (const std::size_t k : nowe) {
            ASSERT_LT(k, naglowek.size());
            EXPECT_GT(k, 25u);
        }
        for (std::size_t i = 0; i < p.oczekiwane.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& w = wiersze[i + 1];
            ASSERT_EQ(w.size(), naglowek.size());
            EXPECT_EQ((std::array<std::string, 3>{w[nowe[0]], w[nowe[1]], w[nowe[2]]}), p.oczekiwane[i]);
        }
    }
}

}  // namespace
}  // namespace kresto::testy
