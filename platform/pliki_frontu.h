// Files that a front end writes or reads by itself, beside the program's numbered files: the
// report and the plan of kresto-cli, and the count of an output's lines for its summary. They
// go through the same system calls as the program's own files (system.h), under the same rules.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace kresto {

class plik_wyjsciowy {
public:
    // Creates the file at `sciezka`, or cuts it, as the program's own outputs are made: never
    // through a link, never anything but an ordinary file with no other name, nothing cut
    // before those checks. Throws blad_wykonania for `nazwa` (the file as a message names it)
    // when it cannot.
    plik_wyjsciowy(const std::filesystem::path& sciezka, const std::string& nazwa);
    // Writes out what is held and closes the file if zamknij() did not; a failure then goes
    // untold.
    ~plik_wyjsciowy();
    plik_wyjsciowy(const plik_wyjsciowy&) = delete;
    plik_wyjsciowy& operator=(const plik_wyjsciowy&) = delete;

    // Where the text goes. After a failed write the stream is bad and what follows is dropped.
    std::ostream& strumien();
    // Writes out what the stream holds and closes the file. Throws blad_wykonania with the first
    // failure, of a write or of the close; a second call only repeats that answer.
    void zamknij();

private:
    class bufor;
    std::unique_ptr<bufor> bufor_;
    std::unique_ptr<std::ostream> strumien_;
};

// The number of line feeds in the file; nothing when the path leads to no ordinary file. A file
// that cannot be read throws blad_wykonania for `nazwa`.
std::optional<std::int64_t> liczba_wierszy_pliku(const std::filesystem::path& sciezka, const std::string& nazwa);

}  // namespace kresto
