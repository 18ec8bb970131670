// The lamp line writer.
#include "placement/zapis_latarni.h"

#include <cmath>

#include "placement/wpis_latarni.h"
#include "state/teksty.h"

namespace kresto {

void zapis_latarni::zapisz_latarnie(double wx, double wy, double z1, double kat, std::int64_t nrl) {
    const double wysokosc = z1 + f_.wysokosc_doliczana;
    // The run fails at the lamp as it always has; the reason is the configuration's, so the
    // message names the file and the section to mend rather than the scenery line being read.
    // The building's own turn is less than 360 here: only the added angle goes out of range.
    if (!std::isfinite(wysokosc)) {
        throw blad_wykonania(f_.sciezka_programu + "kresto.ini", komunikaty::klucz::przyczyna_wysokosc_poza_zakresem);
    }
    std::int32_t obrot = 0;
    try {
        obrot = obrot_latarni(kat);
    } catch (const blad_wykonania&) {
        throw blad_wykonania(f_.sciezka_programu + "kresto.ini", komunikaty::klucz::przyczyna_kat_poza_zakresem);
    }
    status_ = teksty::liczba_latarni();
    status_ += std::to_string(nrl);
    f_.pokaz_status(status_);
    zloz_wpis_latarni(wpis_, skladnia_latarni{f_.includ_latarni, f_.skladnia_includu, f_.tekstura}, wx, wy, wysokosc,
                      obrot, nrl);
    f_.plat.zapisz_linie(plik_latarni_nr, wpis_);
}

}  // namespace kresto
