// Helpers of the include listing that its tests reach: the lookup of a key in the sorted table
// and the test of an include file's name.
#pragma once

#include <string_view>
#include <vector>

#include "state/program_state.h"

namespace kresto::detail {

// Halving search over rows 1 to il_inc of a table sorted by SortowanieSzybkie, comparing
// column 0 with the key by the sort's own comparison. The row number, or 0 when not found.
int znajdz_wiersz_inc(const std::vector<Form1::wiersz_inc>& tabl, int il_inc, std::string_view klucz) noexcept;

// Whether a file name ends in ".inc", letters in any case (".inc" alone counts).
bool czy_nazwa_inc(std::string_view nazwa) noexcept;

}  // namespace kresto::detail
