// The spatial index of one scenery as it lies on disk: "aaa.aaa" holds the objects, "aaa.aab" a
// grid of 1000 x 1000 cells, each with the chain of the objects that lie in it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platforma.h"
#include "platform/pliki_rekordow.h"

namespace kresto {

// Record of "aaa.aaa": 41 bytes, little-endian, no gaps (five doubles, then the kind byte).
struct rekord_obiektu {
    double x_pocz = 0;
    double rezerwa = 0;
    double y_pocz = 0;
    double x_kon = 0;
    double y_kon = 0;
    std::uint8_t rodzaj = 0;  // 1 track segment, 2 point object
};

// Record of "aaa.aab": 12 bytes, three little-endian signed 32-bit numbers.
struct rekord_komorki {
    std::int32_t ostatni = 0;
    std::int32_t nastepny = 0;
    std::int32_t obiekt = 0;
};

// A rectangle of cells, columns k_od..k_do and rows w_od..w_do (1 to 1000), both ends included.
struct prostokat_komorek {
    std::uint16_t k_od, k_do, w_od, w_do;
};

// The grid laid over the scenery's extents: cell sizes and the cell of a position.
class siatka_komorek {
public:
    static constexpr int bok_siatki = 1000;
    static constexpr std::int32_t liczba_komorek = bok_siatki * bok_siatki;

    // The cell sizes from the extents of the first reading: whole numbers of at least 10.
    void ustaw(double xmin, double ymin, double xmax, double ymax);

    // Column and row of a position, clamped to 1..1000.
    int kolumna_komorki(double x) const noexcept;
    int wiersz_komorki(double y) const noexcept;
    // The cell number of column and row, which is also the record number of its head.
    static std::int32_t numer_komorki(int kolumna, int wiersz) noexcept { return (kolumna - 1) * bok_siatki + wiersz; }
    // The cell number of a position.
    std::int32_t komorka_punktu(double x, double y) const noexcept {
        return numer_komorki(kolumna_komorki(x), wiersz_komorki(y));
    }
    // The cells of a square window of half side r around (x, y).
    prostokat_komorek okno_komorek(double x, double y, double r) const noexcept;
    // The cells of a segment's bounding box, into each of which the segment is linked.
    prostokat_komorek komorki_odcinka(double x1, double y1, double x2, double y2) const noexcept;

