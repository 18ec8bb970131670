// A fresh folder per test, with helpers to lay out scenery fixtures in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kresto::testy {

// Windows-1250 bytes of a UTF-8 literal (fixtures are written in the program's code page).
std::string cp1250(std::string_view utf8);

// Joins lines with CR LF, a CR LF after the last one too.
std::string crlf(std::initializer_list<std::string_view> linie);

class katalog_tymczasowy {
public:
    katalog_tymczasowy();
    ~katalog_tymczasowy();
    katalog_tymczasowy(const katalog_tymczasowy&) = delete;
    katalog_tymczasowy& operator=(const katalog_tymczasowy&) = delete;

    const std::filesystem::path& sciezka() const { return sciezka_; }
    // The folder as a program text: "/" turned into "\", no trailing separator.
    std::string jako_tekst() const;
    // A path below the folder as a program text.
    std::string jako_tekst(std::string_view wzgledna) const;

    // Writes bytes to a file below the folder (relative path with "/"), creating folders.
    void zapisz(std::string_view wzgledna, std::string_view bajty) const;
    std::string czytaj(std::string_view wzgledna) const;
    bool istnieje(std::string_view wzgledna) const;

private:
    std::filesystem::path sciezka_;
};

// The file-system path of a relative fixture name: UTF-8 text, or bytes where the file system
// takes any bytes as names. Below a path with a drive (Windows), in the long form that passes
// MAX_PATH.
std::filesystem::path pod(const std::filesystem::path& folder, std::string_view wzgledna);
// An absolute path with a drive (Windows) in that long form; any other path as it is.
std::filesystem::path dluga_forma(const std::filesystem::path& p);

// Whether this file system can make links to folders, and whether it takes names that are
// not UTF-8 (raw Windows-1250 bytes). Tests of those cases are skipped where it cannot.
bool dowiazania_folderow_mozliwe();
bool nazwy_bajtowe_mozliwe();
// Whether this file system tells names apart that differ only in case.
bool wielkosc_liter_rozrozniana();

// Whole content of a file, or throws when it cannot be read.
std::string czytaj_plik(const std::filesystem::path& p);

}  // namespace kresto::testy
