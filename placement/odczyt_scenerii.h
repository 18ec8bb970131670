// The second reading of a scenery: the index, the configured buildings and their lamps.
#pragma once

#include "state/program_state.h"

namespace kresto {

// Reads the files that znajdz_min_max listed (replaying those f.zapamietane kept) inside
// f.czytanie, fills the index, places the lamps of the configured buildings in the area and
// appends their lines to f.plik_latarni. A run that ends well deletes the index; a failed one
// leaves it complete on disk, an interrupted one deletes it.
void odczyt_scenerii(Form1& f);

}  // namespace kresto
