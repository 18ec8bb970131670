// The two line normalisers.
#include "scenery/normalizacja.h"

#include <array>

namespace kresto {
namespace {

// 0: kept as it is; 1: becomes a blank (blank, ";", tab); 2: "/", which the scenery form turns.
template <bool ukosniki>
constexpr std::array<unsigned char, 256> klasy() {
    std::array<unsigned char, 256> k{};
    k[' '] = 1;
    k[';'] = 1;
    k['\t'] = 1;
    if (ukosniki) k['/'] = 2;
    return k;
}

// Replacing, trimming and collapsing in one pass gives the same text as doing them one after
// another: every separator becomes a blank first, and only blanks are trimmed and collapsed.
template <bool ukosniki>
void normalizuj(std::string& linia) {
    static constexpr std::array<unsigned char, 256> klasa = klasy<ukosniki>();
    char* const tekst = linia.data();
    const std::size_t n = linia.size();
    auto klasa_znaku = [&](std::size_t i) { return klasa[static_cast<unsigned char>(tekst[i])]; };

    // Most scenery lines are already in form; skip the part that needs no change, which ends
    // with a kept character (or is empty), so the rewrite below can start right there.
    std::size_t i = 0;
    while (i < n) {
        if (klasa_znaku(i) == 0) {
            ++i;
        } else if (tekst[i] == ' ' && i > 0 && i + 1 < n && klasa_znaku(i + 1) == 0) {
            i += 2;
        } else {
            break;
        }
    }
    if (i == n) return;

    std::size_t w = i;
    bool przerwa = false;
    for (; i < n; ++i) {
        char z = tekst[i];
        const unsigned char k = klasa[static_cast<unsigned char>(z)];
        if (k == 1) {
            przerwa = true;
            continue;
        }
        if (k == 2) z = '\\';
        if (przerwa && w > 0) tekst[w++] = ' ';
        przerwa = false;
        tekst[w++] = z;
    }
    linia.resize(w);
}

}  // namespace

void normalizuj_linie(std::string& linia) { normalizuj<true>(linia); }

void normalizuj_linie_ini(std::string& linia) { normalizuj<false>(linia); }

bool pusta_po_normalizacji(std::string_view surowa) noexcept {
    static constexpr std::array<unsigned char, 256> klasa = klasy<true>();
    for (const char z : surowa)
        if (klasa[static_cast<unsigned char>(z)] != 1) return false;
    return true;
}

}  // namespace kresto
