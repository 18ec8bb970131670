// The axes of tracks, switches and roads as lamp obstacles and as references of a lit side.
#include "placement/krzywe_torow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "placement/geometria.h"
#include "placement/obserwator_latarni.h"
#include "platform/platforma.h"

namespace kresto {

namespace {

// Cell numbers stay well inside 32 bits, where coordinate / side is exact enough for a border.
constexpr double najwiekszy_numer = 1073741824.0;  // 2^30
// A box that meets more cells than this is kept apart.
constexpr std::int64_t max_komorek_prostokata = 64;
// A search over more cells than this asks every box instead.
constexpr std::int64_t max_komorek_szukania = 4096;
// The pieces of a curve are cut again into parts no longer than this for the grid, and a piece
// that would need more parts than max_czesci is asked always.
constexpr double dlugosc_czesci = 32;
constexpr double max_czesci = 4096;

std::uint64_t mieszaj(std::uint64_t k) noexcept {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return k * 0xc4ceb9fe1a85ec53ull;
}

std::uint64_t klucz(std::int64_t kx, std::int64_t ky) noexcept {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(kx))) << 32 |
           static_cast<std::uint32_t>(static_cast<std::int32_t>(ky));
}

double od_odcinka(double px, double py, double x1, double y1, double x2, double y2) noexcept {
    const double dx = x2 - x1, dy = y2 - y1;
    const double kwadrat = dx * dx + dy * dy;
    double t = 0;
    if (kwadrat > 0) t = std::clamp(((px - x1) * dx + (py - y1) * dy) / kwadrat, 0.0, 1.0);
    const double ex = px - (x1 + t * dx), ey = py - (y1 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// How far the curve strays from the chords of its points xy, cut at equal steps of its
// parameter: each piece is itself a cubic Bezier, whose inner control points (its ends plus
// or less a third of the step times the derivative there) hold it within their hull. Held to
// krzywe_torow::blad_cieciwy, which the curve keeps within anyway unless it was cut into the
// most pieces, so that an absurd curve keeps no lamp of the scenery away.
double zboczenie_cieciw(const krzywa_sceny& k, const std::vector<double>& xy) noexcept {
    const std::size_t n = xy.size() / 2 - 1;
    if (n == 0 || (k.cx1 == 0 && k.cy1 == 0 && k.cx2 == 0 && k.cy2 == 0)) return 0;
    const double h = 1.0 / static_cast<double>(n);
    const double ax = k.cx1, ay = k.cy1;
    const double bx = (k.x2 + k.cx2) - (k.x1 + k.cx1), by = (k.y2 + k.cy2) - (k.y1 + k.cy1);
    const double cx = -k.cx2, cy = -k.cy2;
    const auto pochodna = [&](double t, double& dx, double& dy) {
        const double u = 1 - t;
        dx = 3 * (u * u * ax + 2 * u * t * bx + t * t * cx);
        dy = 3 * (u * u * ay + 2 * u * t * by + t * t * cy);
    };
    double najwiecej = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x0 = xy[2 * i], y0 = xy[2 * i + 1], x3 = xy[2 * i + 2], y3 = xy[2 * i + 3];
        double d0x = 0, d0y = 0, d1x = 0, d1y = 0;
        pochodna(static_cast<double>(i) * h, d0x, d0y);
        pochodna(static_cast<double>(i + 1) * h, d1x, d1y);
        const double z = std::max(od_odcinka(x0 + h / 3 * d0x, y0 + h / 3 * d0y, x0, y0, x3, y3),
                                  od_odcinka(x3 - h / 3 * d1x, y3 - h / 3 * d1y, x0, y0, x3, y3));
        // Not a number too is the most.
        if (!(z < krzywe_torow::blad_cieciwy)) return krzywe_torow::blad_cieciwy;
        najwiecej = std::max(najwiecej, z);
    }
    return najwiecej;
}

}  // namespace

bool siatka_prostokatow::numer_komorki(double v, std::int64_t& n) const noexcept {
    const double q = v / bok_;
    if (!(q > -najwiekszy_numer && q < najwiekszy_numer)) return false;
    // floor(q), without a call: truncated towards 0, one less below a negative fraction.
    n = static_cast<std::int64_t>(q);
    if (static_cast<double>(n) > q) --n;
    return true;
}

bool siatka_prostokatow::klucz_komorki(double x, double y, std::uint64_t& k) const noexcept {
    std::int64_t kx = 0, ky = 0;
    if (!numer_komorki(x, kx) || !numer_komorki(y, ky)) return false;
    k = klucz(kx, ky);
    return true;
}

