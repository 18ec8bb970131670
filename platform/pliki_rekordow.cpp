// Record files: the bytes of the file in memory, read at the opening and the changed pages
// written back at the close.
#include "platform/pliki_rekordow.h"

namespace kresto::detail {

plik_rekordow::plik_rekordow(uchwyt u, const std::string& nazwa, std::size_t rozmiar_rekordu)
    : u_(u), nazwa_(nazwa), rozmiar_rekordu_(rozmiar_rekordu) {
    dlugosc_ = static_cast<std::size_t>(detail::dlugosc(u_, nazwa_));
    na_dysku_ = dlugosc_;
    mapuj(std::max<std::size_t>(dlugosc_, 1 << 20));
    // The bytes that the file holds get their memory at once, in large pages where the
    // system has them, rather than a page at a time wherever a record is first touched.
    if (dlugosc_ > 0) zapelnij_pamiec(mapa_, (dlugosc_ + strona - 1) / strona * strona);
    wczytaj();
}

plik_rekordow::~plik_rekordow() { zamknij(); }

// Grows the memory; what it held stays, the rest reads as zeros.
void plik_rekordow::mapuj(std::size_t nowa_pojemnosc) {
    nowa_pojemnosc = (nowa_pojemnosc + strona - 1) / strona * strona;
    mapa_ = mapa_ == nullptr ? przydziel_pamiec(nowa_pojemnosc, nazwa_)
                             : powieksz_pamiec(mapa_, pojemnosc_, nowa_pojemnosc, nazwa_);
    pojemnosc_ = nowa_pojemnosc;
    zmienione_.resize((pojemnosc_ / strona + 63) / 64, 0);
}

// Reads the file's bytes; the holes that the file system reports are left as the zeros that
// the memory holds already.
void plik_rekordow::wczytaj() {
    std::size_t od = 0;
    while (od < dlugosc_) {
        const auto dane = dane_od(u_, od, dlugosc_);
        if (!dane) break;
        od = static_cast<std::size_t>(dane->first);
        const std::size_t do_ = static_cast<std::size_t>(dane->second);
        if (od >= do_) {
            od = do_;
            continue;
        }
        const std::size_t n = czytaj_od(u_, mapa_ + od, do_ - od, od, nazwa_);
        if (n < do_ - od) return;   // cut short meanwhile: the rest reads as zeros
        od = do_;
    }
}

void plik_rekordow::wydluz_na_dysku() {
    if (usuniety_) return;
    ustaw_dlugosc(u_, dlugosc_, nazwa_);
    na_dysku_ = dlugosc_;
}

void plik_rekordow::przed_usunieciem() {
    if (na_dysku_ != dlugosc_) wydluz_na_dysku();
}

// Writes back the runs of changed pages, then sets the file's length.
bool plik_rekordow::zapisz_zmienione() noexcept {
    const std::size_t stron = (dlugosc_ + strona - 1) / strona;
    std::size_t s = 0;
    while (s < stron) {
        if (!(zmienione_[s / 64] >> (s % 64) & 1)) {
            ++s;
            continue;
        }
        std::size_t k = s;
        while (k < stron && (zmienione_[k / 64] >> (k % 64) & 1)) ++k;
        const std::size_t od = s * strona;
        const std::size_t do_ = std::min(k * strona, dlugosc_);
        if (!zapisz_od(u_, mapa_ + od, do_ - od, od)) return false;
        s = k;
    }
    try {
        ustaw_dlugosc(u_, dlugosc_, nazwa_);
    } catch (const blad_wykonania&) {
        return false;
    }
    return true;
}

bool plik_rekordow::zamknij() noexcept {
    if (mapa_ == nullptr) return true;
    const bool zapisane = usuniety_ || zapisz_zmienione();
    zwolnij_pamiec(mapa_, pojemnosc_);
    mapa_ = nullptr;
    return zapisane;
}

}  // namespace kresto::detail
