// The grid of buckets over the index and its window searches.
#include "placement/siatka_kubelkow.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "placement/geometria.h"

namespace kresto {

namespace {

constexpr int bok_siatki = siatka_komorek::bok_siatki;

// Window order of a segment: the column and row where the window first meets it, then its
// record number.
std::uint64_t klucz_okna(int kolumna, int wiersz, std::int32_t numer) noexcept {
    return (static_cast<std::uint64_t>(kolumna) << 42) | (static_cast<std::uint64_t>(wiersz) << 32) |
           static_cast<std::uint32_t>(numer);
}

// A coordinate rounded to the nearest float, which lies within a relative 2^-24 of it; an
// infinite float where the value is beyond the floats (or undefined), which bounds nothing.
float jako_float(double v) noexcept {
    return std::fabs(v) < 1e38 ? static_cast<float>(v) : std::numeric_limits<float>::infinity();
}

// The first place of [od, do_) whose row is not `przed` (the rows are in order there), found
// by halves without a branch on the rows: a band's rows give the processor no pattern to
// learn, and each wrong guess would cost more than the comparison.
template <class P>
std::size_t pierwszy_za(const std::uint8_t* wiersze, std::size_t od, std::size_t do_, P przed) noexcept {
    if (od >= do_) return od;
    std::size_t dlugosc = do_ - od;
    while (dlugosc > 1) {
        const std::size_t polowa = dlugosc / 2;
        od = przed(wiersze[od + polowa]) ? od + polowa : od;
        dlugosc -= polowa;
    }
    return od + (przed(wiersze[od]) ? 1 : 0);
}

}  // namespace

siatka_kubelkow::siatka_kubelkow(pliki_indeksu& pliki) : pliki_(pliki) {}

void siatka_kubelkow::oproznij() {
    zbudowane_dla_ = -1;
    znalezione_tory_.fill({});
    ogniwa_ = {};
    odcinki_ = {};
    obszary_kubelkow_ = {};
    sumy_kubelkow_ = {};
    wlasne_kubelkow_ = {};
    punkty_ = {};
    wiersze_punktow_ = {};
    ustaw_kubelki();
    zeruj_liczniki();
    liczniki_z_wpisow_ = true;
    zgloszone_ = 0;
}

void siatka_kubelkow::ustaw_kubelki() {
    // About bok_kubelka_m metres a side, in whole cells.
    auto szerokosc = [](double rozmiar) {
        const double w = std::round(bok_kubelka_m / rozmiar);
        return w < 1 ? 1 : w > bok_siatki ? bok_siatki : static_cast<int>(w);
    };
    kubelek_k_ = szerokosc(pliki_.siatka.rozmiar_komorki_x);
    kubelek_w_ = szerokosc(pliki_.siatka.rozmiar_komorki_y);
    kubelki_k_ = (bok_siatki + kubelek_k_ - 1) / kubelek_k_;
    kubelki_w_ = (bok_siatki + kubelek_w_ - 1) / kubelek_w_;
}

void siatka_kubelkow::zeruj_liczniki() {
    poczatki_pasow_.assign(liczba_pasow + 1, 0);
    poczatki_kubelkow_.assign(static_cast<std::size_t>(kubelki_k_) * static_cast<std::size_t>(kubelki_w_) + 1, 0);
    liczba_punktow_ = 0;
    liczba_odcinkow_ = 0;
}

std::size_t siatka_kubelkow::pas(int kolumna, int wiersz) noexcept {
    return static_cast<std::size_t>(kolumna - 1) * pasy_kolumny + static_cast<std::size_t>((wiersz - 1) / wierszy_pasa);
}

std::uint8_t siatka_kubelkow::wiersz_w_pasie(int wiersz) noexcept {
    return static_cast<std::uint8_t>((wiersz - 1) % wierszy_pasa);
}

std::size_t siatka_kubelkow::pas_punktu(double x, double y) const noexcept {
    return pas(pliki_.siatka.kolumna_komorki(x), pliki_.siatka.wiersz_komorki(y));
}

void siatka_kubelkow::uporzadkuj_pas(std::size_t od, std::size_t do_, std::vector<std::int32_t>& bufor) {
    std::int32_t* const numery = punkty_.data() + od;
    std::uint8_t* const wiersze = wiersze_punktow_.data() + od;
    const std::size_t n = do_ - od;
    // Both arrays move together. The keys are unique, as record numbers are.
    const auto przed = [=](std::size_t a, std::size_t b) {
        return wiersze[a] < wiersze[b] || (wiersze[a] == wiersze[b] && numery[a] < numery[b]);
    };
    const auto zamien = [=](std::size_t a, std::size_t b) {
        std::swap(wiersze[a], wiersze[b]);
        std::swap(numery[a], numery[b]);
    };
    if (n <= 16) {
        // A few points: inserting is quickest.
        for (std::size_t i = 1; i < n; ++i)
            for (std::size_t j = i; j > 0 && przed(j, j - 1); --j) zamien(j, j - 1);
        return;
    }
    if (n <= najwiekszy_bufor_pasa) {
        // By counting, which is linear and keeps record order within a row.
        std::array<std::uint32_t, wierszy_pasa + 1> konce{};
        for (std::size_t i = 0; i < n; ++i) ++konce[wiersze[i] + 1u];
        for (std::size_t w = 1; w <= wierszy_pasa; ++w) konce[w] += konce[w - 1];
        bufor.resize(n);
        std::int32_t* const wynik = bufor.data();
        for (std::size_t i = 0; i < n; ++i) wynik[konce[wiersze[i]]++] = numery[i];
        std::copy(wynik, wynik + n, numery);
        // Row w now ends where konce[w] stands.
        std::size_t i = 0;
        for (std::size_t w = 0; w < wierszy_pasa && i < n; ++w)
            for (; i < konce[w]; ++i) wiersze[i] = static_cast<std::uint8_t>(w);
        return;
    }
    // A band denser than the buffer: a heap sort in place, never worse than n log n.
    const auto przesiej = [&](std::size_t i, std::size_t dlugosc) {
        for (;;) {
            std::size_t wiekszy = i;
            const std::size_t lewy = 2 * i + 1;
            if (lewy < dlugosc && przed(wiekszy, lewy)) wiekszy = lewy;
            if (lewy + 1 < dlugosc && przed(wiekszy, lewy + 1)) wiekszy = lewy + 1;
            if (wiekszy == i) return;
            zamien(i, wiekszy);
            i = wiekszy;
        }
    };
    for (std::size_t i = n / 2; i-- > 0;) przesiej(i, n);
    for (std::size_t dlugosc = n; dlugosc > 1; --dlugosc) {
        zamien(0, dlugosc - 1);
        przesiej(0, dlugosc - 1);
    }
}

siatka_kubelkow::zakres_kubelkow siatka_kubelkow::kubelki_prostokata(const prostokat_komorek& p) const noexcept {
    return {(p.k_od - 1) / kubelek_k_, (p.k_do - 1) / kubelek_k_, (p.w_od - 1) / kubelek_w_, (p.w_do - 1) / kubelek_w_};
}

std::size_t siatka_kubelkow::numer_kubelka(int bk, int bw) const noexcept {
    return static_cast<std::size_t>(bk) * static_cast<std::size_t>(kubelki_w_) + static_cast<std::size_t>(bw);
}

template <class F>
void siatka_kubelkow::kazdy_kubelek(const zakres_kubelkow& z, F&& zrob) const {
    for (int bk = z.bk_od; bk <= z.bk_do; ++bk)
        for (int bw = z.bw_od; bw <= z.bw_do; ++bw) zrob(bk, bw);
}

template <class F>
void siatka_kubelkow::odcinki_kubelka(const prostokat_komorek& q, int bk, int bw, F&& zrob) const {
    const std::size_t b = numer_kubelka(bk, bw);
    const int k_min = bk * kubelek_k_ + 1;
    const int w_min = bw * kubelek_w_ + 1;
    for (std::uint32_t i = poczatki_kubelkow_[b]; i < poczatki_kubelkow_[b + 1]; ++i) {
        const odcinek_kubelkow& o = odcinki_[ogniwa_[i]];
        const prostokat_komorek& p = o.komorki;
        if (p.k_do < q.k_od || p.k_od > q.k_do || p.w_do < q.w_od || p.w_od > q.w_do) continue;
        const int kolumna = std::max(p.k_od, q.k_od);
        const int wiersz = std::max(p.w_od, q.w_od);
        // Taken once, in the bucket of the cell where the window first meets it.
        if (kolumna < k_min || wiersz < w_min) continue;
        zrob(o, kolumna, wiersz);
    }
}

void siatka_kubelkow::wpisano_odcinek(double x1, double y1, double x2, double y2) {
    if (!liczniki_z_wpisow_) return;
    ++zgloszone_;
    ++liczba_odcinkow_;
    kazdy_kubelek(kubelki_prostokata(pliki_.siatka.komorki_odcinka(x1, y1, x2, y2)),
                  [this](int bk, int bw) { ++poczatki_kubelkow_[numer_kubelka(bk, bw) + 1]; });
}

void siatka_kubelkow::wpisano_punkt(double x, double y) { wpisano_punkt_w_komorce(pliki_.siatka.komorka_punktu(x, y)); }

void siatka_kubelkow::wpisano_punkt_w_komorce(std::int32_t k) {
    if (!liczniki_z_wpisow_) return;
    ++zgloszone_;
    // Cell k is row (k - 1) % bok_siatki + 1 of column (k - 1) / bok_siatki + 1.
    const int kolumna = (k - 1) / siatka_komorek::bok_siatki + 1;
    const int wiersz = (k - 1) % siatka_komorek::bok_siatki + 1;
    ++poczatki_pasow_[pas(kolumna, wiersz) + 1];
    ++liczba_punktow_;
}

double siatka_kubelkow::zapas_granicy(double x, double y) const noexcept {
    // Far wider than the rounding of the cell numbers and of the clearance.
    const siatka_komorek& s = pliki_.siatka;
    return 1e-9 *
           (1 + std::fabs(x) + std::fabs(y) +
            2 * (std::fabs(s.xmin) + std::fabs(s.ymin) + bok_siatki * (s.rozmiar_komorki_x + s.rozmiar_komorki_y)));
}

siatka_kubelkow::obszar siatka_kubelkow::obszar_kubelka(int bk, int bw) const noexcept {
    const int k_od = bk * kubelek_k_ + 1;
    const int w_od = bw * kubelek_w_ + 1;
    return obszar_komorek(
        {static_cast<std::uint16_t>(k_od), static_cast<std::uint16_t>(std::min(k_od + kubelek_k_ - 1, bok_siatki)),
         static_cast<std::uint16_t>(w_od), static_cast<std::uint16_t>(std::min(w_od + kubelek_w_ - 1, bok_siatki))});
}

siatka_kubelkow::obszar siatka_kubelkow::obszar_komorek(const prostokat_komorek& p) const noexcept {
    // Open towards the outside at the grid's edges, where the cells also hold what lies
    // beyond them.
    constexpr double bez_granicy = std::numeric_limits<double>::infinity();
    const siatka_komorek& s = pliki_.siatka;
    return {p.k_od == 1 ? -bez_granicy : s.xmin + (p.k_od - 1) * s.rozmiar_komorki_x,
            p.k_do == bok_siatki ? bez_granicy : s.xmin + p.k_do * s.rozmiar_komorki_x,
            p.w_od == 1 ? -bez_granicy : s.ymin + (p.w_od - 1) * s.rozmiar_komorki_y,
            p.w_do == bok_siatki ? bez_granicy : s.ymin + p.w_do * s.rozmiar_komorki_y};
}

bool siatka_kubelkow::dalej_niz(const obszar& o, double x, double y, double zapas, double najlepsza) noexcept {
    // A segment lies within the area of its cells, so its clearance is at least the distance
    // to that area, less a relative and an absolute margin far wider than any rounding.
    // Compared squared, without a root for each segment.
    double dx = 0;
    double dy = 0;
    if (x < o.x_od)
        dx = o.x_od - x;
    else if (x > o.x_do)
        dx = x - o.x_do;
    if (y < o.y_od)
        dy = o.y_od - y;
    else if (y > o.y_do)
        dy = y - o.y_do;
    const double granica = najlepsza + zapas;
    // Infinite or undefined sizes give no bound (an infinite or undefined margin), which
    // passes over nothing.
    if (!(granica >= 0) || !(granica < std::numeric_limits<double>::infinity())) return false;
    return (dx * dx + dy * dy) * (1 - 2e-9) > granica * granica;
}

void siatka_kubelkow::zbuduj() {
    const std::int32_t liczba_obiektow = pliki_.liczba_obiektow;
    if (zbudowane_dla_ == liczba_obiektow) return;
    zbudowane_dla_ = -1;
    znalezione_tory_.fill({});
    const siatka_komorek& s = pliki_.siatka;
    auto komorki_odcinka = [&s](const rekord_obiektu& r) {
        return s.komorki_odcinka(r.x_pocz, r.y_pocz, r.x_kon, r.y_kon);
    };

    // Points per cell and segments per bucket: as counted while they were stored, or
    // counted again from the records.
    if (!(liczniki_z_wpisow_ && zgloszone_ == liczba_obiektow)) {
        ustaw_kubelki();
        zeruj_liczniki();
        const auto czytaj_obiekt = pliki_.czytnik();
        for (std::int32_t n = 1; n <= liczba_obiektow; ++n) {
            const rekord_obiektu r = czytaj_obiekt(n);
            if (r.rodzaj == pliki_indeksu::rodzaj_punkt) {
                ++poczatki_pasow_[pas_punktu(r.x_pocz, r.y_pocz) + 1];
                ++liczba_punktow_;
            } else if (r.rodzaj == pliki_indeksu::rodzaj_tor) {
                ++liczba_odcinkow_;
                kazdy_kubelek(kubelki_prostokata(komorki_odcinka(r)),
                              [this](int bk, int bw) { ++poczatki_kubelkow_[numer_kubelka(bk, bw) + 1]; });
            }
        }
    }
    liczniki_z_wpisow_ = false;
    const std::size_t liczba_kubelkow = static_cast<std::size_t>(kubelki_k_) * static_cast<std::size_t>(kubelki_w_);
    for (std::size_t b = 0; b < liczba_pasow; ++b) poczatki_pasow_[b + 1] += poczatki_pasow_[b];
    for (std::size_t b = 0; b < liczba_kubelkow; ++b) poczatki_kubelkow_[b + 1] += poczatki_kubelkow_[b];

    // The points into their bands in record order, then each band by row; the segments
    // into their buckets in record order.
    punkty_.assign(liczba_punktow_, 0);
    wiersze_punktow_.assign(liczba_punktow_, 0);
    std::vector<std::uint32_t> wolne_w_pasach(poczatki_pasow_.begin(), poczatki_pasow_.end() - 1);
    ogniwa_.assign(poczatki_kubelkow_[liczba_kubelkow], 0);
    odcinki_.assign(liczba_odcinkow_, odcinek_kubelkow{});
    std::uint32_t odcinek = 0;
    std::vector<prostokat_komorek> zasiegi(liczba_kubelkow, prostokat_komorek{bok_siatki, 1, bok_siatki, 1});
    wlasne_kubelkow_.assign(liczba_kubelkow, 0);
    std::vector<std::uint32_t> wolne(poczatki_kubelkow_.begin(), poczatki_kubelkow_.end() - 1);
    const auto czytaj_obiekt = pliki_.czytnik();
    for (std::int32_t n = 1; n <= liczba_obiektow; ++n) {
        const rekord_obiektu r = czytaj_obiekt(n);
        if (r.rodzaj == pliki_indeksu::rodzaj_punkt) {
            const int wiersz = s.wiersz_komorki(r.y_pocz);
            const std::uint32_t i = wolne_w_pasach[pas(s.kolumna_komorki(r.x_pocz), wiersz)]++;
            punkty_[i] = n;
            wiersze_punktow_[i] = wiersz_w_pasie(wiersz);
        } else if (r.rodzaj == pliki_indeksu::rodzaj_tor) {
            const prostokat_komorek p = komorki_odcinka(r);
            odcinki_[odcinek] = {
                p, n, jako_float(r.x_pocz), jako_float(r.y_pocz), jako_float(r.x_kon), jako_float(r.y_kon)};
            kazdy_kubelek(kubelki_prostokata(p), [&](int bk, int bw) {
                const std::size_t b = numer_kubelka(bk, bw);
                ogniwa_[wolne[b]++] = odcinek;
                prostokat_komorek& z = zasiegi[b];
                z = {std::min(z.k_od, p.k_od), std::max(z.k_do, p.k_do), std::min(z.w_od, p.w_od),
                     std::max(z.w_do, p.w_do)};
            });
            const zakres_kubelkow pierwszy = kubelki_prostokata(p);
            ++wlasne_kubelkow_[numer_kubelka(pierwszy.bk_od, pierwszy.bw_od)];
            ++odcinek;
        }
    }
    std::vector<std::int32_t> bufor_pasa;
    for (std::size_t b = 0; b < liczba_pasow; ++b)
        uporzadkuj_pas(poczatki_pasow_[b], poczatki_pasow_[b + 1], bufor_pasa);
    // Links of the buckets up to each column and row of buckets, for the count of a window.
    sumy_kubelkow_.assign(static_cast<std::size_t>(kubelki_k_ + 1) * static_cast<std::size_t>(kubelki_w_ + 1), 0);
    auto s_kw = [this](int k, int w) -> std::uint32_t& {
        return sumy_kubelkow_[static_cast<std::size_t>(k) * static_cast<std::size_t>(kubelki_w_ + 1) +
                              static_cast<std::size_t>(w)];
    };
    kazdy_kubelek({0, kubelki_k_ - 1, 0, kubelki_w_ - 1}, [&](int bk, int bw) {
        const std::size_t b = numer_kubelka(bk, bw);
        s_kw(bk + 1, bw + 1) =
            s_kw(bk, bw + 1) + s_kw(bk + 1, bw) - s_kw(bk, bw) + (poczatki_kubelkow_[b + 1] - poczatki_kubelkow_[b]);
    });
    obszary_kubelkow_.resize(liczba_kubelkow);
    for (std::size_t b = 0; b < liczba_kubelkow; ++b) obszary_kubelkow_[b] = obszar_komorek(zasiegi[b]);
    zbudowane_dla_ = liczba_obiektow;
}

struct siatka_kubelkow::wybor_toru {
    pliki_indeksu::czytnik_obiektow czytaj_obiekt;
    double zapas = 0;
    bool jest = false;
    double najlepsza = 0;
    std::uint64_t klucz = 0;
    std::int32_t numer = 0;
};

double siatka_kubelkow::kwadrat_odleglosci(const odcinek_kubelkow& o, double x, double y) noexcept {
    // The distance to the float segment, in doubles: to its nearer end where the foot of the
    // perpendicular falls beyond one, otherwise along the perpendicular. Near those turns both
    // forms agree to far below the margins. An undefined value (an infinite end) bounds
    // nothing.
    const double ax = o.x1, ay = o.y1, bx = o.x2, by = o.y2;
    const double vx = bx - ax, vy = by - ay;
    const double wx = x - ax, wy = y - ay;
    const double rzut = vx * wx + vy * wy;
    const double dlugosc = vx * vx + vy * vy;
    double kwadrat = 0;
    if (rzut <= 0) {
        kwadrat = wx * wx + wy * wy;
    } else if (rzut >= dlugosc) {
        const double ux = x - bx, uy = y - by;
        kwadrat = ux * ux + uy * uy;
    } else {
        const double iloczyn = wx * vy - wy * vx;
        kwadrat = iloczyn * iloczyn / dlugosc;
    }
    return kwadrat;
}

double siatka_kubelkow::blad_odcinka(const odcinek_kubelkow& o) noexcept {
    // Each end of the float segment lies within 2^-24 of its largest coordinate of the end
    // itself on each axis, so every point of it within sqrt(2) times that of the segment's;
    // 2^-22 also covers the rounding of the distance above.
    const double najwieksza =
        std::max(std::max(std::fabs(o.x1), std::fabs(o.y1)), std::max(std::fabs(o.x2), std::fabs(o.y2)));
    return najwieksza * 0x1p-22;
}

bool siatka_kubelkow::dalej_niz_odcinek(double kwadrat, double blad, double zapas, double najlepsza) noexcept {
    // The clearance is the distance to a point of the segment (the foot of the perpendicular
    // or an end), never less than the distance to the segment. Infinite or undefined values
    // give no bound, which passes over nothing.
    const double granica = najlepsza + zapas + blad;
    if (!(granica >= 0) || !(granica < std::numeric_limits<double>::infinity())) return false;
    return kwadrat * (1 - 2e-9) > granica * granica;
}

void siatka_kubelkow::rozwaz_tor(wybor_toru& w, const kandydat_toru& k, double x, double y) {
    const std::int32_t numer = odcinki_[k.odcinek].numer;
    // The segment chosen so far, met again in another bucket, has the same clearance and place.
    if (w.jest && numer == w.numer) return;
    const rekord_obiektu r = w.czytaj_obiekt(numer);
    double d = 0;
    oblicz_odlegosc_tor_obiekt(r.x_pocz, r.y_pocz, r.x_kon, r.y_kon, x, y, d);
    if (!(d > -1)) return;
    // The list's first segment at the smallest clearance.
    const std::uint64_t klucz = klucz_okna(k.kolumna, k.wiersz, numer);
    if (!w.jest || d < w.najlepsza || (d == w.najlepsza && klucz < w.klucz)) {
        w.jest = true;
        w.najlepsza = d;
        w.klucz = klucz;
        w.numer = numer;
    }
}

std::size_t siatka_kubelkow::liczba_torow_w_oknie(double x, double y, double r) {
    zbuduj();
    const prostokat_komorek q = pliki_.siatka.okno_komorek(x, y, r);
    const zakres_kubelkow z = kubelki_prostokata(q);
    std::size_t liczba = 0;
    kazdy_kubelek(z, [&](int bk, int bw) {
        // A bucket inside the window, past its first bucket column and row, counts as many
        // as it holds segments that begin in it: each of those the window first meets in it.
        if (bk > z.bk_od && bw > z.bw_od && (bk + 1) * kubelek_k_ <= q.k_do && (bw + 1) * kubelek_w_ <= q.w_do) {
            liczba += wlasne_kubelkow_[numer_kubelka(bk, bw)];
            return;
        }
        odcinki_kubelka(q, bk, bw, [&](const odcinek_kubelkow&, int, int) { ++liczba; });
    });
    return liczba;
}

std::int32_t siatka_kubelkow::najblizszy_tor_w_oknie(double x, double y, double r) {
    zbuduj();
    // Buildings stacked in one place ask for the same window again and again: the answer
    // depends on the window and the index alone.
    const okno_toru pytanie{std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y),
                            std::bit_cast<std::uint64_t>(r)};
    znaleziony_tor& znany = znalezione_tory_[skrot_okna(pytanie) % znalezione_tory_.size()];
    if (znany.jest && znany.okno == pytanie) return znany.numer;
    const prostokat_komorek q = pliki_.siatka.okno_komorek(x, y, r);
    const zakres_kubelkow z = kubelki_prostokata(q);

