// Segment crossing and track clearance.
#include "placement/geometria.h"

#include <cmath>

namespace kresto {

// Finds where two segments cross and, built on that, how far a point lies from a track segment.
// The clearance lays a long perpendicular through the point and crosses it with the segment;
// without a crossing the nearer end counts. Nothing is shared between calls.
bool przeciecie_odcinkow(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y, double b2x, double b2y,
                         double& px, double& py) noexcept {
    const double rx = a2x - a1x;
    const double ry = a2y - a1y;
    const double sx = b2x - b1x;
    const double sy = b2y - b1y;
    const double den = sx * ry - sy * rx;
    if (den == 0) return false;
    // t and u are the crossing's fractions along A and B, so both must lie in 0..1.
    const double t = (sy * (a1x - b1x) + sx * (b1y - a1y)) / den;
    const double u = (ry * (b1x - a1x) + rx * (a1y - b1y)) / (-den);
    if (t >= 0 && t <= 1 && u >= 0 && u <= 1) {
        px = a1x + t * rx;
        py = a1y + t * ry;
        return true;
    }
    return false;
}

namespace {

double odleglosc(double ax, double ay, double bx, double by) noexcept {
    const double dx = ax - bx;
    const double dy = ay - by;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void oblicz_odlegosc_tor_obiekt(double x1, double y1, double x2, double y2, double x1s, double y1s,
                                double& minodl) noexcept {
    // Stays -1 for a short segment, which najblizsza_droga then passes over.
    minodl = -1;
    const double dx = std::fabs(x2 - x1);
    const double dy = std::fabs(y2 - y1);
    const double dlugosc = std::sqrt(dx * dx + dy * dy);
    if (dlugosc < 1) return;

    // The ends are ordered by x only to tell the slope; the crossing below takes them as given.
    double xa = x1, ya = y1, xb = x2, yb = y2;
    if (x1 > x2) {
        xa = x2;
        ya = y2;
        xb = x1;
        yb = y1;
    }
    // The perpendicular's direction depends on whether the segment rises or falls towards
    // growing x; a segment along the second axis takes the falling form.
    double s = 1;
    if (yb > ya) s = -1;
    if (xa == xb) s = 1;

    double b1x, b1y, b2x, b2y;
    if (s == 1) {
        // Falling (0, 10)-(10, 0) and point (0, 0): the line runs (50000, 50000) to (-50000,
        // -50000) and crosses at (5, 5).
        b1x = x1s + 5000 * dy;
        b1y = y1s + 5000 * dx;
        b2x = x1s - 5000 * dy;
        b2y = y1s - 5000 * dx;
    } else {
        b1x = x1s + 5000 * dy;
        b1y = y1s - 5000 * dx;
        b2x = x1s - 5000 * dy;
        b2y = y1s + 5000 * dx;
    }

    double fx = 0, fy = 0;
    if (przeciecie_odcinkow(x1, y1, x2, y2, b1x, b1y, b2x, b2y, fx, fy)) {
        minodl = odleglosc(x1s, y1s, fx, fy);
        return;
    }
    // For (0, 0)-(10, 0) and point (13, 4) the foot falls outside; the ends are about 13.6 and 5
    // away, giving 5.
    minodl = odleglosc(x1s, y1s, x1, y1);
    const double do_konca = odleglosc(x1s, y1s, x2, y2);
    if (do_konca < minodl) minodl = do_konca;
}

}  // namespace kresto
