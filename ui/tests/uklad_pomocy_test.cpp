// The help window's layout rules on a window made of numbers.
#include "ui/uklad_pomocy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kresto {
namespace {

struct kontrolka_probna {
    std::string nazwa;
    float l = 0, t = 0, w = 0, h = 0;
    bool odmawia_left = false;
};

// Outer size = client size + a fixed frame; setting a size raises the resize handling at once.
class okno_probne : public okno_ukladu {
public:
    float ekran_w = 19200, ekran_h = 10800;
    float ramka_w = 90, ramka_h = 420;
    float w = 7905, h = 4905;
    bool odmawia_rozmiaru = false;
    std::vector<kontrolka_probna> k;
    uklad_pomocy* uklad = nullptr;
    int przypisan_kontrolek = 0;

    float szerokosc_ekranu() override { return ekran_w; }
    float wysokosc_ekranu() override { return ekran_h; }
    float szerokosc() override { return w; }
    float wysokosc() override { return h; }
    void ustaw_szerokosc(float v) override {
        if (odmawia_rozmiaru) throw std::runtime_error("zminimalizowane");
        w = v;
        if (uklad) uklad->Form_Resize();
    }
    void ustaw_wysokosc(float v) override {
        if (odmawia_rozmiaru) throw std::runtime_error("zminimalizowane");
        h = v;
        if (uklad) uklad->Form_Resize();
    }
    float szerokosc_klienta() override { return w - ramka_w; }
    float wysokosc_klienta() override { return h - ramka_h; }
    int liczba_kontrolek() override { return static_cast<int>(k.size()); }
    std::string Name(int i) override { return k.at(static_cast<std::size_t>(i)).nazwa; }
    float Left(int i) override { return k.at(static_cast<std::size_t>(i)).l; }
    float Top(int i) override { return k.at(static_cast<std::size_t>(i)).t; }
    float Width(int i) override { return k.at(static_cast<std::size_t>(i)).w; }
    float Height(int i) override { return k.at(static_cast<std::size_t>(i)).h; }
    void ustaw_Left(int i, float v) override {
        ++przypisan_kontrolek;
        auto& c = k.at(static_cast<std::size_t>(i));
        if (c.odmawia_left) throw std::runtime_error("niedozwolona wartosc");
        c.l = v;
    }
    void ustaw_Top(int i, float v) override {
        ++przypisan_kontrolek;
        k.at(static_cast<std::size_t>(i)).t = v;
    }
    void ustaw_Width(int i, float v) override {
        ++przypisan_kontrolek;
        k.at(static_cast<std::size_t>(i)).w = v;
    }
    void ustaw_Height(int i, float v) override {
        ++przypisan_kontrolek;
        k.at(static_cast<std::size_t>(i)).h = v;
    }
};

TEST(uklad_pomocy, loading_fills_the_screen_with_the_only_control) {
    okno_probne o;
    o.k = {{"Text1", 120, 120, 7695, 4215}};
    uklad_pomocy u(o);
    o.uklad = &u;
    u.Form_Load();

    EXPECT_EQ(o.w, 19200);
    EXPECT_EQ(o.h, 10800);
    EXPECT_EQ(u.ostatnia_szerokosc, 19200);
    EXPECT_EQ(u.ostatnia_wysokosc, 10800);
    EXPECT_FALSE(u.blokada_zmiany);
    // The first resize ran over an all-zero table, so the control fills the client area and
    // the recorded margins are all zero.
    EXPECT_EQ(o.k[0].l, 0);
    EXPECT_EQ(o.k[0].t, 0);
    EXPECT_EQ(o.k[0].w, 19200 - 90);
    EXPECT_EQ(o.k[0].h, 10800 - 420);
    EXPECT_EQ(u.uklad_kontrolek[0], (std::array<float, 4>{0, 0, 0, 0}));

    // From then on the control follows the client area.
    o.ustaw_szerokosc(10000);
    EXPECT_EQ(o.k[0].w, 10000 - 90);
    EXPECT_EQ(u.ostatnia_szerokosc, 10000);
}

// A window whose table is set by hand, at an accepted client size of 1000 x 800.
struct przypadek {
    const char* nazwa;
    std::vector<kontrolka_probna> kontrolki;
    std::vector<std::array<std::string, 2>> dozwolone;
    float nowa_szerokosc_klienta;
    float nowa_wysokosc_klienta;
    bool przyjety;
};

TEST(uklad_pomocy, refuses_a_size_without_width_or_with_overlap) {
    // Margins are recorded at client 1000 x 800.
    const przypadek przypadki[] = {
        {"szerokosc rowna marginesom daje 0", {{"A", 100, 10, 300, 50}}, {}, 700, 800, false},
        {"jeden twip wiecej", {{"A", 100, 10, 300, 50}}, {}, 701, 800, true},
        {"wysokosc rowna marginesom daje 0", {{"A", 100, 10, 300, 50}}, {}, 1000, 750, false},
        {"ujemna wysokosc", {{"A", 100, 10, 300, 50}}, {}, 1000, 100, false},
        {"jedna kontrolka nie jest para sama ze soba", {{"A", 0, 0, 1000, 800}}, {}, 1200, 900, true},
        {"rozdzielone w poziomie", {{"A", 0, 0, 100, 100}, {"B", 101, 0, 100, 100}}, {}, 1000, 800, true},
        {"stykaja sie w poziomie", {{"A", 0, 0, 100, 100}, {"B", 100, 0, 100, 100}}, {}, 1000, 800, false},
        {"stykaja sie w pionie", {{"A", 0, 0, 100, 100}, {"B", 0, 100, 100, 100}}, {}, 1000, 800, false},
        {"stykaja sie rogami", {{"A", 0, 0, 100, 100}, {"B", 100, 100, 100, 100}}, {}, 1000, 800, false},
        {"rozdzielone w pionie mimo nakladania w poziomie",
         {{"A", 0, 0, 500, 100}, {"B", 200, 300, 100, 100}},
         {},
         1000,
         800,
         true},
        // Controls anchored to both edges grow with the window until they meet.
        {"rosna, jeszcze rozdzielone", {{"A", 0, 0, 400, 100}, {"B", 600, 0, 400, 100}}, {}, 1199, 800, true},
        {"rosna az sie zetkna", {{"A", 0, 0, 400, 100}, {"B", 600, 0, 400, 100}}, {}, 1200, 800, false},
        {"dozwolona para w odwrotnej kolejnosci i innej wielkosci liter",
         {{"Text1", 0, 0, 100, 100}, {"Label1", 50, 50, 100, 100}},
         {{"LABEL1", "text1"}},
         1000,
         800,
         true},
        {"para za pustym wierszem nie liczy sie",
         {{"Text1", 0, 0, 100, 100}, {"Label1", 50, 50, 100, 100}},
         {{"", ""}, {"Text1", "Label1"}},
         1000,
         800,
         false},
        {"dozwolona tylko jedna z dwoch par",
         {{"A", 0, 0, 100, 100}, {"B", 50, 50, 100, 100}, {"C", 60, 60, 100, 100}},
         {{"A", "B"}},
         1000,
         800,
         false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        okno_probne o;
        o.w = 1000 + o.ramka_w;
        o.h = 800 + o.ramka_h;
        o.k = p.kontrolki;
        uklad_pomocy u(o);
        o.uklad = &u;
        for (std::size_t i = 0; i < p.kontrolki.size(); ++i) {
            const auto& c = p.kontrolki[i];
            u.uklad_kontrolek[i] = {c.l, 1000 - c.l - c.w, c.t, 800 - c.t - c.h};
        }
        for (std::size_t i = 0; i < p.dozwolone.size(); ++i) u.dozwolone_nakladanie[i] = p.dozwolone[i];
        u.ostatnia_szerokosc = o.w;
        u.ostatnia_wysokosc = o.h;

        // One size change: the width first without a handler, so the pair is judged once.
        o.uklad = nullptr;
        o.ustaw_szerokosc(p.nowa_szerokosc_klienta + o.ramka_w);
        o.uklad = &u;
        o.ustaw_wysokosc(p.nowa_wysokosc_klienta + o.ramka_h);

        EXPECT_FALSE(u.blokada_zmiany);
        if (p.przyjety) {
            EXPECT_EQ(o.w, p.nowa_szerokosc_klienta + o.ramka_w);
            EXPECT_EQ(o.h, p.nowa_wysokosc_klienta + o.ramka_h);
            EXPECT_EQ(u.ostatnia_szerokosc, o.w);
            EXPECT_EQ(u.ostatnia_wysokosc, o.h);
            for (std::size_t i = 0; i < o.k.size(); ++i) {
                const auto& r = u.uklad_kontrolek[i];
                EXPECT_EQ(o.k[i].l, r[0]);
                EXPECT_EQ(o.k[i].w, p.nowa_szerokosc_klienta - r[0] - r[1]);
                EXPECT_EQ(o.k[i].t, r[2]);
                EXPECT_EQ(o.k[i].h, p.nowa_wysokosc_klienta - r[2] - r[3]);
            }
        } else {
            EXPECT_EQ(o.w, 1000 + o.ramka_w) << "the last accepted size comes back";
            EXPECT_EQ(o.h, 800 + o.ramka_h);
            EXPECT_EQ(o.przypisan_kontrolek, 0) << "the controls stay where they were";
            for (std::size_t i = 0; i < o.k.size(); ++i) {
                EXPECT_EQ(o.k[i].l, p.kontrolki[i].l);
                EXPECT_EQ(o.k[i].w, p.kontrolki[i].w);
            }
        }
    }
}

TEST(uklad_pomocy, restoring_the_size_lays_out_no_control_and_lifts_the_lock) {
    okno_probne o;
    o.w = 1000 + o.ramka_w;
    o.h = 800 + o.ramka_h;
    o.k = {{"Text1", 100, 100, 800, 600}};
    uklad_pomocy u(o);
    o.uklad = &u;
    u.uklad_kontrolek[0] = {100, 100, 100, 100};
    u.ostatnia_szerokosc = o.w;
    u.ostatnia_wysokosc = o.h;

    // A width without room for the control is refused. Restoring the width raises a resize at
    // the last accepted size, which on its own would be accepted and place the control: under
    // the lock it must change nothing.
    o.ustaw_szerokosc(200 + o.ramka_w);
    EXPECT_EQ(o.w, 1000 + o.ramka_w);
    EXPECT_EQ(o.h, 800 + o.ramka_h);
    EXPECT_EQ(o.przypisan_kontrolek, 0);
    EXPECT_FALSE(u.blokada_zmiany);

    // A window that refuses sizes: the lock is cleared all the same, and the next size counts.
    o.odmawia_rozmiaru = true;
    o.uklad = nullptr;
    o.h = 100 + o.ramka_h;  // as if the system had shrunk it
    u.Form_Resize();
    EXPECT_FALSE(u.blokada_zmiany);
    o.odmawia_rozmiaru = false;
    o.uklad = &u;
    o.ustaw_wysokosc(900 + o.ramka_h);
    EXPECT_EQ(o.k[0].h, 700);
}

TEST(uklad_pomocy, failed_assignments_are_skipped_one_by_one) {
    okno_probne o;
    o.w = 1000 + o.ramka_w;
    o.h = 800 + o.ramka_h;
    o.k = {{"A", 0, 0, 100, 100}, {"B", 500, 0, 100, 100}};
    o.k[0].odmawia_left = true;
    uklad_pomocy u(o);
    o.uklad = &u;
    u.uklad_kontrolek[0] = {10, 880, 20, 680};
    u.uklad_kontrolek[1] = {500, 400, 0, 700};
    o.ustaw_szerokosc(1100 + o.ramka_w);
    EXPECT_EQ(o.k[0].l, 0) << "the refused assignment leaves its value";
    EXPECT_EQ(o.k[0].w, 1100 - 10 - 880);
    EXPECT_EQ(o.k[0].t, 20);
    EXPECT_EQ(o.k[0].h, 800 - 20 - 680);
    EXPECT_EQ(o.k[1].w, 200);
    EXPECT_EQ(u.ostatnia_szerokosc, 1100 + o.ramka_w);
}

TEST(uklad_pomocy, controls_beyond_the_table_stay_out_of_the_layout) {
    okno_probne o;
    for (int i = 0; i < 150; ++i) o.k.push_back({"K" + std::to_string(i), static_cast<float>(i) * 10, 0, 5, 5});
    uklad_pomocy u(o);
    u.Form_Load();  // no resize handling while the table is recorded
    EXPECT_EQ(u.uklad_kontrolek[100][0], 1000);
    o.uklad = &u;
    o.ustaw_wysokosc(o.h + 300);
    EXPECT_EQ(o.k[100].h, 305) << "tabled controls follow the bottom edge";
    EXPECT_EQ(o.k[101].h, 5) << "the rest is never touched";
    EXPECT_EQ(o.k[149].h, 5);
}

}  // namespace
}  // namespace kresto
