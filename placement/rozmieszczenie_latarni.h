// The placement of the lamps of one building: its nearest track, its obstacles, the two lamp
// lines along its long sides, the side to light, the spacing, the moves off obstacles within
// the time limit, and the writing of each lamp.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "placement/krzywe_torow.h"
#include "placement/lista_przeszkod.h"
#include "placement/pewne_kolizje.h"
#include "placement/pliki_indeksu.h"
#include "placement/przeszkody_budynkow.h"
#include "placement/siatka_kubelkow.h"
#include "placement/zapis_latarni.h"
#include "state/program_state.h"

namespace kresto {

// A building found in the scenery, with its configured dimensions and lamp rules.
struct znaleziony_budynek {
    double x = 0;
    double y = 0;
    double z = 0;
    double kat_budynku = 0;
    double kat_odliczany = 0;
    double dlugosc_budynku = 0;
    double szerokosc_budynku = 0;
    double metry_od_budynku = 0;
    double liczba_latarni = 0;
    double strony_budynku = 0;
    // The building's middle relative to its point, along its length and across it, in its own
    // frame (0 0 for a type that does not give them); and whether a model line placed it.
    double srodek_wzdluz = 0;
    double srodek_w_poprzek = 0;
    bool z_modelu = false;
};

// The middle of building `b` turned by `kat_obrotu` (whole degrees, 0..359, as its placement
// turns it): its point moved along its length and across it; the point itself, to the bit,
// when the type gives no move.
void srodek_budynku(const znaleziony_budynek& b, std::int32_t kat_obrotu, double& x, double& y);

class rozmieszczenie_latarni {
public:
    // Half sides of the windows around a building: tracks, obstacles.
    static constexpr double okno_torow = 3000;
    static constexpr double okno_przeszkod = 300;

    // The index is filled; the writer's file is open. All of them outlive this object.
    rozmieszczenie_latarni(Form1& form, pliki_indeksu& pliki, siatka_kubelkow& kubelki, zapis_latarni& zapis)
        : f_(form), pliki_(pliki), kubelki_(kubelki), zapis_(zapis) {
        budynkow_.ustaw(form.latarnie_jako_przeszkody, form.obrysy_jako_przeszkody, form.min_odleglosc);
    }

    // Places and writes the lamps of one building. `nrl` is the number of the last lamp
    // written so far; each lamp written takes the next. The obstacles of one building are
    // not seen by the next, but for the lamps and outlines of przeszkody_innych() where the
    // settings make them obstacles. Failures are thrown (blad_wykonania).
    void rozmiesc_latarnie(const znaleziony_budynek& budynek, std::int64_t& nrl);
    // The lamps written so far and the outlines of the buildings met, for all the buildings
    // of the scenery.
    przeszkody_budynkow& przeszkody_innych() noexcept { return budynkow_; }

    // A side of the building: the lamp line from P to Q.
    struct bok {
        double px = 0, py = 0, qx = 0, qy = 0;
    };
    // A lamp's candidate place and rotation.
    struct kandydat_latarni {
        double lx = 0, ly = 0, obrot = 0;
    };

    // Of the two sides, the one whose nearer end is closer to the straight line (x1, y1)-(x2,
    // y2), as a track segment's; side 1 on a tie. `odleglosc` is the chosen side's nearer end's
    // clearance from it.
    static bok wybierz_bok(double x1, double y1, double x2, double y2, const bok& bok1, const bok& bok2,
                           double& odleglosc);
    // The tracks', switches' and roads' axes that the reading met (filled before the placement).
    krzywe_torow& krzywe() noexcept { return krzywe_; }
    // Whether the time of an attempt that began at `poczatek_proby` (seconds since midnight)
    // is up: max_czas or more has passed, over midnight too.
    bool sprawdz_czas(double poczatek_proby);
    // Whether the candidate is nearer than min_odleglosc to an obstacle. A candidate that is
    // clear joins the obstacles, so that the building's later lamps keep clear of it.
    bool sprawdz_kolizje(const kandydat_latarni& k);

private:
    // The candidate at t metres along the side, rotated to kat_obrotu plus the added angle.
    kandydat_latarni kandydat(const prosta_boku& b, double t, std::int32_t kat_obrotu) const;
    // The side of a building lit on one side: facing its nearest track `ntor`, or the nearest
    // road, as the settings say; told to the listener.
    bok wybierz_bok_strony(double sx, double sy, std::int32_t ntor, const bok& bok1, const bok& bok2);
    // Moves a colliding lamp on along its side: one step of 0.5 and past the steps after it
    // where it is certain to collide. False when the time of the attempt that began at
    // `poczatek_proby` ran out at one of those steps.
    bool przesun_latarnie(double& t, double poczatek_proby);
    // Takes into the obstacles the points of the window's cells that lie near enough to
    // (lx, ly) for the clearance test there, and tells them to the side's certain collisions.
    void wczytaj_przeszkody_przy(double lx, double ly);

    Form1& f_;
    pliki_indeksu& pliki_;
    siatka_kubelkow& kubelki_;
    zapis_latarni& zapis_;
    lista_przeszkod przeszkody_;
    // The cells of the building's window of obstacles, and for each of them (columns, then
    // rows) whether its points are in przeszkody_ already; the rest are only counted there.
    prostokat_komorek okno_przeszkod_{1, 0, 1, 0};
    std::vector<std::uint8_t> wczytane_;
    std::size_t niewczytane_ = 0;
    std::vector<punkt_przeszkody> punkty_komorki_;
    // Cells of many points most of which repeat one another (buildings stacked in one place),
    // by cell number, each point once: every building around such a cell would otherwise take
    // in all the repeats, which give the same answers as one. An empty list marks a cell of
    // many points that does not repeat enough to be kept. Kept for the index of
    // liczba_obiektow komorki_dla_ objects.
    std::unordered_map<std::int32_t, std::vector<punkt_przeszkody>> bez_powtorzen_;
    std::int32_t komorki_dla_ = -1;
    // The points of one cell of the window (in punkty_komorki_, or without the repeats as kept
    // in bez_powtorzen_), valid until the next call.
    const std::vector<punkt_przeszkody>& punkty_komorki(int kolumna, int wiersz);
    // For the side being lit.
    pewne_kolizje pewne_kolizje_;
    przeszkody_budynkow budynkow_;
    // The outline of the building being placed, which is no obstacle to its own lamps.
    obrys_budynku wlasny_obrys_;
    // Takes the lamps of earlier buildings in the cell into the obstacles.
    void wczytaj_latarnie_komorki(int kolumna, int wiersz);
    krzywe_torow krzywe_{f_};
};

}  // namespace kresto
