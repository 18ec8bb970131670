#include "platform/blokada_pliku.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kresto {

std::unique_ptr<blokada_pliku> blokada_pliku::zajmij(const std::filesystem::path& sciezka) {
    const int fd = ::open(sciezka.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    // flock conflicts between open descriptions, so two holders in one process exclude each
    // other as two processes do; the lock goes with the descriptor when the process dies.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<blokada_pliku>(new blokada_pliku(fd));
}

blokada_pliku::~blokada_pliku() { ::close(fd_); }

}  // namespace kresto
