// Path resolution: what every system shares of it.
#include "platform/sciezki.h"

#include <chrono>

#include "platform/kodowanie.h"

namespace kresto {

namespace fs = std::filesystem;

// Seconds as a double, the unit of wazna_do; a steady clock keeps wall-clock changes from
// stretching or cutting a listing's short life.
rozwiazywanie_sciezek::rozwiazywanie_sciezek()
    : zegar_(
          [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }) {}

fs::path sciezka_systemowa(const std::string& tekst) {
    rozwiazywanie_sciezek r;
    return r.sciezka(tekst);
}

std::string nazwa_programu(const std::string& nazwa_systemowa) {
    // For example, the UTF-8 bytes C5 82 (ł) become the single byte B3.
    if (auto w1250 = utf8_na_cp1250(nazwa_systemowa)) return *w1250;
    // On POSIX these raw bytes still resolve, since the exact spelling is tried first.
    return nazwa_systemowa;
}

}  // namespace kresto
