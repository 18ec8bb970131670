// The terminal of a command-line program on Win32: the console.
#include "platform/terminal.h"

#include <csignal>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

namespace kresto {

namespace {

void (*obsluga_przerwania)(int) noexcept = nullptr;
volatile LONG przerwan = 0;

// The console's events as the signals of POSIX: Ctrl-C as SIGINT, a closed console as a hung-up
// terminal, Ctrl-Break, a log-off and a shut-down as a plain kill.
int sygnal_zdarzenia(DWORD rodzaj) {
    switch (rodzaj) {
        case CTRL_C_EVENT:
            return SIGINT;
        case CTRL_CLOSE_EVENT:
            return sygnal_rozlaczenia;
        case CTRL_BREAK_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            return SIGTERM;
        default:
            return 0;
    }
}

BOOL WINAPI przy_przerwaniu(DWORD rodzaj) {
    const int sygnal = sygnal_zdarzenia(rodzaj);
    if (sygnal == 0) return FALSE;
    // The second request is left to the system, which ends the program.
    if (InterlockedIncrement(&przerwan) > 1) return FALSE;
    if (obsluga_przerwania) obsluga_przerwania(sygnal);
    // After a closed console, a log-off or a shut-down the system ends the program as soon as
    // this handler returns, which would cut the lines being written: the handler waits instead,
    // while the program stops at its next step and ends itself (or the system's time runs out).
    if (rodzaj == CTRL_CLOSE_EVENT || rodzaj == CTRL_LOGOFF_EVENT || rodzaj == CTRL_SHUTDOWN_EVENT) Sleep(INFINITE);
    return TRUE;
}

std::string utf8(const wchar_t* w) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string wynik(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, wynik.data(), n, nullptr, nullptr);
    wynik.pop_back();
    return wynik;
}

}  // namespace

// The words that the C runtime gives are in the system's code page, which may lack the
// letters of a scenery's name: they are taken from the UTF-16 command line instead.
std::vector<std::string> argumenty_wiersza_polecen(int argc, char** argv) {
    int n = 0;
    LPWSTR* slowa = CommandLineToArgvW(GetCommandLineW(), &n);
    if (slowa == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> wynik;
    for (int i = 1; i < n; ++i) wynik.push_back(utf8(slowa[i]));
    LocalFree(slowa);
    return wynik;
}

bool czy_terminal(std::FILE* plik) {
    DWORD tryb = 0;
    return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(plik))), &tryb) != 0;
}

std::size_t szerokosc_terminala(std::FILE* plik) {
    CONSOLE_SCREEN_BUFFER_INFO i{};
    if (GetConsoleScreenBufferInfo(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(plik))), &i)) {
        const int w = i.srWindow.Right - i.srWindow.Left + 1;
        if (w > 1) return static_cast<std::size_t>(w);
    }
    return 80;
}

void bajty_bez_zmian(std::FILE* plik) {
    std::fflush(plik);
    _setmode(_fileno(plik), _O_BINARY);
}

// No signal ends a program whose write is refused here: the write fails with its error.
void zapis_ponad_limit_to_blad() {}

void przygotuj_terminal() {
    SetConsoleOutputCP(CP_UTF8);
    // The status line is redrawn in place with the terminal's control sequences.
    for (DWORD strumien : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        HANDLE h = GetStdHandle(strumien);
        DWORD tryb = 0;
        if (GetConsoleMode(h, &tryb)) SetConsoleMode(h, tryb | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
}

void przejmij_przerwania(void (*obsluga)(int) noexcept) {
    obsluga_przerwania = obsluga;
    SetConsoleCtrlHandler(przy_przerwaniu, TRUE);
}

}  // namespace kresto
