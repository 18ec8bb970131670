// What a command-line program needs of the system around it: its terminal, its standard
// streams and the requests to stop; and what every front end sets before a run. Each system
// provides it in a file of its own: terminal_posix.cpp, terminal_windows.cpp.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace kresto {

// The command-line words after the program's name, as UTF-8.
std::vector<std::string> argumenty_wiersza_polecen(int argc, char** argv);
// The number of SIGHUP, which every system's exit status of a hung-up program is counted from.
constexpr int sygnal_rozlaczenia = 1;
// Whether the stream goes to a terminal.
bool czy_terminal(std::FILE* plik);
// The terminal's width in characters; 80 when it cannot be told.
std::size_t szerokosc_terminala(std::FILE* plik);
// Readies the standard streams, before anything else runs: a reader of the output that goes
// away (`| head -1`) does not end the program, and a standard stream that the caller closed
// is opened on the null device, so that it cannot become the first file the program opens.
void przygotuj_terminal();
// A request to stop from the terminal (Ctrl-C), the system (a plain kill) or a terminal that
// closes calls obsluga(signal number: SIGINT, SIGTERM, and sygnal_rozlaczenia for the closed
// terminal) once; a second one ends the program at once, except a second hang-up, which a
// closing terminal may send. A request that the caller ignores (a job started in the
// background of a script, a run under nohup) stays ignored.
void przejmij_przerwania(void (*obsluga)(int) noexcept);
// A write that would take a file past the system's limit on file sizes (ulimit -f) fails as
// any other write does, so that the run ends with its message and its files cut back to whole
// lines, instead of the program being ended in the middle of a line.
void zapis_ponad_limit_to_blad();
// Makes the stream write its bytes as they are, for an output whose bytes are the program's
// own (CSV with its CR LF): a Win32 stream in text mode writes CR LF for every LF. Nothing on
// a system whose streams make no such change.
void bajty_bez_zmian(std::FILE* plik);

}  // namespace kresto
