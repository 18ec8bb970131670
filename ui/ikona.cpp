// The program's icon from the program's resources.
#include "ui/ikona.h"

// The resources lie in a static library: naming their initialiser keeps the linker from
// leaving them out. It has to be called outside any namespace, the unnamed one included.
static void zaladuj_zasoby() { Q_INIT_RESOURCE(kresto); }

namespace kresto {

QIcon ikona_programu() {
    zaladuj_zasoby();
    return QIcon(QStringLiteral(":/kresto/kresto.png"));
}

}  // namespace kresto
