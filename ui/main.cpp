// The window program: the main window over the program logic and the system's platform.
#include <QApplication>

#include "platform/platforma_systemowa.h"
#include "platform/terminal.h"
#include "state/program_state.h"
#include "ui/ikona.h"
#include "ui/okno_glowne.h"

int main(int argc, char** argv) {
    QApplication aplikacja(argc, argv);
    kresto::zapis_ponad_limit_to_blad();
    // Every window of the program, its message boxes included.
    QApplication::setWindowIcon(kresto::ikona_programu());
    const auto folder = kresto::folder_programu_okna(kresto::sciezka_folderu_programu());
    if (!folder) return 1;
    kresto::platforma_systemowa plat;
    kresto::okno_glowne okno(plat, *folder);
    kresto::Form1 form(plat, okno);
    form.ini_z_przykladu = kresto::konfiguracja_z_przykladu();
    okno.podlacz(form);
    okno.zaladuj();
    if (okno.zakonczony()) return 0;
    okno.show();
    return aplikacja.exec();
}
