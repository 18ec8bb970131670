// The axes of the tracks, switches and roads of a scenery, beside the index: as obstacles that
// a lamp keeps its distance from, and the roads' straight lines that a lit side may face.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "state/program_state.h"

namespace kresto {

struct krzywa_sceny;

// Boxes numbered 0, 1, ... by the square cells of a grid that they meet. Boxes that meet many
// cells (or lie beyond the cells' numbers) are kept apart and met by every search.
class siatka_prostokatow {
public:
    explicit siatka_prostokatow(double bok) : bok_(bok) {}
    // The boxes 0 to ile - 1, box i from `prostokat(i, x_od, y_od, x_do, y_do)`, which says
    // false for a number that has no box; asked twice for each, the same each time.
    template <typename F>
    void zbuduj(std::size_t ile, F&& prostokat);
    // Only the number of boxes in each cell, by the same rule: enough for ile_w_prostokacie;
    // przy_punkcie and w_prostokacie need zbuduj.
    template <typename F>
    void zlicz(std::size_t ile, F&& prostokat);
    // The numbers of the boxes that may meet the point's cell: those of its cell, rising, and
    // then those kept apart.
    template <typename F>
    void przy_punkcie(double x, double y, F&& f) const {
        std::uint64_t k = 0;
        if (klucz_komorki(x, y, k)) {
            const auto [od, do_] = zakres(k);
            for (std::size_t i = od; i < do_; ++i) f(numery_[i]);
        }
        for (const std::uint32_t n : poza_) f(n);
    }
    // The numbers of the boxes that may meet the box given, each number once (by `znaczniki`,
    // kept between the calls), in no particular order.
    template <typename F>
    void w_prostokacie(double x_od, double y_od, double x_do, double y_do, std::vector<std::uint32_t>& znaczniki,
                       F&& f);
    // The number of boxes in the cells that the box given meets, counting a box once for each
    // of them, and those kept apart: no fewer than w_prostokacie meets.
    std::size_t ile_w_prostokacie(double x_od, double y_od, double x_do, double y_do) const;

private:
    struct komorka {
        std::uint64_t klucz;    // pusta: an empty slot
        std::uint32_t od, ile;  // its numbers in numery_
    };
    // No cell has this key: cell numbers stay well inside 32 bits.
    static constexpr std::uint64_t pusta = 0x8000000080000000ull;
    bool numer_komorki(double v, std::int64_t& n) const noexcept;
    bool klucz_komorki(double x, double y, std::uint64_t& klucz) const noexcept;
    // The cells of a box, false when it is kept apart.
    bool komorki(double x_od, double y_od, double x_do, double y_do, std::int64_t (&k)[4]) const noexcept;
    komorka& miejsce(std::uint64_t klucz);
    // The cells of a box, counted in.
    std::size_t policz_komorki(const std::int64_t (&k)[4]);
    const komorka* znajdz(std::uint64_t klucz) const noexcept;
    std::pair<std::size_t, std::size_t> zakres(std::uint64_t klucz) const noexcept;

    double bok_;
    std::vector<komorka> komorki_;  // open addressing, a power of two long
    std::size_t zajete_ = 0;
    int przesuniecie_ = 64;
    // The cell whose numbers were asked last: a lamp's candidates mostly follow one another
    // within a cell.
    mutable std::uint64_t zakres_klucz_ = pusta;
    mutable std::pair<std::size_t, std::size_t> zakres_{0, 0};
    // The places of the keys found last, one for each parity of the cell's two numbers:
    // neighbouring boxes mostly share their cells, two by two on each axis at most.
    static std::size_t parzystosc(std::uint64_t klucz) noexcept {
        return static_cast<std::size_t>((klucz >> 31 & 2) | (klucz & 1));
    }
    std::uint64_t ostatnie_klucze_[4] = {pusta, pusta, pusta, pusta};
    std::size_t ostatnie_miejsca_[4] = {};
    std::vector<std::uint32_t> numery_;
    std::size_t wpisy_ = 0;  // the numbers of all cells, numery_'s length once it is built
    std::vector<std::uint32_t> poza_;
    std::uint32_t pokolenie_ = 0;
};

class krzywe_torow {
public:
    // A curve is cut into pieces whose chords stray from it by at most this, and into no more
    // pieces than max_kawalkow.
    static constexpr double blad_cieciwy = 0.05;
    static constexpr int max_kawalkow = 10000;

    // By the settings of `form`: the distances from tracks and roads and the lit side's reference.
    explicit krzywe_torow(const Form1& form);

    // A curve met by the reading: cut into pieces where a distance asks for it; a road's
    // straight line from its first to its second point kept where the lit side may face roads.
    void dodaj(const krzywa_sceny& k);

