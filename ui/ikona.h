// The program's icon, drawn for it (ui/ikona/kresto.svg) and built into the program.
#pragma once

#include <QIcon>

namespace kresto {

QIcon ikona_programu();

}  // namespace kresto
