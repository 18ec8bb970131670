// The obstacles of one building: the point objects around it and the lamps placed so far, and
// the test of a lamp's place against them.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/platforma.h"

namespace kresto {

struct punkt_przeszkody {
    double x = 0;
    double y = 0;
};

// The one measure of a lamp's clearance: whether (lx, ly) is nearer to p than `granica`, in
// exactly these operations (every answer about a lamp's place comes from it). The root is the
// correctly rounded one, the same on every system, where the C libraries' pow(x, 0.5) differ
// from it and from each other in the last bit.
inline bool blizej_niz(double lx, double ly, const punkt_przeszkody& p, double granica) noexcept {
    const double dx = lx - p.x;
    const double dy = ly - p.y;
    return std::sqrt(dx * dx + dy * dy) < granica;
}

class lista_przeszkod {
public:
    static constexpr std::size_t max_przeszkod = 40000;

    lista_przeszkod();

    // Throws blad_wykonania when the list already holds max_przeszkod, those announced
    // included.
    void dodaj(double x, double y);
    // Counts n obstacles against the limit now, which come later by dodaj_zapowiedziany (a
    // list filled only as far as the clearance tests need it): throws blad_wykonania where
    // adding all of them now would.
    void zapowiedz(std::size_t n);
    // One of the obstacles announced.
    void dodaj_zapowiedziany(double x, double y);
    void oproznij() noexcept;

    // The points of `punkty` without repeats, into `wynik`: the first of equal points stays,
    // in their order. Equal as the clearance test sees them (-0 and +0 are one coordinate), so
    // the list gives every answer that the whole of `punkty` gives.
    static void bez_powtorzen(const std::vector<punkt_przeszkody>& punkty, std::vector<punkt_przeszkody>& wynik);

    // Whether some obstacle is nearer to (lx, ly) than `granica`, by blizej_niz: the same
    // answer as asking every obstacle in turn, whatever their order. Once the obstacles have
    // been asked often enough to pay for it, the answer comes from a grid over them, which
    // asks only the obstacles of the cells around (lx, ly).
    bool koliduje(double lx, double ly, double granica);
    // Whether the answers come from the grid now (for the tests).
    bool ma_siatke() const noexcept { return siatka_dla_ > 0; }

    std::size_t size() const noexcept { return punkty_.size(); }
    bool empty() const noexcept { return punkty_.empty(); }
    auto begin() const noexcept { return punkty_.begin(); }
    auto end() const noexcept { return punkty_.end(); }

private:
    struct komorka {
        std::int64_t kx, ky;
        std::uint32_t pokolenie;  // the slot is empty unless it equals pokolenie_
        std::int32_t pierwszy;    // index into wezly_ of the first point of the cell
        // The smallest and largest coordinates of the cell's points.
        double x_od, x_do, y_od, y_do;
    };
    struct wezel {
        punkt_przeszkody p;
        std::int32_t nastepny;  // -1 ends the cell's points
    };

    void dopisz(double x, double y);
    bool koliduje_przegladem(double lx, double ly, double granica) const noexcept;
    void zbuduj_siatke(double granica);
    void nowe_pokolenie() noexcept;
    void wstaw_do_siatki(const punkt_przeszkody& p);
    // The cell of a coordinate; false when it lies too far out for a cell number.
    bool numer_komorki(double v, std::int64_t& n) const noexcept;
    // The slot of the cell, or the empty slot where it would go.
    std::size_t szukaj(std::int64_t kx, std::int64_t ky) const noexcept;
    // Whether a point of the cell is nearer to (lx, ly) than `granica`.
    bool koliduje_w_komorce(const komorka& k, double lx, double ly, double granica) const noexcept;
    void powieksz_tablice();

    std::vector<punkt_przeszkody> punkty_;
    std::size_t zapowiedziane_ = 0;  // announced and not added yet

    // Points asked by scans since the list was emptied; the grid is built when they reach a
    // few times the number of points.
    std::size_t przegladniete_ = 0;
    // The limit for which the grid is built (0: no grid) and its cell side.
    double siatka_dla_ = 0;
    double bok_komorki_ = 0;
    std::vector<komorka> tablica_;  // open addressing, a power of two long
    std::size_t zajete_ = 0;
    std::size_t ostatnia_ = 0;  // the slot of the cell of the point last put in
    std::uint32_t pokolenie_ = 1;
    std::vector<wezel> wezly_;
    // Points whose cells cannot be numbered (far out, not finite): asked always.
    std::vector<punkt_przeszkody> poza_siatka_;
};

}  // namespace kresto
