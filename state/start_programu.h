// Start-up and closing of the main window, the help button, and the scenery files that File1 lists.
#pragma once

#include <string>
#include <vector>

#include "platform/platforma.h"
#include "state/program_state.h"

namespace kresto {

// Start-up: ends the program when another instance runs; otherwise sets the program's paths,
// reads kresto.ini and, when it names a simulator folder, enables the run's controls and shows
// the scenery folder in File1.
void Form_Load(Form1& f);
// "POMOC": shows the help window.
void Command3_Click(Form1& f);
// The window's close request: closes the help window.
void Form_QueryUnload(Form1& f);

// Files matching "*.scn" directly in a folder, as File1 shows them: ordinary files only, names
// compared without regard to case, in the order of that comparison.
std::vector<std::string> pliki_scn(platforma& plat, const std::string& folder);

}  // namespace kresto
