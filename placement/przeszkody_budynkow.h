// The obstacles that a building's lamps meet beyond the points of the scenery: the lamps placed
// for the buildings before it, and the outlines of the other configured buildings; each kind
// switched on by a setting of its own, and found by a grid of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "placement/lista_przeszkod.h"
#include "placement/pliki_indeksu.h"

namespace kresto {

struct znaleziony_budynek;

// A building's rectangle: length x width around its middle, turned as its lamps are; the
// length runs along (c, -s), the width along (s, c).
struct obrys_budynku {
    double x = 0, y = 0;
    double s = 0, c = 1;
    double pol_dlugosci = 0, pol_szerokosci = 0;
    bool operator==(const obrys_budynku&) const = default;
};

// The rectangle of building `b`, around its shifted middle. Throws blad_wykonania where its
// angle cannot be taken as a whole number of degrees.
obrys_budynku obrys_budynku_z(const znaleziony_budynek& b);

// Whether (lx, ly) lies inside the rectangle (its border included) or nearer to it than
// `granica`.
bool przy_obrysie(const obrys_budynku& o, double lx, double ly, double granica) noexcept;

class przeszkody_budynkow {
public:
    // Whether lamps and outlines are obstacles, and the least distance of a lamp from them.
    void ustaw(bool latarnie, bool obrysy, double granica) noexcept {
        latarnie_ = latarnie;
        obrysy_ = obrysy;
        granica_ = granica;
    }
    bool latarnie() const noexcept { return latarnie_; }
    bool obrysy() const noexcept { return obrysy_; }

    // A lamp written for the building being placed, in index cell `komorka`: an obstacle from
    // the next building on (its own building holds it among its obstacles already).
    void postawiona(double x, double y, std::int32_t komorka);
    // The placement of the next building begins: the lamps of the one before join the rest.
    void nowy_budynek();
    // How many of the lamps joined lie in the cells of `q`.
    std::size_t latarnie_w_oknie(const prostokat_komorek& q) const;
    // The lamps joined that lie in the cell; null for none.
    const std::vector<punkt_przeszkody>* latarnie_komorki(std::int32_t komorka) const;

    // The outline of a configured building met in the scenery. One that is not finite is no
    // obstacle.
    void dodaj_obrys(const obrys_budynku& o);
    // Whether (lx, ly) stands inside, or nearer than the least distance to, an outline other
    // than `wlasny` (a building's own; one entered twice at one place has the same one).
    bool przy_obcym_obrysie(double lx, double ly, const obrys_budynku& wlasny);

private:
    bool latarnie_ = false;
    bool obrysy_ = false;
    double granica_ = 0;

    std::unordered_map<std::int32_t, std::vector<punkt_przeszkody>> latarnie_komorek_;
    // The number of lamps joined in each cell, by cell number (a column's cells one after
    // another), so that a window is counted column by column; empty until a lamp joins.
    std::vector<std::uint32_t> liczby_komorek_;
    struct oczekujaca {
        punkt_przeszkody p;
        std::int32_t komorka;
    };
    std::vector<oczekujaca> oczekujace_;

    std::vector<obrys_budynku> obrysy_budynkow_;
    // Cells of side bok_ by their numbers along x and y, each listing the outlines whose
    // reach (the rectangle widened by the least distance) meets it.
    double bok_ = 0;
    double odwrotnosc_boku_ = 0;
    // Each cell that an outline reaches, with the outline, as they were added; sorted by cell
    // and found through the table below once a lamp asks (every outline of a scenery is met
    // before its first lamp is placed).
    struct wpis_komorki {
        std::uint64_t klucz;
        std::uint32_t nr;
    };
    std::vector<wpis_komorki> wpisy_;
    struct miejsce_komorki {
        std::uint64_t klucz;
        std::uint32_t od, ile;  // the cell's run of wpisy_; ile 0 for an empty place
    };
    std::vector<miejsce_komorki> tablica_;  // open addressing, a power of two long
    struct {
        bool znana = false;
        std::uint64_t klucz = 0;
        std::uint32_t od = 0, ile = 0;
    } ostatnia_komorka_;  // the cell asked last, its run of wpisy_
    bool zbudowana_ = true;
    void zbuduj();
    // Outlines that reach too many cells, or lie too far out for a cell number: always asked.
    std::vector<std::uint32_t> duze_obrysy_;
    bool numer(double v, std::int64_t& n) const noexcept;
    static std::size_t mieszaj(std::uint64_t k) noexcept {
        k ^= k >> 31;
        k *= 0xBF58476D1CE4E5B9ull;
        k ^= k >> 29;
        return static_cast<std::size_t>(k);
    }
    static std::uint64_t klucz(std::int64_t kx, std::int64_t ky) noexcept {
        return (static_cast<std::uint64_t>(kx) << 32) ^ static_cast<std::uint64_t>(ky & 0xffffffff);
    }
};

}  // namespace kresto
