// A small simulator and program folder that gives a few lamps and a short include listing,
// shared by the reliability tests.
#pragma once

#include <map>
#include <string>

#include "tests/support/katalog_tymczasowy.h"

namespace kresto::testy {

// Lays out prog/kresto.ini and sim/Scenery/... below the folder.
void zapisz_scenariusz(const katalog_tymczasowy& k);

// Every file below a folder with its bytes, for before/after comparisons.
std::map<std::string, std::string> zawartosc_drzewa(const std::filesystem::path& folder);

}  // namespace kresto::testy
