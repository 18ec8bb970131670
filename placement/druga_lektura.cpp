// The second reading, the nearest-track search, the lamp writer and the lamp placement.
#include "placement/druga_lektura.h"

#include <array>
#include <cmath>
#include <new>

#include "placement/geometria.h"
#include "placement/wpis_latarni.h"
#include "platform/tekst.h"
#include "scenery/normalizacja.h"
#include "state/teksty.h"

namespace kresto {

namespace {

// Lamp directions are defined with pi to 15 significant digits; the full-precision constant
// would move the lamps of turned buildings in their last bits.
constexpr double pi_latarni = 3.14159265358979;

// A track point word is taken only when it is a number in its whole length.
double wspolrzedna_punktu_toru(std::string_view slowo) {
    double wartosc = 0;
    if (!liczba_ze_slowa(slowo, wartosc)) throw blad_wykonania("track point word is not a number");
    return wartosc;
}

}  // namespace

namespace {

// The lower case of every byte, for the hash of names that every include entry asks for.
const std::array<unsigned char, 256>& male_litery() {
    static const std::array<unsigned char, 256> t = [] {
        std::array<unsigned char, 256> m{};
        for (int z = 0; z < 256; ++z) m[static_cast<std::size_t>(z)] = na_male(static_cast<unsigned char>(z));
        return m;
    }();
    return t;
}

}  // namespace

std::size_t druga_lektura::skrot_nazwy::operator()(std::string_view s) const noexcept {
    // FNV-1a over the length and the last letters folded to lower case, so that names
    // differing in case meet; file names differ mostly at their ends.
    const auto& male = male_litery();
    std::size_t h = static_cast<std::size_t>(14695981039346656037ull) ^ s.size();
    for (const char z : s.substr(s.size() > 16 ? s.size() - 16 : 0)) {
        h ^= male[static_cast<unsigned char>(z)];
        h *= static_cast<std::size_t>(1099511628211ull);
    }
    return h;
}

bool druga_lektura::rowne_nazwy::operator()(std::string_view a, std::string_view b) const noexcept {
    return rowne_bez_wielkosci(a, b);
}

druga_lektura::druga_lektura(Form1& form) : dane(form.plat, form.sciezka_programu), f_(form) {
    linia_.reserve(4096);
    slowa_.reserve(64);
}

void druga_lektura::wykonaj() {
    wiersze_budynkow_.clear();
    for (int r = 1; r <= f_.il_budynkow && r <= Form1::max_budynkow; ++r)
        wiersze_budynkow_.emplace(f_.budynki[static_cast<std::size_t>(r)][0], r);

    przygotuj_dane_pomocnicze();
    f_.plat.otworz_do_dopisania(plik_latarni_nr, f_.plik_latarni);
    f_.pokaz_status(teksty::drugie_czytanie());
    for (int i = 1; i <= Form1::max_plikow; ++i) {
        const std::string& nazwa = f_.lista_plikow[static_cast<std::size_t>(i)];
        if (nazwa.empty()) break;
        czytaj_plik_sceny(nazwa);
    }
    for (const znaleziony_budynek& budynek : znalezione_budynki) rozmiesc_latarnie(budynek);
    // The index is deleted before it is closed, so that its bytes, which nobody reads any
    // more, are not written back first. Should the deletion fail, the failure path closes
    // the files and they stay on disk whole.
    dane.usun_dane_pomocnicze();
    f_.plat.zamknij_wszystkie_sprawdzajac();
    if (f_.plat.dlugosc_pliku(f_.plik_latarni) == 0) f_.plat.usun_plik(f_.plik_latarni);
    f_.pokaz_status("");
}

void druga_lektura::przygotuj_dane_pomocnicze() {
    dane.ustaw_siatke(f_.xmin, f_.ymin, f_.xmax, f_.ymax);
    f_.pokaz_status(teksty::generowanie_danych());
    dane.utworz_pliki();
}

void druga_lektura::czytaj_plik_sceny(const std::string& nazwa) {
    const std::string sciezka = pelna_sciezka_scenerii(f_.sciezka_scenerii, nazwa);
    status_ = teksty::czytam_plik();
    status_ += nazwa;
    f_.pokaz_status(status_);
    if (!plik_scenerii_obecny(f_.plat, sciezka)) return;
    platforma& plat = f_.plat;
    try {
        plat.otworz_do_odczytu(plik_sceny_nr, sciezka);
        do {
            plat.czytaj_linie(plik_sceny_nr, linia_);
            if (czy_komentarz(linia_)) continue;
            normalizuj_linie(linia_);
            slowa_kluczowe klucze(linia_);
            if (klucze.naglowek_toru()) klucze = wpisz_tor(klucze);
            if (klucze.include()) wpisz_include();
            if (klucze.model()) wpisz_model();
        } while (!plat.koniec_pliku(plik_sceny_nr));
    } catch (const brak_miejsca_na_linie&) {
        // Out of memory for a line ends this file only; give the memory back before the next.
        linia_ = std::string();
        slowa_ = slowa_linii();
    }
    plat.zamknij(plik_sceny_nr);
}

slowa_kluczowe druga_lektura::wpisz_tor(const slowa_kluczowe& naglowek) {
    if (naglowek.tor_niewidoczny()) return naglowek;
    platforma& plat = f_.plat;
    numeracja_bloku_toru numeracja(naglowek);
    // A block whose third line holds no point gives no segment, rather than one from whatever
    // point an earlier entry left behind.
    bool jest_pierwszy = false;
    for (;;) {
        plat.czytaj_linie(plik_sceny_nr, linia_);
        normalizuj_linie(linia_);
        const slowa_kluczowe klucze(linia_);
        if (klucze.koniec_toru()) return klucze;
        const int n = numeracja.nastepna(linia_);
        if (n == numeracja_bloku_toru::pierwszy_punkt || n == numeracja_bloku_toru::drugi_punkt) {
            podziel_na_slowa(linia_, slowa_);
            if (czy_linia_punktu(slowa_)) {
                const double x = wspolrzedna_punktu_toru(slowa_[0]);
                const double y = wspolrzedna_punktu_toru(slowa_[2]);
                if (n == numeracja_bloku_toru::pierwszy_punkt) {
                    x1_ = x;
                    y1_ = y;
                    jest_pierwszy = true;
                } else {
                    if (jest_pierwszy) dane.wpisz_odcinek(x1_, y1_, x, y);
                    return klucze;
                }
            }
        }
        if (plat.koniec_pliku(plik_sceny_nr)) return klucze;
    }
}

void druga_lektura::wpisz_include() {
    podziel_na_slowa(linia_, slowa_);
    if (slowa_.size() < 5) return;
    std::array<double, 4> liczby{};
    if (!skanuj_parametry_include(slowa_, 4, liczby)) return;
    dane.wpisz_punkt(liczby[0], liczby[2]);
    if (!(f_.xod <= liczby[0] && liczby[0] <= f_.xdo && f_.yod <= liczby[2] && liczby[2] <= f_.ydo)) return;
    const std::string_view plik = slowa_[slowo_pliku_include];
    const auto znaleziony = wiersze_budynkow_.find(plik);
    if (znaleziony == wiersze_budynkow_.end()) return;
    if (znalezione_budynki.size() >= max_budynkow) throw blad_wykonania("more than 50000 buildings");
    const Form1::wiersz_budynku& wiersz = f_.budynki[static_cast<std::size_t>(znaleziony->second)];
    znaleziony_budynek b;
    b.x = liczby[0];
    b.y = liczby[2];
    b.z = liczby[1];
    b.kat_budynku = liczby[3];
    b.kat_odliczany = liczba_z_tekstu(wiersz[1]);
    b.dlugosc_budynku = liczba_z_tekstu(wiersz[2]);
    b.szerokosc_budynku = liczba_z_tekstu(wiersz[3]);
    b.metry_od_budynku = liczba_z_tekstu(wiersz[4]);
    b.liczba_latarni = liczba_z_tekstu(wiersz[5]);
    b.strony_budynku = liczba_z_tekstu(wiersz[6]);
    znalezione_budynki.push_back(b);
}

void druga_lektura::wpisz_model() {
    podziel_na_slowa(linia_, slowa_);
    double x = 0, y = 0;
    if (!wspolrzedne_modelu(slowa_, x, y)) return;
    dane.wpisz_punkt(x, y);
}

void druga_lektura::znajdz_najblizszy_tor(double x1s, double y1s, const std::vector<std::int32_t>& tor,
                                          std::int32_t& ntor) {
    bool znaleziony = false;
    double najlepsza = 0;
    ntor = 0;
    for (const std::int32_t numer : tor) {
        dane.czytaj_obiekt(numer);
        const rekord_obiektu& r = dane.obiekt;
        double d = 0;
        oblicz_odlegosc_tor_obiekt(r.x_pocz, r.y_pocz, r.x_kon, r.y_kon, x1s, y1s, d);
        if (!znaleziony && d > -1) {
            znaleziony = true;
            ntor = numer;
            najlepsza = d;
        }
        if (znaleziony && d > -1 && d < najlepsza) {
            ntor = numer;
            najlepsza = d;
        }
    }
}

void druga_lektura::zapisz_latarnie(double wx, double wy, double z1, double kat, std::int64_t numer) {
    const double wysokosc = z1 + f_.wysokosc_doliczana;
    const std::int32_t obrot = obrot_latarni(kat);
    status_ = teksty::liczba_latarni();
    status_ += std::to_string(numer);
    f_.pokaz_status(status_);
    zloz_wpis_latarni(wpis_, skladnia_latarni{f_.includ_latarni, f_.skladnia_includu, f_.tekstura}, wx, wy,
                      wysokosc, obrot, numer);
    f_.plat.zapisz_linie(plik_latarni_nr, wpis_);
}

void druga_lektura::rozmiesc_latarnie(const znaleziony_budynek& b) {
    dane.oproznij_listy();
    ntor_ = 0;
    kat_obrotu_ = reszta_z_360(zaokraglij_do_int32(b.kat_budynku - b.kat_odliczany));
    if (kat_obrotu_ < 0) kat_obrotu_ += 360;
    const double pol_dl = b.dlugosc_budynku / 2;
    const double pol_szer = (b.szerokosc_budynku + b.metry_od_budynku) / 2;

    // The window searches and the nearest-track choice over the window's list, answered from
    // the index's notes with the results of the cell walk.
    // An empty list gives no nearest segment either: both mean no lamp.
    dane.najblizszy_tor_w_oknie(b.x, b.y, 3000, ntor_);
    if (!(ntor_ > 0)) return;

    dane.przeszkody_w_oknie(b.x, b.y, 300);

    const double kat = kat_obrotu_ * pi_latarni / 180;
    const double s = std::sin(kat);
    const double c = std::cos(kat);
    const double L = pol_dl;
    const double W = pol_szer;
    bok1_ = {(b.x + W * s) + L * c, (b.y - L * s) + W * c, (b.x + W * s) - L * c, (b.y + L * s) + W * c};
    bok2_ = {(b.x - W * s) - L * c, (b.y + L * s) - W * c, (b.x - W * s) + L * c, (b.y - L * s) - W * c};

    if (b.strony_budynku == 1) wybierz_bok();

    for (std::int64_t nr_boku = 1; nr_boku <= b.strony_budynku; ++nr_boku) {
        const bok& strona = nr_boku == 1 ? bok1_ : bok2_;
        const double rx = strona.qx - strona.px;
        const double ry = strona.qy - strona.py;
        const double D = std::pow(rx * rx + ry * ry, 0.5);
        if (D == 0) return;
        const prosta_boku kierunek{strona.px, strona.py, rx / D, ry / D};
        if (b.liczba_latarni - 1 > 0) krok_ = D / (b.liczba_latarni - 1);
        double t = 0;
        for (std::int64_t j = 1; j <= b.liczba_latarni; ++j) {
            if (b.liczba_latarni == 1) t = D / 2;
            if (b.liczba_latarni == 2) t = j == 1 ? 0 : D;
            kandydat(kierunek, t);
            poczatek_proby_ = f_.plat.sekundy_od_polnocy();
            czas_minal_ = false;
            for (;;) {
                kolizja_ = false;
                if (czas_minal_) break;
                sprawdz_czas();
                sprawdz_kolizje();
                if (!kolizja_) break;
                t = t + 0.5;
                kandydat(kierunek, t);
            }
            if (!czas_minal_) {
                ++nrl;
                zapisz_latarnie(lx_, ly_, b.z, obrot_, nrl);
            }
            if (czas_minal_) break;
            t = static_cast<double>(j) * krok_;
        }
    }
}

void druga_lektura::kandydat(const prosta_boku& b, double t) {
    lx_ = zaokraglij(b.px + b.ex * t, 2);
    ly_ = zaokraglij(b.py + b.ey * t, 2);
    obrot_ = zaokraglij(kat_obrotu_ + f_.kat_doliczany, 1);
}

void druga_lektura::wybierz_bok() {
    dane.czytaj_obiekt(ntor_);
    const rekord_obiektu& r = dane.obiekt;
    double d1 = 0, d2 = 0, d = 0;
    oblicz_odlegosc_tor_obiekt(r.x_pocz, r.y_pocz, r.x_kon, r.y_kon, bok1_.px, bok1_.py, d1);
    oblicz_odlegosc_tor_obiekt(r.x_pocz, r.y_pocz, r.x_kon, r.y_kon, bok1_.qx, bok1_.qy, d);
    if (d < d1) d1 = d;
    oblicz_odlegosc_tor_obiekt(r.x_pocz, r.y_pocz, r.x_kon, r.y_kon, bok2_.px, bok2_.py, d2);
    oblicz_odlegosc_tor_obiekt(r.x_pocz, r.y_pocz, r.x_kon, r.y_kon, bok2_.qx, bok2_.qy, d);
    if (d < d2) d2 = d;
    if (d2 < d1) bok1_ = bok2_;
}

void druga_lektura::sprawdz_czas() {
    double teraz = f_.plat.sekundy_od_polnocy();
    if (teraz < poczatek_proby_) teraz += 86400;
    if (teraz - poczatek_proby_ >= f_.max_czas) czas_minal_ = true;
}

void druga_lektura::sprawdz_kolizje() {
    const double granica = f_.min_odleglosc;
    // Coordinates farther apart than the limit on either axis cannot be nearer than the
    // limit; the margin covers the rounding of the exact test, which decides every other case.
    // (Below 1e-100 the squares could underflow, so the filter is left out there.)
    const bool filtr = granica > 1e-100;
    const double zasieg = granica * (1 + 1e-9);
    for (const punkt_przeszkody& p : dane.przeszkody) {
        const double dx = lx_ - p.x;
        const double dy = ly_ - p.y;
        if (filtr && (std::fabs(dx) > zasieg || std::fabs(dy) > zasieg)) continue;
        if (std::pow(dx * dx + dy * dy, 0.5) < granica) {
            kolizja_ = true;
            return;
        }
    }
    dane.dodaj_przeszkode(lx_, ly_);
}

}  // namespace kresto