bool siatka_prostokatow::komorki(double x_od, double y_od, double x_do, double y_do,
                                 std::int64_t (&k)[4]) const noexcept {
    return numer_komorki(x_od, k[0]) && numer_komorki(x_do, k[1]) && numer_komorki(y_od, k[2]) &&
           numer_komorki(y_do, k[3]) && (k[1] - k[0] + 1) * (k[3] - k[2] + 1) <= max_komorek_prostokata;
}

siatka_prostokatow::komorka& siatka_prostokatow::miejsce(std::uint64_t k) {
    const std::size_t p = parzystosc(k);
    if (k == ostatnie_klucze_[p]) return komorki_[ostatnie_miejsca_[p]];
    if (2 * (zajete_ + 1) > komorki_.size()) {
        for (std::uint64_t& c : ostatnie_klucze_) c = pusta;
        std::vector<komorka> stare = std::move(komorki_);
        std::size_t rozmiar = 16;
        przesuniecie_ = 60;
        while (rozmiar < 2 * (zajete_ + 1)) {
            rozmiar *= 2;
            --przesuniecie_;
        }
        komorki_.assign(rozmiar, komorka{pusta, 0, 0});
        for (const komorka& c : stare) {
            if (c.klucz == pusta) continue;
            std::size_t m = static_cast<std::size_t>(mieszaj(c.klucz) >> przesuniecie_);
            while (komorki_[m].klucz != pusta) m = (m + 1) & (rozmiar - 1);
            komorki_[m] = c;
        }
    }
    std::size_t m = static_cast<std::size_t>(mieszaj(k) >> przesuniecie_);
    while (komorki_[m].klucz != pusta && komorki_[m].klucz != k) m = (m + 1) & (komorki_.size() - 1);
    if (komorki_[m].klucz == pusta) {
        ++zajete_;
        komorki_[m] = {k, 0, 0};
    }
    ostatnie_klucze_[p] = k;
    ostatnie_miejsca_[p] = m;
    return komorki_[m];
}

std::size_t siatka_prostokatow::policz_komorki(const std::int64_t (&k)[4]) {
    for (std::int64_t kx = k[0]; kx <= k[1]; ++kx)
        for (std::int64_t ky = k[2]; ky <= k[3]; ++ky) ++miejsce(klucz(kx, ky)).ile;
    return static_cast<std::size_t>((k[1] - k[0] + 1) * (k[3] - k[2] + 1));
}

const siatka_prostokatow::komorka* siatka_prostokatow::znajdz(std::uint64_t k) const noexcept {
    if (komorki_.empty()) return nullptr;
    for (std::size_t m = static_cast<std::size_t>(mieszaj(k) >> przesuniecie_);; m = (m + 1) & (komorki_.size() - 1)) {
        const komorka& c = komorki_[m];
        if (c.klucz == pusta) return nullptr;
        if (c.klucz == k) return &c;
    }
}

std::pair<std::size_t, std::size_t> siatka_prostokatow::zakres(std::uint64_t k) const noexcept {
    if (k == zakres_klucz_) return zakres_;
    const komorka* c = znajdz(k);
    zakres_klucz_ = k;
    zakres_ = c == nullptr ? std::pair<std::size_t, std::size_t>{0, 0}
                           : std::pair<std::size_t, std::size_t>{c->od, std::size_t{c->od} + c->ile};
    return zakres_;
}

template <typename F>
void siatka_prostokatow::zlicz(std::size_t ile, F&& prostokat) {
    double x_od = 0, y_od = 0, x_do = 0, y_do = 0;
    std::int64_t k[4];
    std::size_t wszystkie = 0;
    for (std::size_t i = 0; i < ile; ++i) {
        if (!prostokat(i, x_od, y_od, x_do, y_do)) continue;
        if (komorki(x_od, y_od, x_do, y_do, k))
            wszystkie += policz_komorki(k);
        else
            poza_.push_back(static_cast<std::uint32_t>(i));
    }
    wpisy_ = wszystkie;
    zakres_klucz_ = pusta;
}

