// The lamp line writer.
#include "placement/zapis_latarni.h"

#include "placement/wpis_latarni.h"
#include "state/teksty.h"

namespace kresto {

void zapis_latarni::zapisz_latarnie(double wx, double wy, double z1, double kat, std::int64_t nrl) {
    const double wysokosc = z1 + f_.wysokosc_doliczana;
    const std::int32_t obrot = obrot_latarni(kat);
    status_ = teksty::liczba_latarni();
    status_ += std::to_string(nrl);
    f_.pokaz_status(status_);
    zloz_wpis_latarni(wpis_, skladnia_latarni{f_.includ_latarni, f_.skladnia_includu, f_.tekstura}, wx, wy, wysokosc,
                      obrot, nrl);
    f_.plat.zapisz_linie(plik_latarni_nr, wpis_);
}

}  // namespace kresto
