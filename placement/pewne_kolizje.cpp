// The stretches of a lamp line where a candidate is certain to collide.
#include "placement/pewne_kolizje.h"

#include <algorithm>
#include <cmath>

#include "platform/tekst.h"

namespace kresto {

namespace {

// A candidate lies within 0.005 of the line's point on either axis (its rounding to 2
// decimals), so within 0.00708 of it; the rest of this margin and the part that grows with the
// coordinates cover the rounding of the line's point, of the interval's ends and of the
// clearance test itself, which are of the order of 1e-15 of the coordinates.
constexpr double zapas_staly = 0.0075;
constexpr double zapas_wzgledny = 1e-9;

}  // namespace

punkt_przeszkody miejsce_na_boku(const prosta_boku& b, double t) noexcept {
    return {zaokraglij(b.px + b.ex * t, 2), zaokraglij(b.py + b.ey * t, 2)};
}

void pewne_kolizje::ustaw(const prosta_boku& b, double granica, const lista_przeszkod& przeszkody) noexcept {
    b_ = b;
    granica_ = granica;
    przeszkody_ = &przeszkody;
    mozliwe_ = std::isfinite(b.px) && std::isfinite(b.py) && std::isfinite(b.ex) && std::isfinite(b.ey) &&
               std::isfinite(granica) && granica > zapas_staly;
    zbudowane_ = false;
    przedzialy_.clear();
}

bool pewne_kolizje::przedzial_punktu(const punkt_przeszkody& p, przedzial& w) const noexcept {
    const double ax = p.x - b_.px;
    const double ay = p.y - b_.py;
    const double zapas = zapas_staly + zapas_wzgledny * (std::fabs(b_.px) + std::fabs(b_.py) + std::fabs(p.x) +
                                                         std::fabs(p.y) + granica_);
    // Within r of the line's point, a candidate is nearer than the limit even as computed.
    const double r = granica_ - zapas;
    const double wzdluz = ax * b_.ex + ay * b_.ey;
    const double w_poprzek = std::fabs(ax * b_.ey - ay * b_.ex);
    if (!(r > 0) || !(w_poprzek < r) || !std::isfinite(wzdluz)) return false;
    const double h = std::sqrt((r - w_poprzek) * (r + w_poprzek));
    w = {wzdluz - h, wzdluz + h};
    return true;
}

void pewne_kolizje::zbuduj() {
    zbudowane_ = true;
    if (!mozliwe_) return;
    std::vector<przedzial> w;
    przedzial p{};
    // Obstacles near one another, as they come cell by cell, give stretches that overlap: the
    // stretch of such a run is their hull, which covers what they cover and nothing else, so
    // only the runs are sorted (thousands of buildings stacked in one place give a single one).
    bool w_biegu = false;
    przedzial bieg{};
    for (const punkt_przeszkody& o : *przeszkody_) {
        if (!przedzial_punktu(o, p)) continue;
        if (w_biegu && p.od <= bieg.do_ && bieg.od <= p.do_) {
            bieg.od = std::min(bieg.od, p.od);
            bieg.do_ = std::max(bieg.do_, p.do_);
            continue;
        }
        if (w_biegu) w.push_back(bieg);
        bieg = p;
        w_biegu = true;
    }
    if (w_biegu) w.push_back(bieg);
    std::sort(w.begin(), w.end(), [](const przedzial& a, const przedzial& b) { return a.od < b.od; });
    for (const przedzial& q : w) {
        if (!przedzialy_.empty() && q.od <= przedzialy_.back().do_)
            przedzialy_.back().do_ = std::max(przedzialy_.back().do_, q.do_);
        else
            przedzialy_.push_back(q);
    }
}

void pewne_kolizje::dodaj(const punkt_przeszkody& o) {
    // Before the first question the stretches are built from the list, which holds o already.
    if (!zbudowane_ || !mozliwe_) return;
    przedzial p{};
    if (!przedzial_punktu(o, p)) return;
    auto od = std::lower_bound(przedzialy_.begin(), przedzialy_.end(), p.od,
                               [](const przedzial& a, double t) { return a.do_ < t; });
    auto kon = od;
    while (kon != przedzialy_.end() && kon->od <= p.do_) {
        p.od = std::min(p.od, kon->od);
        p.do_ = std::max(p.do_, kon->do_);
        ++kon;
    }
    od = przedzialy_.erase(od, kon);
    przedzialy_.insert(od, p);
}

std::uint32_t pewne_kolizje::kroki_naraz(double t, double koniec, std::uint32_t najwiecej) noexcept {
    // Below 0.5 a sum leaves the binade at once; from 2^52 on 0.5 is below the spacing.
    if (!(t >= 0.5 && t < 0x1p52) || najwiecej < 2) return 0;
    int wykladnik = 0;
    std::frexp(t, &wykladnik);
    const double gora = std::ldexp(1.0, wykladnik);
    // t lies in [gora / 2, gora), so gora - t is exact; n sums stay below gora while n < 2 (gora - t).
    double n = std::ceil((gora - t) * 2) - 1;
    n = std::min(n, std::floor((koniec - t) * 2) + 1);
    n = std::min(n, static_cast<double>(najwiecej));
    // The last step taken must be at or before koniec, whatever the rounding of koniec - t.
    while (n > 1 && !(t + (n - 1) * 0.5 <= koniec)) n -= 1;
    return n > 1 ? static_cast<std::uint32_t>(n) : 0;
}

bool pewne_kolizje::pewna_kolizja(double t, double& koniec) {
    if (!zbudowane_) zbuduj();
    auto it = std::lower_bound(przedzialy_.begin(), przedzialy_.end(), t,
                               [](const przedzial& a, double v) { return a.do_ < v; });
    if (it == przedzialy_.end() || !(it->od <= t)) return false;
    koniec = it->do_;
    return true;
}

}  // namespace kresto