template <typename F>
void siatka_prostokatow::zbuduj(std::size_t ile, F&& prostokat) {
    // The boxes counted by cell first, so that each cell's numbers take one stretch of numery_
    // and nothing is sorted or grown.
    zlicz(ile, prostokat);
    double x_od = 0, y_od = 0, x_do = 0, y_do = 0;
    std::int64_t k[4];
    std::uint32_t od = 0;
    for (komorka& c : komorki_) {
        if (c.klucz == pusta) continue;
        c.od = od;
        od += c.ile;
        c.ile = 0;
    }
    numery_.assign(wpisy_, 0);
    for (std::size_t i = 0; i < ile; ++i) {
        if (!prostokat(i, x_od, y_od, x_do, y_do) || !komorki(x_od, y_od, x_do, y_do, k)) continue;
        for (std::int64_t kx = k[0]; kx <= k[1]; ++kx)
            for (std::int64_t ky = k[2]; ky <= k[3]; ++ky) {
                komorka& c = miejsce(klucz(kx, ky));
                numery_[std::size_t{c.od} + c.ile++] = static_cast<std::uint32_t>(i);
            }
    }
}

std::size_t siatka_prostokatow::ile_w_prostokacie(double x_od, double y_od, double x_do, double y_do) const {
    std::int64_t kx0 = 0, kx1 = 0, ky0 = 0, ky1 = 0;
    if (!numer_komorki(x_od, kx0) || !numer_komorki(x_do, kx1) || !numer_komorki(y_od, ky0) ||
        !numer_komorki(y_do, ky1) || (kx1 - kx0 + 1) * (ky1 - ky0 + 1) > max_komorek_szukania)
        return wpisy_ + poza_.size();
    std::size_t n = poza_.size();
    for (std::int64_t kx = kx0; kx <= kx1; ++kx)
        for (std::int64_t ky = ky0; ky <= ky1; ++ky) {
            const auto [od, do_] = zakres(klucz(kx, ky));
            n += do_ - od;
        }
    return n;
}

template <typename F>
void siatka_prostokatow::w_prostokacie(double x_od, double y_od, double x_do, double y_do,
                                       std::vector<std::uint32_t>& znaczniki, F&& f) {
    if (++pokolenie_ == 0) {
        std::fill(znaczniki.begin(), znaczniki.end(), 0);
        pokolenie_ = 1;
    }
    const auto raz = [&](std::uint32_t n) {
        if (n >= znaczniki.size()) znaczniki.resize(std::size_t{n} + 1, 0);
        if (znaczniki[n] == pokolenie_) return;
        znaczniki[n] = pokolenie_;
        f(n);
    };
    const auto numer = [&](double v, std::int64_t& n) {
        if (numer_komorki(v, n)) return;
        n = v > 0 ? static_cast<std::int64_t>(najwiekszy_numer) : -static_cast<std::int64_t>(najwiekszy_numer);
    };
    std::int64_t kx0 = 0, kx1 = 0, ky0 = 0, ky1 = 0;
    numer(x_od, kx0);
    numer(x_do, kx1);
    numer(y_od, ky0);
    numer(y_do, ky1);
    if (!(x_od <= x_do && y_od <= y_do) || (kx1 - kx0 + 1) * (ky1 - ky0 + 1) > max_komorek_szukania) {
        for (const std::uint32_t n : numery_) raz(n);
    } else {
        for (std::int64_t kx = kx0; kx <= kx1; ++kx)
            for (std::int64_t ky = ky0; ky <= ky1; ++ky) {
                const auto [od, do_] = zakres(klucz(kx, ky));
                for (std::size_t i = od; i < do_; ++i) raz(numery_[i]);
            }
    }
    for (const std::uint32_t n : poza_) raz(n);
}

krzywe_torow::krzywe_torow(const Form1& form)
    : odleglosc_tor_(std::isfinite(form.odleglosc_latarnia_tor) ? form.odleglosc_latarnia_tor : 0),
      odleglosc_droga_(std::isfinite(form.odleglosc_latarnia_droga) ? form.odleglosc_latarnia_droga : 0),
      strona_(form.strona) {}

namespace {

// The pieces of a curve with the points given.
double liczba_kawalkow(const krzywa_sceny& k, double p0x, double p0y, double p1x, double p1y, double p2x, double p2y,
                       double p3x, double p3y) noexcept {
    double n = 1;
    if (k.cx1 != 0 || k.cy1 != 0 || k.cx2 != 0 || k.cy2 != 0) {
        // A piece of parameter length h strays from its chord by at most h^2 / 8 of the
        // largest second derivative, 6 times the larger of the two second differences of the
        // control points.
        const double ax = (p0x - 2 * p1x) + p2x, ay = (p0y - 2 * p1y) + p2y;
        const double bx = (p1x - 2 * p2x) + p3x, by = (p1y - 2 * p2y) + p3y;
        const double druga = 6 * std::max(std::sqrt(ax * ax + ay * ay), std::sqrt(bx * bx + by * by));
        const double potrzebne = std::ceil(std::sqrt(druga / (8 * krzywe_torow::blad_cieciwy)));
        // A derivative beyond a double (or not a number) takes the most pieces.
        n = potrzebne >= 1 && potrzebne <= krzywe_torow::max_kawalkow ? potrzebne
            : potrzebne < 1                                           ? 1
                                                                      : krzywe_torow::max_kawalkow;
    }
    return n;
}

}  // namespace

