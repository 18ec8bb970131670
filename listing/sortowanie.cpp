// The sort of the include table.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/platforma.h"
#include "platform/tekst.h"
#include "state/program_state.h"

namespace kresto {

void Form1::SortowanieSzybkie(std::vector<wiersz_inc>& tabl, int lewy, int prawy) {
    if (lewy >= prawy) return;
    if (lewy < 0 || static_cast<std::size_t>(prawy) >= tabl.size()) throw blad_wykonania("sort range outside the table");
    // A file system that lists names in order hands over sorted rows, the worst input of a
    // quicksort that pivots on the first row; an introsort keeps both the time and the depth
    // logarithmic there. Only column 0 moves, so the texts are sorted apart from their rows.
    std::vector<std::string> teksty;
    teksty.reserve(static_cast<std::size_t>(prawy - lewy + 1));
    for (int i = lewy; i <= prawy; ++i) teksty.push_back(std::move(tabl[static_cast<std::size_t>(i)][0]));
    std::sort(teksty.begin(), teksty.end(),
              [](const std::string& a, const std::string& b) { return porownaj_bez_wielkosci(a, b) < 0; });
    for (int i = lewy; i <= prawy; ++i)
        tabl[static_cast<std::size_t>(i)][0] = std::move(teksty[static_cast<std::size_t>(i - lewy)]);
}

}  // namespace kresto
