// The spatial search of the placement over the index: coarse buckets of segments and the points
// sorted by cell, kept in memory, which give the results of a walk of every cell of a window
// and of every chain in it without that walk.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "placement/lista_przeszkod.h"
#include "placement/pliki_indeksu.h"

namespace kresto {

// What the cell walk of a window gives, and what these searches give too:
// - tracks: every segment linked into a cell of the window, once, in window order: columns,
//   then rows, then chain order, which is record order; a segment comes where it is first met;
// - points: every point of the window's cells, in the same order;
// - the nearest track: of that list of tracks, the first at the smallest clearance from the
//   window's centre (as oblicz_odlegosc_tor_obiekt measures it), 0 when the list is empty.
// The window is a square of whole cells, not of metres.
class siatka_kubelkow {
public:
    static constexpr std::size_t max_torow = 10000;

    // The index whose records the buckets are built from; it outlives this object.
    explicit siatka_kubelkow(pliki_indeksu& pliki);

    // Starts again on an index just created empty, with its grid set.
    void oproznij();
    // Told of each object as the index stores it, so that the first build need not count the
    // objects from the records. Objects stored without telling are counted from the records.
    void wpisano_odcinek(double x1, double y1, double x2, double y2);
    void wpisano_punkt(double x, double y);
    // The same for a point stored in cell k, as pliki_indeksu::wpisz_punkt gives it.
    void wpisano_punkt_w_komorce(std::int32_t k);

    // The nearest track of the window of half side r around (x, y); 0 when the window holds
    // none or none can be measured. Throws blad_wykonania when the window's list of tracks
    // would hold more than 10000.
    std::int32_t najblizszy_tor_w_oknie(double x, double y, double r);
    // The length of the window's list of tracks.
    std::size_t liczba_torow_w_oknie(double x, double y, double r);
    // The window's list of tracks.
    std::vector<std::int32_t> tory_w_oknie(double x, double y, double r);
    // Appends the window's points to `przeszkody`, in window order.
    void przeszkody_w_oknie(double x, double y, double r, lista_przeszkod& przeszkody);
    // The points of the cells q, columns k_od..k_do and rows w_od..w_do: how many they are,
    // and the points themselves appended to `wynik`, in window order.
    std::size_t liczba_punktow_komorek(const prostokat_komorek& q);
    void punkty_komorek(const prostokat_komorek& q, std::vector<punkt_przeszkody>& wynik);

private:
    // A window lists a segment where it first meets the segment's rectangle of cells: in the
    // column max(first column of the segment, first column of the window), then the row
    // max(first row of the segment, first row of the window), then by record number, since
    // chains hold their objects in the order they were stored. So the list follows from the
    // segments' rectangles alone. The segments are kept in coarse buckets of about
    // `bok_kubelka_m` metres whatever the cell size, so that a search looks at the segments
    // near the building only; a segment lies in every bucket that its rectangle touches, and
    // a search counts it in the bucket that holds the cell where the window first meets it.
    // A segment lies inside the area of its cells, except beyond the grid's edges, so the area
    // bounds the clearance of a bucket's segments from below; each segment's ends are also
    // kept as floats, whose distance bounds its clearance from below more tightly, so that
    // only the segments that may be the nearest have their records read and measured.
    //
    // Each point lies in one cell, so the points of a window are, column by column, one run
    // of the points sorted by cell and record number. They are counted by bands of
    // `wierszy_pasa` rows of one column rather than by cell, so that what they take follows
    // the number of points and not the million cells; each point keeps its row within its
    // band, by which a window's first and last band of a column are halved.
    static constexpr double bok_kubelka_m = 500;
    static constexpr int wierszy_pasa = 64;
    static constexpr int pasy_kolumny = (siatka_komorek::bok_siatki + wierszy_pasa - 1) / wierszy_pasa;
    static constexpr std::size_t liczba_pasow = static_cast<std::size_t>(siatka_komorek::bok_siatki) * pasy_kolumny;

    // A segment of the buckets: its cells, its record, and its ends rounded to float, from
    // which a bound below its clearance follows without reading the record (see
    // dalej_niz_odcinek). Kept once however many buckets it lies in: a bucket's link is its
    // place in odcinki_.
    struct odcinek_kubelkow {
        prostokat_komorek komorki;
        std::int32_t numer;
        float x1, y1, x2, y2;
    };
    // Buckets bk_od..bk_do across, bw_od..bw_do up, from 0.
    struct zakres_kubelkow {
        int bk_od, bk_do, bw_od, bw_do;
    };
    // The area of cells in metres.
    struct obszar {
        double x_od, x_do, y_od, y_do;
    };
    struct wybor_toru;

    void zbuduj();
    void ustaw_kubelki();
    void zeruj_liczniki();
    // The band of a point's cell, and its row within that band.
    static std::size_t pas(int kolumna, int wiersz) noexcept;
    static std::uint8_t wiersz_w_pasie(int wiersz) noexcept;
    std::size_t pas_punktu(double x, double y) const noexcept;
    // Puts points [od, do_) of one band, stored in record order, in order of row within the
    // band, then of record number; `bufor` is working memory kept from band to band, never
    // longer than najwiekszy_bufor_pasa.
    void uporzadkuj_pas(std::size_t od, std::size_t do_, std::vector<std::int32_t>& bufor);
    static constexpr std::size_t najwiekszy_bufor_pasa = 1 << 12;

