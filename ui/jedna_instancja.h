// One running program per program folder: a lock held through a file, keyed by the folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/blokada_pliku.h"

namespace kresto {

// The lock file of a program folder (a program text): in the user's runtime folder when there
// is one, otherwise in the user's own folder "kresto-<user id>" of `folder_wspolny`, made with
// mode 0700 when missing. The name holds the user id and a digest of the folder text. Empty
// when that folder is not the user's own (a link, another user's, open to others): no lock is
// then safe to hold.
std::filesystem::path sciezka_blokady_instancji(const std::string& folder_programu,
                                                const std::filesystem::path& folder_wspolny = "/tmp");

class jedna_instancja {
public:
    explicit jedna_instancja(std::filesystem::path plik) : plik_(std::move(plik)) {}

    // Whether another holder has the lock. The first call that finds it free takes it and keeps
    // it for the life of this object. An empty path, or a lock file that cannot be created at
    // all, answers false: no lock is then possible, and refusing to start would leave the
    // program unusable.
    bool inna_dziala();

private:
    std::filesystem::path plik_;
    std::unique_ptr<blokada_pliku> blokada_;
};

}  // namespace kresto
