// The spatial index of one scenery on disk: "aaa.aaa" holds the objects, "aaa.aab" a grid of
// 1000 x 1000 cells with a chain of the objects that lie in each; and the window search that
// collects tracks and obstacles around a point.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platforma.h"

namespace kresto {

// Record of "aaa.aaa": 41 bytes, little-endian, no gaps (five doubles, then the kind byte).
struct rekord_obiektu {
    double x_pocz = 0;
    double rezerwa = 0;
    double y_pocz = 0;
    double x_kon = 0;
    double y_kon = 0;
    std::uint8_t rodzaj = 0;   // 1 track segment, 2 point object
};

// Record of "aaa.aab": 12 bytes, three little-endian signed 32-bit numbers.
struct rekord_komorki {
    std::int32_t ostatni = 0;
    std::int32_t nastepny = 0;
    std::int32_t obiekt = 0;
};

struct punkt_przeszkody {
    double x = 0;
    double y = 0;
};

class dane_pomocnicze {
public:
    static constexpr int numer_obiektow = 1;    // file number of "aaa.aaa"
    static constexpr int numer_komorek = 2;     // file number of "aaa.aab"
    static constexpr std::size_t rozmiar_obiektu = 41;
    static constexpr std::size_t rozmiar_komorki = 12;
    static constexpr std::int32_t liczba_komorek = 1000000;
    static constexpr int bok_siatki = 1000;
    static constexpr std::size_t max_torow = 10000;
    static constexpr std::size_t max_przeszkod = 40000;
    static constexpr std::int32_t rodzaj_tor = 1;
    static constexpr std::int32_t rodzaj_punkt = 2;

    // sciezka_programu ends in "\".
    dane_pomocnicze(platforma& plat, const std::string& sciezka_programu);

    const std::string& plik_obiektow() const { return plik_obiektow_; }
    const std::string& plik_komorek() const { return plik_komorek_; }

    // The cell sizes from the extents of the first reading.
    void ustaw_siatke(double xmin, double ymin, double xmax, double ymax);
    // Closes every open file, creates both files anew with the empty heads, and opens them as
    // file numbers 1 and 2; the counters start again.
    void utworz_pliki();
    // Opens both existing files again after every file had to be closed; the counters and the
    // notes of this object stay as they were.
    void otworz_ponownie();
    // Deletes both files, open or closed.
    void usun_dane_pomocnicze();

    int kolumna_komorki(double x) const noexcept;
    int wiersz_komorki(double y) const noexcept;

    // Stores a segment of length 1 or more and links it into every cell of its bounding box.
    void wpisz_odcinek(double x1, double y1, double x2, double y2);
    void wpisz_punkt(double x, double y);
    void dopisz_do_komorki(std::int32_t k, std::int32_t n);

    // Collects the objects of kind `rodzaj` of the cells of the square window around (x, y):
    // tracks into `tor` (each once), points into `przeszkody`, in window order (columns, rows,
    // chain). Throws blad_wykonania beyond 10000 tracks or 40000 obstacles.
    void przeszukaj_okno(double x, double y, double r, std::int32_t rodzaj);

    // The two searches of the placement, with the results of przeszukaj_okno and of
    // znajdz_najblizszy_tor over its list, taken from notes in memory instead of a walk of
    // every cell: the notes are built from the records once the reading has stored its
    // objects, and again when more objects have been stored since.
    //
    // Tracks: in `ntor` the segment of the list that przeszukaj_okno(x, y, r, 1) would build
    // that znajdz_najblizszy_tor would choose: the nearest to (x, y), the first in window
    // order among equally near ones; 0 when the list is empty or none can be measured.
    // Throws as przeszukaj_okno does when the list would hold more than 10000. `tor` is left
    // alone.
    void najblizszy_tor_w_oknie(double x, double y, double r, std::int32_t& ntor);
    // The length of that list.
    std::size_t liczba_torow_w_oknie(double x, double y, double r);
    // Points: appends to `przeszkody` what przeszukaj_okno(x, y, r, 2) would append, in the
    // same order.
    void przeszkody_w_oknie(double x, double y, double r);
    // The segments of the window in window order, from the notes: the list `tor` that
    // przeszukaj_okno would build on an empty list.
    std::vector<std::int32_t> tory_w_oknie(double x, double y, double r);

    // Reads object record n into `obiekt`.
    void czytaj_obiekt(std::int32_t n);

    // Appends an obstacle, keeping to the limit of the list.
    void dodaj_przeszkode(double x, double y);

    // The shared record buffers of the two files.
    rekord_obiektu obiekt;
    rekord_komorki komorka;

    // The lists that the window search fills; the placement of a building empties them.
    std::vector<std::int32_t> tor;
    std::vector<punkt_przeszkody> przeszkody;
    void oproznij_listy();

