// The sort of the include table.
#pragma once

#include <vector>

#include "state/program_state.h"

namespace kresto {

// Sorts rows lewy..prawy of an include table in ascending order of column 0, letters compared
// without regard to case; column 1 stays in place. Bounds outside the table throw
// blad_wykonania; lewy >= prawy sorts nothing.
void SortowanieSzybkie(std::vector<Form1::wiersz_inc>& tabl, int lewy, int prawy);

}  // namespace kresto
