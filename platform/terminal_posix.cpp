// The terminal of a command-line program on POSIX.
#include "platform/terminal.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kresto {

static_assert(sygnal_rozlaczenia == SIGHUP);

namespace {

void (*obsluga_przerwania)(int) noexcept = nullptr;

extern "C" void przy_sygnale(int sygnal) {
    if (obsluga_przerwania) obsluga_przerwania(sygnal);
}

}  // namespace

void bajty_bez_zmian(std::FILE*) {}

std::vector<std::string> argumenty_wiersza_polecen(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool czy_terminal(std::FILE* plik) { return ::isatty(::fileno(plik)) != 0; }

std::size_t szerokosc_terminala(std::FILE* plik) {
    winsize rozmiar{};
    if (::ioctl(::fileno(plik), TIOCGWINSZ, &rozmiar) == 0 && rozmiar.ws_col > 1) return rozmiar.ws_col;
    return 80;
}

// The terminal is the least of a run's outputs: a reader that goes away must not end the run
// half way through its files, and a closed standard stream must not become the number of the
// first file the run opens, where status texts would land.
void zapis_ponad_limit_to_blad() { std::signal(SIGXFSZ, SIG_IGN); }

void przygotuj_terminal() {
    std::signal(SIGPIPE, SIG_IGN);
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int zastepczy = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (zastepczy >= 0 && zastepczy != fd) {
            ::dup2(zastepczy, fd);
            ::close(zastepczy);
        }
    }
}

// The function is kept before the handler is installed, so that the first signal finds it. A
// terminal that closes (SIGHUP) would otherwise end the program in the middle of a line.
void przejmij_przerwania(void (*obsluga)(int) noexcept) {
    obsluga_przerwania = obsluga;
    for (const int sygnal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction dotad {};
        if (::sigaction(sygnal, nullptr, &dotad) != 0 || dotad.sa_handler == SIG_IGN) continue;
        struct sigaction akcja {};
        akcja.sa_handler = przy_sygnale;
        // A terminal that closes may send its hang-up twice (the shell passes it on to its jobs,
        // the system sends it to the foreground when the shell has gone): only a repeated request
        // of a person or of a kill ends the program at once.
        akcja.sa_flags = sygnal == SIGHUP ? 0 : SA_RESETHAND;
        sigemptyset(&akcja.sa_mask);
        ::sigaction(sygnal, &akcja, nullptr);
    }
}

}  // namespace kresto