    double rozmiar_komorki_x = 10;
    double rozmiar_komorki_y = 10;
    double xmin = 0;
    double ymin = 0;

private:
    // 1 / size, for the size it was taken of (a size set otherwise than by ustaw divides).
    struct odwrotnosc {
        double rozmiar = 10;
        double wartosc = 0.1;
    };
    odwrotnosc odwrotnosc_x_, odwrotnosc_y_;
    // Inline: millions of objects take their cells, in the stores and in the buckets' build.
    static int numer_wzdluz(double odleglosc, double rozmiar, const odwrotnosc& o) noexcept;
    static int numer_wzdluz_dzieleniem(double odleglosc, double rozmiar) noexcept;
};

inline int siatka_komorek::numer_wzdluz(double odleglosc, double rozmiar, const odwrotnosc& o) noexcept {
    // floor(odleglosc / rozmiar) + 1 in 1..1000, the quotient rounded as the division rounds
    // it, without a division for each of millions of objects: the product with 1 / rozmiar
    // lies within a relative 2^-51 of that quotient, so below -1, from 2000 on, and below 2000
    // farther than 2^-38 from every whole number, both give the same number. Otherwise (near a
    // cell's edge, infinite and undefined values) the division decides.
    if (o.rozmiar == rozmiar) {
        const double t = odleglosc * o.wartosc;
        if (t >= 0 && t < 2000) {
            const int w = static_cast<int>(t);
            const double reszta = t - w;
            if (reszta > 0x1p-38 && reszta < 1 - 0x1p-38) return std::min(w + 1, bok_siatki);
        } else if (t < -1) {
            return 1;
        } else if (t >= 2000) {
            return bok_siatki;
        }
    }
    return numer_wzdluz_dzieleniem(odleglosc, rozmiar);
}

inline int siatka_komorek::kolumna_komorki(double x) const noexcept {
    return numer_wzdluz(x - xmin, rozmiar_komorki_x, odwrotnosc_x_);
}

inline int siatka_komorek::wiersz_komorki(double y) const noexcept {
    return numer_wzdluz(y - ymin, rozmiar_komorki_y, odwrotnosc_y_);
}

// The objects of an index held in memory rather than in "aaa.aaa", in the order stored: a point
// as its two coordinates, a segment as its four, and which of the two each object is. A record
// is given back as the object file would hold it.
class obiekty_w_pamieci {
public:
    void dodaj_punkt(double x, double y);
    void dodaj_odcinek(double x1, double y1, double x2, double y2);
    // Object n from 1 on; beyond liczba() a record of zeros, as a file reads there.
    rekord_obiektu operator()(std::int32_t n) const noexcept;
    // Where object n's coordinates lie (null beyond liczba()), for asking the processor to
    // fetch them ahead.
    const double* wspolrzedne(std::int32_t n) const noexcept;
    std::int32_t liczba() const noexcept { return static_cast<std::int32_t>(liczba_); }
    // The memory the objects take.
    std::size_t bajty() const noexcept { return bajty_; }
    void oproznij() noexcept;

private:
    // Blocks of 4096 points or segments, so that growing never copies what is stored.
    static constexpr int bity_bloku = 12;
    static constexpr std::size_t w_bloku = std::size_t{1} << bity_bloku;
    // Object n is a segment when bit (n - 1) % 64 of word (n - 1) / 64 is set; the segments
    // among the objects of the words before word w are odcinkow_przed_[w].
    std::vector<std::uint64_t> odcinek_;
    std::vector<std::uint32_t> odcinkow_przed_;
    std::vector<std::unique_ptr<double[]>> punkty_;
    std::vector<std::unique_ptr<double[]>> odcinki_;
    std::uint32_t liczba_ = 0;
    std::uint32_t liczba_odcinkow_ = 0;
    std::size_t bajty_ = 0;
    // The place of object n among the points or among the segments.
    struct miejsce {
        bool odcinek;
        std::uint32_t numer;
    };
    miejsce gdzie(std::int32_t n) const noexcept;
    void nowe_slowo();
    // The bits set, inline: built for any x86-64, the compiler would call a library function
    // for std::popcount at every object read.
    static std::uint32_t liczba_bitow(std::uint64_t x) noexcept {
        x -= (x >> 1) & 0x5555555555555555ull;
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
        return static_cast<std::uint32_t>((x * 0x0101010101010101ull) >> 56);
    }
};

inline obiekty_w_pamieci::miejsce obiekty_w_pamieci::gdzie(std::int32_t n) const noexcept {
    const auto i = static_cast<std::uint32_t>(n - 1);
    const std::uint64_t slowo = odcinek_[i >> 6];
    const std::uint64_t przed = slowo & ((std::uint64_t{1} << (i & 63)) - 1);
    const auto odcinkow = odcinkow_przed_[i >> 6] + liczba_bitow(przed);
    if ((slowo >> (i & 63)) & 1) return {true, odcinkow};
    return {false, i - odcinkow};
}

inline const double* obiekty_w_pamieci::wspolrzedne(std::int32_t n) const noexcept {
    if (n < 1 || static_cast<std::uint32_t>(n) > liczba_) return nullptr;
    const miejsce m = gdzie(n);
    const auto& bloki = m.odcinek ? odcinki_ : punkty_;
    return bloki[m.numer >> bity_bloku].get() + (m.numer & (w_bloku - 1)) * (m.odcinek ? 4 : 2);
}

inline rekord_obiektu obiekty_w_pamieci::operator()(std::int32_t n) const noexcept {
    if (n < 1 || static_cast<std::uint32_t>(n) > liczba_) return {};
    const miejsce m = gdzie(n);
    if (m.odcinek) {
        const double* o = odcinki_[m.numer >> bity_bloku].get() + (m.numer & (w_bloku - 1)) * 4;
        return {o[0], 0, o[1], o[2], o[3], 1};
    }
    const double* p = punkty_[m.numer >> bity_bloku].get() + (m.numer & (w_bloku - 1)) * 2;
    return {p[0], 0, p[1], 0, 0, 2};
}

// The limit of cell entries (the numbers of a chain's nodes) reached: a failure of the run.
class limit_wpisow_komorek : public blad_wykonania {
public:
    limit_wpisow_komorek() : blad_wykonania(komunikaty::klucz::przyczyna_za_duzo_wpisow_komorek) {}
};

class pliki_indeksu {
public:
    static constexpr int numer_obiektow = 1;  // file number of "aaa.aaa"
    static constexpr int numer_komorek = 2;   // file number of "aaa.aab"
    static constexpr std::size_t rozmiar_obiektu = 41;
    static constexpr std::size_t rozmiar_komorki = 12;
    static constexpr std::int32_t liczba_komorek = siatka_komorek::liczba_komorek;
    static constexpr std::uint8_t rodzaj_tor = 1;
    static constexpr std::uint8_t rodzaj_punkt = 2;

