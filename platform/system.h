// The system calls under the platform's shared parts (text files, record files, listings, path
// resolution): one thin set of functions that each operating system provides in a file of its
// own, system_posix.cpp for POSIX and system_windows.cpp for Win32, chosen by the build.
//
// What every system file must provide is exactly what is declared here. Paths are system paths
// (std::filesystem::path, as the path resolution gives them); `nazwa` is the program text that
// named the file, used only in the text of an error. Every function that can fail throws
// blad_wykonania through odmowa_systemu (the operation, the name, the system's own reason) and
// retries calls that a signal interrupted; nothing else of the platform looks at errno or
// GetLastError.
//
// What the POSIX file does that a Win32 one must match: a file opened for anything but reading
// is refused when its name is a link (O_NOFOLLOW; on Win32 a reparse point, opened with
// FILE_FLAG_OPEN_REPARSE_POINT and checked, or any name whose handle's final path is not that
// name in the final path of its folder, as with a link that carries no reparse point), not an
// ordinary file, or one with other names, and is cut only after those checks, made on what was
// opened; a deletion removes the name alone and reaches no other file (unlink; on Win32 through
// the handle checked as above); a close reports a failure of the last writes; the limits of
// najdluzsza_sciezka and najdluzsza_nazwa are those of the system's own calls; wpisy_folderu
// follows links to learn an entry's kind. The path resolution (sciezki.cpp) works on any system
// through istnieje_wpis and nazwy_wpisow; on a system that ignores case it finds every name as
// spelled at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/platforma.h"

