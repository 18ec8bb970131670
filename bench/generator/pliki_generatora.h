// What every part of the generator writes with: Windows-1250 texts, whole files, the
// configuration's spelling of a folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kresto::bench {

// Windows-1250 bytes of a UTF-8 literal; throws std::logic_error when a character has none.
std::string pl(std::string_view utf8);

// Writes the bytes as the whole file, creating its folders; throws std::runtime_error.
void zapisz_plik(const std::filesystem::path& sciezka, std::string_view bajty);

// The configuration's text of a folder path: "/" separators, Windows-1250, no trailing "/".
std::string sciezka_do_ini(const std::filesystem::path& folder);

// The sections of kresto.ini about the lamp itself (its include, entry syntax, added angle and
// height, texture), the same in every generated configuration; CR LF after each line.
std::string sekcje_latarni_ini();

}  // namespace kresto::bench