    zakres_kubelkow kubelki_prostokata(const prostokat_komorek& p) const noexcept;
    std::size_t numer_kubelka(int bk, int bw) const noexcept;
    // zrob(bk, bw) for every bucket of the range, columns first.
    template <class F>
    void kazdy_kubelek(const zakres_kubelkow& z, F&& zrob) const;
    // zrob(odcinek, kolumna, wiersz) for every segment of bucket (bk, bw) that window q first
    // meets in that bucket, at the cell (kolumna, wiersz) where it meets it.
    template <class F>
    void odcinki_kubelka(const prostokat_komorek& q, int bk, int bw, F&& zrob) const;

    obszar obszar_komorek(const prostokat_komorek& p) const noexcept;
    // The area of the cells of bucket (bk, bw).
    obszar obszar_kubelka(int bk, int bw) const noexcept;
    // Whether every segment that lies within the area is farther from (x, y) than
    // `najlepsza`, by a bound below its clearance with the margin from zapas_granicy(x, y).
    static bool dalej_niz(const obszar& o, double x, double y, double zapas, double najlepsza) noexcept;
    double zapas_granicy(double x, double y) const noexcept;
    // The points of rows w_od..w_do of one column: punkty_[od .. do_).
    struct przedzial_punktow {
        std::size_t od, do_;
    };
    przedzial_punktow punkty_kolumny(int kolumna, int w_od, int w_do) const noexcept;
    // zrob(numer) for the record number of every point of the cells q, in window order, each
    // record asked of `czytnik` ahead; the buckets are built.
    template <class F>
    void kazdy_punkt_komorek(const prostokat_komorek& q, const pliki_indeksu::czytnik_obiektow& czytnik, F&& zrob);

    // A segment of the window that the nearest-track search may have to measure: its place in
    // odcinki_, where the window first meets it, and what dalej_niz_odcinek needs of it.
    struct kandydat_toru {
        double kwadrat;  // squared distance from the centre to the float segment
        double blad;     // how far the float segment may lie from the segment itself
        std::uint32_t odcinek;
        std::uint16_t kolumna, wiersz;
    };
    // A segment's kwadrat and blad.
    static double kwadrat_odleglosci(const odcinek_kubelkow& o, double x, double y) noexcept;
    static double blad_odcinka(const odcinek_kubelkow& o) noexcept;
    // Whether a segment is surely farther from the centre than `najlepsza`: its
    // clearance is at least the distance to the float segment (squared: kwadrat) less `blad`,
    // less the margin `zapas`.
    static bool dalej_niz_odcinek(double kwadrat, double blad, double zapas, double najlepsza) noexcept;
    // Offers the candidate's segment to the nearest-track choice.
    void rozwaz_tor(wybor_toru& w, const kandydat_toru& k, double x, double y);

    pliki_indeksu& pliki_;

    // Points per cell and segments per bucket are counted as the objects are stored, until the
    // buckets are first built; a later build counts again from the records.
    bool liczniki_z_wpisow_ = false;
    std::int32_t zgloszone_ = 0;  // objects told of since oproznij()
    std::size_t liczba_punktow_ = 0;
    std::size_t liczba_odcinkow_ = 0;
    std::int32_t zbudowane_dla_ = -1;  // liczba_obiektow of the index when last built
    // Nearest tracks found since the buckets were last built, by the bits of the window's
    // centre and half side, a few of them: buildings stacked in a few places take turns.
    struct okno_toru {
        std::uint64_t x, y, r;
        bool operator==(const okno_toru&) const = default;
    };
    struct znaleziony_tor {
        bool jest = false;
        okno_toru okno{};
        std::int32_t numer = 0;
    };
    static std::size_t skrot_okna(const okno_toru& o) noexcept;
    std::array<znaleziony_tor, 64> znalezione_tory_{};
    int kubelek_k_ = 1, kubelek_w_ = 1;             // bucket width in columns and in rows
    int kubelki_k_ = 0, kubelki_w_ = 0;             // buckets across and up
    std::vector<std::uint32_t> poczatki_kubelkow_;  // bucket b holds ogniwa_[p[b] .. p[b + 1])
    std::vector<std::uint32_t> ogniwa_;             // places in odcinki_
    std::vector<odcinek_kubelkow> odcinki_;         // in record order
    std::vector<std::uint32_t> sumy_kubelkow_;      // links in buckets [0, k) x [0, w), at k * (kubelki_w_ + 1) + w
    std::vector<obszar> obszary_kubelkow_;          // the area of the cells that the segments of a bucket cover
    std::vector<std::uint32_t> wlasne_kubelkow_;    // segments whose first cell lies in the bucket
    // Point record numbers sorted by cell, then record number; band b holds
    // punkty_[poczatki_pasow_[b] .. poczatki_pasow_[b + 1]), and wiersze_punktow_[i] is the
    // row within its band of point i.
    std::vector<std::uint32_t> poczatki_pasow_;
    std::vector<std::uint8_t> wiersze_punktow_;
    std::vector<std::int32_t> punkty_;
    std::vector<kandydat_toru> kandydaci_;  // working memory of the nearest-track search
};

}  // namespace kresto
