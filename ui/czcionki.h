// The sans-serif font that stands in for the system font of the windows' design.
#pragma once

#include <QFont>

namespace kresto {

QFont czcionka_bezszeryfowa(double punkty, bool pogrubiona);

}  // namespace kresto
