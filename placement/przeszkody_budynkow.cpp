// The lamps of earlier buildings and the outlines of the others as obstacles to a lamp.
#include "placement/przeszkody_budynkow.h"

#include <algorithm>
#include <cmath>

#include "placement/obrot.h"
#include "placement/rozmieszczenie_latarni.h"
#include "platform/tekst.h"

namespace kresto {

namespace {

// Cells of the outlines' grid: about a building's size, so that most outlines lie in a few
// and a cell holds few outlines.
constexpr double najmniejszy_bok = 32;
// An outline whose reach covers more cells than this is asked for every lamp instead.
constexpr std::int64_t najwiecej_komorek_obrysu = 1024;
// Cell numbers beyond this are not taken; such outlines are asked always.
constexpr double najwiekszy_numer = 1073741824.0;  // 2^30

}  // namespace

obrys_budynku obrys_budynku_z(const znaleziony_budynek& b) {
    // Turned as the placement turns the building's lamp lines.
    std::int32_t kat = reszta_z_360(zaokraglij_do_int32(b.kat_budynku - b.kat_odliczany));
    if (kat < 0) kat += 360;
    obrys_budynku o;
    srodek_budynku(b, kat, o.x, o.y);
    sinus_cosinus_obrotu(kat, o.s, o.c);
    o.pol_dlugosci = std::fabs(b.dlugosc_budynku) / 2;
    o.pol_szerokosci = std::fabs(b.szerokosc_budynku) / 2;
    return o;
}

bool przy_obrysie(const obrys_budynku& o, double lx, double ly, double granica) noexcept {
    const double dx = lx - o.x;
    const double dy = ly - o.y;
    const double wzdluz = std::fabs(dx * o.c - dy * o.s) - o.pol_dlugosci;
    const double w_poprzek = std::fabs(dx * o.s + dy * o.c) - o.pol_szerokosci;
    if (wzdluz <= 0 && w_poprzek <= 0) return true;
    const double a = std::max(wzdluz, 0.0);
    const double b = std::max(w_poprzek, 0.0);
    return std::sqrt(a * a + b * b) < granica;
}

void przeszkody_budynkow::postawiona(double x, double y, std::int32_t komorka) {
    oczekujace_.push_back({{x, y}, komorka});
}

void przeszkody_budynkow::nowy_budynek() {
    if (oczekujace_.empty()) return;
    if (liczby_komorek_.empty()) liczby_komorek_.assign(std::size_t{siatka_komorek::liczba_komorek} + 1, 0);
    for (const oczekujaca& l : oczekujace_) {
        latarnie_komorek_[l.komorka].push_back(l.p);
        ++liczby_komorek_[static_cast<std::size_t>(l.komorka)];
    }
    oczekujace_.clear();
}

std::size_t przeszkody_budynkow::latarnie_w_oknie(const prostokat_komorek& q) const {
    if (liczby_komorek_.empty()) return 0;
    std::size_t n = 0;
    for (int k = q.k_od; k <= q.k_do; ++k) {
        const auto od = static_cast<std::size_t>(siatka_komorek::numer_komorki(k, q.w_od));
        const auto do_ = static_cast<std::size_t>(siatka_komorek::numer_komorki(k, q.w_do));
        for (std::size_t c = od; c <= do_; ++c) n += liczby_komorek_[c];
    }
    return n;
}

const std::vector<punkt_przeszkody>* przeszkody_budynkow::latarnie_komorki(std::int32_t komorka) const {
    // Most cells hold no lamp: their count says so without a search.
    if (liczby_komorek_.empty() || liczby_komorek_[static_cast<std::size_t>(komorka)] == 0) return nullptr;
    const auto it = latarnie_komorek_.find(komorka);
    return it == latarnie_komorek_.end() ? nullptr : &it->second;
}

bool przeszkody_budynkow::numer(double v, std::int64_t& n) const noexcept {
    // Any rule that never falls as v grows finds, for a lamp in an outline's reach, a cell
    // among those of the reach's corners.
    const double q = std::floor(v * odwrotnosc_boku_);
    if (!(std::fabs(q) < najwiekszy_numer)) return false;
    n = static_cast<std::int64_t>(q);
    return true;
}

void przeszkody_budynkow::dodaj_obrys(const obrys_budynku& o) {
    if (!(std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.pol_dlugosci) && std::isfinite(o.pol_szerokosci)))
        return;
    if (bok_ == 0) {
        bok_ = std::isfinite(granica_) ? std::max(najmniejszy_bok, granica_) : najmniejszy_bok;
        odwrotnosc_boku_ = 1 / bok_;
    }
    const auto nr = static_cast<std::uint32_t>(obrysy_budynkow_.size());
    obrysy_budynkow_.push_back(o);
    // The reach: the turned rectangle's bounding box widened by the least distance, and a
    // margin for the rounding of the test, which decides every lamp inside it.
    const double zapas = (granica_ > 0 && std::isfinite(granica_) ? granica_ : 0) * (1 + 1e-9) + 1e-6 +
                         1e-12 * (std::fabs(o.x) + std::fabs(o.y));
    const double ex = o.pol_dlugosci * std::fabs(o.c) + o.pol_szerokosci * std::fabs(o.s) + zapas;
    const double ey = o.pol_dlugosci * std::fabs(o.s) + o.pol_szerokosci * std::fabs(o.c) + zapas;
    std::int64_t kx_od = 0, kx_do = 0, ky_od = 0, ky_do = 0;
    if (!numer(o.x - ex, kx_od) || !numer(o.x + ex, kx_do) || !numer(o.y - ey, ky_od) || !numer(o.y + ey, ky_do) ||
        (kx_do - kx_od + 1) * (ky_do - ky_od + 1) > najwiecej_komorek_obrysu) {
        duze_obrysy_.push_back(nr);
        return;
    }
    for (std::int64_t kx = kx_od; kx <= kx_do; ++kx)
        for (std::int64_t ky = ky_od; ky <= ky_do; ++ky) wpisy_.push_back({klucz(kx, ky), nr});
    zbudowana_ = false;
}

