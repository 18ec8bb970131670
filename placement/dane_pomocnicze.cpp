// The spatial index files, the window search, and the notes that answer the placement's
// searches without it.
#include "placement/dane_pomocnicze.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "placement/geometria.h"

namespace kresto {

// Stores track segments and points in two record files, where each cell of a grid has a chain of
// the objects linked to it, and answers window searches around a point. One search walks the
// chains of the cells that bitmaps mark as occupied; the others use notes in memory, built on
// demand by przygotuj_noty from the same records. The grid has to be set by ustaw_siatke before
// utworz_pliki, which derives the bucket widths from it, and objects are stored after that. Reads
// and writes go through the shared buffers `obiekt` and `komorka`, so a value in them lasts until
// the next record operation of its kind.
static_assert(std::endian::native == std::endian::little,
              "the records are laid out as little-endian bytes by copying the values");

namespace {

// 32768 slots for at most max_torow (10000) numbers: the set is never full, so a probe for a
// missing number ends at an empty slot. The power of two lets a mask wrap the index.
constexpr std::size_t bity_zbioru = 15;
constexpr std::size_t rozmiar_zbioru = std::size_t{1} << bity_zbioru;

std::size_t miejsce_w_zbiorze(std::int32_t n) noexcept {
    // The top 15 bits of the 32-bit product are the slot, so neighbouring record numbers scatter:
    // 1 gives slot 20251 and 2 gives 7735. Unsigned arithmetic makes the overflow a defined wrap.
    return static_cast<std::size_t>((static_cast<std::uint32_t>(n) * 2654435761u) >> (32 - bity_zbioru));
}

// Window order of a segment: the column and row where the window first meets it, then its
// record number.
std::uint64_t klucz_okna(int kolumna, int wiersz, std::int32_t numer) noexcept {
    // A row is at most 1000 and fits the 10 bits from 32 to 41, below the column, so comparing two
    // keys as plain integers compares column, then row, then record number.
    return (static_cast<std::uint64_t>(kolumna) << 42) | (static_cast<std::uint64_t>(wiersz) << 32) |
           static_cast<std::uint32_t>(numer);
}

}  // namespace

// The platform object is held by reference and must outlive this one. Slot value 0 means empty in
// the track set, which works because record numbers start at 1. No file is touched here.
dane_pomocnicze::dane_pomocnicze(platforma& plat, const std::string& sciezka_programu)
    : plat_(plat),
      plik_obiektow_(sciezka_programu + "aaa.aaa"),
      plik_komorek_(sciezka_programu + "aaa.aab"),
      zajete_tory_(bok_siatki),
      zajete_punkty_(bok_siatki),
      zbior_torow_(rozmiar_zbioru, 0) {
    tor.reserve(256);
    przeszkody.reserve(1024);
}

void dane_pomocnicze::ustaw_siatke(double xmin, double ymin, double xmax, double ymax) {
    // The size is rounded down, so the grid can end short of the maximum: a width of 25700 gives
    // cells of 25 and a grid of 25000. What lies beyond falls into the last column or row through
    // the clamping in kolumna_komorki and wiersz_komorki.
    rozmiar_komorki_x = std::floor((xmax - xmin) / 1000);
    if (rozmiar_komorki_x < 10) rozmiar_komorki_x = 10;
    rozmiar_komorki_y = std::floor((ymax - ymin) / 1000);
    if (rozmiar_komorki_y < 10) rozmiar_komorki_y = 10;
    xmin_ = xmin;
    ymin_ = ymin;
    // Segment counts made with the old bucket widths would not fit the new grid, so the next build
    // of the notes has to count from the records.
    liczniki_z_wpisow_ = false;
}

void dane_pomocnicze::utworz_pliki() {
    plat_.zamknij_wszystkie();
    plat_.utworz_plik_zer(plik_obiektow_, 0);
    // The empty heads are (0, 0, 0): the head file is 1000000 records of zero bytes.
    plat_.utworz_plik_zer(plik_komorek_, static_cast<std::int64_t>(liczba_komorek) * rozmiar_komorki);
    otworz_ponownie();
    liczba_obiektow = 0;
    // Records 1 to 1000000 of the cell file are the heads, so the first further chain node becomes
    // record 1000001.
    ostatni_wezel = liczba_komorek;
    // The bitmaps must describe the same chains as the file: a missing bit would hide a whole
    // chain from przeszukaj_okno.
    for (auto& k : zajete_tory_) k.fill(0);
    for (auto& k : zajete_punkty_) k.fill(0);
    // No object count equals -1, so the next search rebuilds the notes even when nothing has been
    // stored.
    noty_dla_obiektow_ = -1;
    ogniwa_ = {};
    obszary_kubelkow_ = {};
    sumy_kubelkow_ = {};
    wlasne_kubelkow_ = {};
    punkty_ = {};
    // The widths come before the counters, because zeruj_liczniki sizes its bucket table from
    // them.
    ustaw_kubelki();
    zeruj_liczniki();
    // From here on, storing an object also counts it, which spares the first build of the notes a
    // pass over the records.
    liczniki_z_wpisow_ = true;
}

void dane_pomocnicze::ustaw_kubelki() {
    // About bok_kubelka_m metres a side, in whole cells.
    auto szerokosc = [](double rozmiar) {
        // Cells of 10 give buckets of 50 cells, and cells of 30 give round(16.67) = 17. Cells of
        // 1500 would round to 0 and are raised to 1, since the width is used as a divisor.
        const double w = std::round(bok_kubelka_m / rozmiar);
        return w < 1 ? 1 : w > bok_siatki ? bok_siatki : static_cast<int>(w);
    };
    kubelek_k_ = szerokosc(rozmiar_komorki_x);
    kubelek_w_ = szerokosc(rozmiar_komorki_y);
    // Rounded up so that a narrower last bucket takes the remaining cells: a width of 17 gives
    // 1016 / 17 = 59 buckets, which reach column 1003.
    kubelki_k_ = (bok_siatki + kubelek_k_ - 1) / kubelek_k_;
    kubelki_w_ = (bok_siatki + kubelek_w_ - 1) / kubelek_w_;
}

void dane_pomocnicze::zeruj_liczniki() {
    // Cells are numbered from 1, so cell k is counted at index k and index 0 stays 0 as the start
    // of the first cell.
    konce_komorek_.assign(static_cast<std::size_t>(liczba_komorek) + 1, 0);
    // Bucket b is counted at index b + 1, so that a running sum later leaves the start of bucket b
    // at index b.
    poczatki_kubelkow_.assign(static_cast<std::size_t>(kubelki_k_) * static_cast<std::size_t>(kubelki_w_) + 1, 0);
    liczba_punktow_ = 0;
}

void dane_pomocnicze::otworz_ponownie() {
    plat_.otworz_rekordy(numer_obiektow, plik_obiektow_, rozmiar_obiektu);
    plat_.otworz_rekordy(numer_komorek, plik_komorek_, rozmiar_komorki);
}

void dane_pomocnicze::usun_dane_pomocnicze() {
    plat_.usun_plik(plik_obiektow_);
    plat_.usun_plik(plik_komorek_);
}

int dane_pomocnicze::kolumna_komorki(double x) const noexcept {
    // Columns count from 1. With xmin_ 0 and cells of 10, x = 25 gives column 3, x = -5 gives 0
    // and is raised to 1, and x = 20000 gives 2001 and is lowered to 1000. Every position
    // therefore has a cell, and the edge cells also hold what lies outside the grid.
    double k = std::floor((x - xmin_) / rozmiar_komorki_x) + 1;
    // Written so that a NaN (an infinite width over an infinite distance) lands in column 1
    // rather than in an undefined conversion.
    if (!(k >= 1)) k = 1;
    // Limited while still a double, because converting a value too large for int would be
    // undefined.
    if (k > bok_siatki) k = bok_siatki;
    return static_cast<int>(k);
}

int dane_pomocnicze::wiersz_komorki(double y) const noexcept {
    double w = std::floor((y - ymin_) / rozmiar_komorki_y) + 1;
    // Negated for the same reason as in kolumna_komorki: a NaN fails the comparison and becomes
    // row 1.
    if (!(w >= 1)) w = 1;
    if (w > bok_siatki) w = bok_siatki;
    return static_cast<int>(w);
}

void dane_pomocnicze::zapisz_obiekt(std::int32_t n) {
    // Copied field by field because the struct in memory has padding after the kind byte, while
    // the record is exactly 41 bytes. The offsets must match those in czytaj_obiekt.
    unsigned char bajty[rozmiar_obiektu];
    std::memcpy(bajty + 0, &obiekt.x_pocz, 8);
    std::memcpy(bajty + 8, &obiekt.rezerwa, 8);
    std::memcpy(bajty + 16, &obiekt.y_pocz, 8);
    std::memcpy(bajty + 24, &obiekt.x_kon, 8);
    std::memcpy(bajty + 32, &obiekt.y_kon, 8);
    bajty[40] = obiekt.rodzaj;
    plat_.zapisz_rekord(numer_obiektow, n, bajty);
}

// Replaces the shared `obiekt`, so a caller that still needs the previous object must copy it
// first.
void dane_pomocnicze::czytaj_obiekt(std::int32_t n) {
    unsigned char bajty[rozmiar_obiektu];
    plat_.czytaj_rekord(numer_obiektow, n, bajty);
    std::memcpy(&obiekt.x_pocz, bajty + 0, 8);
    std::memcpy(&obiekt.rezerwa, bajty + 8, 8);
    std::memcpy(&obiekt.y_pocz, bajty + 16, 8);
    std::memcpy(&obiekt.x_kon, bajty + 24, 8);
    std::memcpy(&obiekt.y_kon, bajty + 32, 8);
    obiekt.rodzaj = bajty[40];
}

// Heads and further nodes share one layout. `nastepny` is the next node or 0 at the end of the
// chain; `ostatni` matters in a head, where it names the last node, or 0 for an empty cell.
void dane_pomocnicze::czytaj_komorke(std::int32_t n) {
    unsigned char bajty[rozmiar_komorki];
    plat_.czytaj_rekord(numer_komorek, n, bajty);
    std::memcpy(&komorka.ostatni, bajty + 0, 4);
    std::memcpy(&komorka.nastepny, bajty + 4, 4);
    std::memcpy(&komorka.obiekt, bajty + 8, 4);
}

void dane_pomocnicze::zapisz_komorke(std::int32_t n) {
    unsigned char bajty[rozmiar_komorki];
    std::memcpy(bajty + 0, &komorka.ostatni, 4);
    std::memcpy(bajty + 4, &komorka.nastepny, 4);
    std::memcpy(bajty + 8, &komorka.obiekt, 4);
    plat_.zapisz_rekord(numer_komorek, n, bajty);
}

void dane_pomocnicze::zaznacz(std::int32_t k, std::int32_t rodzaj) {
    // Undoes k = (column - 1) * 1000 + row, with both results counted from 0. Cell 2065 gives
    // column 2 and row 64, which is bit 0 of word 1. Marking a cell twice changes nothing.
    const int kolumna = (k - 1) / bok_siatki;
    const int wiersz = (k - 1) % bok_siatki;
    auto& bity = (rodzaj == rodzaj_tor ? zajete_tory_ : zajete_punkty_)[static_cast<std::size_t>(kolumna)];
    bity[static_cast<std::size_t>(wiersz / 64)] |= std::uint64_t{1} << (wiersz % 64);
}

void dane_pomocnicze::wpisz_odcinek(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    // A segment shorter than 1 leaves before the counter moves, so it uses up no record number and
    // the numbering has no gaps.
    if (std::sqrt(dx * dx + dy * dy) < 1) return;
    if (liczba_obiektow == INT32_MAX) throw blad_wykonania("too many objects for the index");
    ++liczba_obiektow;
    obiekt = rekord_obiektu{x1, 0, y1, x2, y2, static_cast<std::uint8_t>(rodzaj_tor)};
    zapisz_obiekt(liczba_obiektow);
    // The cells are those of the bounding box, so a slanting segment is also linked into cells it
    // does not cross. Taking the minimum and maximum makes the direction irrelevant here, while
    // the record keeps the ends as given.
    const int k_od = kolumna_komorki(std::min(x1, x2));
    const int k_do = kolumna_komorki(std::max(x1, x2));
    const int w_od = wiersz_komorki(std::min(y1, y2));
    const int w_do = wiersz_komorki(std::max(y1, y2));
    for (int kolumna = k_od; kolumna <= k_do; ++kolumna) {
        for (int wiersz = w_od; wiersz <= w_do; ++wiersz) {
            const std::int32_t k = (kolumna - 1) * bok_siatki + wiersz;
            dopisz_do_komorki(k, liczba_obiektow);
            zaznacz(k, rodzaj_tor);
        }
    }
    // These counts later fix how much room each bucket gets in ogniwa_, so the range of buckets
    // must be the same one that przygotuj_noty fills. A difference would make segments overwrite
    // the links of a neighbouring bucket.
    if (liczniki_z_wpisow_) {
        for (int bk = (k_od - 1) / kubelek_k_; bk <= (k_do - 1) / kubelek_k_; ++bk)
            for (int bw = (w_od - 1) / kubelek_w_; bw <= (w_do - 1) / kubelek_w_; ++bw)
                ++poczatki_kubelkow_[static_cast<std::size_t>(bk) * static_cast<std::size_t>(kubelki_w_) +
                                     static_cast<std::size_t>(bw) + 1];
    }
}

void dane_pomocnicze::wpisz_punkt(double x, double y) {
    if (liczba_obiektow == INT32_MAX) throw blad_wykonania("too many objects for the index");
    ++liczba_obiektow;
    // A point has no second end, so the end coordinates are stored as 0 and the kind tells readers
    // to ignore them.
    obiekt = rekord_obiektu{x, 0, y, 0, 0, static_cast<std::uint8_t>(rodzaj_punkt)};
    zapisz_obiekt(liczba_obiektow);
    const std::int32_t k = (kolumna_komorki(x) - 1) * bok_siatki + wiersz_komorki(y);
    dopisz_do_komorki(k, liczba_obiektow);
    zaznacz(k, rodzaj_punkt);
    if (liczniki_z_wpisow_) {
        ++konce_komorek_[static_cast<std::size_t>(k)];
        ++liczba_punktow_;
    }
}

void dane_pomocnicze::dopisz_do_komorki(std::int32_t k, std::int32_t n) {
    czytaj_komorke(k);
    // An empty cell takes its first object in the head itself, with `ostatni` naming the head. A
    // used cell thus never has 0 there, which is what tells the two cases apart.
    if (komorka.ostatni == 0) {
        komorka = rekord_komorki{k, 0, n};
        zapisz_komorke(k);
        return;
    }
    const std::int32_t h = komorka.ostatni;
    if (ostatni_wezel == INT32_MAX) throw blad_wykonania("too many cell entries for the index");
    // The head names the tail, so appending needs no walk along the chain and keeps storing order.
    // Cell 5 with object 7 is (5, 0, 7); adding 9 makes the head (1000001, 1000001, 7) and node
    // 1000001 (0, 0, 9). A third object changes the head's `ostatni` and the `nastepny` of node
    // 1000001.
    const std::int32_t m = ++ostatni_wezel;
    // The buffer still holds head k as just read: it is not read a second time.
    komorka.ostatni = m;
    // Written before the old tail is read, since that read replaces the buffer that holds the
    // changed head.
    zapisz_komorke(k);
    // When the chain had one node, h is the head just written, which the buffer holds.
    if (h != k) czytaj_komorke(h);
    komorka.nastepny = m;
    zapisz_komorke(h);
    komorka = rekord_komorki{0, 0, n};
    zapisz_komorke(m);
}

bool dane_pomocnicze::jest_w_torach(std::int32_t n) const noexcept {
    // Linear probing: a number sits at its own slot or in the unbroken run after it, so the first
    // empty slot proves that it is absent.
    for (std::size_t i = miejsce_w_zbiorze(n); zbior_torow_[i] != 0; i = (i + 1) & (rozmiar_zbioru - 1))
        if (zbior_torow_[i] == n) return true;
    return false;
}

void dane_pomocnicze::dodaj_tor(std::int32_t n) {
    std::size_t i = miejsce_w_zbiorze(n);
    while (zbior_torow_[i] != 0) {
        // A repeated number leaves before the limit is tested, so a full list still accepts
        // segments that it already holds.
        if (zbior_torow_[i] == n) return;
        i = (i + 1) & (rozmiar_zbioru - 1);
    }
    if (tor.size() >= max_torow) throw blad_wykonania("more than 10000 track segments in the window around one building");
    // The set and `tor` must change together, because oproznij_listy finds the used slots through
    // the list. Numbers should enter `tor` only here.
    zbior_torow_[i] = n;
    tor.push_back(n);
}

void dane_pomocnicze::dodaj_przeszkode(double x, double y) {
    // There is no test for repeats as there is for tracks, because wpisz_punkt links a point into
    // a single cell.
    if (przeszkody.size() >= max_przeszkod) throw blad_wykonania("more than 40000 obstacles in the window around one building");
    przeszkody.push_back({x, y});
}

void dane_pomocnicze::oproznij_listy() {
    // Only the slots of the listed numbers are in use, so clearing them empties the set.
    for (const std::int32_t n : tor) {
        // The probe looks for n itself and does not stop at empty slots, since clearing earlier
        // numbers leaves gaps in the runs. A number in `tor` that is missing from the set would
        // keep it going for ever.
        std::size_t i = miejsce_w_zbiorze(n);
        while (zbior_torow_[i] != n) i = (i + 1) & (rozmiar_zbioru - 1);
        zbior_torow_[i] = 0;
    }
    tor.clear();
    przeszkody.clear();
}

void dane_pomocnicze::przeszukaj_okno(double x, double y, double r, std::int32_t rodzaj) {
    // The window is widened to whole cells, so objects somewhat farther than r can be listed too.
    const int k_od = kolumna_komorki(x - r);
    const int k_do = kolumna_komorki(x + r);
    const int w_od = wiersz_komorki(y - r) - 1;   // bit numbers from 0
    const int w_do = wiersz_komorki(y + r) - 1;
    const auto& zajete = rodzaj == rodzaj_tor ? zajete_tory_ : zajete_punkty_;
    for (int kolumna = k_od; kolumna <= k_do; ++kolumna) {
        const auto& bity = zajete[static_cast<std::size_t>(kolumna - 1)];
        for (int slowo = w_od / 64; slowo <= w_do / 64; ++slowo) {
            std::uint64_t maska = bity[static_cast<std::size_t>(slowo)];
            const int pierwszy = slowo * 64;
            // Rows before the window are cut from the first word and rows after it from the last.
            // For bits 70 to 80, word 1 starts at 64: the first mask drops bits 0 to 5 and the
            // second keeps bits 0 to 16. The conditions hold the shifts between 1 and 63, as a
            // shift by 64 is undefined.
            if (w_od > pierwszy) maska &= ~std::uint64_t{0} << (w_od - pierwszy);
            if (w_do < pierwszy + 63) maska &= ~std::uint64_t{0} >> (63 - (w_do - pierwszy));
            while (maska != 0) {
                const int wiersz = pierwszy + std::countr_zero(maska) + 1;
                // Clears the lowest set bit, so the occupied rows come out in ascending order, as
                // the window order requires.
                maska &= maska - 1;
                std::int32_t rekord = (kolumna - 1) * bok_siatki + wiersz;
                while (rekord != 0) {
                    czytaj_komorke(rekord);
                    // A segment already listed needs no second look at its record: it is a
                    // track and it would not be listed again.
                    if (komorka.obiekt > 0 && !(rodzaj == rodzaj_tor && jest_w_torach(komorka.obiekt))) {
                        czytaj_obiekt(komorka.obiekt);
                        // A chain can mix both kinds, and the bitmap says no more than that the
                        // cell holds at least one of the wanted kind, so the record itself
                        // decides.
                        if (rodzaj == rodzaj_tor && obiekt.rodzaj == rodzaj_tor) dodaj_tor(komorka.obiekt);
                        if (rodzaj == rodzaj_punkt && obiekt.rodzaj == rodzaj_punkt)
                            dodaj_przeszkode(obiekt.x_pocz, obiekt.y_pocz);
                    }
                    // Still the node read above: reading the object used the other buffer.
                    rekord = komorka.nastepny;
                }
            }
        }
    }
}

dane_pomocnicze::prostokat_komorek dane_pomocnicze::okno_komorek(double x, double y, double r) const noexcept {
    // Cell numbers lie between 1 and 1000, so the narrowing to 16 bits loses nothing.
    return {static_cast<std::uint16_t>(kolumna_komorki(x - r)), static_cast<std::uint16_t>(kolumna_komorki(x + r)),
            static_cast<std::uint16_t>(wiersz_komorki(y - r)), static_cast<std::uint16_t>(wiersz_komorki(y + r))};
}

dane_pomocnicze::prostokat_komorek dane_pomocnicze::komorki_odcinka() const noexcept {
    // As wpisz_odcinek links the segment.
    const double x1 = obiekt.x_pocz, y1 = obiekt.y_pocz, x2 = obiekt.x_kon, y2 = obiekt.y_kon;
    return {static_cast<std::uint16_t>(kolumna_komorki(std::min(x1, x2))),
            static_cast<std::uint16_t>(kolumna_komorki(std::max(x1, x2))),
            static_cast<std::uint16_t>(wiersz_komorki(std::min(y1, y2))),
            static_cast<std::uint16_t>(wiersz_komorki(std::max(y1, y2)))};
}

// The margin grows with the coordinates, as the rounding of doubles does, and the 1 keeps it above
// zero at the origin. With everything at 0 and cells of 10 it is 40001 * 1e-9, about 0.00004.
double dane_pomocnicze::zapas_granicy(double x, double y) const noexcept {
    // Far wider than the rounding of the cell numbers and of the clearance.
    return 1e-9 * (1 + std::fabs(x) + std::fabs(y) +
                   2 * (std::fabs(xmin_) + std::fabs(ymin_) + bok_siatki * (rozmiar_komorki_x + rozmiar_komorki_y)));
}

dane_pomocnicze::obszar dane_pomocnicze::obszar_komorek(const prostokat_komorek& p) const noexcept {
    // Open towards the outside at the grid's edges, where the cells also hold what lies
    // beyond them.
    constexpr double bez_granicy = std::numeric_limits<double>::infinity();
    // Columns 3 to 5 with xmin_ 0 and cells of 10 give x from 20 to 50: the left edge of the first
    // cell and the right edge of the last.
    return {p.k_od == 1 ? -bez_granicy : xmin_ + (p.k_od - 1) * rozmiar_komorki_x,
            p.k_do == bok_siatki ? bez_granicy : xmin_ + p.k_do * rozmiar_komorki_x,
            p.w_od == 1 ? -bez_granicy : ymin_ + (p.w_od - 1) * rozmiar_komorki_y,
            p.w_do == bok_siatki ? bez_granicy : ymin_ + p.w_do * rozmiar_komorki_y};
}

double dane_pomocnicze::dolna_granica(const obszar& o, double x, double y, double zapas) noexcept {
    // A segment lies within the area of its cells, so its clearance is at least the distance
    // to that area.
    double dx = 0;
    // A coordinate inside the area's range adds nothing. For x from 20 to 50 and y from 0 to 100,
    // the point (60, 50) has dx = 10 and dy = 0, so the bound is just under 10. A point inside the
    // area gets a bound just below zero.
    double dy = 0;
    if (x < o.x_od) dx = o.x_od - x;
    else if (x > o.x_do) dx = x - o.x_do;
    if (y < o.y_od) dy = o.y_od - y;
    else if (y > o.y_do) dy = y - o.y_do;
    // Infinite or undefined sizes give no bound (NaN), which passes over nothing.
    return std::sqrt(dx * dx + dy * dy) * (1 - 1e-9) - zapas;
}

void dane_pomocnicze::przygotuj_noty() {
    // Every stored object raises liczba_obiektow, so an equal count means that the notes cover all
    // the records.
    if (noty_dla_obiektow_ == liczba_obiektow) return;
    // Marked as not built until the last line, so a build broken off by an exception is not taken
    // for a finished one.
    noty_dla_obiektow_ = -1;
    auto kubelek = [this](int kolumna, int wiersz) {
        return static_cast<std::size_t>((kolumna - 1) / kubelek_k_) * static_cast<std::size_t>(kubelki_w_) +
               static_cast<std::size_t>((wiersz - 1) / kubelek_w_);
    };
    auto kazdy_kubelek = [this](const prostokat_komorek& p, auto&& zrob) {
        for (int bk = (p.k_od - 1) / kubelek_k_; bk <= (p.k_do - 1) / kubelek_k_; ++bk)
            for (int bw = (p.w_od - 1) / kubelek_w_; bw <= (p.w_do - 1) / kubelek_w_; ++bw)
                zrob(static_cast<std::size_t>(bk) * static_cast<std::size_t>(kubelki_w_) + static_cast<std::size_t>(bw));
    };
    auto komorka_punktu = [this] {
        return static_cast<std::size_t>((kolumna_komorki(obiekt.x_pocz) - 1) * bok_siatki + wiersz_komorki(obiekt.y_pocz));
    };

    // Points per cell and segments per bucket: as counted while they were stored, or
    // counted again from the records.
    if (!liczniki_z_wpisow_) {
        ustaw_kubelki();
        zeruj_liczniki();
        for (std::int32_t n = 1; n <= liczba_obiektow; ++n) {
            czytaj_obiekt(n);
            if (obiekt.rodzaj == rodzaj_punkt) {
                ++konce_komorek_[komorka_punktu()];
                ++liczba_punktow_;
            } else if (obiekt.rodzaj == rodzaj_tor) {
                // Counted one index higher, as in wpisz_odcinek, because both ways of counting
                // feed the same running sum below.
                kazdy_kubelek(komorki_odcinka(), [this](std::size_t b) { ++poczatki_kubelkow_[b + 1]; });
            }
        }
    }
    // The counts are about to become positions, so objects stored later must not be added to them.
    // A later build then starts with a fresh count.
    liczniki_z_wpisow_ = false;
    const std::size_t liczba_kubelkow = static_cast<std::size_t>(kubelki_k_) * static_cast<std::size_t>(kubelki_w_);
    std::uint32_t suma = 0;
    for (std::size_t k = 1; k < konce_komorek_.size(); ++k) {
        const std::uint32_t ile = konce_komorek_[k];
        // Counts of 2, 0 and 1 in cells 1 to 3 become the starts 0, 2 and 2. Putting the points in
        // moves each to the cell's end, 2, 2 and 3, and the end of cell k - 1 is then the start of
        // cell k.
        konce_komorek_[k] = suma;   // the start of cell k, until the points are put in
        suma += ile;
    }
    for (std::size_t b = 0; b < liczba_kubelkow; ++b) poczatki_kubelkow_[b + 1] += poczatki_kubelkow_[b];

    // The points in cell order, by record number within a cell; the segments
    // into their buckets in record order.
    punkty_.assign(liczba_punktow_, 0);
    ogniwa_.assign(poczatki_kubelkow_[liczba_kubelkow], ogniwo_kubelka{});
    // An inverted range, so that the first segment's minimum and maximum replace all four numbers.
    // A bucket without segments keeps it, which does no harm because it has no links to look at.
    std::vector<prostokat_komorek> zasiegi(liczba_kubelkow, prostokat_komorek{bok_siatki, 1, bok_siatki, 1});
    wlasne_kubelkow_.assign(liczba_kubelkow, 0);
    // Separate write positions, because poczatki_kubelkow_ must go on naming the bucket starts
    // after the filling.
    std::vector<std::uint32_t> wolne(poczatki_kubelkow_.begin(), poczatki_kubelkow_.end() - 1);
    for (std::int32_t n = 1; n <= liczba_obiektow; ++n) {
        czytaj_obiekt(n);
        if (obiekt.rodzaj == rodzaj_punkt) {
            punkty_[konce_komorek_[komorka_punktu()]++] = n;
        } else if (obiekt.rodzaj == rodzaj_tor) {
            const prostokat_komorek p = komorki_odcinka();
            kazdy_kubelek(p, [&](std::size_t b) {
                ogniwa_[wolne[b]++] = {p, n};
                prostokat_komorek& z = zasiegi[b];
                // Widened by the whole rectangle, even where it leaves the bucket, so the area
                // bounds the clearance of the entire segment and not just of its part in this
                // bucket.
                z = {std::min(z.k_od, p.k_od), std::max(z.k_do, p.k_do), std::min(z.w_od, p.w_od),
                     std::max(z.w_do, p.w_do)};
            });
            // Counted in the bucket of its first cell alone, so a segment that spans several
            // buckets adds one in total.
            ++wlasne_kubelkow_[kubelek(p.k_od, p.w_od)];
        }
    }
    // Links of the buckets up to each column and row of buckets, for the count of a window.
    sumy_kubelkow_.assign(static_cast<std::size_t>(kubelki_k_ + 1) * static_cast<std::size_t>(kubelki_w_ + 1), 0);
    for (int bk = 0; bk < kubelki_k_; ++bk) {
        for (int bw = 0; bw < kubelki_w_; ++bw) {
            const std::size_t b = static_cast<std::size_t>(bk) * static_cast<std::size_t>(kubelki_w_) + static_cast<std::size_t>(bw);
            auto s = [&](int k, int w) -> std::uint32_t& {
                return sumy_kubelkow_[static_cast<std::size_t>(k) * static_cast<std::size_t>(kubelki_w_ + 1) + static_cast<std::size_t>(w)];
            };
            // The strip before plus the strip below, less the corner counted in both, plus this
            // bucket. With 1 and 2 links in the first bucket column and 3 and 4 in the second, the
            // last sum is 3 + 4 - 1 + 4 = 10.
            s(bk + 1, bw + 1) = s(bk, bw + 1) + s(bk + 1, bw) - s(bk, bw) + (poczatki_kubelkow_[b + 1] - poczatki_kubelkow_[b]);
        }
    }
    obszary_kubelkow_.resize(liczba_kubelkow);
    for (std::size_t b = 0; b < liczba_kubelkow; ++b) obszary_kubelkow_[b] = obszar_komorek(zasiegi[b]);
    noty_dla_obiektow_ = liczba_obiektow;
}

// The best segment found so far. The clearance, key and number mean something only once `jest` is
// true; the key settles ties between equal clearances.
struct dane_pomocnicze::wybor_toru {
    double zapas = 0;
    bool jest = false;
    double najlepsza = 0;
    std::uint64_t klucz = 0;
    std::int32_t numer = 0;
};

void dane_pomocnicze::rozwaz_tor(wybor_toru& w, const ogniwo_kubelka& o, int kolumna, int wiersz, double x,
                                 double y) {
    // Tested before the record is read, which saves the file access. The comparison is strict
    // because a segment exactly as near can still win by its key.
    if (w.jest && dolna_granica(obszar_komorek(o.komorki), x, y, w.zapas) > w.najlepsza) return;
    czytaj_obiekt(o.numer);
    double d = 0;
    oblicz_odlegosc_tor_obiekt(obiekt.x_pocz, obiekt.y_pocz, obiekt.x_kon, obiekt.y_kon, x, y, d);
    // Written as a negation so that a NaN clearance is dropped together with values of -1 and
    // below.
    if (!(d > -1)) return;
    // The list's first segment at the smallest clearance.
    const std::uint64_t klucz = klucz_okna(kolumna, wiersz, o.numer);
    // Buckets are not visited in window order, so the key decides between equals: of two segments
    // at 12, one first met in column 4 beats one first met in column 7, whichever was offered
    // first.
    if (!w.jest || d < w.najlepsza || (d == w.najlepsza && klucz < w.klucz)) {
        w.jest = true;
        w.najlepsza = d;
        w.klucz = klucz;
        w.numer = o.numer;
    }
}

std::size_t dane_pomocnicze::liczba_torow_w_oknie(double x, double y, double r) {
    przygotuj_noty();
    const prostokat_komorek q = okno_komorek(x, y, r);
    const int bk_od = (q.k_od - 1) / kubelek_k_;
    const int bk_do = (q.k_do - 1) / kubelek_k_;
    const int bw_od = (q.w_od - 1) / kubelek_w_;
    const int bw_do = (q.w_do - 1) / kubelek_w_;
    std::size_t liczba = 0;
    for (int bk = bk_od; bk <= bk_do; ++bk) {
        for (int bw = bw_od; bw <= bw_do; ++bw) {
            const std::size_t b = static_cast<std::size_t>(bk) * static_cast<std::size_t>(kubelki_w_) + static_cast<std::size_t>(bw);
            // A bucket inside the window, past its first bucket column and row, counts as many
            // as it holds segments that begin in it: each of those the window first meets in it.
            if (bk > bk_od && bw > bw_od && (bk + 1) * kubelek_k_ <= q.k_do && (bw + 1) * kubelek_w_ <= q.w_do) {
                // A last bucket that runs past cell 1000 fails the test above and is counted link
                // by link, with the same result.
                liczba += wlasne_kubelkow_[b];
                continue;
            }
            // With buckets of 50 and a window over columns 30 to 120, a segment in columns 40 to
            // 110 is linked in three buckets. The window first meets it at column 40, so bucket 0
            // counts it, while buckets 1 and 2 start at columns 51 and 101 and skip it.
            const int k_min = bk * kubelek_k_ + 1;
            const int w_min = bw * kubelek_w_ + 1;
            for (std::uint32_t i = poczatki_kubelkow_[b]; i < poczatki_kubelkow_[b + 1]; ++i) {
                const prostokat_komorek& p = ogniwa_[i].komorki;
                // A bucket can reach past the window, so its links may include segments whose
                // rectangles do not touch the window.
                if (p.k_do < q.k_od || p.k_od > q.k_do || p.w_do < q.w_od || p.w_od > q.w_do) continue;
                // Counted in the bucket of the cell where the window first meets it.
                if (std::max(p.k_od, q.k_od) < k_min || std::max(p.w_od, q.w_od) < w_min) continue;
                ++liczba;
            }
        }
    }
    return liczba;
}

void dane_pomocnicze::najblizszy_tor_w_oknie(double x, double y, double r, std::int32_t& ntor) {
    przygotuj_noty();
    ntor = 0;
    const prostokat_komorek q = okno_komorek(x, y, r);
    const int bk_od = (q.k_od - 1) / kubelek_k_;
    const int bk_do = (q.k_do - 1) / kubelek_k_;
    const int bw_od = (q.w_od - 1) / kubelek_w_;
    const int bw_do = (q.w_do - 1) / kubelek_w_;

    // The links of the buckets of the window are at least as many as the segments of the
    // window's list; only when they are more than the list can hold are the segments counted.
    auto suma = [this](int bk, int bw) {
        return sumy_kubelkow_[static_cast<std::size_t>(bk) * static_cast<std::size_t>(kubelki_w_ + 1) +
                              static_cast<std::size_t>(bw)];
    };
    // The sum up to the far corner, less the strips before the window, plus the corner taken away
    // twice. The first term is 64 bits wide, which makes the whole calculation so.
    const std::uint64_t ogniwa_okna = std::uint64_t{suma(bk_do + 1, bw_do + 1)} - suma(bk_od, bw_do + 1) -
                                      suma(bk_do + 1, bw_od) + suma(bk_od, bw_od);
    // The exact count comes second in the condition, so it runs only when the cheap upper limit is
    // exceeded.
    if (ogniwa_okna > max_torow && liczba_torow_w_oknie(x, y, r) > max_torow)
        throw blad_wykonania("more than 10000 track segments in the window around one building");

    // Taken from the clamped cell, so a building outside the grid still gets an existing bucket as
    // its centre.
    const int bk_srodek = (kolumna_komorki(x) - 1) / kubelek_k_;
    const int bw_srodek = (wiersz_komorki(y) - 1) / kubelek_w_;
    wybor_toru w;
    w.zapas = zapas_granicy(x, y);
    auto kubelek = [&](int bk, int bw) {
        const std::size_t b = static_cast<std::size_t>(bk) * static_cast<std::size_t>(kubelki_w_) + static_cast<std::size_t>(bw);
        // A bucket whose every segment is farther than the best so far holds none to look at.
        if (w.jest && dolna_granica(obszary_kubelkow_[b], x, y, w.zapas) > w.najlepsza) return;
        const int k_min = bk * kubelek_k_ + 1;
        const int w_min = bw * kubelek_w_ + 1;
        for (std::uint32_t i = poczatki_kubelkow_[b]; i < poczatki_kubelkow_[b + 1]; ++i) {
            const ogniwo_kubelka& o = ogniwa_[i];
            const prostokat_komorek& p = o.komorki;
            if (p.k_do < q.k_od || p.k_od > q.k_do || p.w_do < q.w_od || p.w_od > q.w_do) continue;
            const int kolumna = std::max(p.k_od, q.k_od);
            const int wiersz = std::max(p.w_od, q.w_od);
            // Looked at once, in the bucket of the cell where the window first meets it.
            if (kolumna < k_min || wiersz < w_min) continue;
            rozwaz_tor(w, o, kolumna, wiersz, x, y);
        }
    };
    // The buckets around the building first, so that a near segment is known early and most
    // farther buckets can be passed over.
    auto blisko = [&](int bk, int bw) { return std::abs(bk - bk_srodek) <= 1 && std::abs(bw - bw_srodek) <= 1; };
    // Up to three by three buckets, cut to the window. The second pass leaves out exactly these,
    // so no bucket is searched twice, and the choice by key keeps the result independent of the
    // visiting order.
    for (int bk = std::max(bk_od, bk_srodek - 1); bk <= std::min(bk_do, bk_srodek + 1); ++bk)
        for (int bw = std::max(bw_od, bw_srodek - 1); bw <= std::min(bw_do, bw_srodek + 1); ++bw) kubelek(bk, bw);
    for (int bk = bk_od; bk <= bk_do; ++bk)
        for (int bw = bw_od; bw <= bw_do; ++bw)
            if (!blisko(bk, bw)) kubelek(bk, bw);
    if (w.jest) ntor = w.numer;
}

std::vector<std::int32_t> dane_pomocnicze::tory_w_oknie(double x, double y, double r) {
    przygotuj_noty();
    const prostokat_komorek q = okno_komorek(x, y, r);
    std::vector<std::uint64_t> klucze;
    for (int bk = (q.k_od - 1) / kubelek_k_; bk <= (q.k_do - 1) / kubelek_k_; ++bk) {
        for (int bw = (q.w_od - 1) / kubelek_w_; bw <= (q.w_do - 1) / kubelek_w_; ++bw) {
            const std::size_t b = static_cast<std::size_t>(bk) * static_cast<std::size_t>(kubelki_w_) + static_cast<std::size_t>(bw);
            for (std::uint32_t i = poczatki_kubelkow_[b]; i < poczatki_kubelkow_[b + 1]; ++i) {
                const prostokat_komorek& p = ogniwa_[i].komorki;
                if (p.k_do < q.k_od || p.k_od > q.k_do || p.w_do < q.w_od || p.w_od > q.w_do) continue;
                const int kolumna = std::max(p.k_od, q.k_od);
                const int wiersz = std::max(p.w_od, q.w_od);
                if (kolumna < bk * kubelek_k_ + 1 || wiersz < bw * kubelek_w_ + 1) continue;
                klucze.push_back(klucz_okna(kolumna, wiersz, ogniwa_[i].numer));
            }
        }
    }
    // The links come bucket by bucket and in record order within each, which is not window order;
    // sorting the keys restores it. Each segment gives one key, so no repeats need removing.
    std::sort(klucze.begin(), klucze.end());
    std::vector<std::int32_t> wynik;
    wynik.reserve(klucze.size());
    // The low half of the key is the record number.
    for (const std::uint64_t k : klucze) wynik.push_back(static_cast<std::int32_t>(k & 0xffffffffu));
    return wynik;
}

void dane_pomocnicze::przeszkody_w_oknie(double x, double y, double r) {
    przygotuj_noty();
    const prostokat_komorek q = okno_komorek(x, y, r);
    for (int kolumna = q.k_od; kolumna <= q.k_do; ++kolumna) {
        // The rows of one column are consecutive cells.
        const std::size_t pierwsza = static_cast<std::size_t>((kolumna - 1) * bok_siatki + q.w_od);
        const std::size_t ostatnia = static_cast<std::size_t>((kolumna - 1) * bok_siatki + q.w_do);
        // The run starts where the cell before it ends. Column 3 with rows 4 to 6 means cells 2004
        // to 2006, so it goes from konce_komorek_[2003] up to konce_komorek_[2006]. For cell 1 the
        // start is entry 0, which stays 0.
        for (std::uint32_t i = konce_komorek_[pierwsza - 1]; i < konce_komorek_[ostatnia]; ++i) {
            czytaj_obiekt(punkty_[i]);
            dodaj_przeszkode(obiekt.x_pocz, obiekt.y_pocz);
        }
    }
}

}  // namespace kresto