double krzywe_torow::zboczenie_krzywej(const krzywa_sceny& k) {
    std::vector<double> xy;
    punkty_krzywej(k, xy);
    return zboczenie_cieciw(k, xy);
}

std::size_t krzywe_torow::kawalki_krzywej(const krzywa_sceny& k) noexcept {
    return static_cast<std::size_t>(
        liczba_kawalkow(k, k.x1, k.y1, k.x1 + k.cx1, k.y1 + k.cy1, k.x2 + k.cx2, k.y2 + k.cy2, k.x2, k.y2));
}

void krzywe_torow::zarezerwuj(std::size_t krzywe, std::size_t kawalki) {
    miary_.reserve(miary_.size() + krzywe);
    poczatki_.reserve(poczatki_.size() + kawalki);
    punkty_.reserve(punkty_.size() + 2 * (kawalki + krzywe));
}

void krzywe_torow::punkty_krzywej(const krzywa_sceny& k, std::vector<double>& xy) {
    xy.clear();
    const double p0x = k.x1, p0y = k.y1, p3x = k.x2, p3y = k.y2;
    const double p1x = k.x1 + k.cx1, p1y = k.y1 + k.cy1;
    const double p2x = k.x2 + k.cx2, p2y = k.y2 + k.cy2;
    for (const double v : {p0x, p0y, p1x, p1y, p2x, p2y, p3x, p3y})
        if (!std::isfinite(v)) return;
    const double n = liczba_kawalkow(k, p0x, p0y, p1x, p1y, p2x, p2y, p3x, p3y);
    const auto ile = static_cast<int>(n);
    xy.reserve(2 * static_cast<std::size_t>(ile) + 2);
    xy.push_back(p0x);
    xy.push_back(p0y);
    for (int i = 1; i < ile; ++i) {
        const double t = i / n;
        const double u = 1 - t;
        const double b0 = (u * u) * u, b1 = ((3 * u) * u) * t, b2 = ((3 * u) * t) * t, b3 = (t * t) * t;
        const double x = ((b0 * p0x + b1 * p1x) + b2 * p2x) + b3 * p3x;
        const double y = ((b0 * p0y + b1 * p1y) + b2 * p2y) + b3 * p3y;
        if (!std::isfinite(x) || !std::isfinite(y)) {
            xy.clear();
            return;
        }
        xy.push_back(x);
        xy.push_back(y);
    }
    xy.push_back(p3x);
    xy.push_back(p3y);
}

void krzywe_torow::dodaj(const krzywa_sceny& k) {
    const bool droga = k.r == krzywa_sceny::rodzaj::droga;
    if (droga && szuka_drog()) drogi_.push_back({k.x1, k.y1, k.x2, k.y2});
    const double granica = droga ? odleglosc_droga_ : odleglosc_tor_;
    if (!(granica > 0)) return;
    double polowa = droga ? k.szerokosc / 2 : 0;
    if (!std::isfinite(polowa)) return;
    punkty_krzywej(k, probki_);
    if (probki_.empty()) return;
    // The distance is kept from the curve, not from its chords, which a lamp beside a bend's
    // outer side is farther from: their stray counts as a part of the axis's width.
    polowa += zboczenie_cieciw(k, probki_);
    miary_.push_back({polowa, granica});
    const auto pierwszy = static_cast<std::uint32_t>(punkty_.size() / 2);
    for (std::uint32_t i = 0; i + 1 < probki_.size() / 2; ++i) poczatki_.push_back(pierwszy + i);
    punkty_.insert(punkty_.end(), probki_.begin(), probki_.end());
}

