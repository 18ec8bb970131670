// The canonical form of a text line, for scenery lines and for configuration lines.
#pragma once

#include <string>

namespace kresto {

// Scenery form, in place: every "/" becomes "\", every ";" and tab a blank, runs of blanks one
// blank, no blank at either end. Only the blank (32) is trimmed and collapsed.
void normalizuj_linie(std::string& linia);
// Configuration form: the same, but "/" stays.
void normalizuj_linie_ini(std::string& linia);

}  // namespace kresto
