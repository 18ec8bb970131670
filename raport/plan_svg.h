// The plan of a lamp run: an SVG picture of each scenery seen from above, with its tracks, its
// other objects, the configured buildings, the lamps placed and the places of lamps dropped.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "raport/przebieg_budynkow.h"

namespace kresto::raport {

// A part of the scenery in metres: x from x1 to x2, y from y1 to y2.
struct obszar_planu {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// How scenery coordinates map to the picture, for whoever checks the picture: a point (x, y)
// lies at pixel (lewy + (x - x1) / m_na_px, gora + (y2 - y) / m_na_px).
struct uklad_planu {
    obszar_planu obszar;
    double m_na_px = 1;
    double lewy = 0, gora = 0;
    int szerokosc = 0, wysokosc = 0;  // of the whole picture, pixels
};

// The part that holds every configured building whole, every lamp placed and every place of a
// lamp dropped, with a margin (20 m or a twentieth of the larger side, and at least the radius
// of the circles drawn around lamps) that reaches beyond the scenery's extents only by that
// radius; what lies beyond 1000000 m each way, or beyond the configured area where it is wider,
// or has no finite coordinates, takes no part. None when nothing is left.
std::optional<obszar_planu> obszar_budynkow_i_latarni(const sceneria_wynikow& s);
// The drawing area: `obszar` when given, else the part around the buildings and lamps, else
// (a scenery without them) the configured area cut to the extents; a part of the scenery that
// holds something in each case, at least 10 m across.
obszar_planu obszar_rysunku(const sceneria_wynikow& s, const std::optional<obszar_planu>& obszar);
uklad_planu uklad_rysunku(const obszar_planu& o);

// The whole SVG document of a scenery. Objects outside the drawing area, or with coordinates
// that are no finite numbers, are left out and counted in the title; what is smaller than a
// pixel is drawn once per pixel. Tracks, switches and roads are drawn as the curves the run told
// (SVG cubic Beziers, roads wider and at their width where it is wider), tracks as the index's
// segments when it told none. Its title, legend and tooltips are in the language.
void zapisz_plan(std::ostream& wyjscie, const sceneria_wynikow& s, const std::optional<obszar_planu>& obszar,
                 jezyk j = jezyk::angielski);

class plan_svg : public przebieg_budynkow {
public:
    // Where the plan of a scenery goes (its name as a program text); none: not drawn.
    using wyjscie_sceny = std::function<std::ostream*(const std::string& nazwa)>;

    plan_svg(wyjscie_sceny wyjscie, std::optional<obszar_planu> obszar, jezyk j = jezyk::angielski)
        : przebieg_budynkow(true), wyjscie_(std::move(wyjscie)), obszar_(obszar), jezyk_(j) {}

protected:
    void sceneria_gotowa(const sceneria_wynikow& s) override;

private:
    wyjscie_sceny wyjscie_;
    std::optional<obszar_planu> obszar_;
    jezyk jezyk_;
};

}  // namespace kresto::raport
