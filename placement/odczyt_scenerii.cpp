// Form1's second reading: one object per call holds the index and the buildings, and the
// reading's single failure path lies here.
#include <exception>
#include <memory>

#include "placement/druga_lektura.h"

namespace kresto {

void Form1::odczyt_scenerii() {
    try {
        // Its buffers and lists are too large for the stack.
        auto lektura = std::make_unique<druga_lektura>(*this);
        lektura->wykonaj();
    } catch (const przerwanie&) {
        plat.zamknij_wszystkie();
        throw;
    } catch (const std::exception&) {
        // blad_wykonania, std::bad_alloc and any other runtime failure: the index files and
        // the lamps written so far stay on disk.
        blad = -1;
        plat.zamknij_wszystkie();
    }
}

}  // namespace kresto
