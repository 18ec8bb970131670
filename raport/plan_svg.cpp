// The SVG plan of a lamp run.
#include "raport/plan_svg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <unordered_set>
#include <vector>

#include "platform/komunikaty.h"
#include "raport/raport_csv.h"

namespace kresto::raport {

namespace {

constexpr double najwiekszy_bok_px = 1600;
constexpr double margines_lewy = 60;
constexpr double margines_gorny = 84;
// Below the drawing: the scale bar and the arrows of x and y, clear of the drawing's frame.
constexpr double margines_dolny = 96;
constexpr double szerokosc_legendy = 290;
constexpr double najmniejsza_wysokosc_px = 330;
constexpr double promien_latarni_px = 3;
constexpr double wysokosc_wpisu_legendy = 26;
// A road is drawn at least this wide, and at its own width where that is wider.
constexpr double najwezsza_droga_px = 4;
// The default drawing's margin around the buildings and lamps: a share of its larger side, and
// no less than this.
constexpr double najmniejszy_margines_m = 20;
constexpr double udzial_marginesu = 0.05;
// Buildings and lamps farther out than this, or than the configured area where it is wider,
// take no part in the default drawing: no scenery reaches there, and no picture would hold them
// beside the others.
constexpr double zasieg_scenerii = 1000000;
// A curve is cut in halves until each piece lies near the drawing, at most this often; a piece
// still far beyond it then is left out.
constexpr int najglebszy_podzial = 48;
constexpr int najwiecej_kawalkow = 256;

using komunikaty::klucz;
using komunikaty::tekst;

bool skonczone(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// A column of the report as a building's tooltip names it: in English the column itself.
std::string_view etykieta_kolumny(std::string_view kolumna, jezyk j) {
    static constexpr std::pair<std::string_view, klucz> etykiety[] = {
        {"scenery", klucz::kolumna_scenery},
        {"file", klucz::kolumna_file},
        {"line", klucz::kolumna_line},
        {"type_row", klucz::kolumna_type_row},
        {"rotation", klucz::kolumna_rotation},
        {"outcome", klucz::kolumna_outcome},
        {"sides_lit", klucz::kolumna_sides_lit},
        {"track_distance", klucz::kolumna_track_distance},
        {"track_x1", klucz::kolumna_track_x1},
        {"track_y1", klucz::kolumna_track_y1},
        {"track_x2", klucz::kolumna_track_x2},
        {"track_y2", klucz::kolumna_track_y2},
        {"planned_side1", klucz::kolumna_planned_side1},
        {"placed_side1", klucz::kolumna_placed_side1},
        {"planned_side2", klucz::kolumna_planned_side2},
        {"placed_side2", klucz::kolumna_placed_side2},
        {"planned", klucz::kolumna_planned},
        {"placed", klucz::kolumna_placed},
        {"moved_m", klucz::kolumna_moved_m},
        {"first_lamp", klucz::kolumna_first_lamp},
        {"last_lamp", klucz::kolumna_last_lamp},
    };
    if (j == jezyk::angielski) return kolumna;
    for (const auto& [nazwa, k] : etykiety)
        if (nazwa == kolumna) return komunikaty::wzor(k, j);
    return kolumna;
}

// Text content and attribute values: markup characters escaped, and the control characters
// that XML does not allow become blanks.
void dopisz_tekst(std::string& cel, std::string_view utf8) {
    for (const char z : utf8) {
        switch (z) {
            case '&':
                cel += "&amp;";
                break;
            case '<':
                cel += "&lt;";
                break;
            case '>':
                cel += "&gt;";
                break;
            case '"':
                cel += "&quot;";
                break;
            default:
                if (static_cast<unsigned char>(z) < 0x20 && z != '\n' && z != '\t')
                    cel += ' ';
                else
                    cel += z;
        }
    }
}

// Pixel coordinates with one decimal; the caller passes finite values of the picture's size.
void dopisz_px(std::string& cel, double v) {
    char bufor[32];
    const int n = std::snprintf(bufor, sizeof bufor, "%.1f", v);
    cel.append(bufor, static_cast<std::size_t>(n));
}

// A step of a path: its letter and the point.
void dopisz_krok(std::string& cel, char litera, double x, double y) {
    cel += litera;
    dopisz_px(cel, x);
    cel += ' ';
    dopisz_px(cel, y);
}

// Half-pixel steps, as the simplified tracks keep them.
void dopisz_polowki(std::string& cel, std::int64_t q) {
    if (q == -1) cel += '-';
    cel += std::to_string(q / 2);
    if (q % 2 != 0) cel += ".5";
}

// Metres for a legend or a title: at most 6 significant digits.
std::string metry(double v) {
    char bufor[64];
    std::snprintf(bufor, sizeof bufor, "%.6g", v);
    return bufor;
}

// The part of segment a-b inside the rectangle (Liang-Barsky); false when none.
bool przytnij(double& ax, double& ay, double& bx, double& by, const obszar_planu& o) {
    double t0 = 0, t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{ax - o.x1, o.x2 - ax, ay - o.y1, o.y2 - ay};
    for (std::size_t i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    const double x0 = ax + t0 * dx, y0 = ay + t0 * dy;
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
    ax = x0;
    ay = y0;
    return true;
}

// The corners of a building's rectangle (length x width of its type around its middle, turned as
// its lamps are laid: along its length u = (c, -s), across it v = (s, c)).
std::array<std::array<double, 2>, 4> rogi_budynku(const budynek_przebiegu& b) {
    const double L = b.dane.dlugosc_budynku / 2;
    const double W = b.dane.szerokosc_budynku / 2;
    double x = 0, y = 0;
    srodek_budynku(b.dane, b.kat_obrotu.value_or(0), x, y);
    const double kat = b.kat_obrotu.value_or(0) * std::numbers::pi / 180;
    const double s = std::sin(kat), c = std::cos(kat);
    return {{{x + L * c + W * s, y - L * s + W * c},
             {x - L * c + W * s, y + L * s + W * c},
             {x - L * c - W * s, y + L * s - W * c},
             {x + L * c - W * s, y - L * s - W * c}}};
}

// The four points of a curve's Bezier form: x0 y0 .. x3 y3.
using punkty_krzywej = std::array<double, 8>;

punkty_krzywej punkty_bezier(const krzywa_sceny& k) {
    return {k.x1, k.y1, k.x1 + k.cx1, k.y1 + k.cy1, k.x2 + k.cx2, k.y2 + k.cy2, k.x2, k.y2};
}

// The halves of a curve at t = 0.5 (de Casteljau); halves first, so that no sum overflows.
void podziel(const punkty_krzywej& p, punkty_krzywej& a, punkty_krzywej& b) {
    for (std::size_t i = 0; i < 2; ++i) {
        const double p01 = p[i] / 2 + p[2 + i] / 2, p12 = p[2 + i] / 2 + p[4 + i] / 2;
        const double p23 = p[4 + i] / 2 + p[6 + i] / 2;
        const double p012 = p01 / 2 + p12 / 2, p123 = p12 / 2 + p23 / 2;
        const double srodek = p012 / 2 + p123 / 2;
        a[i] = p[i];
        a[2 + i] = p01;
        a[4 + i] = p012;
        a[6 + i] = srodek;
        b[i] = srodek;
        b[2 + i] = p123;
        b[4 + i] = p23;
        b[6 + i] = p[6 + i];
    }
}

// A length of 1, 2 or 5 times a power of ten, near `okolo`.
double okragla_dlugosc(double okolo) {
    const double potega = std::pow(10.0, std::floor(std::log10(okolo)));
    for (const double m : {5.0, 2.0, 1.0})
        if (m * potega <= okolo) return m * potega;
    return potega;
}

// Pieces of curves on the half-pixel grid, each drawn once, as one or more paths of one look.
class sciezka_krzywych {
public:
    explicit sciezka_krzywych(std::string poczatek) : poczatek_(std::move(poczatek)) {}

    // A piece from q[0] q[1] to q[6] q[7]; a curve through the control points between them, or
    // a straight line where they lie on its ends.
    void kawalek(std::array<std::int64_t, 8> q) {
        const bool prosty = q[2] == q[0] && q[3] == q[1] && q[4] == q[6] && q[5] == q[7];
        // Below half a pixel a piece shows nothing that its neighbours do not.
        if (prosty && q[0] == q[6] && q[1] == q[7]) return;
        // The same piece drawn the other way round is the same drawing.
        std::array<std::int64_t, 8> klucz = q;
        if (q[6] < q[0] || (q[6] == q[0] && (q[7] < q[1] || (q[7] == q[1] && q[4] < q[2]))))
            klucz = {q[6], q[7], q[4], q[5], q[2], q[3], q[0], q[1]};
        if (!narysowane_.insert(klucz).second) return;
        if (!otwarta_ || w_sciezce_ >= 20000) {
            if (otwarta_) tekst_ += "\"/>\n";
            tekst_ += poczatek_;
            otwarta_ = true;
            w_sciezce_ = 0;
            ostatni_x_ = ostatni_y_ = -1;
        }
        if (q[0] != ostatni_x_ || q[1] != ostatni_y_) punkt('M', q[0], q[1]);
        if (prosty) {
            punkt('L', q[6], q[7]);
        } else {
            punkt('C', q[2], q[3]);
            punkt(' ', q[4], q[5]);
            punkt(' ', q[6], q[7]);
        }
        ostatni_x_ = q[6];
        ostatni_y_ = q[7];
        ++w_sciezce_;
    }

    void dopisz_do(std::string& cel) {
        if (otwarta_) tekst_ += "\"/>\n";
        otwarta_ = false;
        cel += tekst_;
        tekst_.clear();
    }

private:
    struct skrot {
        std::size_t operator()(const std::array<std::int64_t, 8>& q) const noexcept {
            std::uint64_t h = 0x9e3779b97f4a7c15ULL;
            for (const std::int64_t v : q) h = (h ^ static_cast<std::uint64_t>(v)) * 0x100000001b3ULL;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };

    void punkt(char litera, std::int64_t x, std::int64_t y) {
        tekst_ += litera;
        dopisz_polowki(tekst_, x);
        tekst_ += ' ';
        dopisz_polowki(tekst_, y);
    }

    std::string poczatek_;
    std::string tekst_;
    std::unordered_set<std::array<std::int64_t, 8>, skrot> narysowane_;
    bool otwarta_ = false;
    std::int64_t w_sciezce_ = 0;
    std::int64_t ostatni_x_ = -1, ostatni_y_ = -1;
};

class rysunek {
public:
    // `wokol_budynkow`: the drawing is the default one around the buildings and the lamps.
    rysunek(const sceneria_wynikow& s, const obszar_planu& o, bool wokol_budynkow, jezyk j)
        : s_(s), u_(uklad_rysunku(o)), wokol_budynkow_(wokol_budynkow), j_(j) {}

    std::string svg();

private:
    double px(double x) const { return u_.lewy + (x - u_.obszar.x1) / u_.m_na_px; }
    double py(double y) const { return u_.gora + (u_.obszar.y2 - y) / u_.m_na_px; }
    bool w_obszarze(double x, double y) const {
        return skonczone(x, y) && u_.obszar.x1 <= x && x <= u_.obszar.x2 && u_.obszar.y1 <= y && y <= u_.obszar.y2;
    }

    void tory(std::string& d);
    void krzywe(std::string& drogi, std::string& tory);
    void kawalki_w_poblizu(const punkty_krzywej& p, int glebokosc, int& licznik, std::vector<punkty_krzywej>& kawalki);
    void punkty(std::string& d);
    void budynki(std::string& d);
    void latarnie(std::string& d);
    void porzucone(std::string& d);
    void opis(std::string& d);
    void legenda(std::string& d);
    void skala_i_osie(std::string& d);
    bool sa_drogi() const {
        return std::any_of(s_.krzywe.begin(), s_.krzywe.end(),
                           [](const krzywa_sceny& k) { return k.r == krzywa_sceny::rodzaj::droga; });
    }
    std::string tytul_budynku(const budynek_przebiegu& b) const;

    const sceneria_wynikow& s_;
    uklad_planu u_;
    bool wokol_budynkow_;
    jezyk j_;
    std::int64_t pominiete_ = 0;
    std::int64_t latarnie_narysowane_ = 0;
};

void rysunek::tory(std::string& d) {
    std::unordered_set<std::uint64_t> narysowane;
    std::int64_t w_sciezce = 0;
    std::int64_t ostatni_x = -1, ostatni_y = -1;
    bool otwarta = false;
    for (const auto& t : s_.tory) {
        double ax = t[0], ay = t[1], bx = t[2], by = t[3];
        if (!skonczone(ax, ay) || !skonczone(bx, by) || !przytnij(ax, ay, bx, by, u_.obszar)) {
            ++pominiete_;
            continue;
        }
        std::int64_t q1x = std::llround(px(ax) * 2), q1y = std::llround(py(ay) * 2);
        std::int64_t q2x = std::llround(px(bx) * 2), q2y = std::llround(py(by) * 2);
        // Below half a pixel a segment shows nothing that its neighbours do not.
        if (q1x == q2x && q1y == q2y) continue;
        const bool odwrotnie = q1x > q2x || (q1x == q2x && q1y > q2y);
        const auto klucz = [](std::int64_t ax_, std::int64_t ay_, std::int64_t bx_, std::int64_t by_) {
            return static_cast<std::uint64_t>(ax_) | static_cast<std::uint64_t>(ay_) << 16 |
                   static_cast<std::uint64_t>(bx_) << 32 | static_cast<std::uint64_t>(by_) << 48;
        };
        const std::uint64_t k = odwrotnie ? klucz(q2x, q2y, q1x, q1y) : klucz(q1x, q1y, q2x, q2y);
        if (!narysowane.insert(k).second) continue;
        if (!otwarta || w_sciezce >= 20000) {
            if (otwarta) d += "\"/>\n";
            d += "<path class=\"tor\" d=\"";
            otwarta = true;
            w_sciezce = 0;
            ostatni_x = ostatni_y = -1;
        }
        if (q1x != ostatni_x || q1y != ostatni_y) {
            d += 'M';
            dopisz_polowki(d, q1x);
            d += ' ';
            dopisz_polowki(d, q1y);
        }
        d += 'L';
        dopisz_polowki(d, q2x);
        d += ' ';
        dopisz_polowki(d, q2y);
        ostatni_x = q2x;
        ostatni_y = q2y;
        ++w_sciezce;
    }
    if (otwarta) d += "\"/>\n";
}

void rysunek::kawalki_w_poblizu(const punkty_krzywej& p, int glebokosc, int& licznik,
                                std::vector<punkty_krzywej>& kawalki) {
    double x1 = p[0], x2 = p[0], y1 = p[1], y2 = p[1];
    for (std::size_t i = 2; i < p.size(); i += 2) {
        x1 = std::min(x1, p[i]);
        x2 = std::max(x2, p[i]);
        y1 = std::min(y1, p[i + 1]);
        y2 = std::max(y2, p[i + 1]);
    }
    // A curve lies inside the rectangle of its four points.
    const obszar_planu& o = u_.obszar;
    if (x2 < o.x1 || x1 > o.x2 || y2 < o.y1 || y1 > o.y2) return;
    // Near the drawing, pixels stay numbers of a few digits and the clip path cuts the rest.
    const double dx = o.x2 - o.x1, dy = o.y2 - o.y1;
    if (x1 >= o.x1 - dx && x2 <= o.x2 + dx && y1 >= o.y1 - dy && y2 <= o.y2 + dy) {
        kawalki.push_back(p);
        return;
    }
    if (glebokosc >= najglebszy_podzial || ++licznik > najwiecej_kawalkow) return;
    punkty_krzywej a{}, b{};
    podziel(p, a, b);
    kawalki_w_poblizu(a, glebokosc + 1, licznik, kawalki);
    kawalki_w_poblizu(b, glebokosc + 1, licznik, kawalki);
}

void rysunek::krzywe(std::string& drogi, std::string& tory) {
    sciezka_krzywych sciezka_torow("<path class=\"tor\" d=\"");
    // Roads of one width in pixels share their paths.
    std::map<std::int64_t, sciezka_krzywych> sciezki_drog;
    const double najszersza_px = 2.0 * std::max(u_.szerokosc, u_.wysokosc);
    std::vector<punkty_krzywej> kawalki;
    for (const auto& k : s_.krzywe) {
        const punkty_krzywej p = punkty_bezier(k);
        kawalki.clear();
        if (std::all_of(p.begin(), p.end(), [](double v) { return std::isfinite(v); })) {
            int licznik = 0;
            kawalki_w_poblizu(p, 0, licznik, kawalki);
        }
        if (kawalki.empty()) {
            ++pominiete_;
            continue;
        }
        sciezka_krzywych* cel = &sciezka_torow;
        if (k.r == krzywa_sceny::rodzaj::droga) {
            double szer_px = k.szerokosc / u_.m_na_px;
            if (!(szer_px >= najwezsza_droga_px)) szer_px = najwezsza_droga_px;
            szer_px = std::min(szer_px, najszersza_px);
            const std::int64_t polowki = std::llround(szer_px * 2);
            auto it = sciezki_drog.find(polowki);
            if (it == sciezki_drog.end()) {
                std::string poczatek = "<path class=\"droga\"";
                if (polowki != std::llround(najwezsza_droga_px * 2)) {
                    poczatek += " style=\"stroke-width:";
                    dopisz_polowki(poczatek, polowki);
                    poczatek += "px\"";
                }
                poczatek += " d=\"";
                it = sciezki_drog.emplace(polowki, sciezka_krzywych(std::move(poczatek))).first;
            }
            cel = &it->second;
        }
        for (const auto& kw : kawalki) {
            std::array<std::int64_t, 8> q{};
            for (std::size_t i = 0; i < q.size(); i += 2) {
                q[i] = std::llround(px(kw[i]) * 2);
                q[i + 1] = std::llround(py(kw[i + 1]) * 2);
            }
            cel->kawalek(q);
        }
    }
    for (auto& [polowki, sciezka] : sciezki_drog) sciezka.dopisz_do(drogi);
    sciezka_torow.dopisz_do(tory);
}

void rysunek::punkty(std::string& d) {
    std::unordered_set<std::uint64_t> zajete;
    bool otwarta = false;
    std::int64_t w_sciezce = 0;
    for (const auto& p : s_.punkty) {
        if (!w_obszarze(p[0], p[1])) {
            ++pominiete_;
            continue;
        }
        // One dot per square of two pixels: finer dots only cost the browser time.
        const auto ix = static_cast<std::int64_t>(std::floor(px(p[0]) / 2));
        const auto iy = static_cast<std::int64_t>(std::floor(py(p[1]) / 2));
        if (!zajete.insert(static_cast<std::uint64_t>(ix) | static_cast<std::uint64_t>(iy) << 32).second) continue;
        if (!otwarta || w_sciezce >= 20000) {
            if (otwarta) d += "\"/>\n";
            d += "<path class=\"obj\" d=\"";
            otwarta = true;
            w_sciezce = 0;
        }
        // A filled square is drawn faster than a stroked dot.
        d += 'M';
        d += std::to_string(2 * ix);
        d += ' ';
        d += std::to_string(2 * iy);
        d += "h2v2h-2z";
        ++w_sciezce;
    }
    if (otwarta) d += "\"/>\n";
}

std::string rysunek::tytul_budynku(const budynek_przebiegu& b) const {
    const auto& kolumny = kolumny_raportu();
    const auto wartosci = wartosci_wiersza(s_, b, j_);
    std::string t;
    // The scenery is the picture's own; empty columns say nothing, and the outcome's code is for
    // scripts, its words stand beside it.
    for (std::size_t i = 1; i < kolumny.size(); ++i) {
        if (wartosci[i].empty() || kolumny[i] == "outcome_code") continue;
        if (!t.empty()) t += '\n';
        t += etykieta_kolumny(kolumny[i], j_);
        t += ": ";
        t += wartosci[i];
    }
    return t;
}

void rysunek::budynki(std::string& d) {
    const obszar_planu& o = u_.obszar;
    const double rozpietosc = (o.x2 - o.x1) + (o.y2 - o.y1);
    for (const auto& b : s_.budynki) {
        const double polprzekatna = std::hypot(b.dane.dlugosc_budynku / 2, b.dane.szerokosc_budynku / 2);
        double x = 0, y = 0;
        srodek_budynku(b.dane, b.kat_obrotu.value_or(0), x, y);
        // A rectangle larger than the drawing, or with no finite size, cannot be drawn.
        if (!skonczone(x, y) || !std::isfinite(polprzekatna) || polprzekatna > rozpietosc || x + polprzekatna < o.x1 ||
            x - polprzekatna > o.x2 || y + polprzekatna < o.y1 || y - polprzekatna > o.y2) {
            ++pominiete_;
            continue;
        }
        const auto rogi = rogi_budynku(b);
        d += "<path class=\"b";
        if (b.dane.z_modelu) d += " model";
        if (!b.w_obszarze)
            d += " poza";
        else if (b.mniej_niz_planowano())
            d += " mniej";
        d += "\" d=\"";
        for (std::size_t i = 0; i < rogi.size(); ++i)
            dopisz_krok(d, i == 0 ? 'M' : 'L', px(rogi[i][0]), py(rogi[i][1]));
        d += "Z\"><title>";
        dopisz_tekst(d, tytul_budynku(b));
        d += "</title></path>\n";
    }
}

void rysunek::latarnie(std::string& d) {
    const double r_zasiegu = s_.min_odleglosc / u_.m_na_px;
    // The circle of the least distance only where it is a pixel or more across.
    const bool zasiegi = std::isfinite(r_zasiegu) && r_zasiegu >= 0.5;
    const double najwiekszy_promien = 4 * std::max(u_.szerokosc, u_.wysokosc);
    // A moved lamp shows how far it keeps from tracks and roads, where the run keeps it so.
    const double r_toru = s_.odleglosc_tor / u_.m_na_px, r_drogi = s_.odleglosc_droga / u_.m_na_px;
    const bool kola_toru = std::isfinite(r_toru) && r_toru >= 0.5 && r_toru < najwiekszy_promien;
    // A road distance moves no lamp in a scenery without roads.
    const bool kola_drogi = std::isfinite(r_drogi) && r_drogi >= 0.5 && r_drogi < najwiekszy_promien && sa_drogi();
    std::string kola;
    std::string kola_odleglosci;
    std::string kropki;
    const auto kolo = [&](std::string& cel, const char* klasa, double x, double y, double r) {
        cel += "<circle";
        if (klasa != nullptr) {
            cel += " class=\"";
            cel += klasa;
            cel += '"';
        }
        cel += " cx=\"";
        dopisz_px(cel, px(x));
        cel += "\" cy=\"";
        dopisz_px(cel, py(y));
        cel += "\" r=\"";
        dopisz_px(cel, r);
        cel += "\"/>\n";
    };
    for (const auto& l : s_.latarnie) {
        if (!w_obszarze(l.x, l.y)) {
            ++pominiete_;
            continue;
        }
        ++latarnie_narysowane_;
        if (zasiegi && r_zasiegu < najwiekszy_promien) kolo(kola, nullptr, l.x, l.y, r_zasiegu);
        if (l.przesuniecie > 0) {
            if (kola_toru) kolo(kola_odleglosci, "odl_tor", l.x, l.y, r_toru);
            if (kola_drogi) kolo(kola_odleglosci, "odl_droga", l.x, l.y, r_drogi);
        }
        kropki += "<circle cx=\"";
        dopisz_px(kropki, px(l.x));
        kropki += "\" cy=\"";
        dopisz_px(kropki, py(l.y));
        kropki += "\" r=\"";
        dopisz_px(kropki, promien_latarni_px);
        kropki += "\"><title>";
        dopisz_tekst(kropki, tekst_utf8(l.wpis));
        if (l.przesuniecie > 0) {
            kropki += '\n';
            dopisz_tekst(kropki, tekst(j_, klucz::plan_przesunieta, {liczba_raportu(l.przesuniecie)}));
        }
        kropki += "</title></circle>\n";
    }
    if (!kola.empty()) d += "<g class=\"zasieg\">\n" + kola + "</g>\n";
    if (!kola_odleglosci.empty()) d += "<g class=\"odleglosc\">\n" + kola_odleglosci + "</g>\n";
    d += "<g class=\"lampa\">\n" + kropki + "</g>\n";
}

void rysunek::porzucone(std::string& d) {
    d += "<g class=\"porzucona\">\n";
    for (const auto& p : s_.porzucone) {
        if (!w_obszarze(p.x, p.y)) {
            ++pominiete_;
            continue;
        }
        const double x = px(p.x), y = py(p.y);
        d += "<path d=\"";
        dopisz_krok(d, 'M', x - 5, y - 5);
        dopisz_krok(d, 'L', x + 5, y + 5);
        dopisz_krok(d, 'M', x - 5, y + 5);
        dopisz_krok(d, 'L', x + 5, y - 5);
        d += "\"><title>";
        const budynek_przebiegu& b = s_.budynki[p.budynek];
        std::string t =
            tekst(j_, klucz::plan_porzucona,
                  {liczba_raportu(p.x), liczba_raportu(p.y), std::to_string(p.porzuconych), std::to_string(p.bok),
                   tekst_utf8(b.include), tekst_utf8(b.plik), std::to_string(b.linia)});
        dopisz_tekst(d, t);
        d += "</title></path>\n";
    }
    d += "</g>\n";
}

void rysunek::opis(std::string& d) {
    std::array<std::int64_t, liczba_wynikow> wyniki{};
    for (const auto& b : s_.budynki) ++wyniki[static_cast<std::size_t>(b.wynik)];
    std::int64_t porzuconych = 0;
    for (const auto& p : s_.porzucone) porzuconych += p.porzuconych;
    std::string w1 = tekst(j_, klucz::plan_naglowek,
                           {tekst_utf8(s_.nazwa), std::to_string(s_.budynki.size()), std::to_string(s_.latarnie.size()),
                            std::to_string(porzuconych)});
    std::string w2;
    for (std::size_t i = 0; i < liczba_wynikow; ++i) {
        if (wyniki[i] == 0) continue;
        if (!w2.empty()) w2 += "; ";
        w2 += tekst(j_, klucz::plan_wynik, {opis_wyniku(static_cast<wynik_budynku>(i), j_), std::to_string(wyniki[i])});
    }
    if (w2.empty()) w2 = tekst(j_, klucz::plan_brak_budynkow);
    const obszar_planu& o = u_.obszar;
    std::string w3 = wokol_budynkow_
                         ? tekst(j_, klucz::plan_obszar_budynkow,
                                 {metry(o.x1), metry(o.x2), metry(o.y1), metry(o.y2), std::to_string(pominiete_),
                                  metry(s_.xmin), metry(s_.xmax), metry(s_.ymin), metry(s_.ymax)})
                         : tekst(j_, klucz::plan_obszar,
                                 {metry(o.x1), metry(o.x2), metry(o.y1), metry(o.y2), std::to_string(pominiete_)});
    d += "<text class=\"tytul\" x=\"12\" y=\"24\">";
    dopisz_tekst(d, w1);
    d += "</text>\n<text class=\"opis\" x=\"12\" y=\"46\">";
    dopisz_tekst(d, w2);
    d += "</text>\n<text class=\"opis\" x=\"12\" y=\"66\">";
    dopisz_tekst(d, w3);
    d += "</text>\n";
}

void rysunek::legenda(std::string& d) {
    const double x = u_.szerokosc - szerokosc_legendy + 20;
    const double gora = margines_gorny + 4;
    double y = gora - 6;
    // The marks of the rules a scenery uses come only where it uses them.
    const bool drogi = sa_drogi();
    const bool modele =
        std::any_of(s_.budynki.begin(), s_.budynki.end(), [](const budynek_przebiegu& b) { return b.dane.z_modelu; });
    const bool odl_tor = s_.odleglosc_tor > 0, odl_droga = s_.odleglosc_droga > 0 && drogi;
    const int wpisow = 8 + int{drogi} + int{modele} + int{odl_tor} + int{odl_droga};
    std::string l = "<g class=\"legenda\">\n<rect class=\"tlo\" x=\"" + metry(x - 10) + "\" y=\"" + metry(gora) +
                    "\" width=\"" + metry(szerokosc_legendy - 30) + "\" height=\"" +
                    metry(wpisow * wysokosc_wpisu_legendy + 16) + "\"/>\n";
    const auto wpis = [&](const std::string& znak, std::string_view tekst) {
        y += wysokosc_wpisu_legendy;
        l += "<g transform=\"translate(" + metry(x) + " " + metry(y) + ")\">" + znak + "<text x=\"34\" y=\"5\">";
        dopisz_tekst(l, tekst);
        l += "</text></g>\n";
    };
    wpis("<path class=\"tor\" d=\"M0 0L24 0\"/>", tekst(j_, klucz::legenda_tor));
    if (drogi) wpis("<path class=\"droga\" d=\"M0 0L24 0\"/>", tekst(j_, klucz::legenda_droga));
    wpis("<path class=\"obj\" d=\"M11 -1h2v2h-2z\"/>", tekst(j_, klucz::legenda_obiekt));
    wpis("<rect class=\"b\" x=\"2\" y=\"-7\" width=\"20\" height=\"14\"/>", tekst(j_, klucz::legenda_budynek));
    if (modele)
        wpis("<rect class=\"b model\" x=\"2\" y=\"-7\" width=\"20\" height=\"14\"/>", tekst(j_, klucz::legenda_model));
    wpis("<rect class=\"b mniej\" x=\"2\" y=\"-7\" width=\"20\" height=\"14\"/>", tekst(j_, klucz::legenda_mniej));
    wpis("<rect class=\"b poza\" x=\"2\" y=\"-7\" width=\"20\" height=\"14\"/>", tekst(j_, klucz::legenda_poza));
    wpis("<circle class=\"lampa\" cx=\"12\" cy=\"0\" r=\"3\"/>", tekst(j_, klucz::legenda_latarnia));
    wpis("<circle class=\"zasieg\" cx=\"12\" cy=\"0\" r=\"9\"/>",
         tekst(j_, klucz::legenda_zasieg, {metry(s_.min_odleglosc)}));
    if (odl_tor)
        wpis("<circle class=\"odl_tor\" cx=\"12\" cy=\"0\" r=\"9\"/>",
             tekst(j_, klucz::legenda_odleglosc_tor, {metry(s_.odleglosc_tor)}));
    if (odl_droga)
        wpis("<circle class=\"odl_droga\" cx=\"12\" cy=\"0\" r=\"9\"/>",
             tekst(j_, klucz::legenda_odleglosc_droga, {metry(s_.odleglosc_droga)}));
    wpis("<path class=\"porzucona\" d=\"M7 -5L17 5M7 5L17 -5\"/>", tekst(j_, klucz::legenda_porzucona));
    l += "</g>\n";
    d += l;
}

void rysunek::skala_i_osie(std::string& d) {
    // Below the drawing's frame, whatever the height of the picture.
    const double dol = u_.gora + (u_.obszar.y2 - u_.obszar.y1) / u_.m_na_px + 76;
    const double dlugosc_m = okragla_dlugosc(160 * u_.m_na_px);
    const double dlugosc_px = dlugosc_m / u_.m_na_px;
    const double x0 = margines_lewy;
    std::string napis = dlugosc_m >= 1000 ? metry(dlugosc_m / 1000) + " km" : metry(dlugosc_m) + " m";
    d += "<g class=\"skala\"><path d=\"M" + metry(x0) + " " + metry(dol - 6) + "V" + metry(dol) + "H" +
         metry(x0 + dlugosc_px) + "V" + metry(dol - 6) + "\"/><text x=\"" + metry(x0 + dlugosc_px + 8) + "\" y=\"" +
         metry(dol + 4) + "\">";
    dopisz_tekst(d, napis);
    d += "</text></g>\n";
    // The axes: x grows to the right, y upwards, as in the scenery.
    const double ax = x0 + dlugosc_px + 110, ay = dol;
    d += "<g class=\"osie\"><path d=\"M" + metry(ax) + " " + metry(ay) + "H" + metry(ax + 40) + "M" + metry(ax) + " " +
         metry(ay) + "V" + metry(ay - 40) + "\"/><path class=\"grot\" d=\"M" + metry(ax + 40) + " " + metry(ay - 4) +
         "L" + metry(ax + 48) + " " + metry(ay) + "L" + metry(ax + 40) + " " + metry(ay + 4) + "ZM" + metry(ax - 4) +
         " " + metry(ay - 40) + "L" + metry(ax) + " " + metry(ay - 48) + "L" + metry(ax + 4) + " " + metry(ay - 40) +
         "Z\"/><text x=\"" + metry(ax + 52) + "\" y=\"" + metry(ay + 4) + "\">x</text><text x=\"" + metry(ax - 4) +
         "\" y=\"" + metry(ay - 52) + "\">y</text></g>\n";
    // The corners of the drawing in scenery metres.
    const obszar_planu& o = u_.obszar;
    d += "<text class=\"rog\" x=\"" + metry(px(o.x1)) + "\" y=\"" + metry(py(o.y1) + 14) + "\">" + metry(o.x1) + ", " +
         metry(o.y1) + "</text>\n<text class=\"rog\" text-anchor=\"end\" x=\"" + metry(px(o.x2)) + "\" y=\"" +
         metry(py(o.y2) - 4) + "\">" + metry(o.x2) + ", " + metry(o.y2) + "</text>\n";
}

std::string rysunek::svg() {
    std::string rysunki;
    rysunki.reserve(1 << 20);
    // The objects under the tracks, which would vanish in the woods otherwise.
    punkty(rysunki);
    // Roads under the tracks; the curves of the tracks, where the run told them, in place of
    // the straight segments of the index.
    std::string drogi, tory_krzywych;
    krzywe(drogi, tory_krzywych);
    rysunki += drogi;
    if (std::any_of(s_.krzywe.begin(), s_.krzywe.end(),
                    [](const krzywa_sceny& k) { return k.r != krzywa_sceny::rodzaj::droga; }))
        rysunki += tory_krzywych;
    else
        tory(rysunki);
    budynki(rysunki);
    latarnie(rysunki);
    porzucone(rysunki);

    const double szer = (u_.obszar.x2 - u_.obszar.x1) / u_.m_na_px;
    const double wys = (u_.obszar.y2 - u_.obszar.y1) / u_.m_na_px;
    std::string d;
    d.reserve(rysunki.size() + 8192);
    d += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    d += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(u_.szerokosc) + "\" height=\"" +
         std::to_string(u_.wysokosc) + "\" viewBox=\"0 0 " + std::to_string(u_.szerokosc) + " " +
         std::to_string(u_.wysokosc) + "\"";
    // How metres map to pixels, for programs that read the picture.
    d += " data-x1=\"" + liczba_raportu(u_.obszar.x1) + "\" data-y2=\"" + liczba_raportu(u_.obszar.y2) +
         "\" data-m-per-px=\"" + liczba_raportu(u_.m_na_px) + "\" data-left=\"" + liczba_raportu(u_.lewy) +
         "\" data-top=\"" + liczba_raportu(u_.gora) + "\">\n";
    d += "<title>";
    dopisz_tekst(d, tekst(j_, klucz::plan_tytul, {tekst_utf8(s_.nazwa)}));
    d += "</title>\n<style>\n"
         "text{font:13px sans-serif;fill:#222}\n"
         ".tytul{font-size:17px;font-weight:bold}\n"
         ".tor{fill:none;stroke:#4a4a4a;stroke-width:1.5;stroke-linecap:round;stroke-linejoin:round}\n"
         ".obj{fill:#7fa37f;stroke:none}\n"
         ".b{fill:#c9d6e6;stroke:#3d5a80;stroke-width:1;stroke-linecap:round;stroke-linejoin:round}\n"
         ".b.mniej{stroke:#ff7f00;stroke-width:3}\n"
         ".b.poza{fill:#ececec;stroke:#9a9a9a}\n"
         ".b.model{stroke-dasharray:4 2}\n"
         ".droga{fill:none;stroke:#c08a5a;stroke-width:4;stroke-opacity:0.7;stroke-linecap:butt}\n"
         ".odl_tor,.odl_droga{fill:none;stroke-width:1;stroke-dasharray:3 2}\n"
         ".odl_tor{stroke:#6a3d9a}\n"
         ".odl_droga{stroke:#8c4a12}\n"
         ".zasieg "
         "circle,circle.zasieg{fill:#ffc400;fill-opacity:0.10;stroke:#e0a800;stroke-opacity:0.45;stroke-width:1}\n"
         ".lampa circle,circle.lampa{fill:#ffc400;stroke:#8a5a00;stroke-width:1}\n"
         ".porzucona path,path.porzucona{fill:none;stroke:#e00000;stroke-width:2.5;stroke-linecap:round}\n"
         ".legenda .tlo{fill:#ffffff;stroke:#bbbbbb}\n"
         ".skala path,.osie path{fill:none;stroke:#222;stroke-width:1.5}\n"
         ".osie .grot{fill:#222;stroke:none}\n"
         ".rog{font-size:11px;fill:#555}\n"
         ".ramka{fill:#fbfbf7;stroke:#999}\n"
         "</style>\n";
    d += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    d += "<clipPath id=\"rysunek\"><rect x=\"" + metry(u_.lewy) + "\" y=\"" + metry(u_.gora) + "\" width=\"" +
         metry(szer) + "\" height=\"" + metry(wys) + "\"/></clipPath>\n";
    d += "<rect class=\"ramka\" x=\"" + metry(u_.lewy) + "\" y=\"" + metry(u_.gora) + "\" width=\"" + metry(szer) +
         "\" height=\"" + metry(wys) + "\"/>\n";
    d += "<g clip-path=\"url(#rysunek)\">\n";
    d += rysunki;
    d += "</g>\n";
    opis(d);
    legenda(d);
    skala_i_osie(d);
    d += "</svg>\n";
    return d;
}

}  // namespace

std::optional<obszar_planu> obszar_budynkow_i_latarni(const sceneria_wynikow& s) {
    double zasieg = zasieg_scenerii;
    for (const double v : {s.xod, s.xdo, s.yod, s.ydo})
        if (std::isfinite(v)) zasieg = std::max(zasieg, std::abs(v));
    const auto w_zasiegu = [zasieg](double x, double y) {
        return skonczone(x, y) && std::abs(x) <= zasieg && std::abs(y) <= zasieg;
    };
    obszar_planu o{zasieg, -zasieg, zasieg, -zasieg};
    bool jest = false;
    const auto dodaj = [&](double x, double y) {
        o.x1 = std::min(o.x1, x);
        o.x2 = std::max(o.x2, x);
        o.y1 = std::min(o.y1, y);
        o.y2 = std::max(o.y2, y);
        jest = true;
    };
    for (const auto& b : s.budynki) {
        const auto rogi = rogi_budynku(b);
        // Whole or not at all, so that no building is cut at the frame.
        if (!std::all_of(rogi.begin(), rogi.end(), [&](const auto& r) { return w_zasiegu(r[0], r[1]); })) continue;
        for (const auto& r : rogi) dodaj(r[0], r[1]);
    }
    for (const auto& l : s.latarnie)
        if (w_zasiegu(l.x, l.y)) dodaj(l.x, l.y);
    for (const auto& p : s.porzucone)
        if (w_zasiegu(p.x, p.y)) dodaj(p.x, p.y);
    if (!jest) return std::nullopt;
    // The circles around the lamps fit in the margin too.
    double promien = 0;
    for (const double r : {s.min_odleglosc, s.odleglosc_tor, s.odleglosc_droga})
        if (std::isfinite(r) && r > 0) promien = std::max(promien, std::min(r, zasieg));
    const double margines =
        std::max({najmniejszy_margines_m, udzial_marginesu * std::max(o.x2 - o.x1, o.y2 - o.y1), promien});
    // Beyond the scenery's extents there is nothing to show but the circles: a scenery covered
    // with buildings is drawn to its edges.
    const bool zasiegi = std::isfinite(s.xmin) && std::isfinite(s.xmax) && std::isfinite(s.ymin) &&
                         std::isfinite(s.ymax) && s.xmin <= s.xmax && s.ymin <= s.ymax;
    const auto od = [&](double a, double granica) {
        return zasiegi ? std::max(a - margines, std::min(a - promien, granica)) : a - margines;
    };
    const auto do_ = [&](double a, double granica) {
        return zasiegi ? std::min(a + margines, std::max(a + promien, granica)) : a + margines;
    };
    return obszar_planu{od(o.x1, s.xmin), do_(o.x2, s.xmax), od(o.y1, s.ymin), do_(o.y2, s.ymax)};
}

obszar_planu obszar_rysunku(const sceneria_wynikow& s, const std::optional<obszar_planu>& obszar) {
    obszar_planu o;
    const auto poprawny = [](const obszar_planu& a) {
        return std::isfinite(a.x1) && std::isfinite(a.x2) && std::isfinite(a.y1) && std::isfinite(a.y2) &&
               a.x1 <= a.x2 && a.y1 <= a.y2 && std::isfinite(a.x2 - a.x1) && std::isfinite(a.y2 - a.y1);
    };
    if (obszar) {
        o = *obszar;
        if (o.x1 > o.x2) std::swap(o.x1, o.x2);
        if (o.y1 > o.y2) std::swap(o.y1, o.y2);
    } else if (const auto wokol = obszar_budynkow_i_latarni(s)) {
        o = *wokol;
    } else {
        o = {std::max(s.xod, s.xmin), std::min(s.xdo, s.xmax), std::max(s.yod, s.ymin), std::min(s.ydo, s.ymax)};
        if (!poprawny(o)) o = {s.xmin, s.xmax, s.ymin, s.ymax};
    }
    if (!poprawny(o)) o = {0, 100, 0, 100};
    // At least 10 m each way, around the middle.
    for (auto [a, b] : {std::pair<double*, double*>{&o.x1, &o.x2}, std::pair<double*, double*>{&o.y1, &o.y2}}) {
        if (*b - *a < 10) {
            const double srodek = *a / 2 + *b / 2;
            *a = srodek - 5;
            *b = srodek + 5;
        }
    }
    return o;
}

uklad_planu uklad_rysunku(const obszar_planu& o) {
    uklad_planu u;
    u.obszar = o;
    u.m_na_px = std::max(o.x2 - o.x1, o.y2 - o.y1) / najwiekszy_bok_px;
    u.lewy = margines_lewy;
    u.gora = margines_gorny;
    const double szer = (o.x2 - o.x1) / u.m_na_px;
    const double wys = (o.y2 - o.y1) / u.m_na_px;
    u.szerokosc = static_cast<int>(std::ceil(margines_lewy + szer + 20 + szerokosc_legendy));
    u.wysokosc = static_cast<int>(std::ceil(margines_gorny + std::max(wys, najmniejsza_wysokosc_px) + margines_dolny));
    return u;
}

void zapisz_plan(std::ostream& wyjscie, const sceneria_wynikow& s, const std::optional<obszar_planu>& obszar, jezyk j) {
    rysunek r(s, obszar_rysunku(s, obszar), !obszar && obszar_budynkow_i_latarni(s).has_value(), j);
    wyjscie << r.svg();
    wyjscie.flush();
}

void plan_svg::sceneria_gotowa(const sceneria_wynikow& s) {
    if (std::ostream* w = wyjscie_(s.nazwa)) zapisz_plan(*w, s, obszar_, jezyk_);
}

}  // namespace kresto::raport
