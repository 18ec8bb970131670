// Program texts and the paths of Win32: Windows-1250 to UTF-16 and back, long paths.
#pragma once

#include <string>

namespace kresto {

// The UTF-16 path that a program text names: "/" taken as "\", the letters converted from
// Windows-1250 whatever the system's code page, and, from the length at which the plain API
// stops (MAX_PATH, less room for a file name in a folder), the full path with the "\\?\"
// prefix, which reaches past it.
std::wstring sciezka_windows(const std::string& tekst);
// A path without its "\\?\" or "\\?\UNC\" prefix.
std::wstring bez_przedrostka_dlugiego(const std::wstring& sciezka);

}  // namespace kresto
