// The window program on Windows: the main window over the program logic and the system's
// platform.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>

#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "ui/win32/okno_glowne.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The controls in the visual style that the manifest asks for.
    INITCOMMONCONTROLSEX klasy{sizeof klasy, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&klasy);
    kresto::platforma_systemowa plat;
    kresto::win32::okno_glowne okno(plat, kresto::folder_programu());
    kresto::Form1 form(plat, okno);
    okno.podlacz(form);
    okno.zaladuj();
    if (okno.zakonczony()) return 0;
    return okno.petla();
}
