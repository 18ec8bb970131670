// The obstacles of one building and the grid that answers the clearance test from the cells
// around a lamp.
#include "placement/lista_przeszkod.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kresto {

namespace {

// A scan looks at a point for about a nanosecond, while putting a point into the grid costs
// some tens: the grid is built once the scans have looked at this many times the points, so
// that the few tests of an ordinary building stay scans.
constexpr std::size_t przeglady_przed_siatka = 16;

// Below this limit the squares of coordinate differences larger than the limit can underflow
// (a distance can then come out smaller than a coordinate difference), so neither the axis
// filter of the scan nor the grid, which rest on that, is used.
constexpr double najmniejsza_granica_siatki = 1e-100;

// Cell numbers are taken from coordinate / cell side; up to 2^40 their rounding moves a cell
// border by at most 2^-13 of a side, well inside the widening of the side below.
constexpr double najwiekszy_numer_komorki = 1099511627776.0;  // 2^40

[[noreturn]] void za_duzo_przeszkod() { throw blad_wykonania(komunikaty::klucz::przyczyna_za_duzo_przeszkod); }

std::uint64_t mieszaj(std::uint64_t a, std::uint64_t b) noexcept {
    std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return h;
}

}  // namespace

lista_przeszkod::lista_przeszkod() { punkty_.reserve(1024); }

void lista_przeszkod::dodaj(double x, double y) {
    if (punkty_.size() + zapowiedziane_ >= max_przeszkod) za_duzo_przeszkod();
    dopisz(x, y);
}

void lista_przeszkod::zapowiedz(std::size_t n) {
    if (n > max_przeszkod - std::min(max_przeszkod, punkty_.size() + zapowiedziane_)) za_duzo_przeszkod();
    zapowiedziane_ += n;
}

void lista_przeszkod::dodaj_zapowiedziany(double x, double y) {
    if (zapowiedziane_ > 0) --zapowiedziane_;
    dopisz(x, y);
}

void lista_przeszkod::dopisz(double x, double y) {
    punkty_.push_back({x, y});
    if (siatka_dla_ > 0) wstaw_do_siatki(punkty_.back());
}

void lista_przeszkod::oproznij() noexcept {
    punkty_.clear();
    zapowiedziane_ = 0;
    przegladniete_ = 0;
    siatka_dla_ = 0;
}

void lista_przeszkod::nowe_pokolenie() noexcept {
    // Slots of an older generation are empty: emptying costs nothing per slot.
    if (++pokolenie_ == 0) {
        for (komorka& k : tablica_) k.pokolenie = 0;
        pokolenie_ = 1;
    }
    zajete_ = 0;
    wezly_.clear();
    poza_siatka_.clear();
}

bool lista_przeszkod::koliduje(double lx, double ly, double granica) {
    if (siatka_dla_ != granica) {
        const bool siatka_mozliwa = granica > najmniejsza_granica_siatki && std::isfinite(granica * 2);
        if (!siatka_mozliwa || przegladniete_ < przeglady_przed_siatka * punkty_.size() + 64) {
            przegladniete_ += punkty_.size();
            return koliduje_przegladem(lx, ly, granica);
        }
        zbuduj_siatke(granica);
    }
    std::int64_t kx = 0, ky = 0;
    if (!numer_komorki(lx, kx) || !numer_komorki(ly, ky)) return koliduje_przegladem(lx, ly, granica);
    // A point two cells away or more differs from (lx, ly) by more than a cell side, which is
    // more than the limit, on one axis: it cannot be nearer than the limit (as in the scan's
    // filter). So the eight cells around and the cell itself hold every point that can be.
    for (std::int64_t i = kx - 1; i <= kx + 1; ++i) {
        for (std::int64_t j = ky - 1; j <= ky + 1; ++j) {
            const komorka& k = tablica_[szukaj(i, j)];
            if (k.pokolenie == pokolenie_ && koliduje_w_komorce(k, lx, ly, granica)) return true;
        }
    }
    for (const punkt_przeszkody& p : poza_siatka_)
        if (blizej_niz(lx, ly, p, granica)) return true;
    return false;
}

bool lista_przeszkod::koliduje_w_komorce(const komorka& k, double lx, double ly, double granica) const noexcept {
    // Every operation of blizej_niz is correctly rounded, so never falls as its arguments
    // grow: for a point of the cell, lx - p.x lies between lx - x_do and lx - x_od as
    // computed, and so the distance computed for it between the distances computed from the
    // nearest and the farthest differences that the cell's bounds allow. Where both give the
    // same answer, so does every point of the cell: thousands of points in a small spot (buildings
    // stacked in one place) are answered at once.
    const double dx_od = lx - k.x_od, dx_do = lx - k.x_do;
    const double dy_od = ly - k.y_od, dy_do = ly - k.y_do;
    const double blisko_x = dx_do > 0 ? dx_do : dx_od < 0 ? dx_od : 0;
    const double blisko_y = dy_do > 0 ? dy_do : dy_od < 0 ? dy_od : 0;
    if (!blizej_niz(blisko_x, blisko_y, {0, 0}, granica)) return false;
    const double daleko_x = std::max(std::fabs(dx_od), std::fabs(dx_do));
    const double daleko_y = std::max(std::fabs(dy_od), std::fabs(dy_do));
    if (blizej_niz(daleko_x, daleko_y, {0, 0}, granica)) return true;
    for (std::int32_t w = k.pierwszy; w >= 0; w = wezly_[static_cast<std::size_t>(w)].nastepny)
        if (blizej_niz(lx, ly, wezly_[static_cast<std::size_t>(w)].p, granica)) return true;
    return false;
}