namespace kresto::detail {

// An open file of the system: a descriptor on POSIX, a HANDLE on Win32.
using uchwyt = std::intptr_t;
inline constexpr uchwyt brak_uchwytu = -1;

// The text of the system's reason for the last failed call (strerror(errno), FormatMessage).
std::string przyczyna_systemowa();
// Throws blad_wykonania for the file `nazwa` with the cause "co: reason", the reason being that
// of the last failed call.
[[noreturn]] void odmowa_systemu(const std::string& co, const std::string& nazwa);

// A question about the file system (what a name leads to, what a folder holds) that the system
// could not answer: a failure of the run, never the answer "not there". Only "no such file"
// means that nothing is there. Its file is the path asked about, as the system spells it, until
// a caller that knows the program's name for it throws it again under that name.
class blad_zapytania : public blad_wykonania {
public:
    using blad_wykonania::blad_wykonania;
};

enum class otwarcie {
    odczyt,     // an existing file, for reading from its start
    zapis,      // created, or cut to zero length; writes at the position
    dopisanie,  // created when missing; every write goes to the end
    rekordy,    // created when missing; reads and writes at any offset
};
// Every opening but odczyt is of a file that the program owns: it refuses, with the cause in
// words, a name that is a link (whatever it leads to, a dangling one too), anything but an
// ordinary file, and a file with other names; nothing is cut or written before the checks.
uchwyt otworz_plik(const std::filesystem::path& p, otwarcie jak, const std::string& nazwa);
// Closes the file; throws when the system reports a failure of its last writes.
void zamknij_plik(uchwyt u, const std::string& nazwa);
// Closes the file where nobody can be told of a failure.
void porzuc_plik(uchwyt u) noexcept;

// Up to `ile` bytes at the file's position; 0 at its end.
std::size_t czytaj(uchwyt u, void* bufor, std::size_t ile, const std::string& nazwa);
// Every byte, at the file's position (at its end when opened for dopisanie).
void zapisz(uchwyt u, const void* dane, std::size_t ile, const std::string& nazwa);
// Up to `ile` bytes at offset `od`; fewer only where the file ends.
std::size_t czytaj_od(uchwyt u, void* bufor, std::size_t ile, std::uint64_t od, const std::string& nazwa);
// Every byte at offset `od`. False when the system refused (closing cannot report).
bool zapisz_od(uchwyt u, const void* dane, std::size_t ile, std::uint64_t od) noexcept;
std::uint64_t dlugosc(uchwyt u, const std::string& nazwa);
// The length of the file that the path leads to, through links.
std::uint64_t dlugosc(const std::filesystem::path& p, const std::string& nazwa);
void ustaw_dlugosc(uchwyt u, std::uint64_t bajtow, const std::string& nazwa);
// Reserves the blocks of the first `bajtow` bytes, which then read as zeros, so that a full
// disk shows now. False when the file system cannot: the caller writes the zeros.
bool zarezerwuj(uchwyt u, std::uint64_t bajtow) noexcept;
enum class rodzaj_wpisu { brak, plik, folder, inny };
// What the path leads to, through links; brak when nothing (or a link that leads nowhere). Any
// other failure of the system to tell throws blad_zapytania.
rodzaj_wpisu rodzaj(const std::filesystem::path& p);
// Whether the file that the path names carries the hidden or the system attribute (Win32); such
// a file does not count as present. False where the system has no such attributes.
bool ukryty_lub_systemowy(const std::filesystem::path& p) noexcept;
// Whether anything, a dangling link included, has that name; throws blad_zapytania as rodzaj.
bool istnieje_wpis(const std::filesystem::path& p);
// Deletes the name. It never reaches another file: where the system cannot delete a link
// alone (Win32, whose deletion of a link that shows no reparse point deletes what it leads to),
// a name that is not an ordinary file of its folder with no other name is refused, as an
// opening for writing would refuse it.
void usun(const std::filesystem::path& p, const std::string& nazwa);
// The length of a program's own file, without following a link; nothing when nothing has the
// name. Refuses, with the cause in words, a link, anything but an ordinary file, and a file
// with other names, as otworz_plik does.
std::optional<std::uint64_t> dlugosc_wlasnego(const std::filesystem::path& p, const std::string& nazwa);
// Gives the file `z` the name `na` in one step, in place of a file that had it.
void przemianuj(const std::filesystem::path& z, const std::filesystem::path& na, const std::string& nazwa);

struct wpis_folderu {
    std::string nazwa;      // as the file system spells it
    rodzaj_wpisu rodzaj;    // through links
    std::string tozsamosc;  // folders only: equal for two names of one folder
};
// The entries of a folder without "." and "..", in the system's order; an empty path is the
// current folder. Links that lead nowhere are left out, and on Win32 the entries whose names
// Windows-1250 cannot hold (no program text names them there); a listing that fails part way
// throws blad_wykonania, and so, where the system tells, does an entry whose kind it cannot tell.
std::vector<wpis_folderu> wpisy_folderu(const std::filesystem::path& folder, const std::string& nazwa);
// The names alone; nothing when there is no such folder. A folder that is there but cannot be
// read, whole, throws blad_zapytania.
std::optional<std::vector<std::string>> nazwy_wpisow(const std::filesystem::path& folder);
// The identity of a folder as wpisy_folderu gives it; empty when it is no folder.
std::string tozsamosc_folderu(const std::filesystem::path& folder);
// A stamp of what a folder holds: it differs from every earlier stamp of the folder once an
// entry has been added to it, removed from it or renamed in it (and when another folder has
// taken its path). Nothing when the system cannot promise that, or when the folder changed so
// lately that a further change within the same tick of the file system's clock could leave
// the stamp as it is: a stamp given is older than that tick.
std::optional<std::string> znacznik_folderu(const std::filesystem::path& folder) noexcept;

// The longest path (in bytes, its terminating NUL not counted) and the longest name of one
// component that the system takes.
std::size_t najdluzsza_sciezka() noexcept;
std::size_t najdluzsza_nazwa() noexcept;

// Gives back to the system what the heap holds free, where the C library can (it walks the
// whole heap); nothing elsewhere.
void oddaj_wolna_pamiec_sterty() noexcept;

// Seconds since local midnight, with a fraction.
double sekundy_od_polnocy() noexcept;
// The running executable's file, or nothing when the system cannot say.
std::optional<std::filesystem::path> plik_wykonywalny();
// The user's folder for the data of installed programs ($XDG_DATA_HOME, by default
// ~/.local/share; %LOCALAPPDATA% on Win32), or nothing when the system has none.
std::optional<std::filesystem::path> folder_danych_uzytkownika();

}  // namespace kresto::detail
