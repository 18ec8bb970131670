// The exclusive lock on Win32: LockFileEx on an open file, which the system releases with the
// handle, also when the process dies.
#include "platform/blokada_pliku.h"

#include <string>

#include "platform/system.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace kresto {

namespace {

HANDLE zablokuj(HANDLE h) {
    if (h == INVALID_HANDLE_VALUE) return h;
    // Locks belong to the handle: two holders in one process exclude each other as two
    // processes do.
    OVERLAPPED od_poczatku{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &od_poczatku)) {
        CloseHandle(h);
        return INVALID_HANDLE_VALUE;
    }
    return h;
}

}  // namespace

std::unique_ptr<blokada_pliku> blokada_pliku::zajmij(const std::filesystem::path& sciezka) {
    HANDLE h = CreateFileW(sciezka.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    h = zablokuj(h);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    return std::unique_ptr<blokada_pliku>(new blokada_pliku(reinterpret_cast<std::intptr_t>(h)));
}

// A folder cannot carry a byte-range lock, and a lock file inside it would show among the
// user's files: the lock file lies in the user's temporary folder, named after the folder's
// identity on its volume.
std::unique_ptr<blokada_pliku> blokada_pliku::zajmij_folder(const std::filesystem::path& folder,
                                                            const std::string& nazwa) {
    const std::wstring sciezka = folder.empty() ? std::wstring(L".") : folder.native();
    HANDLE h = CreateFileW(sciezka.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) detail::odmowa_systemu("CreateFileW", nazwa);
    BY_HANDLE_FILE_INFORMATION i{};
    const bool jest = GetFileInformationByHandle(h, &i) && (i.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(h);
    if (!jest) throw blad_wykonania(nazwa, komunikaty::klucz::przyczyna_nie_folder);
    wchar_t tymczasowy[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, tymczasowy);
    if (n == 0 || n > MAX_PATH) return nullptr;
    const std::wstring plik =
        std::wstring(tymczasowy, n) + L"kresto-" + std::to_wstring(i.dwVolumeSerialNumber) + L"-" +
        std::to_wstring((static_cast<unsigned long long>(i.nFileIndexHigh) << 32) | i.nFileIndexLow) + L".lock";
    return zajmij(plik);
}

blokada_pliku::~blokada_pliku() { CloseHandle(reinterpret_cast<HANDLE>(uchwyt_)); }

}  // namespace kresto
