// The spatial index files and the window search.
#include "placement/dane_pomocnicze.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace kresto {

static_assert(std::endian::native == std::endian::little,
              "the records are laid out as little-endian bytes by copying the values");

namespace {

constexpr std::size_t bity_zbioru = 15;
constexpr std::size_t rozmiar_zbioru = std::size_t{1} << bity_zbioru;

std::size_t miejsce_w_zbiorze(std::int32_t n) noexcept {
    return static_cast<std::size_t>((static_cast<std::uint32_t>(n) * 2654435761u) >> (32 - bity_zbioru));
}

}  // namespace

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
    rozmiar_komorki_x = std::floor((xmax - xmin) / 1000);
    if (rozmiar_komorki_x < 10) rozmiar_komorki_x = 10;
    rozmiar_komorki_y = std::floor((ymax - ymin) / 1000);
    if (rozmiar_komorki_y < 10) rozmiar_komorki_y = 10;
    xmin_ = xmin;
    ymin_ = ymin;
}

void dane_pomocnicze::utworz_pliki() {
    plat_.zamknij_wszystkie();
    plat_.utworz_plik_zer(plik_obiektow_, 0);
    // The empty heads are (0, 0, 0): the head file is 1000000 records of zero bytes.
    plat_.utworz_plik_zer(plik_komorek_, static_cast<std::int64_t>(liczba_komorek) * rozmiar_komorki);
    otworz_ponownie();
    liczba_obiektow = 0;
    ostatni_wezel = liczba_komorek;
    for (auto& k : zajete_tory_) k.fill(0);
    for (auto& k : zajete_punkty_) k.fill(0);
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
    double k = std::floor((x - xmin_) / rozmiar_komorki_x) + 1;
    if (k < 1) k = 1;
    if (k > bok_siatki) k = bok_siatki;
    return static_cast<int>(k);
}

int dane_pomocnicze::wiersz_komorki(double y) const noexcept {
    double w = std::floor((y - ymin_) / rozmiar_komorki_y) + 1;
    if (w < 1) w = 1;
    if (w > bok_siatki) w = bok_siatki;
    return static_cast<int>(w);
}

void dane_pomocnicze::zapisz_obiekt(std::int32_t n) {
    unsigned char bajty[rozmiar_obiektu];
    std::memcpy(bajty + 0, &obiekt.x_pocz, 8);
    std::memcpy(bajty + 8, &obiekt.rezerwa, 8);
    std::memcpy(bajty + 16, &obiekt.y_pocz, 8);
    std::memcpy(bajty + 24, &obiekt.x_kon, 8);
    std::memcpy(bajty + 32, &obiekt.y_kon, 8);
    bajty[40] = obiekt.rodzaj;
    plat_.zapisz_rekord(numer_obiektow, n, bajty);
}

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
    const int kolumna = (k - 1) / bok_siatki;
    const int wiersz = (k - 1) % bok_siatki;
    auto& bity = (rodzaj == rodzaj_tor ? zajete_tory_ : zajete_punkty_)[static_cast<std::size_t>(kolumna)];
    bity[static_cast<std::size_t>(wiersz / 64)] |= std::uint64_t{1} << (wiersz % 64);
}

void dane_pomocnicze::wpisz_odcinek(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    if (std::sqrt(dx * dx + dy * dy) < 1) return;
    if (liczba_obiektow == INT32_MAX) throw blad_wykonania("too many objects for the index");
    ++liczba_obiektow;
    obiekt = rekord_obiektu{x1, 0, y1, x2, y2, static_cast<std::uint8_t>(rodzaj_tor)};
    zapisz_obiekt(liczba_obiektow);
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
}

void dane_pomocnicze::wpisz_punkt(double x, double y) {
    if (liczba_obiektow == INT32_MAX) throw blad_wykonania("too many objects for the index");
    ++liczba_obiektow;
    obiekt = rekord_obiektu{x, 0, y, 0, 0, static_cast<std::uint8_t>(rodzaj_punkt)};
    zapisz_obiekt(liczba_obiektow);
    const std::int32_t k = (kolumna_komorki(x) - 1) * bok_siatki + wiersz_komorki(y);
    dopisz_do_komorki(k, liczba_obiektow);
    zaznacz(k, rodzaj_punkt);
}

