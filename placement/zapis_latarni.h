// The lamp line writer: appends one lamp's entry to latarnie.scm and shows the lamp count.
#pragma once

#include <cstdint>
#include <string>

#include "state/program_state.h"

namespace kresto {

class zapis_latarni {
public:
    static constexpr int plik_latarni_nr = 3;

    // Writes to file number 3, which the caller has opened for appending.
    explicit zapis_latarni(Form1& form) : f_(form) {}

    // The entry of the lamp at (wx, wy) of height z1 plus the added height, turned by kat,
    // named by nrl, in the configured syntax.
    void zapisz_latarnie(double wx, double wy, double z1, double kat, std::int64_t nrl);
    // The line last written, without its line end.
    const std::string& ostatni_wpis() const { return wpis_; }

private:
    Form1& f_;
    std::string status_;
    std::string wpis_;
};

}  // namespace kresto
