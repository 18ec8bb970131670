// The first reading of a scenery: the list of its files and the extents of its coordinates.
#pragma once

#include "state/program_state.h"

namespace kresto {

// Walks f.plik_scenerii under f.sciezka_scenerii breadth-first inside f.czytanie: fills
// f.lista_plikow in walk order (marking the files with no entry for a reading) and f.xmin,
// f.ymin, f.xmax, f.ymax (1000000 and -1000000 when no point was found), telling
// f.obserwator_plikow of each file and line. A failure sets f.blad and f.powod_bledu.
void znajdz_min_max(Form1& f);

}  // namespace kresto
