// kresto-bench-okno: one lamp run in the program's main window, started by a click on
// "Działaj" with one scenery selected, so that a run in the window can be timed against
// kresto-cli. The window is built and shown exactly as the window program does; the run
// repaints through the window's own limiter. Exits when the run has returned.
//
// Usage: kresto-bench-okno PROGRAM_DIR NAME.scn
#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/kodowanie.h"
#include "platform/platforma_systemowa.h"
#include "platform/tekst.h"
#include "state/program_state.h"
#include "ui/okno_glowne.h"

int main(int argc, char** argv) {
    QApplication aplikacja(argc, argv);
    if (argc != 3) {
        std::fputs("Usage: kresto-bench-okno PROGRAM_DIR NAME.scn\n", stderr);
        return 2;
    }
    std::string folder = std::filesystem::absolute(argv[1]).lexically_normal().generic_string();
    if (auto w = kresto::utf8_na_cp1250(folder)) folder = *w;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::replace(folder.begin(), folder.end(), '/', '\\');

    kresto::platforma_systemowa plat;
    kresto::okno_glowne okno(plat, folder);
    kresto::Form1 form(plat, okno);
    okno.podlacz(form);
    okno.zaladuj();
    if (okno.zakonczony()) return 1;
    okno.show();
    aplikacja.processEvents();

    int wybrana = -1;
    for (int i = 0; i < okno.File1_liczba(); ++i)
        if (kresto::rowne_bez_wielkosci(okno.File1_pozycja(i), argv[2])) wybrana = i;
    if (wybrana < 0 || !okno.Command1()->isEnabled()) {
        std::fprintf(stderr, "kresto-bench-okno: %s is not in the window's file list\n", argv[2]);
        return 2;
    }
    okno.File1()->item(wybrana)->setSelected(true);
    aplikacja.processEvents();
    okno.Command1()->click();
    aplikacja.processEvents();
    return 0;
}
