// Where a reading of scenery files is: the file it has open and the number of the line it read
// last, so that a failure can be told with its place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kresto {

struct miejsce_czytania {
    std::string plik;         // as listed, relative to the scenery directory; empty between files
    std::int64_t wiersz = 0;  // 0 before the file's first line
    // How the reading takes its lines: "//" and the rest of a line dropped before the line is
    // read (a line that begins with "//" stays a comment).
    bool komentarze_na_koncu_wiersza = false;

    void otwarty(std::string_view nazwa) {
        plik.assign(nazwa);
        wiersz = 0;
    }
    void zamkniety() noexcept {
        plik.clear();
        wiersz = 0;
    }
};

}  // namespace kresto
