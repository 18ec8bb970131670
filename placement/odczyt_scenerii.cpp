// Form1's second reading: one object per call holds the index and the buildings, and the
// reading's single failure path lies here.
#include <memory>

#include "placement/druga_lektura.h"

namespace kresto {

void Form1::odczyt_scenerii() {
    // On a failure the index files and the lamps written so far stay on disk.
    czytanie([this] {
        // Its buffers and lists are too large for the stack.
        auto lektura = std::make_unique<druga_lektura>(*this);
        lektura->wykonaj();
    });
}

}  // namespace kresto
