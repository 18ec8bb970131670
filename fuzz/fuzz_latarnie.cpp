// Doubles from the bytes through the number form and the lamp entry; a few bytes pick the
// include syntax. Checks what every entry must keep: the frame of the line, a number form that
// reads back as the value to 15 significant digits, and the rotation range.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "placement/geometria.h"
#include "placement/wpis_latarni.h"
#include "platform/platforma.h"
#include "platform/tekst.h"

namespace {

double podwojna(const std::uint8_t*& dane, std::size_t& zostalo) {
    double w = 0;
    if (zostalo >= sizeof w) {
        std::memcpy(&w, dane, sizeof w);
        dane += sizeof w;
        zostalo -= sizeof w;
    }
    return w;
}

void sprawdz_liczbe(double w) {
    const std::string t = kresto::formatuj_liczbe(w);
    if (t.empty() || t.find(' ') != std::string::npos || t.find(',') != std::string::npos) std::abort();
    if (!std::isfinite(w)) return;
    double z;
    try {
        z = kresto::liczba_z_tekstu(t);
    } catch (const kresto::blad_wykonania&) {
        return;  // 15 digits of a value at the edge of the range may round beyond it
    }
    if (z == 0) {
        if (t != "0.0") std::abort();
        return;
    }
    if (std::fabs(z - w) > std::fabs(w) * 1e-14) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    using namespace kresto;
    static const char* skladnie[] = {"n x z y r 0 t", "nxzyr", "N,X,Z,Y,R", "", "tt00rr", "x?y!z"};
    const std::size_t wybor = rozmiar > 0 ? dane[0] % (sizeof skladnie / sizeof *skladnie) : 0;
    if (rozmiar > 0) {
        ++dane;
        --rozmiar;
    }
    const double wx = podwojna(dane, rozmiar);
    const double wy = podwojna(dane, rozmiar);
    const double z1 = podwojna(dane, rozmiar);
    const double kat = podwojna(dane, rozmiar);
    const double dolicz = podwojna(dane, rozmiar);
    for (double w : {wx, wy, z1, kat, dolicz}) sprawdz_liczbe(w);

    const skladnia_latarni s{"latarnie/lampa.inc", skladnie[wybor], "none"};
    try {
        const std::string linia = wpis_latarni(s, dolicz, wx, wy, z1, kat, 7);
        if (linia.rfind("include latarnie/lampa.inc ", 0) != 0) std::abort();
        if (linia.size() < 3 || linia.compare(linia.size() - 3, 3, "end") != 0) std::abort();
        const std::int32_t r = obrot_latarni(kat);
        if (r < 0 || r > 359) std::abort();
    } catch (const blad_wykonania&) {
        // A rotation beyond a 32-bit integer: the reading's failure path takes it.
        if (std::isfinite(kat) && std::fabs(kat) < 2e9) std::abort();
    }

    // The geometry must stay total on any values.
    double px = 0, py = 0, odl = 0;
    (void)przeciecie_odcinkow(wx, wy, z1, kat, dolicz, wx, wy, z1, px, py);
    oblicz_odlegosc_tor_obiekt(wx, wy, z1, kat, dolicz, wy, odl);
    return 0;
}
