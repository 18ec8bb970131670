// The lamp insertion run behind "Działaj".
#pragma once

#include "state/program_state.h"

namespace kresto {

// Takes the run lock, reads kresto.ini, resets latarnie.scm and, when building types are
// configured, runs the first and second reading of each selected scenery of File1 in turn,
// stopping at the first failure, which is told once with its message; a close request of the
// window ends the run without one. Nothing is thrown.
void Command1_Click(Form1& f);

}  // namespace kresto
