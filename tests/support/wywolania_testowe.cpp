// The wrapped C library calls of wywolania_testowe.h: each asks the test's decision, then makes
// the real call (__real_...) or fails with the errno decided.
#include "tests/support/wywolania_testowe.h"

#include <cerrno>
#include <cstdarg>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace kresto::testy {

namespace {

// Puts a test's decision in front of C library calls. Each __wrap_ function passes its name, and
// its path if it has one, to zdecyduj, which consults the decision held in this one pointer. A
// result of 0 leads on to the matching __real_ function; any other value becomes errno, together
// with the failure result of that call, -1 or a null pointer. The awarie_wywolan object sets the
// pointer when constructed and clears it when destroyed, and n_te_wywolanie builds a ready
// decision that fails one chosen call.
awarie_wywolan::decyzja_t* decyzja_teraz = nullptr;

int zdecyduj(std::string_view funkcja, const char* sciezka) {
    if (decyzja_teraz == nullptr) return 0;
    // The decision may itself make wrapped calls (a test that looks at a file); those pass.
    awarie_wywolan::decyzja_t* d = std::exchange(decyzja_teraz, nullptr);
    // Calls on a descriptor pass null here; it becomes an empty view, because a string_view must
    // not be built from a null pointer.
    const int blad = (*d)({funkcja, sciezka != nullptr ? std::string_view(sciezka) : std::string_view()});
    // Until this line the pointer is null, so nested wrapped calls get 0 above and cannot recurse
    // into the decision.
    decyzja_teraz = d;
    return blad;
}

}  // namespace

// Of the functions wrapped below, only mkdir is absent from the list, so it gives false, as does
// an unknown name. The comparison is exact and case-sensitive.
bool przerywalne(std::string_view funkcja) noexcept {
    // A slow file system (a network one, one in user space) lets a signal interrupt the
    // questions about names and the listings too.
    for (std::string_view f : {"open", "close", "read", "write", "pread", "pwrite", "ftruncate", "fcntl", "flock",
                               "fallocate", "stat", "lstat", "fstat", "fstatat", "opendir", "readdir", "unlink"})
        if (funkcja == f) return true;
    return false;
}

awarie_wywolan::awarie_wywolan(decyzja_t decyzja) { decyzja_teraz = new decyzja_t(std::move(decyzja)); }

awarie_wywolan::~awarie_wywolan() {
    // The object owns the decision through the shared pointer; setting that to null afterwards
    // lets later calls go straight to the real functions.
    delete decyzja_teraz;
    decyzja_teraz = nullptr;
}

// The returned decision keeps a reference to `liczba`, so that variable must outlive it. With n =
// 2 and blad = EIO, the first matching call raises the count to 1 and passes, the second raises it
// to 2 and fails with EIO, and the third passes at 3. Counting starts at 1, so n <= 0 never
// matches.
awarie_wywolan::decyzja_t n_te_wywolanie(std::int64_t n, int blad, std::function<bool(const wywolanie_systemu&)> ktore,
                                         std::int64_t& liczba) {
    liczba = 0;
    return [n, blad, ktore = std::move(ktore), &liczba](const wywolanie_systemu& w) {
        // A call that `ktore` rejects passes without moving the count.
        if (!ktore(w)) return 0;
        return ++liczba == n ? blad : 0;
    };
}

}  // namespace kresto::testy

using kresto::testy::zdecyduj;

// The linker sends the platform's calls here and the real ones to __real_<name>, names that the
// linker chooses.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

int __real_open(const char* sciezka, int flagi, ...);
int __real_close(int fd);
ssize_t __real_read(int fd, void* bufor, size_t ile);
ssize_t __real_write(int fd, const void* dane, size_t ile);
ssize_t __real_pread(int fd, void* bufor, size_t ile, off_t od);
ssize_t __real_pwrite(int fd, const void* dane, size_t ile, off_t od);
int __real_ftruncate(int fd, off_t dlugosc);
int __real_fcntl(int fd, int polecenie, ...);
int __real_flock(int fd, int jak);
int __real_fallocate(int fd, int tryb, off_t od, off_t ile);
int __real_stat(const char* sciezka, struct stat* st);
int __real_lstat(const char* sciezka, struct stat* st);
int __real_fstat(int fd, struct stat* st);
int __real_fstatat(int folder, const char* sciezka, struct stat* st, int flagi);
DIR* __real_opendir(const char* sciezka);
dirent* __real_readdir(DIR* d);
int __real_unlink(const char* sciezka);
int __real_mkdir(const char* sciezka, mode_t tryb);

int __wrap_open(const char* sciezka, int flagi, ...) {
    mode_t tryb = 0;
    // The mode argument exists only when a file may be created; reading it otherwise would be
    // undefined. O_TMPFILE shares bits with O_DIRECTORY, so all its bits are compared: opening
    // with O_DIRECTORY alone must not count as creation.
    if ((flagi & O_CREAT) != 0 || (flagi & O_TMPFILE) == O_TMPFILE) {
        va_list a;
        va_start(a, flagi);
        tryb = static_cast<mode_t>(va_arg(a, int));
        va_end(a);
    }
    if (const int blad = zdecyduj("open", sciezka)) {
        errno = blad;
        return -1;
    }
    // Without a creating flag the mode is 0 here, and open ignores it.
    return __real_open(sciezka, flagi, tryb);
}

int __wrap_close(int fd) {
    if (const int blad = zdecyduj("close", nullptr)) {
        // With EINTR the descriptor is really released, so the caller must not close it again;
        // with another error it stays open. errno is set after the real close, which could
        // otherwise overwrite it.
        if (blad == EINTR) __real_close(fd);
        errno = blad;
        return -1;
    }
    return __real_close(fd);
}

