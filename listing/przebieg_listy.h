// The include listing run behind "Wypisz używane *.inc".
#pragma once

#include "state/program_state.h"

namespace kresto {

// Takes the run lock, reads kresto.ini, empties lista_inc.txt, lists every include file under
// the scenery folder and marks those that each selected scenery of File1 places, writing the
// list after each; an empty list is removed at the end. A failure is told once with its message;
// a close request of the window ends the run without one. Nothing is thrown.
void Command2_Click(Form1& f);

}  // namespace kresto
