// Program texts and the paths of Win32: Windows-1250 to UTF-16 and back, long paths.
#pragma once

#include <string>

namespace kresto {

// The UTF-16 path that a program text names: "/" taken as "\", the letters converted from
// Windows-1250 whatever the system's code page, and, from the length at which the plain API
// stops (MAX_PATH, less room for a file name in a folder), the full path with the "\\?\"
// prefix, which reaches past it.
std::wstring sciezka_windows(const std::string& tekst);
// A UTF-16 name as a program text. A character that Windows-1250 lacks becomes "?", which no
// name can hold, so that such a name can never be opened in place of another.
std::string tekst_programu(const std::wstring& nazwa);
// A path without its "\\?\" or "\\?\UNC\" prefix.
std::wstring bez_przedrostka_dlugiego(const std::wstring& sciezka);
// The folder of a path text: all before its last "\", with the "\" kept at a drive's root.
std::string folder_nadrzedny(const std::string& sciezka);

}  // namespace kresto
