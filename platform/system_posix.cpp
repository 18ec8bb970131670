// The system calls of the platform on POSIX (Linux): descriptors, anonymous memory, stat and
// readdir.
#include "platform/system.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kresto::detail {

namespace fs = std::filesystem;

std::string przyczyna_systemowa() { return std::strerror(errno); }

void odmowa_systemu(const std::string& co, const std::string& nazwa) {
    throw blad_wykonania(nazwa, co + ": " + przyczyna_systemowa());
}

namespace {

// The call again for as long as a signal interrupts it.
template <class wywolanie>
auto bez_przerwan(wywolanie&& w) {
    for (;;) {
        const auto wynik = w();
        if (wynik != -1 || errno != EINTR) return wynik;
    }
}

// Whether the failure of a question about a name says that nothing is there: no such entry, a
// component on the way that is no folder, or a link that leads nowhere (a loop). A name too long
// for the system names no file either; the path resolution says so in its own words.
bool nic_tam_nie_ma(int blad) { return blad == ENOENT || blad == ENOTDIR || blad == ELOOP || blad == ENAMETOOLONG; }

// opendir and readdir again for as long as a signal interrupts them.
DIR* otworz_folder(const char* sciezka) {
    for (;;) {
        DIR* d = ::opendir(sciezka);
        if (d != nullptr || errno != EINTR) return d;
    }
}

dirent* nastepny_wpis(DIR* d) {
    for (;;) {
        errno = 0;
        dirent* w = ::readdir(d);
        if (w != nullptr || errno != EINTR) return w;
    }
}

[[noreturn]] void odmowa_zapytania(const char* co, const fs::path& p) {
    throw blad_zapytania(p.native(), std::string(co) + ": " + przyczyna_systemowa());
}

// Why a file to be written was refused, in words, from what the name leads to.
[[noreturn]] void odmowa_zapisu(const fs::path& p, const std::string& nazwa) {
    const int blad = errno;
    struct stat st {};
    if (bez_przerwan([&] { return ::lstat(p.c_str(), &st); }) == 0) {
        if (S_ISLNK(st.st_mode)) throw blad_wykonania(nazwa, komunikaty::klucz::przyczyna_dowiazanie);
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            throw blad_wykonania(nazwa, komunikaty::klucz::przyczyna_nie_zwykly_plik);
    }
    errno = blad;
    odmowa_systemu("open", nazwa);
}

}  // namespace

uchwyt otworz_plik(const fs::path& p, otwarcie jak, const std::string& nazwa) {
    if (jak == otwarcie::odczyt) {
        const int fd = bez_przerwan([&] { return ::open(p.c_str(), O_RDONLY | O_CLOEXEC); });
        if (fd < 0) odmowa_systemu("open", nazwa);
        return fd;
    }
    // A file the program writes is its own: never reached through a link, never anything but
    // an ordinary file with no other name, whatever its folder holds, so that no other file is
    // written or cut. It is cut to zero length only once it has been found to be such a file;
    // O_NONBLOCK keeps the opening of a pipe from waiting for a reader.
    int flagi = O_CLOEXEC | O_CREAT | O_NOFOLLOW | O_NONBLOCK;
    flagi |= jak == otwarcie::rekordy ? O_RDWR : O_WRONLY;
    if (jak == otwarcie::dopisanie) flagi |= O_APPEND;
    const int fd = bez_przerwan([&] { return ::open(p.c_str(), flagi, 0666); });
    if (fd < 0) odmowa_zapisu(p, nazwa);
    // Closes the descriptor and throws the cause: in words when given, else the system's.
    const auto odmow = [&](const char* co, std::optional<komunikaty::klucz> slowami) {
        const int blad = errno;
        ::close(fd);
        if (slowami) throw blad_wykonania(nazwa, *slowami);
        errno = blad;
        odmowa_systemu(co, nazwa);
    };
    struct stat st {};
    if (bez_przerwan([&] { return ::fstat(fd, &st); }) != 0) odmow("fstat", std::nullopt);
    if (!S_ISREG(st.st_mode)) odmow(nullptr, komunikaty::klucz::przyczyna_nie_zwykly_plik);
    if (st.st_nlink > 1) odmow(nullptr, komunikaty::klucz::przyczyna_inne_nazwy);
    // The flags are asked first: a failed question gives -1, every flag set.
    const int stan = bez_przerwan([&] { return ::fcntl(fd, F_GETFL); });
    if (stan == -1) odmow("fcntl", std::nullopt);
    if (bez_przerwan([&] { return ::fcntl(fd, F_SETFL, stan & ~O_NONBLOCK); }) != 0) odmow("fcntl", std::nullopt);
    if (jak == otwarcie::zapis && bez_przerwan([&] { return ::ftruncate(fd, 0); }) != 0)
        odmow("ftruncate", std::nullopt);
    return fd;
}

