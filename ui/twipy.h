// Twips, the unit of the window layout, and screen pixels: 15 twips to a pixel at 96 dpi.
#pragma once

#include <cmath>
#include <stdexcept>

namespace kresto {

constexpr int twipow_na_piksel = 15;

// The nearest whole pixel. A value that no window could have (not finite, or beyond any
// screen) is refused as a toolkit refuses an invalid property value.
inline int na_piksele(double twipy) {
    const double piksele = twipy / twipow_na_piksel;
    if (!std::isfinite(piksele) || std::fabs(piksele) > 1e7) throw std::out_of_range("rozmiar poza zakresem");
    return static_cast<int>(std::lround(piksele));
}

inline float na_twipy(int piksele) { return static_cast<float>(piksele) * twipow_na_piksel; }

// The same at a screen of `dpi` dots per inch: 1440 / dpi twips to a pixel.
inline int na_piksele(double twipy, int dpi) {
    const double piksele = twipy * dpi / 1440;
    if (!std::isfinite(piksele) || std::fabs(piksele) > 1e7 || dpi <= 0)
        throw std::out_of_range("rozmiar poza zakresem");
    return static_cast<int>(std::lround(piksele));
}

inline float na_twipy(int piksele, int dpi) { return static_cast<float>(piksele) * 1440.0f / static_cast<float>(dpi); }

}  // namespace kresto
