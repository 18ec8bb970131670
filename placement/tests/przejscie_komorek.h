// The reference for the searches of the bucket grid: the window search walked cell by cell on
// the index as it lies in the files, every cell of the window, each chain from its head, each
// record read by number. Slow, and the plain statement of what the grid of buckets must give.
#pragma once

#include <cstdint>
#include <cstring>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "placement/geometria.h"
#include "placement/pliki_indeksu.h"
#include "platform/platforma.h"

namespace kresto::testy {

class przejscie_komorek {
public:
    static constexpr std::size_t max_torow = 10000;
    static constexpr std::size_t max_przeszkod = 40000;

    przejscie_komorek(platforma& plat, const siatka_komorek& siatka) : plat_(plat), siatka_(siatka) {}

    // Collects the objects of kind `rodzaj` of the cells of the square window around (x, y):
    // tracks into `tor`, each once, points into `przeszkody`, in window order (columns, rows,
    // chain). Throws blad_wykonania beyond 10000 tracks or 40000 points.
    void przeszukaj_okno(double x, double y, double r, int rodzaj) {
        for (int kolumna = siatka_.kolumna_komorki(x - r); kolumna <= siatka_.kolumna_komorki(x + r); ++kolumna) {
            for (int wiersz = siatka_.wiersz_komorki(y - r); wiersz <= siatka_.wiersz_komorki(y + r); ++wiersz) {
                std::int32_t rekord = (kolumna - 1) * 1000 + wiersz;
                while (rekord != 0) {
                    std::int32_t komorka[3];
                    plat_.czytaj_rekord(pliki_indeksu::numer_komorek, rekord, komorka);
                    if (komorka[2] > 0) {
                        unsigned char obiekt[41];
                        plat_.czytaj_rekord(pliki_indeksu::numer_obiektow, komorka[2], obiekt);
                        if (rodzaj == 1 && obiekt[40] == 1 && !w_torach_.contains(komorka[2])) {
                            if (tor.size() >= max_torow) throw blad_wykonania("more than 10000 tracks in one window");
                            tor.push_back(komorka[2]);
                            w_torach_.insert(komorka[2]);
                        }
                        if (rodzaj == 2 && obiekt[40] == 2) {
                            if (przeszkody.size() >= max_przeszkod) throw blad_wykonania("more than 40000 obstacles");
                            double p[3];
                            std::memcpy(p, obiekt, 24);
                            przeszkody.emplace_back(p[0], p[2]);
                        }
                    }
                    rekord = komorka[1];
                }
            }
        }
    }

    // The first segment of `tor` at the smallest clearance from (x, y); 0 when none.
    std::int32_t najblizszy_tor(double x, double y) {
        std::int32_t ntor = 0;
        double najlepsza = 0;
        for (const std::int32_t n : tor) {
            unsigned char rekord[41];
            plat_.czytaj_rekord(pliki_indeksu::numer_obiektow, n, rekord);
            double p[5];
            std::memcpy(p, rekord, 40);
            double d = 0;
            oblicz_odlegosc_tor_obiekt(p[0], p[2], p[3], p[4], x, y, d);
            if (d > -1 && (ntor == 0 || d < najlepsza)) {
                ntor = n;
                najlepsza = d;
            }
        }
        return ntor;
    }

    void oproznij_listy() {
        tor.clear();
        w_torach_.clear();
        przeszkody.clear();
    }

    std::vector<std::int32_t> tor;
    std::vector<std::pair<double, double>> przeszkody;

private:
    platforma& plat_;
    const siatka_komorek& siatka_;
    std::set<std::int32_t> w_torach_;
};

}  // namespace kresto::testy