    // The links of the buckets of the window are at least as many as the segments of the
    // window's list; only when they are more than the list can hold are the segments counted.
    auto suma = [this](int bk, int bw) {
        return sumy_kubelkow_[static_cast<std::size_t>(bk) * static_cast<std::size_t>(kubelki_w_ + 1) +
                              static_cast<std::size_t>(bw)];
    };
    const std::uint64_t ogniwa_okna = std::uint64_t{suma(z.bk_do + 1, z.bw_do + 1)} - suma(z.bk_od, z.bw_do + 1) -
                                      suma(z.bk_do + 1, z.bw_od) + suma(z.bk_od, z.bw_od);
    if (ogniwa_okna > max_torow && liczba_torow_w_oknie(x, y, r) > max_torow)
        throw blad_wykonania(komunikaty::klucz::przyczyna_za_duzo_torow);

    const int bk_srodek = std::clamp((pliki_.siatka.kolumna_komorki(x) - 1) / kubelek_k_, z.bk_od, z.bk_do);
    const int bw_srodek = std::clamp((pliki_.siatka.wiersz_komorki(y) - 1) / kubelek_w_, z.bw_od, z.bw_do);
    wybor_toru w{pliki_.czytnik()};
    w.zapas = zapas_granicy(x, y);
    auto kubelek = [&](int bk, int bw) {
        // A bucket whose every segment is farther than the best so far holds none to look at;
        // nor does one farther itself: a segment as near as the best has a point that near,
        // in a cell of a bucket that holds it, nearer (the rings' reasoning, bucket by bucket).
        if (w.jest && (dalej_niz(obszar_kubelka(bk, bw), x, y, w.zapas, w.najlepsza) ||
                       dalej_niz(obszary_kubelkow_[numer_kubelka(bk, bw)], x, y, w.zapas, w.najlepsza)))
            return;
        // Every segment met, not only those first met here: the rings below stop before the
        // buckets where the window first meets some of them. A segment met twice gives the
        // same clearance and the same place in the list, which changes nothing.
        const std::size_t b = numer_kubelka(bk, bw);
        for (std::uint32_t i = poczatki_kubelkow_[b]; i < poczatki_kubelkow_[b + 1]; ++i) {
            const std::uint32_t odcinek = ogniwa_[i];
            const odcinek_kubelkow& o = odcinki_[odcinek];
            const prostokat_komorek& p = o.komorki;
            if (p.k_do < q.k_od || p.k_od > q.k_do || p.w_do < q.w_od || p.w_od > q.w_do) continue;
            const double kwadrat = kwadrat_odleglosci(o, x, y);
            const double blad = blad_odcinka(o);
            if (w.jest && dalej_niz_odcinek(kwadrat, blad, w.zapas, w.najlepsza)) continue;
            kandydaci_.push_back({kwadrat, blad, odcinek, std::max(p.k_od, q.k_od), std::max(p.w_od, q.w_od)});
        }
    };
    // The candidates of a bucket, the nearest float segment first: it is nearly always the
    // nearest segment, and then only those as near as it are read and measured, and the
    // buckets after are passed over by its clearance. The choice itself does not depend on the
    // order in which the segments are offered.
    auto zmierz_kandydatow = [&] {
        std::size_t pierwszy = kandydaci_.size();
        double najmniejszy = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < kandydaci_.size(); ++i) {
            if (kandydaci_[i].kwadrat < najmniejszy) {
                najmniejszy = kandydaci_[i].kwadrat;
                pierwszy = i;
            }
        }
        if (pierwszy < kandydaci_.size()) rozwaz_tor(w, kandydaci_[pierwszy], x, y);
        for (std::size_t i = 0; i < kandydaci_.size(); ++i) {
            const kandydat_toru& k = kandydaci_[i];
            if (i == pierwszy || (w.jest && dalej_niz_odcinek(k.kwadrat, k.blad, w.zapas, w.najlepsza))) continue;
            rozwaz_tor(w, kandydaci_[i], x, y);
        }
        kandydaci_.clear();
    };
    auto zmierz_kubelek = [&](int bk, int bw) {
        kubelek(bk, bw);
        zmierz_kandydatow();
    };
    // Rings of buckets around the building's, nearest first. A segment within some distance
    // of the building has a point that near, in one of its cells, in a bucket that holds it:
    // once the buckets outside the rings walked are all farther than the best clearance so
    // far, none of their segments can be nearer, nor as near and earlier in the list.
    const siatka_komorek& s = pliki_.siatka;
    constexpr double bez_granicy = std::numeric_limits<double>::infinity();
    kandydaci_.clear();
    for (int pierscien = 0;; ++pierscien) {
        const zakres_kubelkow r{std::max(z.bk_od, bk_srodek - pierscien), std::min(z.bk_do, bk_srodek + pierscien),
                                std::max(z.bw_od, bw_srodek - pierscien), std::min(z.bw_do, bw_srodek + pierscien)};
        for (int bk = r.bk_od; bk <= r.bk_do; ++bk) {
            if (std::abs(bk - bk_srodek) == pierscien) {
                for (int bw = r.bw_od; bw <= r.bw_do; ++bw) zmierz_kubelek(bk, bw);
            } else {
                if (bw_srodek - pierscien >= r.bw_od) zmierz_kubelek(bk, bw_srodek - pierscien);
                if (bw_srodek + pierscien <= r.bw_do) zmierz_kubelek(bk, bw_srodek + pierscien);
            }
        }
        if (r.bk_od == z.bk_od && r.bk_do == z.bk_do && r.bw_od == z.bw_od && r.bw_do == z.bw_do) break;
        if (!w.jest) continue;
        // The buckets outside the rings, as an area open towards the outside: the nearest of
        // its edges, the grid's edges excepted, where the edge buckets hold what lies beyond.
        const double lewa = r.bk_od == 0 ? -bez_granicy : s.xmin + r.bk_od * kubelek_k_ * s.rozmiar_komorki_x;
        const double prawa = (r.bk_do + 1) * kubelek_k_ >= bok_siatki
                                 ? bez_granicy
                                 : s.xmin + (r.bk_do + 1) * kubelek_k_ * s.rozmiar_komorki_x;
        const double dolna = r.bw_od == 0 ? -bez_granicy : s.ymin + r.bw_od * kubelek_w_ * s.rozmiar_komorki_y;
        const double gorna = (r.bw_do + 1) * kubelek_w_ >= bok_siatki
                                 ? bez_granicy
                                 : s.ymin + (r.bw_do + 1) * kubelek_w_ * s.rozmiar_komorki_y;
        const double do_reszty = std::min(std::min(x - lewa, prawa - x), std::min(y - dolna, gorna - y));
        const double granica = w.najlepsza + w.zapas;
        if (granica >= 0 && granica < bez_granicy && do_reszty * (1 - 1e-9) > granica) break;
    }
    znany = {true, pytanie, w.jest ? w.numer : 0};
    return znany.numer;
}