    // Whether any curve is an obstacle.
    bool sa_przeszkody() const noexcept { return !poczatki_.empty(); }
    // The pieces that are obstacles and whose boxes meet the square of half side `okno` around
    // (x, y): what a building's window counts against the limit of its obstacles. Where the
    // cells around hold `dosc` pieces or fewer in all, that number of theirs, which is no
    // smaller: it decides no test of the limit otherwise when `dosc` leaves room for all the
    // other obstacles of the building.
    std::size_t kawalki_w_oknie(double x, double y, double okno, std::size_t dosc);
    // Whether (lx, ly) is nearer than the track distance to a track's axis, or than the road
    // distance to a road's edge (its axis's distance less half its width): the axis its pieces,
    // widened by how far the curve strays from them.
    bool koliduje(double lx, double ly);

    // Whether the lit side may face a road.
    bool szuka_drog() const noexcept { return strona_ != Form1::strona_oswietlana::tor; }
    // Of the roads whose straight lines' boxes meet the square of half side `okno` around
    // (x, y), the one nearest to it as the nearest track is found (oblicz_odlegosc_tor_obiekt,
    // lines shorter than 1 not taken, the first met of equal ones): false when none. Throws
    // blad_wykonania, as the nearest track does, for more than 10000 roads in the window.
    bool najblizsza_droga(double x, double y, double okno, double& x1, double& y1, double& x2, double& y2,
                          double& odleglosc);

    // The points of the pieces of a curve, its ends exact; none for a curve with a value that
    // is not finite, or whose points are not.
    static void punkty_krzywej(const krzywa_sceny& k, std::vector<double>& xy);
    // How far the chords of punkty_krzywej may stray from the curve itself (at most
    // blad_cieciwy): the curve's axis is widened by it, so that no lamp stands nearer to the
    // curve than the distance kept.
    static double zboczenie_krzywej(const krzywa_sceny& k);
    // How many pieces punkty_krzywej cuts the curve into where it gives any.
    static std::size_t kawalki_krzywej(const krzywa_sceny& k) noexcept;
    // Room for about so many curves and pieces to come, so that the pieces of a large scenery
    // are not copied as they grow.
    void zarezerwuj(std::size_t krzywe, std::size_t kawalki);

private:
    struct odcinek {
        double x1, y1, x2, y2;
    };
    // A piece from its curve's points: piece j begins at point poczatki_[j] of punkty_, and
    // its curve is poczatki_[j] - j (a curve of n pieces has n + 1 points).
    odcinek kawalek(std::size_t j) const noexcept {
        const std::size_t p = 2 * std::size_t{poczatki_[j]};
        return {punkty_[p], punkty_[p + 1], punkty_[p + 2], punkty_[p + 3]};
    }
    std::uint32_t krzywa_kawalka(std::size_t j) const noexcept { return poczatki_[j] - static_cast<std::uint32_t>(j); }
    bool koliduje_z(const odcinek& o, std::uint32_t krzywa, double lx, double ly) const noexcept;
    // The bounding box of piece j, for the grid of pieces.
    auto pudelko_kawalka() const {
        return [this](std::size_t j, double& x_od, double& y_od, double& x_do, double& y_do) {
            const odcinek o = kawalek(j);
            x_od = std::min(o.x1, o.x2);
            y_od = std::min(o.y1, o.y2);
            x_do = std::max(o.x1, o.x2);
            y_do = std::max(o.y1, o.y2);
            return true;
        };
    }
    void zbuduj();

    double odleglosc_tor_;
    double odleglosc_droga_;
    Form1::strona_oswietlana strona_;
    std::vector<double> probki_;  // for one curve at a time

    std::vector<double> punkty_;  // x, y of every curve's points, curve after curve
    std::vector<std::uint32_t> poczatki_;
    struct miara {
        double polowa;   // half a road's width (0 for a track), and the curve's stray from its pieces
        double granica;  // the distance kept
    };
    double zasieg_ = 0;         // the largest reach of a curve: its distance and half width
    std::vector<miara> miary_;  // by curve
    // The pieces longer than a cell allows, cut again into parts for the grid.
    // Part nr (1 to z) of z equal parts of a piece, computed again when it is asked.
    struct czesc {
        std::uint32_t kawalek;
        std::uint16_t nr, z;
    };
    odcinek odcinek_czesci(const czesc& c) const noexcept;
    std::vector<czesc> czesci_;
    std::vector<std::uint32_t> dlugie_;  // pieces too long to cut again: asked always
    bool zbudowane_ = false;
    // siatka_kawalkow_ holds its numbers, not only its counts: built on the first window whose
    // bound of pieces is too large.
    bool kawalki_ponumerowane_ = false;
    void ponumeruj_kawalki();
    // The grid's numbers: a piece of one part by its own number, a part by the number of
    // pieces and its own after them.
    siatka_prostokatow siatka_czesci_{1};
    static constexpr double bok_kawalkow = 600;
    siatka_prostokatow siatka_kawalkow_{bok_kawalkow};
    std::vector<std::uint32_t> znaczniki_kawalkow_;

    std::vector<odcinek> drogi_;
    siatka_prostokatow siatka_drog_{3000};
    std::vector<std::uint32_t> znaczniki_drog_;
    std::vector<std::uint32_t> kandydaci_;
};

}  // namespace kresto