    // sciezka_programu ends in "\".
    pliki_indeksu(platforma& plat, const std::string& sciezka_programu);

    const std::string& plik_obiektow() const { return plik_obiektow_; }
    const std::string& plik_komorek() const { return plik_komorek_; }

    // Closes every open file, creates both files anew with the empty heads, and opens them as
    // file numbers 1 and 2; the counters start again.
    void utworz_pliki();
    // Deletes both files, open or closed.
    void usun_dane_pomocnicze();

    // On an index just made (nothing stored; otherwise nothing changes): from now until the
    // files are made anew, the objects' links into the cells' chains are only counted as the
    // objects are stored (the limit of cell entries fails where it would), not written, and
    // the objects themselves are held in memory (a point in 16 bytes, a segment in 32, rather
    // than a record of 41), up to what the object file may hold of its pages; beyond that
    // they are written to it and the rest go there as stored. A run that ends well deletes
    // the files unread: the chains and the object records are most of what storing an object
    // costs, in time and in memory. The object file keeps its length as the records stored
    // give it, its waiting records reading as zeros through the platform. dopisz_odlozone
    // writes the waiting objects and then the chains of every object stored, in order, so that
    // the files are as they would have been: for a run that fails and leaves its index on
    // disk. Until then the chain file holds empty heads only. Without the platform's direct
    // access to the object file the objects are written as stored.
    void odloz_zapis();
    // Throws blad_wykonania (or std::bad_alloc) when the files cannot be written whole; the
    // limit of cell entries stops the chains where the stores stopped, and is no failure here.
    void dopisz_odlozone();
    // How many objects wait in memory now.
    std::int32_t obiektow_w_pamieci() const noexcept { return obiekty_czekaja_ ? czekajace_.liczba() : 0; }

    // Stores a segment of length 1 or more and links it into every cell of its bounding box;
    // false when it is shorter and nothing was stored.
    bool wpisz_odcinek(double x1, double y1, double x2, double y2);
    // Stores a point and links it into its cell, whose number it returns.
    std::int32_t wpisz_punkt(double x, double y);
    // Appends object record n to the chain of cell k, in a fixed number of record accesses.
    void dopisz_do_komorki(std::int32_t k, std::int32_t n);

    rekord_obiektu czytaj_obiekt(std::int32_t n);
    rekord_komorki czytaj_komorke(std::int32_t n);

    // Reads object records one after another, the file asked for once: for a loop over many
    // records in which no file is opened or closed.
    class czytnik_obiektow {
    public:
        // Inline where the record lies in memory: loops read millions of them.
        rekord_obiektu operator()(std::int32_t n) const;
        // Asks the processor to fetch record n into its cache, for a reading soon after, where
        // the record lies in memory; changes nothing else.
        void zapowiedz(std::int32_t n) const noexcept;