void przeszkody_budynkow::zbuduj() {
    zbudowana_ = true;
    ostatnia_komorka_ = {};
    // The outlines of a cell stay in the order they were met; sorted in place.
    std::sort(wpisy_.begin(), wpisy_.end(), [](const wpis_komorki& a, const wpis_komorki& b) {
        return a.klucz != b.klucz ? a.klucz < b.klucz : a.nr < b.nr;
    });
    std::size_t komorki = 0;
    for (std::size_t i = 0; i < wpisy_.size(); ++i) komorki += i == 0 || wpisy_[i].klucz != wpisy_[i - 1].klucz;
    std::size_t rozmiar = 64;
    while (rozmiar < 2 * komorki) rozmiar *= 2;
    tablica_.assign(rozmiar, miejsce_komorki{0, 0, 0});
    for (std::size_t i = 0; i < wpisy_.size();) {
        std::size_t j = i;
        while (j < wpisy_.size() && wpisy_[j].klucz == wpisy_[i].klucz) ++j;
        std::size_t m = mieszaj(wpisy_[i].klucz) & (rozmiar - 1);
        while (tablica_[m].ile != 0) m = (m + 1) & (rozmiar - 1);
        tablica_[m] = {wpisy_[i].klucz, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j - i)};
        i = j;
    }
}

bool przeszkody_budynkow::przy_obcym_obrysie(double lx, double ly, const obrys_budynku& wlasny) {
    const auto przy = [&](std::uint32_t nr) {
        const obrys_budynku& o = obrysy_budynkow_[nr];
        return !(o == wlasny) && przy_obrysie(o, lx, ly, granica_);
    };
    for (const std::uint32_t nr : duze_obrysy_)
        if (przy(nr)) return true;
    if (wpisy_.empty()) return false;
    if (!zbudowana_) zbuduj();
    std::int64_t kx = 0, ky = 0;
    if (!numer(lx, kx) || !numer(ly, ky)) {
        // A lamp too far out for a cell number is asked of every outline.
        for (std::uint32_t nr = 0; nr < obrysy_budynkow_.size(); ++nr)
            if (przy(nr)) return true;
        return false;
    }
    const std::uint64_t k = klucz(kx, ky);
    // A building's candidates follow its lamp lines, mostly within one cell after another.
    if (!ostatnia_komorka_.znana || ostatnia_komorka_.klucz != k) {
        ostatnia_komorka_ = {true, k, 0, 0};
        for (std::size_t m = mieszaj(k) & (tablica_.size() - 1); tablica_[m].ile != 0;
             m = (m + 1) & (tablica_.size() - 1))
            if (tablica_[m].klucz == k) {
                ostatnia_komorka_.od = tablica_[m].od;
                ostatnia_komorka_.ile = tablica_[m].ile;
                break;
            }
    }
    for (std::uint32_t i = ostatnia_komorka_.od; i < ostatnia_komorka_.od + ostatnia_komorka_.ile; ++i)
        if (przy(wpisy_[i].nr)) return true;
    return false;
}

}  // namespace kresto
