// What the tests of the report and the plan share: a lamp run over a small program folder with
// listeners and options, a clock that the test drives, and a reader of CSV text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"

namespace kresto::testy {

// The system's platform with a clock that moves `krok` seconds at each reading (0: the real one).
class platforma_z_zegarem : public platforma_systemowa {
public:
    explicit platforma_z_zegarem(double krok) : krok_(krok) {}
    double sekundy_od_polnocy() override {
        if (krok_ == 0) return platforma_systemowa::sekundy_od_polnocy();
        return teraz_ += krok_;
    }

private:
    double krok_;
    double teraz_ = 1000;
};

struct wynik_lampy {
    std::vector<std::string> statusy;
    std::vector<std::string> komunikaty;
    std::string latarnie;  // "<none>" when the file is missing
};

// "Działaj" on the selected sceneries of program folder `prog` below `k`, with the options given.
wynik_lampy uruchom_latarnie(const katalog_tymczasowy& k, const std::vector<std::string>& sceneria,
                             const Form1::opcje_latarni& opcje, double krok_zegara = 0);

// Rows of RFC 4180 text, fields unquoted.
std::vector<std::vector<std::string>> czytaj_csv(const std::string& tekst);

}  // namespace kresto::testy