std::size_t siatka_kubelkow::skrot_okna(const okno_toru& o) noexcept {
    std::uint64_t h = o.x * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29) ^ o.y) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 31) ^ o.r) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(h ^ (h >> 32));
}

std::vector<std::int32_t> siatka_kubelkow::tory_w_oknie(double x, double y, double r) {
    zbuduj();
    const prostokat_komorek q = pliki_.siatka.okno_komorek(x, y, r);
    std::vector<std::uint64_t> klucze;
    kazdy_kubelek(kubelki_prostokata(q), [&](int bk, int bw) {
        odcinki_kubelka(q, bk, bw, [&](const odcinek_kubelkow& o, int kolumna, int wiersz) {
            klucze.push_back(klucz_okna(kolumna, wiersz, o.numer));
        });
    });
    std::sort(klucze.begin(), klucze.end());
    std::vector<std::int32_t> wynik;
    wynik.reserve(klucze.size());
    for (const std::uint64_t k : klucze) wynik.push_back(static_cast<std::int32_t>(k & 0xffffffffu));
    return wynik;
}

siatka_kubelkow::przedzial_punktow siatka_kubelkow::punkty_kolumny(int kolumna, int w_od, int w_do) const noexcept {
    // The bands of one column follow each other, so its rows w_od..w_do are one run: from the
    // first point at or past w_od in its band to the last at or before w_do in its.
    const std::uint8_t* const wiersze = wiersze_punktow_.data();
    const std::size_t pierwszy = pas(kolumna, w_od);
    const std::size_t ostatni = pas(kolumna, w_do);
    const std::size_t od = pierwszy_za(wiersze, poczatki_pasow_[pierwszy], poczatki_pasow_[pierwszy + 1],
                                       [w = wiersz_w_pasie(w_od)](std::uint8_t v) { return v < w; });
    const std::size_t do_ =
        pierwszy_za(wiersze, std::max<std::size_t>(od, poczatki_pasow_[ostatni]), poczatki_pasow_[ostatni + 1],
                    [w = wiersz_w_pasie(w_do)](std::uint8_t v) { return v <= w; });
    return {od, do_};
}

