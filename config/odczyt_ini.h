// The reader of kresto.ini, which every run and the start-up call first.
#pragma once

#include "state/program_state.h"

namespace kresto {

// Reads sciezka_programu's kresto.ini into f: the simulator folder (sciezka_scenerii, cleared
// with its message when it has no Scenery folder, which sciezka_bez_scenery then names), the
// area, the lamp's include, syntax, texture, angle and height, the least distance, the time
// limit, the building and model types and the rules of the optional sections. Every setting
// read before is reset first. A missing, unreadable or empty file is told with its message and
// configures nothing; nothing is thrown.
void odczyt_ini(Form1& f);

// odczyt_ini, then f.wyjasnij_konfiguracje: what start-up and each run do to read kresto.ini.
void czytaj_konfiguracje(Form1& f, bool budynki_potrzebne);

}  // namespace kresto
