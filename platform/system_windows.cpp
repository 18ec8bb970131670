// The system calls of the platform on Win32: handles of the wide-character API, file attributes
// and FindFirstFileExW.
#include "platform/system.h"

#include <algorithm>
#include <cstring>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/kodowanie.h"
#include "platform/sciezki_windows.h"

namespace kresto::detail {

namespace fs = std::filesystem;

namespace {

HANDLE h(uchwyt u) { return reinterpret_cast<HANDLE>(u); }

// Every handle of the program lets others read, write and delete: a file that the program has
// open never stands in the way of another program, and the program's own deletion of an open
// index file works as on other systems.
constexpr DWORD wspoldzielenie = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The largest piece that one ReadFile or WriteFile takes.
constexpr std::size_t najwiecej = std::size_t{1} << 30;

OVERLAPPED pod_adresem(std::uint64_t od) {
    OVERLAPPED o{};
    o.Offset = static_cast<DWORD>(od & 0xFFFFFFFFu);
    o.OffsetHigh = static_cast<DWORD>(od >> 32);
    return o;
}

std::optional<WIN32_FILE_ATTRIBUTE_DATA> atrybuty(const fs::path& p) {
    WIN32_FILE_ATTRIBUTE_DATA d{};
    if (!GetFileAttributesExW(p.c_str(), GetFileExInfoStandard, &d)) return std::nullopt;
    return d;
}

std::string utf8(const wchar_t* w, int dl = -1) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, dl, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string wynik(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, dl, wynik.data(), n, nullptr, nullptr);
    if (dl < 0) wynik.pop_back();
    return wynik;
}

}  // namespace

std::string przyczyna_systemowa() {
    const DWORD kod = GetLastError();
    wchar_t* tekst = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, kod, MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&tekst), 0,
                       nullptr);
    std::string wynik = n > 0 ? utf8(tekst, static_cast<int>(n)) : std::string();
    if (tekst != nullptr) LocalFree(tekst);
    while (!wynik.empty() &&
           (wynik.back() == '\n' || wynik.back() == '\r' || wynik.back() == ' ' || wynik.back() == '.'))
        wynik.pop_back();
    return (wynik.empty() ? std::string("system error") : wynik) + " (" + std::to_string(kod) + ")";
}

void odmowa_systemu(const std::string& co, const std::string& nazwa) {
    throw blad_wykonania(nazwa, co + ": " + przyczyna_systemowa());
}

