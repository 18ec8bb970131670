// An exclusive advisory lock held through a file, for one instance at a time. Each system
// provides it in a file of its own: blokada_pliku_posix.cpp (flock), blokada_pliku_windows.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace kresto {

// Makes `folder` a folder of this user's own: created with mode 0700 when missing. True when it
// is then a folder itself (not a link to one), owned by this user, with no access for the group
// or others, so that nobody else can put a file into it; false otherwise, and then the folder
// is left as it is. Its parent is the caller's choice (a shared one like /tmp is the point).
bool folder_prywatny(const std::filesystem::path& folder);
// What the window's lock on POSIX asks of the system, as folder_prywatny (the Win32 window holds
// a named mutex instead): the user's number, for names that users must not share; and whether
// `folder` is a folder in which this user may make files.
std::string numer_uzytkownika();
bool folder_zapisywalny(const std::filesystem::path& folder);

class blokada_pliku {
public:
    // Takes the lock on the file (created when missing). Nothing when another holder has it,
    // or when the file cannot be created.
    static std::unique_ptr<blokada_pliku> zajmij(const std::filesystem::path& sciezka);
    // Whether the file can be opened for a lock at all (created when missing): when it can and
    // zajmij() gave nothing, another holder has the lock.
    static bool mozliwa(const std::filesystem::path& sciezka);
    // The same on a folder: nothing when another holder has it; a folder that cannot be opened
    // for reading, or a lock refused for any other reason, throws blad_wykonania for `nazwa`
    // (the folder as the program spells it) with the cause.
    static std::unique_ptr<blokada_pliku> zajmij_folder(const std::filesystem::path& folder, const std::string& nazwa);
    ~blokada_pliku();
    blokada_pliku(const blokada_pliku&) = delete;
    blokada_pliku& operator=(const blokada_pliku&) = delete;

private:
    // A descriptor or a handle, whichever the system has.
    explicit blokada_pliku(std::intptr_t uchwyt) : uchwyt_(uchwyt) {}
    std::intptr_t uchwyt_;
};

}  // namespace kresto
