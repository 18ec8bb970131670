// Plane geometry of lamp placement: the crossing of two segments and the clearance of a point
// from a track segment. Pure computations, evaluated in the order of operations that keeps the
// lamp positions reproducible to the last bit.
#pragma once

namespace kresto {

// Whether segment A (a1-a2) and segment B (b1-b2) meet, both ends of each included. Parallel,
// collinear and degenerate pairs never meet. The crossing point is written to (px, py) only
// when the result is true.
bool przeciecie_odcinkow(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y, double b2x, double b2y,
                         double& px, double& py) noexcept;

// Clearance of the point (x1s, y1s) from the track segment (x1, y1)-(x2, y2): the distance to
// the foot of its perpendicular when the foot lies on the segment and within 5000 segment
// lengths of the point, otherwise the distance to the nearer end. -1 for a segment shorter
// than 1.
void oblicz_odlegosc_tor_obiekt(double x1, double y1, double x2, double y2, double x1s, double y1s,
                                double& minodl) noexcept;

}  // namespace kresto
