// The placement of the lamps of one building.
#include "placement/rozmieszczenie_latarni.h"

#include <algorithm>
#include <cmath>

#include "placement/geometria.h"
#include "placement/obrot.h"
#include "placement/obserwator_latarni.h"
#include "platform/tekst.h"

namespace kresto {

namespace {

// A turn beyond what a 32-bit integer holds is taken by its remainder of 360, sign kept, as the
// rotation is in the end. fmod is exact, and rounding to the even neighbour commutes with taking
// a multiple of 360 away, so the remainder of 360 of the rounded turn is the same either way;
// a turn within the range is left as it is all the same, so that it rounds as it always has.
double obrot_w_zakresie(double kat) {
    if (std::fabs(kat) < 2147483647.0) return kat;
    return std::fmod(kat, 360.0);
}

}  // namespace

void srodek_budynku(const znaleziony_budynek& b, std::int32_t kat_obrotu, double& x, double& y) {
    x = b.x;
    y = b.y;
    if (b.srodek_wzdluz == 0 && b.srodek_w_poprzek == 0) return;
    double s = 0, c = 0;
    sinus_cosinus_obrotu(kat_obrotu, s, c);
    // Along the length as from the middle to a side's P, across as towards side 1.
    x = b.x + (b.srodek_wzdluz * c + b.srodek_w_poprzek * s);
    y = b.y + (b.srodek_w_poprzek * c - b.srodek_wzdluz * s);
}

void rozmieszczenie_latarni::rozmiesc_latarnie(const znaleziony_budynek& b, std::int64_t& nrl) {
    przeszkody_.oproznij();
    budynkow_.nowy_budynek();
    std::int32_t kat_obrotu = reszta_z_360(zaokraglij_do_int32(obrot_w_zakresie(b.kat_budynku - b.kat_odliczany)));
    if (kat_obrotu < 0) kat_obrotu += 360;
    if (budynkow_.obrysy()) wlasny_obrys_ = obrys_budynku_z(b);
    // The lamp lines, the nearest track and the window of obstacles lie around the building's
    // middle: its point itself unless the type moves it.
    double sx = 0, sy = 0;
    srodek_budynku(b, kat_obrotu, sx, sy);
    const double L = b.dlugosc_budynku / 2;
    const double W = (b.szerokosc_budynku + b.metry_od_budynku) / 2;
    obserwator_latarni* const obserwator = f_.opcje.obserwator;
    if (obserwator) obserwator->budynek_rozmieszczany(b, kat_obrotu);

    // An empty window gives no nearest segment either: both mean no lamp.
    const std::int32_t ntor = kubelki_.najblizszy_tor_w_oknie(sx, sy, okno_torow);
    if (obserwator) obserwator->najblizszy_tor(ntor, ntor > 0 ? pliki_.czytaj_obiekt(ntor) : rekord_obiektu{});
    if (!(ntor > 0)) return;

    // The points of the window are counted against the limit of obstacles now and taken in
    // only where a candidate comes near them: a building's lamps lie in a few of its cells.
    okno_przeszkod_ = pliki_.siatka.okno_komorek(sx, sy, okno_przeszkod);
    const std::size_t punkty = kubelki_.liczba_punktow_komorek(okno_przeszkod_);
    przeszkody_.zapowiedz(punkty);
    const std::size_t latarnie_obok = budynkow_.latarnie() ? budynkow_.latarnie_w_oknie(okno_przeszkod_) : 0;
    if (budynkow_.latarnie()) przeszkody_.zapowiedz(latarnie_obok);
    // The pieces of the curves around count as obstacles too; a bound of them serves where it
    // leaves room under the limit for the points, the lamps of earlier buildings and every lamp
    // that the building can get.
    if (krzywe_.sa_przeszkody()) {
        const double wolne = static_cast<double>(lista_przeszkod::max_przeszkod) - static_cast<double>(punkty) -
                             static_cast<double>(latarnie_obok) -
                             std::floor(std::max(0.0, b.liczba_latarni)) * std::floor(std::max(0.0, b.strony_budynku));
        przeszkody_.zapowiedz(
            krzywe_.kawalki_w_oknie(sx, sy, okno_przeszkod, wolne >= 1 ? static_cast<std::size_t>(wolne) : 0));
    }
    niewczytane_ = (std::size_t{okno_przeszkod_.k_do} - okno_przeszkod_.k_od + 1) *
                   (std::size_t{okno_przeszkod_.w_do} - okno_przeszkod_.w_od + 1);
    wczytane_.assign(niewczytane_, 0);

    // Lamp directions are defined with pi to 15 significant digits (the full-precision constant
    // would move the lamps of turned buildings in their last bits), and taken from a table
    // rather than the C library, whose last bits differ between systems.
    double s = 0, c = 0;
    sinus_cosinus_obrotu(kat_obrotu, s, c);
    // The order of the operations is part of the lamp positions, to the last bit.
    bok bok1{(sx + W * s) + L * c, (sy - L * s) + W * c, (sx + W * s) - L * c, (sy + L * s) + W * c};
    const bok bok2{(sx - W * s) - L * c, (sy + L * s) - W * c, (sx - W * s) + L * c, (sy - L * s) - W * c};

    if (b.strony_budynku == 1) bok1 = wybierz_bok_strony(sx, sy, ntor, bok1, bok2);

    // A value of 3 or more lights side 2 again, keeping clear of the lamps of the pass before.
    for (std::int64_t nr_boku = 1; nr_boku <= b.strony_budynku; ++nr_boku) {
        const bok& strona = nr_boku == 1 ? bok1 : bok2;
        const double rx = strona.qx - strona.px;
        const double ry = strona.qy - strona.py;
        // The correctly rounded root, the same on every system; the C libraries' pow(x, 0.5)
        // differ from it, and from each other, in the last bit.
        const double D = std::sqrt(rx * rx + ry * ry);
        if (obserwator) obserwator->bok_rozpoczety(nr_boku, strona, bok2, D);
        if (D == 0) return;
        const prosta_boku kierunek{strona.px, strona.py, rx / D, ry / D};
        pewne_kolizje_.ustaw(kierunek, f_.min_odleglosc, przeszkody_);
        // Not computed for one lamp or none, where no position depends on it.
        double krok = 0;
        if (b.liczba_latarni - 1 > 0) krok = D / (b.liczba_latarni - 1);
        double t = 0;
        for (std::int64_t j = 1; j <= b.liczba_latarni; ++j) {
            if (b.liczba_latarni == 1) t = D / 2;
            if (b.liczba_latarni == 2) t = j == 1 ? 0 : D;
            kandydat_latarni k = kandydat(kierunek, t, kat_obrotu);
            const double t_nominalne = t;
            const double poczatek_proby = f_.plat.sekundy_od_polnocy();
            // The clearance is checked also in the pass in which the time runs out, so a clear
            // candidate of that pass joins the obstacles without being written.
            bool czas_minal = false;
            while (!czas_minal) {
                czas_minal = sprawdz_czas(poczatek_proby);
                if (!sprawdz_kolizje(k)) break;
                if (!przesun_latarnie(t, poczatek_proby)) {
                    czas_minal = true;
                    break;
                }
                // The candidate last tried stays, for the listener; nothing after uses it.
                if (czas_minal) break;
                k = kandydat(kierunek, t, kat_obrotu);
            }
            // A lamp that found no place in time drops the rest of its side.
            if (czas_minal) {
                if (obserwator) obserwator->latarnia_porzucona(k.lx, k.ly);
                break;
            }
            ++nrl;
            zapis_.zapisz_latarnie(k.lx, k.ly, b.z, k.obrot, nrl);
            if (budynkow_.latarnie()) budynkow_.postawiona(k.lx, k.ly, pliki_.siatka.komorka_punktu(k.lx, k.ly));
            if (obserwator)
                obserwator->latarnia_postawiona({k.lx, k.ly, k.obrot, nrl, t - t_nominalne, zapis_.ostatni_wpis()});
            t = static_cast<double>(j) * krok;
        }
    }
}

rozmieszczenie_latarni::kandydat_latarni rozmieszczenie_latarni::kandydat(const prosta_boku& b, double t,
                                                                          std::int32_t kat_obrotu) const {
    const punkt_przeszkody m = miejsce_na_boku(b, t);
    return {m.x, m.y, zaokraglij(kat_obrotu + f_.kat_doliczany, 1)};
}

bool rozmieszczenie_latarni::przesun_latarnie(double& t, double poczatek_proby) {
    t = t + 0.5;
    // A lamp that must pass a long row of obstacles (the lamps placed before it on the same
    // side among them) would otherwise test, and read the clock, at every step of the row.
    // Each step passed is one at which the step-by-step walk finds a collision and goes on, so
    // the lamp stops at the same step, at the same t, which is summed up by the same additions.
    // The clock: the walk reads it at each step it tests, as before, and at every
    // kroki_miedzy_zegarem-th step it passes; a time found up there ends the attempt as it
    // would at that step (a colliding candidate, nothing added). It reaches every step sooner
    // than the step-by-step walk, so on a machine where that walk places every lamp within
    // the limit this one does too, with the same lamps; only where the limit is reached can
    // the lamps dropped differ, as they differ between machines of other speeds.
    return pewne_kolizje_.przejdz(t, [&] { return sprawdz_czas(poczatek_proby); });
}

rozmieszczenie_latarni::bok rozmieszczenie_latarni::wybierz_bok(double x1, double y1, double x2, double y2,
                                                                const bok& bok1, const bok& bok2, double& odleglosc) {
    double d1 = 0, d2 = 0, d = 0;
    oblicz_odlegosc_tor_obiekt(x1, y1, x2, y2, bok1.px, bok1.py, d1);
    oblicz_odlegosc_tor_obiekt(x1, y1, x2, y2, bok1.qx, bok1.qy, d);
    if (d < d1) d1 = d;
    oblicz_odlegosc_tor_obiekt(x1, y1, x2, y2, bok2.px, bok2.py, d2);
    oblicz_odlegosc_tor_obiekt(x1, y1, x2, y2, bok2.qx, bok2.qy, d);
    if (d < d2) d2 = d;
    odleglosc = d2 < d1 ? d2 : d1;
    return d2 < d1 ? bok2 : bok1;
}

rozmieszczenie_latarni::bok rozmieszczenie_latarni::wybierz_bok_strony(double sx, double sy, std::int32_t ntor,
                                                                       const bok& bok1, const bok& bok2) {
    const rekord_obiektu r = pliki_.czytaj_obiekt(ntor);
    double x1 = r.x_pocz, y1 = r.y_pocz, x2 = r.x_kon, y2 = r.y_kon;
    odniesienie_strony odniesienie = odniesienie_strony::tor;
    if (krzywe_.szuka_drog()) {
        double dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0, od_drogi = 0;
        if (krzywe_.najblizsza_droga(sx, sy, okno_torow, dx1, dy1, dx2, dy2, od_drogi)) {
            bool droga = f_.strona == Form1::strona_oswietlana::droga;
            if (!droga) {
                // The nearer of both, measured alike; the track on a tie.
                double od_toru = 0;
                oblicz_odlegosc_tor_obiekt(x1, y1, x2, y2, sx, sy, od_toru);
                droga = od_drogi < od_toru;
            }
            if (droga) {
                x1 = dx1;
                y1 = dy1;
                x2 = dx2;
                y2 = dy2;
                odniesienie = odniesienie_strony::droga;
            }
        } else if (f_.strona == Form1::strona_oswietlana::droga) {
            odniesienie = odniesienie_strony::tor_bez_drogi;
        }
    }
    double d = 0;
    const bok wynik = wybierz_bok(x1, y1, x2, y2, bok1, bok2, d);
    if (f_.opcje.obserwator) f_.opcje.obserwator->strona_wybrana(odniesienie, d);
    return wynik;
}

bool rozmieszczenie_latarni::sprawdz_czas(double poczatek_proby) {
    double teraz = f_.plat.sekundy_od_polnocy();
    if (teraz < poczatek_proby) teraz += 86400;
    return teraz - poczatek_proby >= f_.max_czas;
}

void rozmieszczenie_latarni::wczytaj_przeszkody_przy(double lx, double ly) {
    const double granica = f_.min_odleglosc;
    // Nothing is nearer than a limit of 0 or less (or undefined).
    if (niewczytane_ == 0 || !(granica > 0)) return;
    // A point nearer than the limit, as blizej_niz computes it, differs from (lx, ly) by less
    // than granica * (1 + 1e-15) on each axis, so it lies in the cells of a square of half side
    // zasieg around it: the cell of a coordinate never falls as the coordinate grows, and the
    // rounding of lx - zasieg and lx + zasieg keeps them on their sides of every double.
    const double zasieg = granica * (1 + 1e-6) + 1e-6;
    prostokat_komorek c = okno_przeszkod_;
    const siatka_komorek& s = pliki_.siatka;
    if (std::isfinite(lx) && std::isfinite(ly) && std::isfinite(zasieg) && s.rozmiar_komorki_x > 0 &&
        s.rozmiar_komorki_y > 0) {
        const prostokat_komorek blisko = s.okno_komorek(lx, ly, zasieg);
        c = {std::max(c.k_od, blisko.k_od), std::min(c.k_do, blisko.k_do), std::max(c.w_od, blisko.w_od),
             std::min(c.w_do, blisko.w_do)};
    }
    const std::size_t wiersze = std::size_t{okno_przeszkod_.w_do} - okno_przeszkod_.w_od + 1;
    for (int kolumna = c.k_od; kolumna <= c.k_do; ++kolumna) {
        for (int wiersz = c.w_od; wiersz <= c.w_do; ++wiersz) {
            std::uint8_t& wczytana = wczytane_[static_cast<std::size_t>(kolumna - okno_przeszkod_.k_od) * wiersze +
                                               static_cast<std::size_t>(wiersz - okno_przeszkod_.w_od)];
            if (wczytana) continue;
            wczytana = 1;
            --niewczytane_;
            for (const punkt_przeszkody& p : punkty_komorki(kolumna, wiersz)) {
                przeszkody_.dodaj_zapowiedziany(p.x, p.y);
                pewne_kolizje_.dodaj(p);
            }
            if (budynkow_.latarnie()) wczytaj_latarnie_komorki(kolumna, wiersz);
        }
    }
}

namespace {

// Fewer points than this in a cell are taken as they are: a cell of an ordinary scenery.
constexpr std::size_t punkty_komorki_do_przegladu = 256;

}  // namespace

const std::vector<punkt_przeszkody>& rozmieszczenie_latarni::punkty_komorki(int kolumna, int wiersz) {
    const prostokat_komorek komorka{static_cast<std::uint16_t>(kolumna), static_cast<std::uint16_t>(kolumna),
                                    static_cast<std::uint16_t>(wiersz), static_cast<std::uint16_t>(wiersz)};
    const auto cala = [&]() -> const std::vector<punkt_przeszkody>& {
        punkty_komorki_.clear();
        kubelki_.punkty_komorek(komorka, punkty_komorki_);
        return punkty_komorki_;
    };
    if (kubelki_.liczba_punktow_komorek(komorka) < punkty_komorki_do_przegladu) return cala();
    if (komorki_dla_ != pliki_.liczba_obiektow) {
        bez_powtorzen_.clear();
        komorki_dla_ = pliki_.liczba_obiektow;
    }
    const auto [miejsce, nowa] = bez_powtorzen_.try_emplace(siatka_komorek::numer_komorki(kolumna, wiersz));
    std::vector<punkt_przeszkody>& zachowane = miejsce->second;
    if (!nowa) return zachowane.empty() ? cala() : zachowane;
    // The first of equal points stays, in window order; -0 and +0 are one point, as in the
    // obstacles' own grid.
    lista_przeszkod::bez_powtorzen(cala(), zachowane);
    // Kept only where it saves at least half of the cell's points; the rest is taken whole.
    if (2 * zachowane.size() > punkty_komorki_.size()) {
        zachowane = {};
        return punkty_komorki_;
    }
    return zachowane;
}

void rozmieszczenie_latarni::wczytaj_latarnie_komorki(int kolumna, int wiersz) {
    // Counted against the limit with the window's points; taken in as they are.
    const auto* lampy = budynkow_.latarnie_komorki(siatka_komorek::numer_komorki(kolumna, wiersz));
    if (lampy == nullptr) return;
    for (const punkt_przeszkody& p : *lampy) {
        przeszkody_.dodaj_zapowiedziany(p.x, p.y);
        pewne_kolizje_.dodaj(p);
    }
}

bool rozmieszczenie_latarni::sprawdz_kolizje(const kandydat_latarni& k) {
    wczytaj_przeszkody_przy(k.lx, k.ly);
    if (przeszkody_.koliduje(k.lx, k.ly, f_.min_odleglosc)) return true;
    // The lamps of earlier buildings are obstacle points among the others, told to the certain
    // collisions as those are. An outline is not: it only adds collisions, so a step that the
    // walk passes as certain to collide with a point collides still, and every step that the
    // walk tests is tested against the outlines here. The walk stops where the step-by-step
    // walk would.
    if (budynkow_.obrysy() && budynkow_.przy_obcym_obrysie(k.lx, k.ly, wlasny_obrys_)) return true;
    // The curves only add collisions: a step that pewne_kolizje passes over collides with a
    // point, so it collides still, and the walk stops at the first step clear of all of them,
    // which it tests here. A lamp near a curve joins neither the obstacles nor pewne_kolizje, as
    // no colliding candidate does.
    if (krzywe_.sa_przeszkody() && krzywe_.koliduje(k.lx, k.ly)) return true;
    przeszkody_.dodaj(k.lx, k.ly);
    pewne_kolizje_.dodaj({k.lx, k.ly});
    return false;
}

}  // namespace kresto