    private:
        friend class pliki_indeksu;
        czytnik_obiektow(const pliki_indeksu& pliki, detail::plik_rekordow* plik, const obiekty_w_pamieci* w_pamieci)
            : pliki_(pliki), plik_(plik), w_pamieci_(w_pamieci) {}
        const pliki_indeksu& pliki_;
        detail::plik_rekordow* plik_;
        const obiekty_w_pamieci* w_pamieci_;
    };
    czytnik_obiektow czytnik() const {
        return {*this, plik_teraz(numer_obiektow), obiekty_czekaja_ ? &czekajace_ : nullptr};
    }

    siatka_komorek siatka;
    std::int32_t liczba_obiektow = 0;
    std::int32_t ostatni_wezel = liczba_komorek;

private:
    // The record files of one operation: each directly when the platform offers it (null
    // otherwise, then through the platform's calls).
    struct pliki_operacji {
        detail::plik_rekordow* obiekty;
        detail::plik_rekordow* komorki;
    };
    pliki_operacji pliki_teraz() const noexcept { return {plik_teraz(numer_obiektow), plik_teraz(numer_komorek)}; }
    detail::plik_rekordow* plik_teraz(int numer) const noexcept;

    void otworz();
    static rekord_obiektu obiekt_z_bajtow(const unsigned char* bajty) noexcept;
    void zapisz_obiekt(detail::plik_rekordow* plik, std::int32_t n, const rekord_obiektu& r);
    rekord_obiektu czytaj_obiekt(detail::plik_rekordow* plik, std::int32_t n) const;
    rekord_komorki czytaj_komorke(detail::plik_rekordow* plik, std::int32_t n) const;
    void zapisz_komorke(detail::plik_rekordow* plik, std::int32_t n, const rekord_komorki& r);
    void dopisz_do_komorki(detail::plik_rekordow* plik, std::int32_t k, std::int32_t n);
    void dopisz_do_komorki_rekordami(detail::plik_rekordow* plik, std::int32_t k, std::int32_t n);
    // The link of object n into cell k: written, or counted while the chains wait.
    void polacz(detail::plik_rekordow* plik, std::int32_t k, std::int32_t n);
    void wpisz_w_komorki_odcinka(detail::plik_rekordow* plik, double x1, double y1, double x2, double y2,
                                 std::int32_t n);

    platforma& plat_;
    std::string plik_obiektow_;
    std::string plik_komorek_;
    // While the chains wait: the cells whose head holds an object (a later link takes a node).
    bool odlozone_ = false;
    std::vector<bool> zajete_komorki_;
    // While the objects wait: they are held here, within pamiec_czekajacych_ bytes.
    bool obiekty_czekaja_ = false;
    std::size_t pamiec_czekajacych_ = 0;
    obiekty_w_pamieci czekajace_;
    // Writes the waiting objects to the object file, which takes every object stored from
    // then on.
    void zapisz_czekajace_obiekty();
};

inline rekord_obiektu pliki_indeksu::obiekt_z_bajtow(const unsigned char* bajty) noexcept {
    rekord_obiektu r;
    std::memcpy(&r.x_pocz, bajty + 0, 8);
    std::memcpy(&r.rezerwa, bajty + 8, 8);
    std::memcpy(&r.y_pocz, bajty + 16, 8);
    std::memcpy(&r.x_kon, bajty + 24, 8);
    std::memcpy(&r.y_kon, bajty + 32, 8);
    r.rodzaj = bajty[40];
    return r;
}

inline rekord_obiektu pliki_indeksu::czytnik_obiektow::operator()(std::int32_t n) const {
    // Read where it lies when it can be: a copy through a buffer would make every field wait
    // for the copy's stores.
    if (w_pamieci_ != nullptr) return (*w_pamieci_)(n);
    const unsigned char* const bajty = plik_ != nullptr ? plik_->w_miejscu<rozmiar_obiektu>(n, false) : nullptr;
    return bajty != nullptr ? obiekt_z_bajtow(bajty) : pliki_.czytaj_obiekt(plik_, n);
}

}  // namespace kresto