bool krzywe_torow::koliduje_z(const odcinek& o, std::uint32_t krzywa, double lx, double ly) const noexcept {
    const double dx = o.x2 - o.x1;
    const double dy = o.y2 - o.y1;
    const double kwadrat = dx * dx + dy * dy;
    double t = 0;
    if (kwadrat > 0) {
        t = ((lx - o.x1) * dx + (ly - o.y1) * dy) / kwadrat;
        if (t < 0) t = 0;
        if (t > 1) t = 1;
    }
    const double ex = lx - (o.x1 + t * dx);
    const double ey = ly - (o.y1 + t * dy);
    const miara& m = miary_[krzywa];
    // Not a number (a piece beyond a double's squares) is no collision.
    return std::sqrt(ex * ex + ey * ey) - m.polowa < m.granica;
}

krzywe_torow::odcinek krzywe_torow::odcinek_czesci(const czesc& c) const noexcept {
    // The part's ends as the cutting computes them, the same to the last bit every time.
    const odcinek o = kawalek(c.kawalek);
    const double dx = o.x2 - o.x1;
    const double dy = o.y2 - o.y1;
    const double czesci = c.z;
    odcinek w = o;
    if (c.nr > 1) {
        w.x1 = o.x1 + dx * ((c.nr - 1) / czesci);
        w.y1 = o.y1 + dy * ((c.nr - 1) / czesci);
    }
    if (c.nr < c.z) {
        w.x2 = o.x1 + dx * (c.nr / czesci);
        w.y2 = o.y1 + dy * (c.nr / czesci);
    }
    return w;
}

void krzywe_torow::zbuduj() {
    zbudowane_ = true;
    double zasieg = 0;
    for (const miara& m : miary_) zasieg = std::max(zasieg, m.granica + m.polowa);
    zasieg_ = zasieg;
    const std::size_t kawalki = poczatki_.size();
    // A part's box widened by its reach meets at most two cells on each axis.
    siatka_czesci_ = siatka_prostokatow(2 * (dlugosc_czesci + 2 * zasieg));
    // Each box widened a little beyond its reach, so that the rounding of the widening loses
    // no point that the clearance test would find near.
    const auto zasieg_krzywej = [&](std::uint32_t c) {
        return (miary_[c].granica + miary_[c].polowa) * (1 + 1e-9) + 1e-9;
    };
    // The pieces longer than a part, cut again (their numbers after those of the pieces).
    std::vector<std::uint8_t> krotki(kawalki, 0);
    for (std::size_t j = 0; j < kawalki; ++j) {
        const odcinek o = kawalek(j);
        const double dx = o.x2 - o.x1;
        const double dy = o.y2 - o.y1;
        const double czesci = std::max(1.0, std::ceil(std::sqrt(dx * dx + dy * dy) / dlugosc_czesci));
        if (czesci == 1) {
            krotki[j] = 1;
            continue;
        }
        if (!(czesci <= max_czesci)) {
            dlugie_.push_back(static_cast<std::uint32_t>(j));
            continue;
        }
        const auto n = static_cast<std::uint16_t>(czesci);
        for (std::uint16_t i = 1; i <= n; ++i) czesci_.push_back({static_cast<std::uint32_t>(j), i, n});
    }
    siatka_czesci_.zbuduj(kawalki + czesci_.size(),
                          [&](std::size_t n, double& x_od, double& y_od, double& x_do, double& y_do) {
                              odcinek o{};
                              std::uint32_t c = 0;
                              if (n < kawalki) {
                                  if (!krotki[n]) return false;
                                  o = kawalek(n);
                                  c = krzywa_kawalka(n);
                              } else {
                                  const czesc& cz = czesci_[n - kawalki];
                                  o = odcinek_czesci(cz);
                                  c = krzywa_kawalka(cz.kawalek);
                              }
                              const double r = zasieg_krzywej(c);
                              x_od = std::min(o.x1, o.x2) - r;
                              y_od = std::min(o.y1, o.y2) - r;
                              x_do = std::max(o.x1, o.x2) + r;
                              y_do = std::max(o.y1, o.y2) + r;
                              return true;
                          });
    siatka_kawalkow_.zlicz(kawalki, pudelko_kawalka());
    siatka_drog_.zbuduj(drogi_.size(), [&](std::size_t i, double& x_od, double& y_od, double& x_do, double& y_do) {
        const odcinek& d = drogi_[i];
        x_od = std::min(d.x1, d.x2);
        y_od = std::min(d.y1, d.y2);
        x_do = std::max(d.x1, d.x2);
        y_do = std::max(d.y1, d.y2);
        return true;
    });
}

