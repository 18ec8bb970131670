// The demo's plan as a real browser draws it: the pixels at lamps of latarnie.scm and at a
// dropped lamp's last place have the colours of the legend.
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "raport/dwa_obserwatory.h"
#include "raport/plan_svg.h"
#include "raport/tests/wspolne.h"
#include "scenery/tekst_scenerii.h"

namespace kresto::testy {
namespace {

namespace fs = std::filesystem;

struct obraz {
    int szerokosc = 0, wysokosc = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> piksel(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(szerokosc) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

bool czytaj_png(const fs::path& plik, obraz& o) {
    png_image p{};
    p.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&p, plik.c_str())) return false;
    p.format = PNG_FORMAT_RGB;
    o.szerokosc = static_cast<int>(p.width);
    o.wysokosc = static_cast<int>(p.height);
    o.rgb.resize(PNG_IMAGE_SIZE(p));
    return png_image_finish_read(&p, nullptr, o.rgb.data(), 0, nullptr) != 0;
}

double atrybut(const std::string& svg, const std::string& nazwa) {
    const auto i = svg.find(nazwa + "=\"");
    if (i == std::string::npos) return 0;
    return std::stod(svg.substr(i + nazwa.size() + 2));
}

// Keeps the places of the dropped lamps.
class porzucone_latarnie : public raport::przebieg_budynkow {
public:
    std::vector<raport::porzucona_latarnia> porzucone;

protected:
    void sceneria_gotowa(const raport::sceneria_wynikow& s) override {
        porzucone.insert(porzucone.end(), s.porzucone.begin(), s.porzucone.end());
    }
};

bool jest_chromium() { return std::system("command -v chromium >/dev/null 2>&1") == 0; }

TEST(plan, the_demo_in_a_browser_shows_its_lamps_and_a_dropped_one_where_they_are) {
    if (!jest_chromium()) GTEST_SKIP() << "chromium is not installed";
    katalog_tymczasowy k;
    fs::create_directories(k.sciezka() / "sim");
    fs::copy(fs::path(KRESTO_DEMO) / "Scenery", k.sciezka() / "sim" / "Scenery", fs::copy_options::recursive);
    // The demo's configuration with the test's simulator folder on the line after its header.
    std::string ini = czytaj_plik(fs::path(KRESTO_DEMO) / "kresto.ini");
    const std::string naglowek = "[Sciezka dostepu]\r\n";
    const auto linia = ini.find(naglowek) + naglowek.size();
    ini.replace(linia, ini.find("\r\n", linia) - linia, k.jako_tekst("sim"));
    k.zapisz("prog/kresto.ini", ini);

    std::ostringstream svg;
    raport::plan_svg plan([&](const std::string&) { return &svg; }, std::nullopt);
    porzucone_latarnie porzucone;
    raport::dwa_obserwatory oba(plan, porzucone);
    Form1::opcje_latarni opcje;
    opcje.obserwator = &oba;
    // A clock that moves 3 s at each reading: with the demo's limit of 5 s, a lamp that stands
    // clear at once is placed, and one that must move off an obstacle is dropped at its second
    // test (the demo's lamp beside the lime tree).
    const auto w = uruchom_latarnie(k, {"zielona_dolina.scn"}, opcje, 3);
    plan.zakoncz();
    porzucone.zakoncz();
    ASSERT_NE(w.latarnie, "<none>");
    ASSERT_FALSE(porzucone.porzucone.empty()) << "the demo has no lamp that the clock drops";

    const fs::path plik_svg = k.sciezka() / "plan.svg";
    std::ofstream(plik_svg, std::ios::binary) << svg.str();
    const std::string tekst = svg.str();
    const int szer = static_cast<int>(atrybut(tekst, "width"));
    const int wys = static_cast<int>(atrybut(tekst, "height"));
    const double x1 = atrybut(tekst, "data-x1"), y2 = atrybut(tekst, "data-y2");
    const double m = atrybut(tekst, "data-m-per-px");
    const double lewy = atrybut(tekst, "data-left"), gora = atrybut(tekst, "data-top");
    ASSERT_GT(szer, 0);
    ASSERT_GT(m, 0);

    const fs::path png = k.sciezka() / "plan.png";
    const std::string polecenie =
        "timeout 120 chromium --headless --disable-gpu --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1 " +
        std::string(geteuid() == 0 ? "--no-sandbox " : "") + "--user-data-dir=" + (k.sciezka() / "profil").string() +
        " --screenshot=" + png.string() + " --window-size=" + std::to_string(szer) + "," + std::to_string(wys) +
        " file://" + plik_svg.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(polecenie.c_str()), 0) << polecenie;
    obraz o;
    ASSERT_TRUE(czytaj_png(png, o));
    ASSERT_EQ(o.szerokosc, szer);

    const auto piksel_w = [&](double x, double y) {
        return o.piksel(static_cast<int>(std::floor(lewy + (x - x1) / m)),
                        static_cast<int>(std::floor(gora + (y2 - y) / m)));
    };
    const auto lampa = [](std::array<int, 3> p) { return p[0] > 200 && p[1] > 150 && p[1] < 230 && p[2] < 90; };
    const auto krzyz = [](std::array<int, 3> p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; };

    // The demo's syntax "n t x z y 0 r 0": x and y are words 4 and 6 of a line.
    std::istringstream linie(w.latarnie);
    std::string l;
    int sprawdzone = 0;
    while (std::getline(linie, l)) {
        slowa_linii slowa;
        podziel_na_slowa(l, slowa);
        ASSERT_GT(slowa.size(), 6u) << l;
        const double x = std::stod(std::string(slowa[4])), y = std::stod(std::string(slowa[6]));
        const auto p = piksel_w(x, y);
        EXPECT_TRUE(lampa(p)) << l << " -> " << p[0] << "," << p[1] << "," << p[2];
        ++sprawdzone;
    }
    EXPECT_GE(sprawdzone, 5);
    for (const auto& d : porzucone.porzucone) {
        const auto p = piksel_w(d.x, d.y);
        EXPECT_TRUE(krzyz(p)) << d.x << " " << d.y << " -> " << p[0] << "," << p[1] << "," << p[2];
    }
    // Far from everything, the drawing's own ground.
    const auto tlo = o.piksel(static_cast<int>(lewy) + 3, static_cast<int>(gora) + 3);
    EXPECT_FALSE(lampa(tlo));
    EXPECT_FALSE(krzyz(tlo));
}

}  // namespace
}  // namespace kresto::testy
