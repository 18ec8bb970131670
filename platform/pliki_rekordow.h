// Record files: fixed-length records read and written by number (from 1) over a system file,
// through a bounded cache of its pages.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system.h"

namespace kresto::detail {

// The pages of the file that are in use stay in memory, up to a bound: a page is read from the
// file when it is first touched (a page never written reads as zeros), and a changed page is
// written back when the bound makes room for another one (the page that has gone longest
// without use, by the clock; but a read that runs on from the page the last read brought in
// gives up that page, so that reading a file longer than the bound from end to end leaves
// the rest in memory instead of replacing every page) and when the file is closed. An index
// that fits the bound is held whole in memory as before; a larger one runs from the disk,
// slowly, instead of exhausting memory, and a failed run that closes its index writes back at
// most the bound. The pages' memory is taken one page at a time for the first pages, then in
// slabs of up to 32 pages, and goes back at the close.
//
// A file opened as all zeros on disk (just made so) reads none of its pages from the disk until
// that page has been written back: the page is known to be zeros.
class plik_rekordow {
public:
    static constexpr std::size_t bity_strony = 16;
    static constexpr std::size_t strona = std::size_t{1} << bity_strony;

    // `same_zera`: the file holds nothing but zero bytes on disk now.
    plik_rekordow(uchwyt u, const std::string& nazwa, std::size_t rozmiar_rekordu, std::size_t pamiec,
                  bool same_zera = false);
    ~plik_rekordow();
    plik_rekordow(const plik_rekordow&) = delete;
    plik_rekordow& operator=(const plik_rekordow&) = delete;

    // Beyond the end of the file a record reads as zero bytes. N, when given, is the record
    // size (rozmiar_rekordu()) known to the caller, whose copies then take that many bytes.
    template <std::size_t N = 0>
    void czytaj(std::int64_t numer_rekordu, void* bufor) {
        const std::size_t rozmiar = N != 0 ? N : rozmiar_rekordu_;
        const std::size_t od = static_cast<std::size_t>(numer_rekordu - 1) * rozmiar;
        if (od >= dlugosc_) {
            std::memset(bufor, 0, rozmiar);
            return;
        }
        const std::size_t ile = std::min(rozmiar, dlugosc_ - od);
        if ((od & (strona - 1)) + ile <= strona)
            kopiuj<N>(bufor, adres(od, false), ile);
        else
            kopiuj_z(od, bufor, ile);
        if (ile < rozmiar) std::memset(static_cast<char*>(bufor) + ile, 0, rozmiar - ile);
    }

    // Records skipped over read as zeros, as in a sparse file.
    template <std::size_t N = 0>
    void zapisz(std::int64_t numer_rekordu, const void* bufor) {
        const std::size_t rozmiar = N != 0 ? N : rozmiar_rekordu_;
        const std::size_t od = static_cast<std::size_t>(numer_rekordu - 1) * rozmiar;
        const std::size_t do_ = od + rozmiar;
        dlugosc_ = std::max(dlugosc_, do_);
        if ((od & (strona - 1)) + rozmiar <= strona)
            kopiuj<N>(adres(od, true), bufor, rozmiar);
        else
            kopiuj_do(od, bufor, rozmiar);
        if (dlugosc_ >= na_dysku_ + (std::size_t{1} << 20)) wydluz_na_dysku();
    }

    // The file is at least `rekordow` records long, those never written reading as zeros: for
    // a writer that holds the records elsewhere for a while.
    void ustaw_liczbe_rekordow(std::int64_t rekordow) {
        dlugosc_ = std::max(dlugosc_, static_cast<std::size_t>(rekordow) * rozmiar_rekordu_);
        if (dlugosc_ >= na_dysku_ + (std::size_t{1} << 20)) wydluz_na_dysku();
    }

    // Where a record of N bytes (N == rozmiar_rekordu()) lies in memory, when it lies whole
    // within one page and within the file's length; null otherwise (the caller then copies
    // with czytaj or zapisz). The bytes are read, or with `do_zmiany` changed, in place, before
    // any other access of this file, which may take the page out of memory.
    template <std::size_t N>
    unsigned char* w_miejscu(std::int64_t numer_rekordu, bool do_zmiany) {
        const std::size_t od = static_cast<std::size_t>(numer_rekordu - 1) * N;
        if (od + N > dlugosc_ || (od & (strona - 1)) + N > strona) return nullptr;
        return adres(od, do_zmiany);
    }

