// The SVG plan of a lamp run.
#include "raport/plan_svg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <unordered_set>

#include "platform/komunikaty.h"
#include "raport/raport_csv.h"

namespace kresto::raport {

namespace {

constexpr double najwiekszy_bok_px = 1600;
constexpr double margines_lewy = 60;
constexpr double margines_gorny = 84;
constexpr double margines_dolny = 70;
constexpr double szerokosc_legendy = 290;
constexpr double najmniejsza_wysokosc_px = 330;
constexpr double promien_latarni_px = 3;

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

// A length of 1, 2 or 5 times a power of ten, near `okolo`.
double okragla_dlugosc(double okolo) {
    const double potega = std::pow(10.0, std::floor(std::log10(okolo)));
    for (const double m : {5.0, 2.0, 1.0})
        if (m * potega <= okolo) return m * potega;
    return potega;
}

class rysunek {
public:
    rysunek(const sceneria_wynikow& s, const obszar_planu& o, jezyk j) : s_(s), u_(uklad_rysunku(o)), j_(j) {}

    std::string svg();

private:
    double px(double x) const { return u_.lewy + (x - u_.obszar.x1) / u_.m_na_px; }
    double py(double y) const { return u_.gora + (u_.obszar.y2 - y) / u_.m_na_px; }
    bool w_obszarze(double x, double y) const {
        return skonczone(x, y) && u_.obszar.x1 <= x && x <= u_.obszar.x2 && u_.obszar.y1 <= y && y <= u_.obszar.y2;
    }

    void tory(std::string& d);
    void punkty(std::string& d);
    void budynki(std::string& d);
    void latarnie(std::string& d);
    void porzucone(std::string& d);
    void opis(std::string& d);
    void legenda(std::string& d);
    void skala_i_osie(std::string& d);
    std::string tytul_budynku(const budynek_przebiegu& b) const;

    const sceneria_wynikow& s_;
    uklad_planu u_;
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
        const double L = b.dane.dlugosc_budynku / 2;
        const double W = b.dane.szerokosc_budynku / 2;
        const double polprzekatna = std::hypot(L, W);
        // A rectangle larger than the drawing, or with no finite size, cannot be drawn.
        if (!skonczone(b.dane.x, b.dane.y) || !std::isfinite(polprzekatna) || polprzekatna > rozpietosc ||
            b.dane.x + polprzekatna < o.x1 || b.dane.x - polprzekatna > o.x2 || b.dane.y + polprzekatna < o.y1 ||
            b.dane.y - polprzekatna > o.y2) {
            ++pominiete_;
            continue;
        }
        const double kat = b.kat_obrotu.value_or(0) * std::numbers::pi / 180;
        const double s = std::sin(kat), c = std::cos(kat);
        // Along its length u = (c, -s), across it v = (s, c), as the lamp lines are laid.
        const std::array<std::array<double, 2>, 4> rogi{{{b.dane.x + L * c + W * s, b.dane.y - L * s + W * c},
                                                         {b.dane.x - L * c + W * s, b.dane.y + L * s + W * c},
                                                         {b.dane.x - L * c - W * s, b.dane.y + L * s - W * c},
                                                         {b.dane.x + L * c - W * s, b.dane.y - L * s - W * c}}};
        d += "<path class=\"b";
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
    std::string kola;
    std::string kropki;
    for (const auto& l : s_.latarnie) {
        if (!w_obszarze(l.x, l.y)) {
            ++pominiete_;
            continue;
        }
        ++latarnie_narysowane_;
        if (zasiegi && r_zasiegu < 4 * std::max(u_.szerokosc, u_.wysokosc)) {
            kola += "<circle cx=\"";
            dopisz_px(kola, px(l.x));
            kola += "\" cy=\"";
            dopisz_px(kola, py(l.y));
            kola += "\" r=\"";
            dopisz_px(kola, r_zasiegu);
            kola += "\"/>\n";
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
    std::string w3 =
        tekst(j_, klucz::plan_obszar, {metry(o.x1), metry(o.x2), metry(o.y1), metry(o.y2), std::to_string(pominiete_)});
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
    std::string l = "<g class=\"legenda\">\n<rect class=\"tlo\" x=\"" + metry(x - 10) + "\" y=\"" + metry(gora) +
                    "\" width=\"" + metry(szerokosc_legendy - 30) + "\" height=\"224\"/>\n";
    const auto wpis = [&](const std::string& znak, std::string_view tekst) {
        y += 26;
        l += "<g transform=\"translate(" + metry(x) + " " + metry(y) + ")\">" + znak + "<text x=\"34\" y=\"5\">";
        dopisz_tekst(l, tekst);
        l += "</text></g>\n";
    };
    wpis("<path class=\"tor\" d=\"M0 0L24 0\"/>", tekst(j_, klucz::legenda_tor));
    wpis("<path class=\"obj\" d=\"M11 -1h2v2h-2z\"/>", tekst(j_, klucz::legenda_obiekt));
    wpis("<rect class=\"b\" x=\"2\" y=\"-7\" width=\"20\" height=\"14\"/>", tekst(j_, klucz::legenda_budynek));
    wpis("<rect class=\"b mniej\" x=\"2\" y=\"-7\" width=\"20\" height=\"14\"/>", tekst(j_, klucz::legenda_mniej));
    wpis("<rect class=\"b poza\" x=\"2\" y=\"-7\" width=\"20\" height=\"14\"/>", tekst(j_, klucz::legenda_poza));
    wpis("<circle class=\"lampa\" cx=\"12\" cy=\"0\" r=\"3\"/>", tekst(j_, klucz::legenda_latarnia));
    wpis("<circle class=\"zasieg\" cx=\"12\" cy=\"0\" r=\"9\"/>",
         tekst(j_, klucz::legenda_zasieg, {metry(s_.min_odleglosc)}));
    wpis("<path class=\"porzucona\" d=\"M7 -5L17 5M7 5L17 -5\"/>", tekst(j_, klucz::legenda_porzucona));
    l += "</g>\n";
    d += l;
}

void rysunek::skala_i_osie(std::string& d) {
    const double dol = u_.wysokosc - margines_dolny + 24;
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
    rysunek r(s, obszar_rysunku(s, obszar), j);
    wyjscie << r.svg();
    wyjscie.flush();
}

void plan_svg::sceneria_gotowa(const sceneria_wynikow& s) {
    if (std::ostream* w = wyjscie_(s.nazwa)) zapisz_plan(*w, s, obszar_, jezyk_);
}

}  // namespace kresto::raport