namespace {

// The path that the system gives for what a handle holds, links and mounts resolved, without
// its "\\?\" prefix; empty when it cannot say.
std::wstring sciezka_koncowa(HANDLE u) {
    constexpr DWORD jak = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    std::wstring bufor(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFinalPathNameByHandleW(u, bufor.data(), static_cast<DWORD>(bufor.size()), jak);
        if (n == 0) return {};
        if (n < bufor.size()) {
            bufor.resize(n);
            return bez_przedrostka_dlugiego(bufor);
        }
        bufor.resize(n);
    }
}

// The same as the volume's serial number and the path on it, links resolved too: for where
// the final path cannot be had (Wine gives none past MAX_PATH).
std::wstring sciezka_na_woluminie(HANDLE u) {
    BY_HANDLE_FILE_INFORMATION i{};
    if (!GetFileInformationByHandle(u, &i)) return {};
    // Room for the longest path that the system takes.
    std::vector<char> bufor(sizeof(FILE_NAME_INFO) + 32768 * sizeof(wchar_t));
    if (!GetFileInformationByHandleEx(u, FileNameInfo, bufor.data(), static_cast<DWORD>(bufor.size()))) return {};
    const auto* nazwa = reinterpret_cast<const FILE_NAME_INFO*>(bufor.data());
    return std::to_wstring(i.dwVolumeSerialNumber) + L':' +
           std::wstring(nazwa->FileName, nazwa->FileNameLength / sizeof(wchar_t));
}

bool rowne_bez_wielkosci(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// Whether the handle holds the file of that name in its folder itself: the file's final path
// is the folder's final path and the name. A link that the file's attributes do not show (one
// of another system, or one resolved below the Windows API, as on a network share) leads
// elsewhere and fails here; so does a file whose place the system cannot tell.
bool plik_folderu(HANDLE u, const fs::path& p) {
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(L".");
    HANDLE f = CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES, wspoldzielenie, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    bool wynik = false;
    for (auto* sciezka_uchwytu : {&sciezka_koncowa, &sciezka_na_woluminie}) {
        std::wstring oczekiwana = sciezka_uchwytu(f);
        const std::wstring jest = sciezka_uchwytu(u);
        if (oczekiwana.empty() || jest.empty()) continue;
        if (oczekiwana.back() != L'\\') oczekiwana += L'\\';
        wynik = rowne_bez_wielkosci(jest, oczekiwana + p.filename().native());
        break;
    }
    CloseHandle(f);
    return wynik;
}

// The words that refuse a handle, by what the program was about to do with the file.
struct slowa_odmowy {
    komunikaty::klucz dowiazanie, nie_zwykly_plik, inne_nazwy, gdzie_indziej;
};
constexpr slowa_odmowy przy_otwarciu{komunikaty::klucz::przyczyna_dowiazanie,
                                     komunikaty::klucz::przyczyna_nie_zwykly_plik_windows,
                                     komunikaty::klucz::przyczyna_inne_nazwy,
                                     komunikaty::klucz::przyczyna_prowadzi_dalej};
constexpr slowa_odmowy przy_usunieciu{komunikaty::klucz::przyczyna_usuwany_dowiazanie,
                                      komunikaty::klucz::przyczyna_usuwany_nie_zwykly_plik,
                                      komunikaty::klucz::przyczyna_usuwany_inne_nazwy,
                                      komunikaty::klucz::przyczyna_usuwany_prowadzi_dalej};
constexpr slowa_odmowy przy_kopii{komunikaty::klucz::przyczyna_kopia_dowiazanie,
                                  komunikaty::klucz::przyczyna_kopia_nie_zwykly_plik,
                                  komunikaty::klucz::przyczyna_kopia_inne_nazwy,
                                  komunikaty::klucz::przyczyna_kopia_prowadzi_dalej};

// Closes the handle and throws: the program's words when there are any, else the system's
// cause of the call `co`, which the closing must not overwrite.
[[noreturn]] void odmow_uchwytowi(HANDLE u, const std::string& nazwa, const char* co,
                                  std::optional<komunikaty::klucz> slowami = std::nullopt) {
    const DWORD blad = GetLastError();
    CloseHandle(u);
    if (slowami) throw blad_wykonania(nazwa, *slowami);
    SetLastError(blad);
    odmowa_systemu(co, nazwa);
}

// Refuses, closing it, a handle that is not the program's own file of the path `p`: a link,
// anything but an ordinary file, a file with other names, or one that lies elsewhere than its
// name in its folder says. Gives what the handle holds otherwise.
BY_HANDLE_FILE_INFORMATION sprawdz_wlasny(HANDLE u, const fs::path& p, const slowa_odmowy& s,
                                          const std::string& nazwa) {
    BY_HANDLE_FILE_INFORMATION i{};
    if (!GetFileInformationByHandle(u, &i)) odmow_uchwytowi(u, nazwa, "GetFileInformationByHandle");
    if (i.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) odmow_uchwytowi(u, nazwa, nullptr, s.dowiazanie);
    if (GetFileType(u) != FILE_TYPE_DISK || (i.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        odmow_uchwytowi(u, nazwa, nullptr, s.nie_zwykly_plik);
    if (i.nNumberOfLinks > 1) odmow_uchwytowi(u, nazwa, nullptr, s.inne_nazwy);
    if (!plik_folderu(u, p)) odmow_uchwytowi(u, nazwa, nullptr, s.gdzie_indziej);
    return i;
}

}  // namespace

uchwyt otworz_plik(const fs::path& p, otwarcie jak, const std::string& nazwa) {
    if (jak == otwarcie::odczyt) {
        HANDLE u = CreateFileW(p.c_str(), GENERIC_READ, wspoldzielenie, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        if (u == INVALID_HANDLE_VALUE) odmowa_systemu("CreateFileW", nazwa);
        return reinterpret_cast<uchwyt>(u);
    }
    // A file the program writes is its own: never reached through a link (the link itself is
    // opened, and refused), never anything but an ordinary file of its folder with no other
    // name. It is cut to zero length only once it has been found to be such a file.
    DWORD dostep = GENERIC_READ | GENERIC_WRITE;
    // Without the right to write at a position, every write of the handle goes to the end.
    if (jak == otwarcie::dopisanie) dostep = FILE_READ_ATTRIBUTES | FILE_APPEND_DATA | SYNCHRONIZE;
    constexpr DWORD flagi = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    const auto otworz = [&](DWORD jak_otworzyc) {
        return CreateFileW(p.c_str(), dostep, wspoldzielenie, nullptr, jak_otworzyc, flagi, nullptr);
    };
    // An existing file is opened, a missing one made anew: a creation that may open an
    // existing name would make the file that a dangling link leads to.
    HANDLE u = otworz(OPEN_EXISTING);
    if (u == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
        u = otworz(CREATE_NEW);
        // Made by another meanwhile, or a name that is there but leads nowhere.
        if (u == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) {
            u = otworz(OPEN_EXISTING);
            if (u == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND)
                throw blad_wykonania(nazwa, przy_otwarciu.dowiazanie);
        }
    }
    if (u == INVALID_HANDLE_VALUE) odmowa_systemu("CreateFileW", nazwa);
    sprawdz_wlasny(u, p, przy_otwarciu, nazwa);
    if (jak == otwarcie::zapis) {
        FILE_END_OF_FILE_INFO koniec{};
        if (!SetFileInformationByHandle(u, FileEndOfFileInfo, &koniec, sizeof koniec))
            odmow_uchwytowi(u, nazwa, "SetEndOfFile");
    }
    return reinterpret_cast<uchwyt>(u);
}

void zamknij_plik(uchwyt u, const std::string& nazwa) {
    if (!CloseHandle(h(u))) odmowa_systemu("CloseHandle", nazwa);
}

void porzuc_plik(uchwyt u) noexcept {
    if (u != brak_uchwytu) CloseHandle(h(u));
}

std::size_t czytaj(uchwyt u, void* bufor, std::size_t ile, const std::string& nazwa) {
    DWORD n = 0;
    if (!ReadFile(h(u), bufor, static_cast<DWORD>(std::min(ile, najwiecej)), &n, nullptr))
        odmowa_systemu("ReadFile", nazwa);
    return n;
}

void zapisz(uchwyt u, const void* dane, std::size_t ile, const std::string& nazwa) {
    const auto* p = static_cast<const char*>(dane);
    while (ile > 0) {
        DWORD n = 0;
        if (!WriteFile(h(u), p, static_cast<DWORD>(std::min(ile, najwiecej)), &n, nullptr) || n == 0)
            odmowa_systemu("WriteFile", nazwa);
        p += n;
        ile -= n;
    }
}

std::size_t czytaj_od(uchwyt u, void* bufor, std::size_t ile, std::uint64_t od, const std::string& nazwa) {
    std::size_t przeczytane = 0;
    while (przeczytane < ile) {
        OVERLAPPED o = pod_adresem(od + przeczytane);
        DWORD n = 0;
        if (!ReadFile(h(u), static_cast<char*>(bufor) + przeczytane,
                      static_cast<DWORD>(std::min(ile - przeczytane, najwiecej)), &n, &o)) {
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            odmowa_systemu("ReadFile", nazwa);
        }
        if (n == 0) break;
        przeczytane += n;
    }
    return przeczytane;
}

bool zapisz_od(uchwyt u, const void* dane, std::size_t ile, std::uint64_t od) noexcept {
    for (std::size_t zapisane = 0; zapisane < ile;) {
        OVERLAPPED o = pod_adresem(od + zapisane);
        DWORD n = 0;
        if (!WriteFile(h(u), static_cast<const char*>(dane) + zapisane,
                       static_cast<DWORD>(std::min(ile - zapisane, najwiecej)), &n, &o) ||
            n == 0)
            return false;
        zapisane += n;
    }
    return true;
}

std::uint64_t dlugosc(uchwyt u, const std::string& nazwa) {
    LARGE_INTEGER r{};
    if (!GetFileSizeEx(h(u), &r)) odmowa_systemu("GetFileSizeEx", nazwa);
    return static_cast<std::uint64_t>(r.QuadPart);
}

std::uint64_t dlugosc(const fs::path& p, const std::string& nazwa) {
    const auto a = atrybuty(p);
    if (!a) odmowa_systemu("GetFileAttributesExW", nazwa);
    return (static_cast<std::uint64_t>(a->nFileSizeHigh) << 32) | a->nFileSizeLow;
}

void ustaw_dlugosc(uchwyt u, std::uint64_t bajtow, const std::string& nazwa) {
    FILE_END_OF_FILE_INFO koniec{};
    koniec.EndOfFile.QuadPart = static_cast<LONGLONG>(bajtow);
    if (!SetFileInformationByHandle(h(u), FileEndOfFileInfo, &koniec, sizeof koniec))
        odmowa_systemu("SetEndOfFile", nazwa);
}

// A file that is not sparse gets its clusters with its length, and they read as zeros.
bool zarezerwuj(uchwyt u, std::uint64_t bajtow) noexcept {
    if (bajtow == 0) return false;
    FILE_END_OF_FILE_INFO koniec{};
    koniec.EndOfFile.QuadPart = static_cast<LONGLONG>(bajtow);
    return SetFileInformationByHandle(h(u), FileEndOfFileInfo, &koniec, sizeof koniec) != 0;
}

// Nothing on Win32, whose heap decides alone what it gives back.
void oddaj_wolna_pamiec_sterty() noexcept {}

rodzaj_wpisu rodzaj(const fs::path& p) {
    const auto a = atrybuty(p);
    if (!a) return rodzaj_wpisu::brak;
    return (a->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? rodzaj_wpisu::folder : rodzaj_wpisu::plik;
}

bool ukryty_lub_systemowy(const fs::path& p) noexcept {
    const auto a = atrybuty(p);
    return a && (a->dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

bool istnieje_wpis(const fs::path& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Deleted through the handle that was checked, never by its name again: the name could lead
// elsewhere by then, and a deletion by the name of a link that the system does not show
// deletes the file it leads to.
void usun(const fs::path& p, const std::string& nazwa) {
    HANDLE u = CreateFileW(p.c_str(), DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE, wspoldzielenie, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (u == INVALID_HANDLE_VALUE) odmowa_systemu("DeleteFileW", nazwa);
    sprawdz_wlasny(u, p, przy_usunieciu, nazwa);
    FILE_DISPOSITION_INFO usuniecie{};
    usuniecie.DeleteFile = TRUE;
    if (!SetFileInformationByHandle(u, FileDispositionInfo, &usuniecie, sizeof usuniecie))
        odmow_uchwytowi(u, nazwa, "DeleteFileW");
    if (!CloseHandle(u)) odmowa_systemu("DeleteFileW", nazwa);
}

std::optional<std::uint64_t> dlugosc_wlasnego(const fs::path& p, const std::string& nazwa) {
    // The name itself, a link included, is opened: only its attributes are read.
    HANDLE u = CreateFileW(p.c_str(), FILE_READ_ATTRIBUTES, wspoldzielenie, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (u == INVALID_HANDLE_VALUE) {
        const DWORD blad = GetLastError();
        if (blad == ERROR_FILE_NOT_FOUND || blad == ERROR_PATH_NOT_FOUND) return std::nullopt;
        odmowa_systemu("CreateFileW", nazwa);
    }
    // A link that shows no reparse point (one of another system, as Wine shows a Linux link)
    // leads elsewhere than its name in its folder: renaming it would move the file it leads to.
    const BY_HANDLE_FILE_INFORMATION i = sprawdz_wlasny(u, p, przy_kopii, nazwa);
    CloseHandle(u);
    return (static_cast<std::uint64_t>(i.nFileSizeHigh) << 32) | i.nFileSizeLow;
}

void przemianuj(const fs::path& z, const fs::path& na, const std::string& nazwa) {
    if (!MoveFileExW(z.c_str(), na.c_str(), MOVEFILE_REPLACE_EXISTING)) odmowa_systemu("MoveFileExW", nazwa);
}

namespace {

bool kropki(const wchar_t* nazwa) { return std::wcscmp(nazwa, L".") == 0 || std::wcscmp(nazwa, L"..") == 0; }

// Calls `dla_wpisu` for each entry of the folder but "." and ".."; false when it cannot be
// listed (the system's reason stays in GetLastError).
template <typename F>
bool przejdz_folder(const fs::path& folder, F&& dla_wpisu) {
    std::wstring wzor = folder.native();
    if (!wzor.empty() && wzor.back() != L'\\') wzor += L'\\';
    wzor += L'*';
    WIN32_FIND_DATAW d{};
    HANDLE f =
        FindFirstFileExW(wzor.c_str(), FindExInfoBasic, &d, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (f == INVALID_HANDLE_VALUE) {
        // The root of a drive has no "." entry: an empty one lists nothing.
        return GetLastError() == ERROR_FILE_NOT_FOUND &&
               rodzaj(folder.empty() ? fs::path(L".") : folder) == rodzaj_wpisu::folder;
    }
    do {
        if (!kropki(d.cFileName)) dla_wpisu(d);
    } while (FindNextFileW(f, &d));
    const DWORD kod = GetLastError();
    FindClose(f);
    SetLastError(kod);
    return kod == ERROR_NO_MORE_FILES;
}

}  // namespace

std::vector<wpis_folderu> wpisy_folderu(const fs::path& folder, const std::string& nazwa) {
    std::vector<wpis_folderu> wynik;
    const bool udane = przejdz_folder(folder, [&](const WIN32_FIND_DATAW& d) {
        // Names are UTF-8 here as on other systems; the listing turns them into program texts.
        std::string nazwa_wpisu = utf8(d.cFileName);
        // A name that Windows-1250 cannot hold has no program text: the path made of its UTF-8
        // bytes would name another file, or none.
        if (!utf8_na_cp1250(nazwa_wpisu)) return;
        const bool jest_folderem = (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        wynik.push_back({std::move(nazwa_wpisu), jest_folderem ? rodzaj_wpisu::folder : rodzaj_wpisu::plik,
                         jest_folderem ? tozsamosc_folderu(folder / d.cFileName) : std::string()});
    });
    if (!udane) odmowa_systemu("FindFirstFileExW", nazwa);
    return wynik;
}

std::optional<std::vector<std::string>> nazwy_wpisow(const fs::path& folder) {
    std::vector<std::string> wynik;
    if (!przejdz_folder(folder, [&](const WIN32_FIND_DATAW& d) { wynik.push_back(utf8(d.cFileName)); }))
        return std::nullopt;
    return wynik;
}

// The volume and the file index: equal for every path and link that leads to one folder.
std::string tozsamosc_folderu(const fs::path& folder) {
    HANDLE u = CreateFileW(folder.empty() ? L"." : folder.c_str(), 0, wspoldzielenie, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (u == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION i{};
    const bool jest = GetFileInformationByHandle(u, &i) && (i.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(u);
    if (!jest) return {};
    return std::to_string(i.dwVolumeSerialNumber) + ':' +
           std::to_string((static_cast<std::uint64_t>(i.nFileIndexHigh) << 32) | i.nFileIndexLow);
}

// No stamp is promised: the path resolution of Win32 keeps no listings.
std::optional<std::string> znacznik_folderu(const fs::path&) noexcept { return std::nullopt; }

// The wide API with the long form of a path takes 32767 characters, and NTFS names of 255.
std::size_t najdluzsza_sciezka() noexcept { return 32767; }
std::size_t najdluzsza_nazwa() noexcept { return 255; }

double sekundy_od_polnocy() noexcept {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond + t.wMilliseconds / 1000.0;
}

std::optional<fs::path> folder_danych_uzytkownika() {
    wchar_t bufor[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", bufor, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::nullopt;
    return fs::path(std::wstring(bufor, n));
}

std::optional<fs::path> plik_wykonywalny() {
    std::wstring bufor(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, bufor.data(), static_cast<DWORD>(bufor.size()));
        if (n == 0) return std::nullopt;
        if (n < bufor.size()) {
            bufor.resize(n);
            return fs::path(bez_przedrostka_dlugiego(bufor));
        }
        bufor.resize(bufor.size() * 2);
    }
}

}  // namespace kresto::detail