void dane_pomocnicze::dopisz_do_komorki(std::int32_t k, std::int32_t n) {
    czytaj_komorke(k);
    if (komorka.ostatni == 0) {
        komorka = rekord_komorki{k, 0, n};
        zapisz_komorke(k);
        return;
    }
    const std::int32_t h = komorka.ostatni;
    if (ostatni_wezel == INT32_MAX) throw blad_wykonania("too many cell entries for the index");
    const std::int32_t m = ++ostatni_wezel;
    // The buffer still holds head k as just read: it is not read a second time.
    komorka.ostatni = m;
    zapisz_komorke(k);
    // When the chain had one node, h is the head just written, which the buffer holds.
    if (h != k) czytaj_komorke(h);
    komorka.nastepny = m;
    zapisz_komorke(h);
    komorka = rekord_komorki{0, 0, n};
    zapisz_komorke(m);
}

bool dane_pomocnicze::jest_w_torach(std::int32_t n) const noexcept {
    for (std::size_t i = miejsce_w_zbiorze(n); zbior_torow_[i] != 0; i = (i + 1) & (rozmiar_zbioru - 1))
        if (zbior_torow_[i] == n) return true;
    return false;
}

void dane_pomocnicze::dodaj_tor(std::int32_t n) {
    std::size_t i = miejsce_w_zbiorze(n);
    while (zbior_torow_[i] != 0) {
        if (zbior_torow_[i] == n) return;
        i = (i + 1) & (rozmiar_zbioru - 1);
    }
    if (tor.size() >= max_torow) throw blad_wykonania("more than 10000 tracks in one window");
    zbior_torow_[i] = n;
    tor.push_back(n);
}

void dane_pomocnicze::dodaj_przeszkode(double x, double y) {
    if (przeszkody.size() >= max_przeszkod) throw blad_wykonania("more than 40000 obstacles for one building");
    przeszkody.push_back({x, y});
}

void dane_pomocnicze::oproznij_listy() {
    // Only the slots of the listed numbers are in use, so clearing them empties the set.
    for (const std::int32_t n : tor) {
        std::size_t i = miejsce_w_zbiorze(n);
        while (zbior_torow_[i] != n) i = (i + 1) & (rozmiar_zbioru - 1);
        zbior_torow_[i] = 0;
    }
    tor.clear();
    przeszkody.clear();
}

void dane_pomocnicze::przeszukaj_okno(double x, double y, double r, std::int32_t rodzaj) {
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
            if (w_od > pierwszy) maska &= ~std::uint64_t{0} << (w_od - pierwszy);
            if (w_do < pierwszy + 63) maska &= ~std::uint64_t{0} >> (63 - (w_do - pierwszy));
            while (maska != 0) {
                const int wiersz = pierwszy + std::countr_zero(maska) + 1;
                maska &= maska - 1;
                std::int32_t rekord = (kolumna - 1) * bok_siatki + wiersz;
                while (rekord != 0) {
                    czytaj_komorke(rekord);
                    // A segment already listed needs no second look at its record: it is a
                    // track and it would not be listed again.
                    if (komorka.obiekt > 0 && !(rodzaj == rodzaj_tor && jest_w_torach(komorka.obiekt))) {
                        czytaj_obiekt(komorka.obiekt);
                        if (rodzaj == rodzaj_tor && obiekt.rodzaj == rodzaj_tor) dodaj_tor(komorka.obiekt);
                        if (rodzaj == rodzaj_punkt && obiekt.rodzaj == rodzaj_punkt)
                            dodaj_przeszkode(obiekt.x_pocz, obiekt.y_pocz);
                    }
                    rekord = komorka.nastepny;
                }
            }
        }
    }
}

}  // namespace kresto
