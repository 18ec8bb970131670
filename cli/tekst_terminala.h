// What kresto-cli sends to its terminal: text made safe to show, written so that a closed or
// failing terminal never stops a run.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace kresto::cli {

// The text as a terminal may be given it. Valid UTF-8 passes unchanged, except the control
// characters (U+0000 to U+001F, U+007F and U+0080 to U+009F); each byte of those, and each
// byte that is not part of valid UTF-8, becomes the four characters \xHH (lower-case hex).
// The result is valid UTF-8 that holds no control character.
std::string widoczny(std::string_view utf8);

// A name as a message shows it: whole up to dlugosc_nazwy characters, otherwise its first
// dlugosc_nazwy characters and "…", so that a name of megabytes does not bury the message. For
// UTF-8 (skrocona_nazwa) and for a program text, whose every byte is a character of
// Windows-1250 (skrocona_nazwa_programu).
constexpr std::size_t dlugosc_nazwy = 300;
std::string skrocona_nazwa(std::string_view utf8);
std::string skrocona_nazwa_programu(std::string_view tekst_programu);

// Writes the bytes as they are: only for the program's own frame (line ends, the progress
// line's controls), its fixed texts, and text that has been through widoczny(). A failed
// write is dropped, except that the first failure on stdout is kept for zamknij_stdout().
void wypisz_surowo(std::FILE* plik, std::string_view bajty) noexcept;

// Flushes and closes stdout, the program's result where it prints one: the cause of the first
// write to it that failed, or of the close, or nothing when all of it was written.
std::optional<std::string> zamknij_stdout() noexcept;

// Writes widoczny(utf8) and a line end, and flushes. Every text that may hold anything that
// came from outside (a scenery, a file name, the command line) reaches the terminal here.
void wypisz_wiersz(std::FILE* plik, std::string_view utf8) noexcept;

}  // namespace kresto::cli
