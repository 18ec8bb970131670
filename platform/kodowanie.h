// Conversions between the program's 8-bit Windows-1250 texts and UTF-8 (display, file names).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kresto {

// Windows-1250 bytes as UTF-8. Bytes that the code page leaves undefined become U+FFFD.
std::string cp1250_na_utf8(std::string_view tekst);
// UTF-8 text as Windows-1250, or nothing when the text is not valid UTF-8 or holds a
// character that the code page cannot represent.
std::optional<std::string> utf8_na_cp1250(std::string_view tekst);
// Whether the text is valid UTF-8 (ASCII text is).
bool czy_utf8(std::string_view tekst);

}  // namespace kresto
