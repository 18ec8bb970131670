// The sort of the include table.
#include "listing/sortowanie.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platforma.h"
#include "platform/tekst.h"
#include "state/program_state.h"

namespace kresto {

void SortowanieSzybkie(std::vector<Form1::wiersz_inc>& tabl, int lewy, int prawy) {
    if (lewy >= prawy) return;
    if (lewy < 0 || static_cast<std::size_t>(prawy) >= tabl.size())
        throw blad_wykonania(komunikaty::klucz::przyczyna_sortowanie);
    // A file system that lists names in order hands over sorted rows, the worst input of a
    // quicksort that pivots on the first row; an introsort keeps both the time and the depth
    // logarithmic there. Only column 0 moves, so the texts are sorted apart from their rows.
    //
    // The texts are folded to lower case once, and the folded keys compared as unsigned bytes:
    // the order of porownaj_bez_wielkosci, without folding both texts at every comparison.
    struct wpis {
        std::string klucz;
        std::string tekst;
    };
    std::vector<wpis> wpisy;
    wpisy.reserve(static_cast<std::size_t>(prawy - lewy) + 1);
    for (int i = lewy; i <= prawy; ++i) {
        std::string& tekst = tabl[static_cast<std::size_t>(i)][0];
        wpisy.push_back({na_male(tekst), std::move(tekst)});
    }
    std::sort(wpisy.begin(), wpisy.end(), [](const wpis& a, const wpis& b) { return a.klucz < b.klucz; });
    for (int i = lewy; i <= prawy; ++i)
        tabl[static_cast<std::size_t>(i)][0] = std::move(wpisy[static_cast<std::size_t>(i - lewy)].tekst);
}

}  // namespace kresto
