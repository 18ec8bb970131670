// A lamp line, the candidate places along it, and the stretches of it where a candidate is
// certain to collide with an obstacle, which a lamp's walk passes without testing each step.
#pragma once

#include <cstdint>
#include <vector>

#include "placement/lista_przeszkod.h"

namespace kresto {

// A lamp line: its start point and its direction of unit length.
struct prosta_boku {
    double px = 0, py = 0, ex = 0, ey = 0;
};

// The candidate place t metres along the line: each coordinate rounded to 2 decimals.
punkt_przeszkody miejsce_na_boku(const prosta_boku& b, double t) noexcept;

class pewne_kolizje {
public:
    // A walk reads the clock at least once in this many steps that it passes.
    static constexpr std::uint32_t kroki_miedzy_zegarem = 4096;

    // Starts again for the line `b`, the limit `granica` of the clearance test and the
    // obstacles of `przeszkody`, which outlives the use of this object. Obstacles added to the
    // list later must be told with dodaj().
    void ustaw(const prosta_boku& b, double granica, const lista_przeszkod& przeszkody) noexcept;
    // An obstacle just added to the list.
    void dodaj(const punkt_przeszkody& p);

    // Whether the candidate at t is certain to collide: then every candidate at a t' from t
    // to `koniec` (both included) collides too, by the clearance test of lista_przeszkod with
    // the limit given to ustaw().
    bool pewna_kolizja(double t, double& koniec);

    // Moves t on, by t = t + 0.5 at a time as the walk of a lamp does, while the candidate at
    // t is certain to collide; t is left at the first step that is not. Each step passed is
    // one at which the walk would have read the clock and found a collision, so `czas_minal`
    // (the walk's clock test) is asked at every kroki_miedzy_zegarem-th of them: false, with
    // t at that step, when it says that the time is up.
    template <class F>
    bool przejdz(double& t, F&& czas_minal) {
        std::uint32_t kroki = 0;
        double koniec = 0;
        while (pewna_kolizja(t, koniec)) {
            while (t <= koniec) {
                const std::uint32_t naraz = kroki_naraz(t, koniec, kroki_miedzy_zegarem - 1 - kroki);
                if (naraz > 1) {
                    kroki += naraz;
                    t = t + naraz * 0.5;
                    continue;
                }
                if (++kroki == kroki_miedzy_zegarem) {
                    kroki = 0;
                    if (czas_minal()) return false;
                }
                t = t + 0.5;
            }
        }
        return true;
    }

    // How many of the steps t, t + 0.5, ... (at most `najwiecej`, all at or before `koniec`)
    // can be taken by one addition t + n * 0.5 that gives the very double that n additions
    // of 0.5 give: while the sums stay in the binade of t, from 0.5 up to 2^52, every sum is
    // exact. 0 or 1 when the next step is to be taken by itself.
    static std::uint32_t kroki_naraz(double t, double koniec, std::uint32_t najwiecej) noexcept;

private:
    struct przedzial {
        double od, do_;
    };
    // The t of the line from which the candidate is certain to collide with p; false when
    // there are none.
    bool przedzial_punktu(const punkt_przeszkody& p, przedzial& w) const noexcept;
    void zbuduj();

    prosta_boku b_;
    double granica_ = 0;
    const lista_przeszkod* przeszkody_ = nullptr;
    bool mozliwe_ = false;
    bool zbudowane_ = false;
    // Disjoint, in rising order, none touching the next.
    std::vector<przedzial> przedzialy_;
};

}  // namespace kresto
