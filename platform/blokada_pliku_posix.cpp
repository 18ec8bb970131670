// The run lock and the single-instance lock on POSIX: flock on a descriptor of the file or folder.
#include "platform/blokada_pliku.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system.h"

namespace kresto {

namespace {

template <class wywolanie>
int bez_przerwan(wywolanie&& w) {
    for (;;) {
        const int wynik = w();
        if (wynik != -1 || errno != EINTR) return wynik;
    }
}

// The descriptor locked, or -1 with errno telling why: EWOULDBLOCK when another holder has it.
int zablokuj(int fd) {
    if (fd < 0) return -1;
    // flock conflicts between open descriptions, so two holders in one process exclude each
    // other as two processes do; the lock goes with the descriptor when the process dies.
    if (bez_przerwan([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
        const int blad = errno;
        ::close(fd);
        errno = blad;
        return -1;
    }
    return fd;
}

}  // namespace

bool folder_prywatny(const std::filesystem::path& folder) {
    // An existing name is someone's: it is checked, never taken over or loosened, since in a
    // shared parent another user may have made it first.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // Checked through a descriptor of the folder itself, not of whatever the name leads to.
    const int fd =
        bez_przerwan([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); });
    if (fd < 0) return false;
    struct stat st {};
    const bool wlasny = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                        (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    ::close(fd);
    return wlasny;
}

std::string numer_uzytkownika() { return std::to_string(::getuid()); }

bool folder_zapisywalny(const std::filesystem::path& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(folder.c_str(), W_OK) == 0;
}

bool blokada_pliku::mozliwa(const std::filesystem::path& sciezka) {
    const int fd = ::open(sciezka.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::unique_ptr<blokada_pliku> blokada_pliku::zajmij(const std::filesystem::path& sciezka) {
    const int fd = zablokuj(bez_przerwan([&] { return ::open(sciezka.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666); }));
    if (fd < 0) return nullptr;
    return std::unique_ptr<blokada_pliku>(new blokada_pliku(fd));
}

std::unique_ptr<blokada_pliku> blokada_pliku::zajmij_folder(const std::filesystem::path& folder,
                                                            const std::string& nazwa) {
    const int otwarty =
        bez_przerwan([&] { return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    // A folder that cannot be read (written and entered only, mode 311) is not held by anybody.
    if (otwarty < 0) detail::odmowa_systemu("open", nazwa);
    const int fd = zablokuj(otwarty);
    // Only a lock that another holder has is "in use"; no lock to be had (ENOLCK), a failing
    // disk or no memory is a failure with its cause.
    if (fd < 0 && errno != EWOULDBLOCK) detail::odmowa_systemu("flock", nazwa);
    if (fd < 0) return nullptr;
    return std::unique_ptr<blokada_pliku>(new blokada_pliku(fd));
}

blokada_pliku::~blokada_pliku() { ::close(static_cast<int>(uchwyt_)); }

}  // namespace kresto
