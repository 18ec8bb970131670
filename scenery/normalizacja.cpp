// The two line normalisers.
#include "scenery/normalizacja.h"

namespace kresto {
namespace {

// Replacing, trimming and collapsing in one pass gives the same text as doing them one after
// another: every separator becomes a blank first, and only blanks are trimmed and collapsed.
template <bool ukosniki>
void normalizuj(std::string& linia) {
    char* const tekst = linia.data();
    const std::size_t n = linia.size();
    std::size_t w = 0;
    bool przerwa = false;
    for (std::size_t i = 0; i < n; ++i) {
        char z = tekst[i];
        if (z == ';' || z == '\t') z = ' ';
        if (z == ' ') {
            przerwa = true;
            continue;
        }
        if constexpr (ukosniki) {
            if (z == '/') z = '\\';
        }
        if (przerwa && w > 0) tekst[w++] = ' ';
        przerwa = false;
        tekst[w++] = z;
    }
    linia.resize(w);
}

}  // namespace

void normalizuj_linie(std::string& linia) { normalizuj<true>(linia); }

void normalizuj_linie_ini(std::string& linia) { normalizuj<false>(linia); }

}  // namespace kresto