void zamknij_plik(uchwyt u, const std::string& nazwa) {
    // The descriptor is gone whatever close says; it is never retried. Linux reports a signal
    // only after the file has been closed and its writes handed over, so that is no failure.
    if (::close(static_cast<int>(u)) != 0 && errno != EINTR) odmowa_systemu("close", nazwa);
}

void porzuc_plik(uchwyt u) noexcept {
    if (u >= 0) ::close(static_cast<int>(u));
}

std::size_t czytaj(uchwyt u, void* bufor, std::size_t ile, const std::string& nazwa) {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(u), bufor, ile);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) odmowa_systemu("read", nazwa);
        return static_cast<std::size_t>(n);
    }
}

void zapisz(uchwyt u, const void* dane, std::size_t ile, const std::string& nazwa) {
    std::size_t zapisane = 0;
    while (zapisane < ile) {
        const ssize_t n = ::write(static_cast<int>(u), static_cast<const char*>(dane) + zapisane, ile - zapisane);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) odmowa_systemu("write", nazwa);
        zapisane += static_cast<std::size_t>(n);
    }
}

std::size_t czytaj_od(uchwyt u, void* bufor, std::size_t ile, std::uint64_t od, const std::string& nazwa) {
    std::size_t przeczytane = 0;
    while (przeczytane < ile) {
        const ssize_t n = ::pread(static_cast<int>(u), static_cast<char*>(bufor) + przeczytane, ile - przeczytane,
                                  static_cast<off_t>(od + przeczytane));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) odmowa_systemu("read", nazwa);
        if (n == 0) break;
        przeczytane += static_cast<std::size_t>(n);
    }
    return przeczytane;
}

bool zapisz_od(uchwyt u, const void* dane, std::size_t ile, std::uint64_t od) noexcept {
    for (std::size_t zapisane = 0; zapisane < ile;) {
        const ssize_t n = ::pwrite(static_cast<int>(u), static_cast<const char*>(dane) + zapisane, ile - zapisane,
                                   static_cast<off_t>(od + zapisane));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        zapisane += static_cast<std::size_t>(n);
    }
    return true;
}

std::uint64_t dlugosc(uchwyt u, const std::string& nazwa) {
    struct stat st {};
    if (bez_przerwan([&] { return ::fstat(static_cast<int>(u), &st); }) != 0) odmowa_systemu("fstat", nazwa);
    return static_cast<std::uint64_t>(st.st_size);
}

std::uint64_t dlugosc(const fs::path& p, const std::string& nazwa) {
    struct stat st {};
    if (bez_przerwan([&] { return ::stat(p.c_str(), &st); }) != 0) odmowa_systemu("stat", nazwa);
    return static_cast<std::uint64_t>(st.st_size);
}

void ustaw_dlugosc(uchwyt u, std::uint64_t bajtow, const std::string& nazwa) {
    if (bez_przerwan([&] { return ::ftruncate(static_cast<int>(u), static_cast<off_t>(bajtow)); }) != 0)
        odmowa_systemu("ftruncate", nazwa);
}

bool zarezerwuj(uchwyt u, std::uint64_t bajtow) noexcept {
    return bajtow > 0 &&
           bez_przerwan([&] { return ::fallocate(static_cast<int>(u), 0, 0, static_cast<off_t>(bajtow)); }) == 0;
}

