// The single-instance lock.
#include "ui/jedna_instancja.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QByteArray>

#include <cstdlib>
#include <system_error>

namespace kresto {

std::filesystem::path sciezka_blokady_instancji(const std::string& folder_programu) {
    namespace fs = std::filesystem;
    fs::path katalog = "/tmp";
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code ec;
        if (fs::is_directory(runtime, ec) && ::access(runtime, W_OK) == 0) katalog = runtime;
    }
    const QByteArray skrot =
        QCryptographicHash::hash(QByteArray(folder_programu.data(), static_cast<qsizetype>(folder_programu.size())),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return katalog / ("kresto-" + std::to_string(::getuid()) + "-" + skrot.toStdString() + ".lock");
}

bool jedna_instancja::inna_dziala() {
    if (blokada_) return false;
    blokada_ = blokada_pliku::zajmij(plik_);
    if (blokada_) return false;
    // The lock was not taken: held by another instance, or impossible here.
    const int fd = ::open(plik_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace kresto
