// What a lamp run decides, told as it happens to one listener: the objects of a scenery, each
// configured building met, its nearest track, the sides lit, each lamp placed or dropped. Every
// call does nothing unless a listener overrides it, and no listener changes what the run writes.
#pragma once

#include <cstdint>
#include <string_view>

#include "placement/pliki_indeksu.h"
#include "placement/rozmieszczenie_latarni.h"

namespace kresto {

// The scenery that a second reading starts on.
struct sceneria_przebiegu {
    std::string_view nazwa;         // plik_scenerii
    double xmin, ymin, xmax, ymax;  // extents of the first reading
    double xod, xdo, yod, ydo;      // the configured area
    double min_odleglosc;
    // The least distances of a lamp from a track's axis and a road's edge; 0 when none.
    double odleglosc_tor = 0;
    double odleglosc_droga = 0;
};

// The axis of a visible track, of one path of a switch, or of a road, as its block gives it:
// a cubic Bezier curve from (x1, y1) through (x1 + cx1, y1 + cy1) and (x2 + cx2, y2 + cy2) to
// (x2, y2); the control vectors are 0 for a straight piece.
struct krzywa_sceny {
    enum class rodzaj : std::uint8_t { tor, zwrotnica, droga };
    rodzaj r = rodzaj::tor;
    double x1 = 0, y1 = 0, cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0, x2 = 0, y2 = 0;
    double szerokosc = 0;  // a road's width; 0 for tracks
};

// What decided the lit side of a building lit on one side.
enum class odniesienie_strony : std::uint8_t {
    tor,           // the nearest track
    droga,         // the nearest road
    tor_bez_drogi  // the nearest track, since the scenery has no road
};

// An include entry of a configured building type, inside the area or not.
struct spotkany_budynek {
    std::string_view plik;     // the entry of lista_plikow that holds it, as listed
    std::int64_t linia;        // its line in that file, from 1
    std::string_view include;  // word 1 of the line as the reading sees it
    int wiersz_typu;           // the row of budynki (of modele_budynkow when dane.z_modelu) that it matched
    bool w_obszarze;
    znaleziony_budynek dane;  // the numbers as read and the type's columns
};

struct postawiona_latarnia {
    double x, y, obrot;
    std::int64_t nrl;
    double przesuniecie;    // metres moved along the side off obstacles
    std::string_view wpis;  // its line of latarnie.scm, without the line end
};

class obserwator_latarni {
public:
    virtual ~obserwator_latarni() = default;

    virtual void poczatek_scenerii(const sceneria_przebiegu&) {}
    // Each object as the index stores it (track segments of length 1 or more, points).
    virtual void odcinek_toru(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/) {}
    virtual void punkt_obiektu(double /*x*/, double /*y*/) {}
    virtual void budynek_spotkany(const spotkany_budynek&) {}
    // Each visible track, switch path and road that the second reading meets, whether or not
    // the run takes it as an obstacle.
    virtual void krzywa(const krzywa_sceny&) {}

    // The placement, building by building in the order in which those inside the area were met.
    virtual void budynek_rozmieszczany(const znaleziony_budynek&, std::int32_t /*kat_obrotu*/) {}
    // The nearest track segment, record `ntor` of the index; 0 and an empty record when none.
    virtual void najblizszy_tor(std::int32_t /*ntor*/, const rekord_obiektu& /*odcinek*/) {}
    // For a building lit on one side: what its side faces, and the distance of that reference
    // (the straight line from its first to its second point) from the side chosen.
    virtual void strona_wybrana(odniesienie_strony /*odniesienie*/, double /*odleglosc*/) {}
    // A pass along a side begins: pass 1, 2, ... along `strona` of length `dlugosc`; `bok2` is
    // side 2 as laid out, so a listener tells which side the pass lights.
    virtual void bok_rozpoczety(std::int64_t /*przejscie*/, const rozmieszczenie_latarni::bok& /*strona*/,
                                const rozmieszczenie_latarni::bok& /*bok2*/, double /*dlugosc*/) {}
    virtual void latarnia_postawiona(const postawiona_latarnia&) {}
    // A lamp found no clear place in time; the rest of its side is dropped with it.
    virtual void latarnia_porzucona(double /*x*/, double /*y*/) {}

    // The second reading of the scenery ended without a failure.
    virtual void koniec_scenerii() {}
};

}  // namespace kresto