template <class F>
void siatka_kubelkow::kazdy_punkt_komorek(const prostokat_komorek& q, const pliki_indeksu::czytnik_obiektow& czytnik,
                                          F&& zrob) {
    // The records of a cell's points lie apart in the index: each is asked for some points
    // ahead, so that the processor fetches several at once instead of waiting for each.
    constexpr std::size_t naprzod = 8;
    for (int kolumna = q.k_od; kolumna <= q.k_do; ++kolumna) {
        const przedzial_punktow p = punkty_kolumny(kolumna, q.w_od, q.w_do);
        for (std::size_t i = p.od; i < p.do_ && i < p.od + naprzod; ++i) czytnik.zapowiedz(punkty_[i]);
        for (std::size_t i = p.od; i < p.do_; ++i) {
            if (i + naprzod < p.do_) czytnik.zapowiedz(punkty_[i + naprzod]);
            zrob(punkty_[i]);
        }
    }
}

void siatka_kubelkow::przeszkody_w_oknie(double x, double y, double r, lista_przeszkod& przeszkody) {
    zbuduj();
    const auto czytaj_obiekt = pliki_.czytnik();
    kazdy_punkt_komorek(pliki_.siatka.okno_komorek(x, y, r), czytaj_obiekt, [&](std::int32_t n) {
        const rekord_obiektu o = czytaj_obiekt(n);
        przeszkody.dodaj(o.x_pocz, o.y_pocz);
    });
}

std::size_t siatka_kubelkow::liczba_punktow_komorek(const prostokat_komorek& q) {
    zbuduj();
    std::size_t liczba = 0;
    for (int kolumna = q.k_od; kolumna <= q.k_do; ++kolumna) {
        const przedzial_punktow p = punkty_kolumny(kolumna, q.w_od, q.w_do);
        liczba += p.do_ - p.od;
    }
    return liczba;
}

void siatka_kubelkow::punkty_komorek(const prostokat_komorek& q, std::vector<punkt_przeszkody>& wynik) {
    zbuduj();
    const auto czytaj_obiekt = pliki_.czytnik();
    kazdy_punkt_komorek(q, czytaj_obiekt, [&](std::int32_t n) {
        const rekord_obiektu o = czytaj_obiekt(n);
        wynik.push_back({o.x_pocz, o.y_pocz});
    });
}

}  // namespace kresto