    // Where a record of N bytes lies in memory, when its page is in memory and it lies whole
    // within it and within the file's length; null otherwise. Nothing changes, not even what
    // the clock knows of the page's use: for asking the processor to fetch it ahead.
    template <std::size_t N>
    const unsigned char* w_pamieci(std::int64_t numer_rekordu) const noexcept {
        const std::size_t od = static_cast<std::size_t>(numer_rekordu - 1) * N;
        if (od + N > dlugosc_ || (od & (strona - 1)) + N > strona) return nullptr;
        const std::size_t s = od >> bity_strony;
        if (s >= strony_.size() || strony_[s].dane == nullptr) return nullptr;
        return strony_[s].dane + (od & (strona - 1));
    }

    std::size_t rozmiar_rekordu() const noexcept { return rozmiar_rekordu_; }

    // The bound in bytes: at most that many bytes of pages are in memory (at least two pages).
    std::size_t pamiec() const noexcept { return najwiecej_stron_ * strona; }
    // A new bound. Lowered below the memory that the pages hold, it first writes back the
    // changed pages and gives up every page; throws blad_wykonania when the system refuses a
    // write (the pages then stay, under the old bound).
    void ustaw_pamiec(std::size_t bajty);

    // The length as the program sees it.
    std::int64_t dlugosc() const noexcept { return static_cast<std::int64_t>(dlugosc_); }
    // Called before the file is deleted while open: up to its deletion it shows its real
    // length; afterwards nothing is written back at the close, since nobody can read it.
    void przed_usunieciem();
    void po_usunieciu() noexcept { usuniety_ = true; }
    // Writes back the changed pages and gives the memory back; false when the system refused a
    // write (the file on disk is then incomplete).
    bool zamknij() noexcept;

private:
    struct strona_pliku {
        unsigned char* dane = nullptr;  // in memory when not null
        bool zmieniona = false;
        bool uzyta = false;     // touched since the clock last passed it
        bool zapisana = false;  // written to the disk since the opening
    };

    // Records of the two sizes that the index uses are copied by inline moves rather than a
    // library call: they go one at a time, millions of them.
    template <std::size_t N>
    static void kopiuj(void* cel, const void* zrodlo, std::size_t ile) noexcept {
        if constexpr (N != 0) {
            if (ile == N) {
                std::memcpy(cel, zrodlo, N);
                return;
            }
        } else {
            if (ile == 12) {
                std::memcpy(cel, zrodlo, 12);
                return;
            }
            if (ile == 41) {
                std::memcpy(cel, zrodlo, 41);
                return;
            }
        }
        std::memcpy(cel, zrodlo, ile);
    }
    unsigned char* adres(std::size_t od, bool do_zapisu) {
        const std::size_t s = od >> bity_strony;
        if (s < strony_.size()) {
            strona_pliku& st = strony_[s];
            if (st.dane != nullptr) {
                st.uzyta = true;
                st.zmieniona |= do_zapisu;
                return st.dane + (od & (strona - 1));
            }
        }
        return wczytaj_strone(s, do_zapisu) + (od & (strona - 1));
    }
    // A record that spans two pages.
    void kopiuj_z(std::size_t od, void* cel, std::size_t ile);
    void kopiuj_do(std::size_t od, const void* zrodlo, std::size_t ile);
    unsigned char* wczytaj_strone(std::size_t s, bool do_zapisu);
    void zapisz_strone(std::size_t s);
    // Memory for one more page; a slab is taken when the last one is used up.
    unsigned char* nowa_strona();
    void zwolnij_plyty() noexcept;
    // The length on disk follows the records in steps, so that the file shows how far it has
    // grown while its pages are still in memory.
    void wydluz_na_dysku();

    uchwyt u_;
    const std::string& nazwa_;
    std::size_t rozmiar_rekordu_;
    std::size_t najwiecej_stron_;
    std::size_t dlugosc_ = 0;             // bytes in the file as the program sees it
    std::size_t na_dysku_ = 0;            // the file's length on disk
    std::vector<strona_pliku> strony_;    // by page number
    std::vector<std::size_t> w_pamieci_;  // numbers of the pages in memory
    struct plyta {
        unsigned char* dane;
        std::size_t stron;
    };
    static constexpr std::size_t stron_plyty = 32;
    static constexpr std::size_t pojedynczych_stron = 16;
    std::vector<plyta> plyty_;
    std::size_t przydzielone_ = 0;       // pages of all slabs
    std::size_t nieuzyte_ = 0;           // pages at the end of the last slab never handed out
    std::vector<unsigned char*> wolne_;  // pages of the slabs handed out that hold no page now
    std::size_t wskazowka_ = 0;          // the clock's hand over w_pamieci_
    // The page that the last read brought in, and its place in w_pamieci_.
    static constexpr std::size_t zadna = ~std::size_t{0};
    std::size_t wczytana_odczytem_ = zadna;
    std::size_t miejsce_wczytanej_ = 0;
    bool usuniety_ = false;   // deleted from the disk while open
    bool same_zera_ = false;  // what was not written back since the opening is zeros on disk
};

}  // namespace kresto::detail
