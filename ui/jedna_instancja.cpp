// The single-instance lock.
#include "ui/jedna_instancja.h"

#include <QCryptographicHash>
#include <QByteArray>

#include <cstdlib>

namespace kresto {

std::filesystem::path sciezka_blokady_instancji(const std::string& folder_programu,
                                                const std::filesystem::path& folder_wspolny) {
    namespace fs = std::filesystem;
    const QByteArray skrot =
        QCryptographicHash::hash(QByteArray(folder_programu.data(), static_cast<qsizetype>(folder_programu.size())),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    const std::string uzytkownik = numer_uzytkownika();
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        if (folder_zapisywalny(runtime))
            return fs::path(runtime) / ("kresto-" + uzytkownik + "-" + skrot.toStdString() + ".lock");
    }
    // A file of a known name in a folder that everybody may write to could be made first by
    // another user, who would then hold the lock and keep this user's window from starting.
    // A folder of the user's own cannot be entered by anyone else; when the name is taken by
    // something else, there is no safe place and the window goes without the lock.
    const fs::path folder = folder_wspolny / ("kresto-" + uzytkownik);
    if (!folder_prywatny(folder)) return {};
    return folder / (skrot.toStdString() + ".lock");
}

bool jedna_instancja::inna_dziala() {
    if (blokada_ || plik_.empty()) return false;
    blokada_ = blokada_pliku::zajmij(plik_);
    if (blokada_) return false;
    // The lock was not taken: held by another instance, or impossible here.
    return blokada_pliku::mozliwa(plik_);
}

}  // namespace kresto
