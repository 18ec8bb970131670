// The second reading: one object per call holds the index and the buildings, and the
// reading's single failure path lies here.
#include "placement/odczyt_scenerii.h"

#include <exception>
#include <memory>

#include "placement/druga_lektura.h"

namespace kresto {

void odczyt_scenerii(Form1& f) {
    // On a failure the index files and the lamps written so far stay on disk.
    std::string indeks_niepelny;
    f.czytanie([&f, &indeks_niepelny] {
        // Its buffers and lists are too large for the stack.
        auto lektura = std::make_unique<druga_lektura>(f);
        try {
            lektura->wykonaj();
        } catch (const przerwanie&) {
            // An interrupted run leaves no index: unlike a failed one, it tells nothing that the
            // files could help to find. Deleted while still open, so nothing is written back.
            for (const std::string* plik : {&lektura->pliki().plik_obiektow(), &lektura->pliki().plik_komorek()}) {
                try {
                    if (f.plat.plik_istnieje(*plik)) f.plat.usun_plik(*plik);
                } catch (const std::exception&) {}
            }
            throw;
        } catch (...) {
            indeks_niepelny = lektura->przed_pozostawieniem_indeksu();
            throw;
        }
    });
    // Told after the reading's own cause, which czytanie has just kept.
    if (f.blad) f.powod_bledu.indeks_niepelny = std::move(indeks_niepelny);
}

}  // namespace kresto
