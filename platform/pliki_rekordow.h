// Record files: fixed-length records read and written by number (from 1) over a system file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system.h"

namespace kresto::detail {

// The file is read into memory when opened, and the pages written since are put back when it
// is closed. Anonymous memory takes a write for a few cycles, where a page of a shared file
// mapping costs the file system a fault the first time it is written; an index whose records
// are spread over its whole length would otherwise pay for every page it touches.
class plik_rekordow {
public:
    plik_rekordow(uchwyt u, const std::string& nazwa, std::size_t rozmiar_rekordu);
    ~plik_rekordow();
    plik_rekordow(const plik_rekordow&) = delete;
    plik_rekordow& operator=(const plik_rekordow&) = delete;

    // Beyond the end of the file a record reads as zero bytes.
    void czytaj(std::int64_t numer_rekordu, void* bufor) const noexcept {
        const std::size_t od = static_cast<std::size_t>(numer_rekordu - 1) * rozmiar_rekordu_;
        if (od >= dlugosc_) {
            std::memset(bufor, 0, rozmiar_rekordu_);
            return;
        }
        const std::size_t ile = std::min(rozmiar_rekordu_, dlugosc_ - od);
        kopiuj(bufor, mapa_ + od, ile);
        if (ile < rozmiar_rekordu_) std::memset(static_cast<char*>(bufor) + ile, 0, rozmiar_rekordu_ - ile);
    }

    // Records skipped over read as zeros, as in a sparse file.
    void zapisz(std::int64_t numer_rekordu, const void* bufor) {
        const std::size_t od = static_cast<std::size_t>(numer_rekordu - 1) * rozmiar_rekordu_;
        const std::size_t do_ = od + rozmiar_rekordu_;
        if (do_ > pojemnosc_) mapuj(std::max(do_, pojemnosc_ * 2));
        kopiuj(mapa_ + od, bufor, rozmiar_rekordu_);
        zaznacz_zmiane(od, do_);
        dlugosc_ = std::max(dlugosc_, do_);
        if (dlugosc_ >= na_dysku_ + (std::size_t{1} << 20)) wydluz_na_dysku();
    }

    // The length as the program sees it.
    std::int64_t dlugosc() const noexcept { return static_cast<std::int64_t>(dlugosc_); }
    // Called before the file is deleted while open: up to its deletion it shows its real
    // length; afterwards nothing is written back, since nobody can read it any more.
    void przed_usunieciem();
    void po_usunieciu() noexcept { usuniety_ = true; }
    // Writes back the changed pages and gives the memory back; false when the system refused a
    // write (the file on disk is then incomplete).
    bool zamknij() noexcept;

private:
    static constexpr std::size_t strona = strona_pamieci;

    // Records of the two sizes that the index uses are copied by inline moves rather than a
    // library call: they go one at a time, millions of them.
    static void kopiuj(void* cel, const void* zrodlo, std::size_t ile) noexcept {
        if (ile == 12) std::memcpy(cel, zrodlo, 12);
        else if (ile == 41) std::memcpy(cel, zrodlo, 41);
        else std::memcpy(cel, zrodlo, ile);
    }
    void zaznacz_zmiane(std::size_t od, std::size_t do_) noexcept {
        for (std::size_t s = od / strona; s <= (do_ - 1) / strona; ++s) zmienione_[s / 64] |= std::uint64_t{1} << (s % 64);
    }
    void mapuj(std::size_t nowa_pojemnosc);
    void wczytaj();
    bool zapisz_zmienione() noexcept;
    // The length on disk follows the records in steps, so that the file shows how far it has
    // grown while its bytes are still in memory.
    void wydluz_na_dysku();

    uchwyt u_;
    const std::string& nazwa_;
    std::size_t rozmiar_rekordu_;
    unsigned char* mapa_ = nullptr;
    std::size_t pojemnosc_ = 0;   // bytes of memory reserved
    std::size_t dlugosc_ = 0;     // bytes in the file as the program sees it
    std::size_t na_dysku_ = 0;    // the file's length on disk
    std::vector<std::uint64_t> zmienione_;   // one bit per page written since the opening
    bool usuniety_ = false;                  // deleted from the disk while open
};

}  // namespace kresto::detail