void oddaj_wolna_pamiec_sterty() noexcept {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

rodzaj_wpisu rodzaj(const fs::path& p) {
    struct stat st {};
    if (bez_przerwan([&] { return ::stat(p.c_str(), &st); }) != 0) {
        if (nic_tam_nie_ma(errno)) return rodzaj_wpisu::brak;
        odmowa_zapytania("stat", p);
    }
    if (S_ISREG(st.st_mode)) return rodzaj_wpisu::plik;
    if (S_ISDIR(st.st_mode)) return rodzaj_wpisu::folder;
    return rodzaj_wpisu::inny;
}

bool ukryty_lub_systemowy(const fs::path&) noexcept { return false; }

bool istnieje_wpis(const fs::path& p) {
    struct stat st {};
    if (bez_przerwan([&] { return ::lstat(p.c_str(), &st); }) == 0) return true;
    if (nic_tam_nie_ma(errno)) return false;
    odmowa_zapytania("lstat", p);
}

void usun(const fs::path& p, const std::string& nazwa) {
    rodzaj_wpisu r = rodzaj_wpisu::brak;
    try {
        r = rodzaj(p);
    } catch (const blad_zapytania& e) {
        throw blad_wykonania(nazwa, e.przyczyna());
    }
    if (r == rodzaj_wpisu::folder) {
        errno = EISDIR;
        odmowa_systemu("unlink", nazwa);
    }
    if (bez_przerwan([&] { return ::unlink(p.c_str()); }) != 0) odmowa_systemu("unlink", nazwa);
}

std::optional<std::uint64_t> dlugosc_wlasnego(const fs::path& p, const std::string& nazwa) {
    struct stat st {};
    if (bez_przerwan([&] { return ::lstat(p.c_str(), &st); }) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        odmowa_systemu("lstat", nazwa);
    }
    if (S_ISLNK(st.st_mode)) throw blad_wykonania(nazwa, komunikaty::klucz::przyczyna_kopia_dowiazanie);
    if (!S_ISREG(st.st_mode)) throw blad_wykonania(nazwa, komunikaty::klucz::przyczyna_kopia_nie_zwykly_plik);
    if (st.st_nlink > 1) throw blad_wykonania(nazwa, komunikaty::klucz::przyczyna_kopia_inne_nazwy);
    return static_cast<std::uint64_t>(st.st_size);
}

void przemianuj(const fs::path& z, const fs::path& na, const std::string& nazwa) {
    if (bez_przerwan([&] { return ::rename(z.c_str(), na.c_str()); }) != 0) odmowa_systemu("rename", nazwa);
}

namespace {

std::string tozsamosc(dev_t urzadzenie, ino_t wezel) {
    return std::to_string(urzadzenie) + ':' + std::to_string(wezel);
}

bool kropki(const char* nazwa) { return std::strcmp(nazwa, ".") == 0 || std::strcmp(nazwa, "..") == 0; }

}  // namespace

std::vector<wpis_folderu> wpisy_folderu(const fs::path& folder, const std::string& nazwa) {
    DIR* d = otworz_folder(folder.empty() ? "." : folder.c_str());
    if (d == nullptr) odmowa_systemu("opendir", nazwa);
    struct stat st_folderu {};
    if (bez_przerwan([&] { return ::fstat(::dirfd(d), &st_folderu); }) != 0) {
        ::closedir(d);
        odmowa_systemu("fstat", nazwa);
    }
    std::vector<wpis_folderu> wynik;
    // readdir tells its end and its failure apart by errno alone.
    const auto nastepny = [&] {
        dirent* w = nastepny_wpis(d);
        if (w == nullptr && errno != 0) {
            const int blad = errno;
            ::closedir(d);
            errno = blad;
            odmowa_systemu("readdir", nazwa);
        }
        return w;
    };
    while (dirent* w = nastepny()) {
        if (kropki(w->d_name)) continue;
        if (w->d_type == DT_REG) {
            wynik.push_back({w->d_name, rodzaj_wpisu::plik, {}});
        } else if (w->d_type == DT_DIR) {
            // A plain folder is on the device of its parent, unless it is a mount point; its
            // entry's inode number is then the covered one, which is still unique enough for
            // telling folders apart.
            wynik.push_back({w->d_name, rodzaj_wpisu::folder, tozsamosc(st_folderu.st_dev, w->d_ino)});
        } else {
            // Links and file systems that do not tell the kind: ask, following links.
            struct stat st {};
            if (bez_przerwan([&] { return ::fstatat(::dirfd(d), w->d_name, &st, 0); }) != 0) {
                // A link that leads nowhere is no file; an entry the system cannot tell is.
                if (nic_tam_nie_ma(errno)) continue;
                const int blad = errno;
                const std::string wpis = w->d_name;
                ::closedir(d);
                errno = blad;
                odmowa_systemu("stat of " + wpis, nazwa);
            }
            if (S_ISREG(st.st_mode))
                wynik.push_back({w->d_name, rodzaj_wpisu::plik, {}});
            else if (S_ISDIR(st.st_mode))
                wynik.push_back({w->d_name, rodzaj_wpisu::folder, tozsamosc(st.st_dev, st.st_ino)});
            else
                wynik.push_back({w->d_name, rodzaj_wpisu::inny, {}});
        }
    }
    ::closedir(d);
    return wynik;
}

std::optional<std::vector<std::string>> nazwy_wpisow(const fs::path& folder) {
    DIR* d = otworz_folder(folder.empty() ? "." : folder.c_str());
    if (d == nullptr) {
        if (nic_tam_nie_ma(errno)) return std::nullopt;
        odmowa_zapytania("opendir", folder);
    }
    std::vector<std::string> nazwy;
    for (;;) {
        dirent* w = nastepny_wpis(d);
        if (w == nullptr) break;
        if (!kropki(w->d_name)) nazwy.emplace_back(w->d_name);
    }
    if (errno != 0) {
        const int blad = errno;
        ::closedir(d);
        errno = blad;
        odmowa_zapytania("readdir", folder);
    }
    ::closedir(d);
    return nazwy;
}

std::string tozsamosc_folderu(const fs::path& folder) {
    struct stat st {};
    if (bez_przerwan([&] { return ::stat(folder.c_str(), &st); }) != 0 || !S_ISDIR(st.st_mode)) return {};
    return tozsamosc(st.st_dev, st.st_ino);
}

std::size_t najdluzsza_sciezka() noexcept { return PATH_MAX - 1; }
std::size_t najdluzsza_nazwa() noexcept { return NAME_MAX; }

std::optional<std::string> znacznik_folderu(const fs::path& folder) noexcept {
    struct stat st {};
    if (bez_przerwan([&] { return ::stat(folder.empty() ? "." : folder.c_str(), &st); }) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    timespec teraz{};
    ::clock_gettime(CLOCK_REALTIME, &teraz);
    // The kernel stamps a folder's change with a clock that moves in ticks of a few
    // milliseconds, and some file systems keep whole seconds or two; a change younger than
    // that could be followed by one that leaves the same time.
    constexpr long long nanosekund_zapasu = 3'000'000'000LL;
    const auto ns = [](const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec; };
    if (ns(teraz) - ns(st.st_mtim) < nanosekund_zapasu) return std::nullopt;
    try {
        // Every change of the entries moves the modification time; the change time joins it,
        // since setting the modification time back moves the change time.
        return tozsamosc(st.st_dev, st.st_ino) + ':' + std::to_string(ns(st.st_mtim)) + ':' +
               std::to_string(ns(st.st_ctim));
    } catch (...) {
        return std::nullopt;
    }
}

double sekundy_od_polnocy() noexcept {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // The lamp walks ask hundreds of thousands of times a run, and the local time of a second
    // costs far more than the clock: the whole seconds are worked out once for each second,
    // within which the zone's offset cannot change.
    thread_local std::time_t sekunda = -1;
    thread_local double cale_sekundy = 0;
    const std::time_t teraz = ts.tv_sec;
    if (teraz != sekunda) {
        std::tm lokalny{};
        ::localtime_r(&teraz, &lokalny);
        cale_sekundy = lokalny.tm_hour * 3600.0 + lokalny.tm_min * 60.0 + lokalny.tm_sec;
        sekunda = teraz;
    }
    return cale_sekundy + ts.tv_nsec / 1e9;
}

std::optional<fs::path> plik_wykonywalny() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return exe;
}

std::optional<fs::path> folder_danych_uzytkownika() {
    // An XDG_DATA_HOME that is not absolute is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return fs::path(xdg);
    if (const char* dom = std::getenv("HOME"); dom != nullptr && dom[0] == '/')
        return fs::path(dom) / ".local" / "share";
    return std::nullopt;
}

}  // namespace kresto::detail