    double rozmiar_komorki_x = 10;
    double rozmiar_komorki_y = 10;
    std::int32_t liczba_obiektow = 0;
    std::int32_t ostatni_wezel = liczba_komorek;

private:
    void zapisz_obiekt(std::int32_t n);
    void czytaj_komorke(std::int32_t n);
    void zapisz_komorke(std::int32_t n);
    void zaznacz(std::int32_t k, std::int32_t rodzaj);
    void dodaj_tor(std::int32_t n);
    bool jest_w_torach(std::int32_t n) const noexcept;

    platforma& plat_;
    double xmin_ = 0;
    double ymin_ = 0;
    std::string plik_obiektow_;
    std::string plik_komorek_;

    // Which cells hold an object of each kind, one bit per row of each column: the window
    // search visits only these, so its cost follows the objects and not the cell size. An
    // empty cell's head is (0, 0, 0) and contributes nothing, so the result is the same.
    using wiersze_kolumny = std::array<std::uint64_t, (bok_siatki + 63) / 64>;
    std::vector<wiersze_kolumny> zajete_tory_;
    std::vector<wiersze_kolumny> zajete_punkty_;

    // Record numbers already in `tor`, for the test that keeps each segment once: an open
    // hash set emptied again after every search.
    std::vector<std::int32_t> zbior_torow_;

    // The notes of the fast searches.
    //
    // A window lists a segment where it first meets the segment's rectangle of cells: in the
    // column max(first column of the segment, first column of the window), then the row
    // max(first row of the segment, first row of the window), then by record number, since
    // chains hold their objects in the order they were stored. So the list follows from the
    // segments' rectangles alone. The segments are kept in coarse buckets of about
    // `bok_kubelka_m` metres whatever the cell size, so that a search looks at the segments
    // near the building only; a segment lies in every bucket that its rectangle touches, and
    // a search counts it in the bucket that holds the cell where the window first meets it.
    // A segment lies inside the area of its cells, except beyond the grid's edges, so the area
    // bounds its clearance from below and most segments need no measuring.
    struct prostokat_komorek {
        std::uint16_t k_od, k_do, w_od, w_do;
    };
    struct ogniwo_kubelka {
        prostokat_komorek komorki;
        std::int32_t numer;
    };
    static constexpr double bok_kubelka_m = 500;

    // Each point lies in one cell, so the points of a window are, column by column, one run
    // of the points sorted by cell and record number.
    void przygotuj_noty();
    prostokat_komorek okno_komorek(double x, double y, double r) const noexcept;
    prostokat_komorek komorki_odcinka() const noexcept;   // of the segment in `obiekt`
    // The area of cells in metres.
    struct obszar {
        double x_od, x_do, y_od, y_do;
    };
    obszar obszar_komorek(const prostokat_komorek& p) const noexcept;
    // At or below the clearance from (x, y) of any segment that lies within the area, with
    // the margin from zapas_granicy(x, y).
    static double dolna_granica(const obszar& o, double x, double y, double zapas) noexcept;
    double zapas_granicy(double x, double y) const noexcept;
    // Offers a segment of the window to the nearest-track choice.
    struct wybor_toru;
    void rozwaz_tor(wybor_toru& w, const ogniwo_kubelka& o, int kolumna, int wiersz, double x, double y);

    void ustaw_kubelki();
    void zeruj_liczniki();
    // Points per cell and segments per bucket are counted as the objects are stored, until the
    // notes are first built; a later build counts again from the records.
    bool liczniki_z_wpisow_ = false;
    std::size_t liczba_punktow_ = 0;
    std::int32_t noty_dla_obiektow_ = -1;   // liczba_obiektow when the notes were built
    int kubelek_k_ = 1, kubelek_w_ = 1;     // bucket width in columns and in rows
    int kubelki_k_ = 0, kubelki_w_ = 0;     // buckets across and up
    std::vector<std::uint32_t> poczatki_kubelkow_;   // bucket b holds ogniwa_[p[b] .. p[b + 1])
    std::vector<ogniwo_kubelka> ogniwa_;
    std::vector<std::uint32_t> sumy_kubelkow_;   // links in buckets [0, k) x [0, w), at k * (kubelki_w_ + 1) + w
    std::vector<obszar> obszary_kubelkow_;   // the area of the cells that the segments of a bucket cover
    std::vector<std::uint32_t> wlasne_kubelkow_;        // segments whose first cell lies in the bucket
    // Point record numbers sorted by cell; cell k holds punkty_[konce_komorek_[k - 1] ..
    // konce_komorek_[k]).
    std::vector<std::uint32_t> konce_komorek_;
    std::vector<std::int32_t> punkty_;
};

}  // namespace kresto