void krzywe_torow::ponumeruj_kawalki() {
    kawalki_ponumerowane_ = true;
    siatka_kawalkow_ = siatka_prostokatow(bok_kawalkow);
    siatka_kawalkow_.zbuduj(poczatki_.size(), pudelko_kawalka());
}

std::size_t krzywe_torow::kawalki_w_oknie(double x, double y, double okno, std::size_t dosc) {
    if (!zbudowane_) zbuduj();
    const double x_od = x - okno, x_do = x + okno, y_od = y - okno, y_do = y + okno;
    if (const std::size_t wiecej = siatka_kawalkow_.ile_w_prostokacie(x_od, y_od, x_do, y_do); wiecej <= dosc)
        return wiecej;
    if (!kawalki_ponumerowane_) ponumeruj_kawalki();
    std::size_t n = 0;
    siatka_kawalkow_.w_prostokacie(x_od, y_od, x_do, y_do, znaczniki_kawalkow_, [&](std::uint32_t j) {
        const odcinek o = kawalek(j);
        if (std::min(o.x1, o.x2) <= x_do && std::max(o.x1, o.x2) >= x_od && std::min(o.y1, o.y2) <= y_do &&
            std::max(o.y1, o.y2) >= y_od)
            ++n;
    });
    return n;
}

bool krzywe_torow::koliduje(double lx, double ly) {
    if (!zbudowane_) zbuduj();
    const std::size_t kawalki = poczatki_.size();
    // Most pieces met lie farther than any curve's reach on one axis: the point nearest on a
    // piece lies between its ends (up to a rounding far below the margin), and a part lies
    // within its piece's box, so such a piece is not near. A value not a number rejects nothing.
    const double r = (zasieg_ * (1 + 1e-9) + 1e-9) + 1e-12 * (std::fabs(lx) + std::fabs(ly));
    const auto daleko = [&](const odcinek& o) {
        return lx < std::min(o.x1, o.x2) - r || lx > std::max(o.x1, o.x2) + r || ly < std::min(o.y1, o.y2) - r ||
               ly > std::max(o.y1, o.y2) + r;
    };
    bool jest = false;
    siatka_czesci_.przy_punkcie(lx, ly, [&](std::uint32_t n) {
        if (jest) return;
        if (n < kawalki) {
            const odcinek o = kawalek(n);
            jest = !daleko(o) && koliduje_z(o, krzywa_kawalka(n), lx, ly);
            return;
        }
        const czesc& c = czesci_[n - kawalki];
        if (daleko(kawalek(c.kawalek))) return;
        const odcinek o = odcinek_czesci(c);
        jest = !daleko(o) && koliduje_z(o, krzywa_kawalka(c.kawalek), lx, ly);
    });
    if (jest) return true;
    for (const std::uint32_t j : dlugie_)
        if (koliduje_z(kawalek(j), krzywa_kawalka(j), lx, ly)) return true;
    return false;
}

bool krzywe_torow::najblizsza_droga(double x, double y, double okno, double& x1, double& y1, double& x2, double& y2,
                                    double& odleglosc) {
    if (drogi_.empty()) return false;
    if (!zbudowane_) zbuduj();
    const double x_od = x - okno, x_do = x + okno, y_od = y - okno, y_do = y + okno;
    kandydaci_.clear();
    siatka_drog_.w_prostokacie(x_od, y_od, x_do, y_do, znaczniki_drog_, [&](std::uint32_t i) {
        const odcinek& d = drogi_[i];
        if (std::min(d.x1, d.x2) <= x_do && std::max(d.x1, d.x2) >= x_od && std::min(d.y1, d.y2) <= y_do &&
            std::max(d.y1, d.y2) >= y_od)
            kandydaci_.push_back(i);
    });
    if (kandydaci_.size() > 10000) throw blad_wykonania(komunikaty::klucz::przyczyna_za_duzo_torow);
    // The first met in the reading wins among equal ones, as the nearest track's first in its window.
    std::sort(kandydaci_.begin(), kandydaci_.end());
    bool jest = false;
    for (const std::uint32_t i : kandydaci_) {
        const odcinek& d = drogi_[i];
        double o = 0;
        oblicz_odlegosc_tor_obiekt(d.x1, d.y1, d.x2, d.y2, x, y, o);
        if (o > -1 && (!jest || o < odleglosc)) {
            jest = true;
            odleglosc = o;
            x1 = d.x1;
            y1 = d.y1;
            x2 = d.x2;
            y2 = d.y2;
        }
    }
    return jest;
}

}  // namespace kresto