bool lista_przeszkod::koliduje_przegladem(double lx, double ly, double granica) const noexcept {
    // Coordinates farther apart than the limit on either axis cannot be nearer than the
    // limit; the margin covers the rounding of the exact test, which decides every other case.
    const bool filtr = granica > najmniejsza_granica_siatki;
    const double zasieg = granica * (1 + 1e-9);
    for (const punkt_przeszkody& p : punkty_) {
        if (filtr && (std::fabs(lx - p.x) > zasieg || std::fabs(ly - p.y) > zasieg)) continue;
        if (blizej_niz(lx, ly, p, granica)) return true;
    }
    return false;
}

void lista_przeszkod::zbuduj_siatke(double granica) {
    siatka_dla_ = granica;
    // Widened so that two cells apart always means farther than the scan's filter margin,
    // after the rounding of the cell numbers; not below a millimetre, so that the cells of a
    // scenery's coordinates can be numbered whatever the limit.
    bok_komorki_ = std::max(granica * (1 + 1.0 / 1024), 1.0 / 1024);
    nowe_pokolenie();
    std::size_t potrzebne = 64;
    while (potrzebne < 2 * punkty_.size()) potrzebne *= 2;
    if (tablica_.size() < potrzebne) tablica_.assign(potrzebne, komorka{0, 0, 0, -1, 0, 0, 0, 0});
    for (const punkt_przeszkody& p : punkty_) wstaw_do_siatki(p);
}

void lista_przeszkod::wstaw_do_siatki(const punkt_przeszkody& p) {
    std::int64_t kx = 0, ky = 0;
    if (!numer_komorki(p.x, kx) || !numer_komorki(p.y, ky)) {
        poza_siatka_.push_back(p);
        return;
    }
    // Points come cell by cell: the cell of the point before is tried first.
    if (ostatnia_ >= tablica_.size() || tablica_[ostatnia_].pokolenie != pokolenie_ || tablica_[ostatnia_].kx != kx ||
        tablica_[ostatnia_].ky != ky) {
        if (2 * (zajete_ + 1) > tablica_.size()) powieksz_tablice();
        ostatnia_ = szukaj(kx, ky);
    }
    komorka& k = tablica_[ostatnia_];
    if (k.pokolenie != pokolenie_) {
        k = komorka{kx, ky, pokolenie_, -1, p.x, p.x, p.y, p.y};
        ++zajete_;
    } else {
        // The same point as the one before gives the same answers: stacked buildings bring
        // their points one after another.
        const punkt_przeszkody& ostatni = wezly_[static_cast<std::size_t>(k.pierwszy)].p;
        if (ostatni.x == p.x && ostatni.y == p.y) return;
        k.x_od = std::min(k.x_od, p.x);
        k.x_do = std::max(k.x_do, p.x);
        k.y_od = std::min(k.y_od, p.y);
        k.y_do = std::max(k.y_do, p.y);
    }
    wezly_.push_back({p, k.pierwszy});
    k.pierwszy = static_cast<std::int32_t>(wezly_.size() - 1);
}

bool lista_przeszkod::numer_komorki(double v, std::int64_t& n) const noexcept {
    const double q = std::floor(v / bok_komorki_);
    if (!(std::fabs(q) < najwiekszy_numer_komorki)) return false;
    n = static_cast<std::int64_t>(q);
    return true;
}

std::size_t lista_przeszkod::szukaj(std::int64_t kx, std::int64_t ky) const noexcept {
    const std::size_t maska = tablica_.size() - 1;
    std::size_t i = mieszaj(static_cast<std::uint64_t>(kx), static_cast<std::uint64_t>(ky)) & maska;
    while (tablica_[i].pokolenie == pokolenie_ && (tablica_[i].kx != kx || tablica_[i].ky != ky)) i = (i + 1) & maska;
    return i;
}

void lista_przeszkod::bez_powtorzen(const std::vector<punkt_przeszkody>& punkty, std::vector<punkt_przeszkody>& wynik) {
    wynik.clear();
    std::size_t rozmiar = 64;
    while (rozmiar < 2 * punkty.size()) rozmiar *= 2;
    // Open addressing over the indices of the points kept, -1 for an empty slot.
    std::vector<std::int64_t> sloty(rozmiar, -1);
    const std::size_t maska = rozmiar - 1;
    for (const punkt_przeszkody& p : punkty) {
        const std::uint64_t bx = std::bit_cast<std::uint64_t>(p.x + 0.0);
        const std::uint64_t by = std::bit_cast<std::uint64_t>(p.y + 0.0);
        std::size_t i = mieszaj(bx, by) & maska;
        for (;; i = (i + 1) & maska) {
            if (sloty[i] < 0) {
                sloty[i] = static_cast<std::int64_t>(wynik.size());
                wynik.push_back(p);
                break;
            }
            const punkt_przeszkody& q = wynik[static_cast<std::size_t>(sloty[i])];
            if (std::bit_cast<std::uint64_t>(q.x + 0.0) == bx && std::bit_cast<std::uint64_t>(q.y + 0.0) == by) break;
        }
    }
}

void lista_przeszkod::powieksz_tablice() {
    std::vector<komorka> stara(tablica_.size() * 2, komorka{0, 0, 0, -1, 0, 0, 0, 0});
    stara.swap(tablica_);
    for (const komorka& k : stara)
        if (k.pokolenie == pokolenie_) tablica_[szukaj(k.kx, k.ky)] = k;
}

}  // namespace kresto
