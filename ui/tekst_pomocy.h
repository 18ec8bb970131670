// The fixed Polish text of the help window.
#pragma once

#include <string>
#include <string_view>

namespace kresto {

// UTF-8, lines separated by "\n"; it ends with an empty line.
const std::string& tekst_pomocy();

}  // namespace kresto