ssize_t __wrap_read(int fd, void* bufor, size_t ile) {
    if (const int blad = zdecyduj("read", nullptr)) {
        errno = blad;
        return -1;
    }
    return __real_read(fd, bufor, ile);
}

ssize_t __wrap_write(int fd, const void* dane, size_t ile) {
    // A refused write transfers no bytes at all; a short count can come only from the real call.
    if (const int blad = zdecyduj("write", nullptr)) {
        errno = blad;
        return -1;
    }
    return __real_write(fd, dane, ile);
}

ssize_t __wrap_pread(int fd, void* bufor, size_t ile, off_t od) {
    if (const int blad = zdecyduj("pread", nullptr)) {
        errno = blad;
        return -1;
    }
    return __real_pread(fd, bufor, ile, od);
}

ssize_t __wrap_pwrite(int fd, const void* dane, size_t ile, off_t od) {
    if (const int blad = zdecyduj("pwrite", nullptr)) {
        errno = blad;
        return -1;
    }
    return __real_pwrite(fd, dane, ile, od);
}

int __wrap_ftruncate(int fd, off_t dlugosc) {
    if (const int blad = zdecyduj("ftruncate", nullptr)) {
        errno = blad;
        return -1;
    }
    return __real_ftruncate(fd, dlugosc);
}

int __wrap_fcntl(int fd, int polecenie, ...) {
    // The argument's kind follows from the command: none, a pointer to a lock, or an int.
    va_list a;
    va_start(a, polecenie);
    // These commands take no third argument, so none may be fetched from the list.
    const bool bez_argumentu = polecenie == F_GETFD || polecenie == F_GETFL || polecenie == F_GETOWN;
    const bool blokada = polecenie == F_GETLK || polecenie == F_SETLK || polecenie == F_SETLKW ||
                         polecenie == F_OFD_GETLK || polecenie == F_OFD_SETLK || polecenie == F_OFD_SETLKW;
    void* wskaznik = blokada ? va_arg(a, void*) : nullptr;
    // Commands outside both groups are read as taking an int, for example F_SETFL with its flags.
    const int liczba = !bez_argumentu && !blokada ? va_arg(a, int) : 0;
    va_end(a);
    if (const int blad = zdecyduj("fcntl", nullptr)) {
        errno = blad;
        return -1;
    }
    // The call is forwarded in the form it arrived in, since a pointer passed on as an int would
    // lose its upper half on 64-bit systems.
    if (bez_argumentu) return __real_fcntl(fd, polecenie);
    if (blokada) return __real_fcntl(fd, polecenie, wskaznik);
    return __real_fcntl(fd, polecenie, liczba);
}

int __wrap_flock(int fd, int jak) {
    // Deciding on EWOULDBLOCK makes the lock look held by someone else, although none is taken or
    // tested.
    if (const int blad = zdecyduj("flock", nullptr)) {
        errno = blad;
        return -1;
    }
    return __real_flock(fd, jak);
}

int __wrap_fallocate(int fd, int tryb, off_t od, off_t ile) {
    // Like the real fallocate, and unlike posix_fallocate, this reports the error through errno
    // and returns -1.
    if (const int blad = zdecyduj("fallocate", nullptr)) {
        errno = blad;
        return -1;
    }
    return __real_fallocate(fd, tryb, od, ile);
}

int __wrap_stat(const char* sciezka, struct stat* st) {
    if (const int blad = zdecyduj("stat", sciezka)) {
        errno = blad;
        return -1;
    }
    return __real_stat(sciezka, st);
}

int __wrap_lstat(const char* sciezka, struct stat* st) {
    if (const int blad = zdecyduj("lstat", sciezka)) {
        errno = blad;
        return -1;
    }
    return __real_lstat(sciezka, st);
}

int __wrap_fstat(int fd, struct stat* st) {
    if (const int blad = zdecyduj("fstat", nullptr)) {
        errno = blad;
        return -1;
    }
    return __real_fstat(fd, st);
}

int __wrap_fstatat(int folder, const char* sciezka, struct stat* st, int flagi) {
    // The decision sees the path as the caller gave it, possibly relative to `folder`, and does
    // not learn which folder that is.
    if (const int blad = zdecyduj("fstatat", sciezka)) {
        errno = blad;
        return -1;
    }
    return __real_fstatat(folder, sciezka, st, flagi);
}

DIR* __wrap_opendir(const char* sciezka) {
    if (const int blad = zdecyduj("opendir", sciezka)) {
        errno = blad;
        return nullptr;
    }
    return __real_opendir(sciezka);
}

dirent* __wrap_readdir(DIR* d) {
    // A null result also marks the end of the listing, so errno alone tells the two apart: a
    // caller that sets it to 0 beforehand finds it nonzero only after a failure.
    if (const int blad = zdecyduj("readdir", nullptr)) {
        errno = blad;
        return nullptr;
    }
    return __real_readdir(d);
}

int __wrap_unlink(const char* sciezka) {
    // A refused deletion leaves the name in place, so a later attempt can still succeed.
    if (const int blad = zdecyduj("unlink", sciezka)) {
        errno = blad;
        return -1;
    }
    return __real_unlink(sciezka);
}

int __wrap_mkdir(const char* sciezka, mode_t tryb) {
    if (const int blad = zdecyduj("mkdir", sciezka)) {
        errno = blad;
        return -1;
    }
    return __real_mkdir(sciezka, tryb);
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier)
