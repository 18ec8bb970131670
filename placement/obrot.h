// The sine and cosine of a lamp rotation: a whole number of degrees from 0 to 359.
#pragma once

#include <cstdint>

namespace kresto {

// s and c of the rotation in radians, stopnie * 3.14159265358979 / 180, to the same bits on
// every system the program is built for. stopnie must lie in 0..359.
void sinus_cosinus_obrotu(std::int32_t stopnie, double& s, double& c) noexcept;

}  // namespace kresto
