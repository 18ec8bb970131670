// The index files: the grid's cells, the record layouts and the chains of the cells.
#include "placement/pliki_indeksu.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/pliki_rekordow.h"

namespace kresto {

static_assert(std::endian::native == std::endian::little,
              "the records are laid out as little-endian bytes by copying the values");

void siatka_komorek::ustaw(double x_min, double y_min, double x_max, double y_max) {
    rozmiar_komorki_x = std::floor((x_max - x_min) / 1000);
    if (rozmiar_komorki_x < 10) rozmiar_komorki_x = 10;
    rozmiar_komorki_y = std::floor((y_max - y_min) / 1000);
    if (rozmiar_komorki_y < 10) rozmiar_komorki_y = 10;
    xmin = x_min;
    ymin = y_min;
    odwrotnosc_x_ = {rozmiar_komorki_x, 1 / rozmiar_komorki_x};
    odwrotnosc_y_ = {rozmiar_komorki_y, 1 / rozmiar_komorki_y};
}

int siatka_komorek::numer_wzdluz_dzieleniem(double odleglosc, double rozmiar) noexcept {
    double k = std::floor(odleglosc / rozmiar) + 1;
    // Written so that a NaN (an infinite width over an infinite distance) lands in 1 rather
    // than in an undefined conversion.
    if (!(k >= 1)) k = 1;
    if (k > bok_siatki) k = bok_siatki;
    return static_cast<int>(k);
}

prostokat_komorek siatka_komorek::okno_komorek(double x, double y, double r) const noexcept {
    return {static_cast<std::uint16_t>(kolumna_komorki(x - r)), static_cast<std::uint16_t>(kolumna_komorki(x + r)),
            static_cast<std::uint16_t>(wiersz_komorki(y - r)), static_cast<std::uint16_t>(wiersz_komorki(y + r))};
}

prostokat_komorek siatka_komorek::komorki_odcinka(double x1, double y1, double x2, double y2) const noexcept {
    return {static_cast<std::uint16_t>(kolumna_komorki(std::min(x1, x2))),
            static_cast<std::uint16_t>(kolumna_komorki(std::max(x1, x2))),
            static_cast<std::uint16_t>(wiersz_komorki(std::min(y1, y2))),
            static_cast<std::uint16_t>(wiersz_komorki(std::max(y1, y2)))};
}

void obiekty_w_pamieci::nowe_slowo() {
    odcinek_.push_back(0);
    try {
        odcinkow_przed_.push_back(liczba_odcinkow_);
    } catch (...) {
        odcinek_.pop_back();
        throw;
    }
    bajty_ += sizeof(std::uint64_t) + sizeof(std::uint32_t);
}

void obiekty_w_pamieci::dodaj_punkt(double x, double y) {
    const std::uint32_t numer = liczba_ - liczba_odcinkow_;
    if ((numer & (w_bloku - 1)) == 0 && numer >> bity_bloku == punkty_.size()) {
        punkty_.reserve(punkty_.size() + 1);
        punkty_.push_back(std::make_unique_for_overwrite<double[]>(2 * w_bloku));
        bajty_ += 2 * w_bloku * sizeof(double);
    }
    if ((liczba_ & 63) == 0) nowe_slowo();
    double* p = punkty_[numer >> bity_bloku].get() + (numer & (w_bloku - 1)) * 2;
    p[0] = x;
    p[1] = y;
    ++liczba_;
}

void obiekty_w_pamieci::dodaj_odcinek(double x1, double y1, double x2, double y2) {
    const std::uint32_t numer = liczba_odcinkow_;
    if ((numer & (w_bloku - 1)) == 0 && numer >> bity_bloku == odcinki_.size()) {
        odcinki_.reserve(odcinki_.size() + 1);
        odcinki_.push_back(std::make_unique_for_overwrite<double[]>(4 * w_bloku));
        bajty_ += 4 * w_bloku * sizeof(double);
    }
    if ((liczba_ & 63) == 0) nowe_slowo();
    double* o = odcinki_[numer >> bity_bloku].get() + (numer & (w_bloku - 1)) * 4;
    o[0] = x1;
    o[1] = y1;
    o[2] = x2;
    o[3] = y2;
    odcinek_[liczba_ >> 6] |= std::uint64_t{1} << (liczba_ & 63);
    ++liczba_odcinkow_;
    ++liczba_;
}

void obiekty_w_pamieci::oproznij() noexcept {
    odcinek_.clear();
    odcinek_.shrink_to_fit();
    odcinkow_przed_.clear();
    odcinkow_przed_.shrink_to_fit();
    punkty_.clear();
    punkty_.shrink_to_fit();
    odcinki_.clear();
    odcinki_.shrink_to_fit();
    liczba_ = 0;
    liczba_odcinkow_ = 0;
    bajty_ = 0;
}

pliki_indeksu::pliki_indeksu(platforma& plat, const std::string& sciezka_programu)
    : plat_(plat), plik_obiektow_(sciezka_programu + "aaa.aaa"), plik_komorek_(sciezka_programu + "aaa.aab") {}

void pliki_indeksu::utworz_pliki() {
    plat_.zamknij_wszystkie();
    plat_.utworz_plik_zer(plik_obiektow_, 0);
    // The empty heads are (0, 0, 0): the head file is 1000000 records of zero bytes.
    plat_.utworz_plik_zer(plik_komorek_, static_cast<std::int64_t>(liczba_komorek) * rozmiar_komorki);
    otworz();
    liczba_obiektow = 0;
    ostatni_wezel = liczba_komorek;
    odlozone_ = false;
    zajete_komorki_.clear();
    obiekty_czekaja_ = false;
    czekajace_.oproznij();
}

void pliki_indeksu::odloz_zapis() {
    // Only the chains of an index just made are all empty, which the counting starts from.
    if (odlozone_ || liczba_obiektow != 0) return;
    zajete_komorki_.assign(static_cast<std::size_t>(liczba_komorek) + 1, false);
    odlozone_ = true;
    if (const detail::plik_rekordow* obiekty = plik_teraz(numer_obiektow); obiekty != nullptr) {
        obiekty_czekaja_ = true;
        pamiec_czekajacych_ = obiekty->pamiec();
    }
}

void pliki_indeksu::zapisz_czekajace_obiekty() {
    if (!obiekty_czekaja_) return;
    detail::plik_rekordow* plik = plik_teraz(numer_obiektow);
    obiekty_czekaja_ = false;
    try {
        for (std::int32_t n = 1; n <= czekajace_.liczba(); ++n) zapisz_obiekt(plik, n, czekajace_(n));
    } catch (...) {
        // They wait on, for the failure path to try again.
        obiekty_czekaja_ = true;
        throw;
    }
    czekajace_.oproznij();
}

void pliki_indeksu::dopisz_odlozone() {
    zapisz_czekajace_obiekty();
    if (!odlozone_) return;
    odlozone_ = false;
    zajete_komorki_.clear();
    zajete_komorki_.shrink_to_fit();
    // The links again from the first object, as the stores made them; the limit, had it been
    // reached, stops them at the same link again.
    ostatni_wezel = liczba_komorek;
    const pliki_operacji p = pliki_teraz();
    try {
        for (std::int32_t n = 1; n <= liczba_obiektow; ++n) {
            const rekord_obiektu r = czytaj_obiekt(p.obiekty, n);
            if (r.rodzaj == rodzaj_punkt)
                polacz(p.komorki, siatka.komorka_punktu(r.x_pocz, r.y_pocz), n);
            else if (r.rodzaj == rodzaj_tor)
                wpisz_w_komorki_odcinka(p.komorki, r.x_pocz, r.y_pocz, r.x_kon, r.y_kon, n);
        }
    } catch (const limit_wpisow_komorek&) {
        // The limit of cell entries, met where the stores met it; any other failure (a write
        // that the disk refused) leaves the files incomplete and is told.
    }
}

void pliki_indeksu::otworz() {
    plat_.otworz_rekordy(numer_obiektow, plik_obiektow_, rozmiar_obiektu);
    plat_.otworz_rekordy(numer_komorek, plik_komorek_, rozmiar_komorki);
    // The placement reads objects at random, while only a failed run writes the chains (for
    // whoever looks into the files it leaves): half of the chain file's memory goes to the
    // object file, whose pages would otherwise go out and come back.
    detail::plik_rekordow* obiekty = plik_teraz(numer_obiektow);
    detail::plik_rekordow* komorki = plik_teraz(numer_komorek);
    if (obiekty != nullptr && komorki != nullptr) {
        const std::size_t polowa = komorki->pamiec() / 2;
        komorki->ustaw_pamiec(komorki->pamiec() - polowa);
        obiekty->ustaw_pamiec(obiekty->pamiec() + polowa);
    }
}

void pliki_indeksu::usun_dane_pomocnicze() {
    plat_.usun_plik(plik_obiektow_);
    plat_.usun_plik(plik_komorek_);
    // Deleted, the files want no chain any more, even should a later step of the run fail.
    odlozone_ = false;
    zajete_komorki_.clear();
    obiekty_czekaja_ = false;
    czekajace_.oproznij();
}

detail::plik_rekordow* pliki_indeksu::plik_teraz(int numer) const noexcept {
    detail::plik_rekordow* plik = plat_.rekordy_bezposrednio(numer);
    // A file opened under the number with other records is left to the platform's calls.
    const std::size_t rozmiar = numer == numer_obiektow ? rozmiar_obiektu : rozmiar_komorki;
    return plik != nullptr && plik->rozmiar_rekordu() == rozmiar ? plik : nullptr;
}

void pliki_indeksu::zapisz_obiekt(detail::plik_rekordow* plik, std::int32_t n, const rekord_obiektu& r) {
    // Objects wait only while they come one after another (an object that memory ran out for
    // as it was stored leaves a gap, which the file keeps as zeros) and the file is at hand.
    if (obiekty_czekaja_ && (plik == nullptr || n != czekajace_.liczba() + 1)) zapisz_czekajace_obiekty();
    if (obiekty_czekaja_) {
        // Longer first, as a write is: an object that memory runs out for still counts.
        plik->ustaw_liczbe_rekordow(n);
        if (r.rodzaj == rodzaj_tor)
            czekajace_.dodaj_odcinek(r.x_pocz, r.y_pocz, r.x_kon, r.y_kon);
        else
            czekajace_.dodaj_punkt(r.x_pocz, r.y_pocz);
        if (czekajace_.bajty() > pamiec_czekajacych_) zapisz_czekajace_obiekty();
        return;
    }
    unsigned char bajty[rozmiar_obiektu];
    std::memcpy(bajty + 0, &r.x_pocz, 8);
    std::memcpy(bajty + 8, &r.rezerwa, 8);
    std::memcpy(bajty + 16, &r.y_pocz, 8);
    std::memcpy(bajty + 24, &r.x_kon, 8);
    std::memcpy(bajty + 32, &r.y_kon, 8);
    bajty[40] = r.rodzaj;
    if (plik != nullptr)
        plik->zapisz<rozmiar_obiektu>(n, bajty);
    else
        plat_.zapisz_rekord(numer_obiektow, n, bajty);
}

rekord_obiektu pliki_indeksu::czytaj_obiekt(detail::plik_rekordow* plik, std::int32_t n) const {
    if (obiekty_czekaja_) return czekajace_(n);
    // Read where it lies when it can be: a copy through a buffer would make every field wait
    // for the copy's stores.
    unsigned char bajty_kopii[rozmiar_obiektu];
    const unsigned char* bajty = plik != nullptr ? plik->w_miejscu<rozmiar_obiektu>(n, false) : nullptr;
    if (bajty == nullptr) {
        if (plik != nullptr)
            plik->czytaj<rozmiar_obiektu>(n, bajty_kopii);
        else
            plat_.czytaj_rekord(numer_obiektow, n, bajty_kopii);
        bajty = bajty_kopii;
    }
    return obiekt_z_bajtow(bajty);
}

rekord_obiektu pliki_indeksu::czytaj_obiekt(std::int32_t n) {
    return czytaj_obiekt(plat_.rekordy_bezposrednio(numer_obiektow), n);
}

void pliki_indeksu::czytnik_obiektow::zapowiedz(std::int32_t n) const noexcept {
    if (w_pamieci_ != nullptr) {
        __builtin_prefetch(w_pamieci_->wspolrzedne(n));
        return;
    }
    if (plik_ == nullptr) return;
    const unsigned char* const bajty = plik_->w_pamieci<rozmiar_obiektu>(n);
    if (bajty == nullptr) return;
    // Both lines of the cache that a record may span.
    __builtin_prefetch(bajty);
    __builtin_prefetch(bajty + rozmiar_obiektu - 1);
}

rekord_komorki pliki_indeksu::czytaj_komorke(detail::plik_rekordow* plik, std::int32_t n) const {
    unsigned char bajty[rozmiar_komorki];
    if (plik != nullptr)
        plik->czytaj<rozmiar_komorki>(n, bajty);
    else
        plat_.czytaj_rekord(numer_komorek, n, bajty);
    rekord_komorki r;
    std::memcpy(&r.ostatni, bajty + 0, 4);
    std::memcpy(&r.nastepny, bajty + 4, 4);
    std::memcpy(&r.obiekt, bajty + 8, 4);
    return r;
}

rekord_komorki pliki_indeksu::czytaj_komorke(std::int32_t n) {
    return czytaj_komorke(plat_.rekordy_bezposrednio(numer_komorek), n);
}

void pliki_indeksu::zapisz_komorke(detail::plik_rekordow* plik, std::int32_t n, const rekord_komorki& r) {
    unsigned char bajty[rozmiar_komorki];
    std::memcpy(bajty + 0, &r.ostatni, 4);
    std::memcpy(bajty + 4, &r.nastepny, 4);
    std::memcpy(bajty + 8, &r.obiekt, 4);
    if (plik != nullptr)
        plik->zapisz<rozmiar_komorki>(n, bajty);
    else
        plat_.zapisz_rekord(numer_komorek, n, bajty);
}

bool pliki_indeksu::wpisz_odcinek(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    if (std::sqrt(dx * dx + dy * dy) < 1) return false;
    if (liczba_obiektow == INT32_MAX) throw blad_wykonania(komunikaty::klucz::przyczyna_za_duzo_obiektow);
    const pliki_operacji p = pliki_teraz();
    ++liczba_obiektow;
    zapisz_obiekt(p.obiekty, liczba_obiektow, rekord_obiektu{x1, 0, y1, x2, y2, rodzaj_tor});
    wpisz_w_komorki_odcinka(p.komorki, x1, y1, x2, y2, liczba_obiektow);
    return true;
}

void pliki_indeksu::wpisz_w_komorki_odcinka(detail::plik_rekordow* plik, double x1, double y1, double x2, double y2,
                                            std::int32_t n) {
    const prostokat_komorek c = siatka.komorki_odcinka(x1, y1, x2, y2);
    for (int kolumna = c.k_od; kolumna <= c.k_do; ++kolumna)
        for (int wiersz = c.w_od; wiersz <= c.w_do; ++wiersz)
            polacz(plik, siatka_komorek::numer_komorki(kolumna, wiersz), n);
}

void pliki_indeksu::polacz(detail::plik_rekordow* plik, std::int32_t k, std::int32_t n) {
    if (!odlozone_) {
        dopisz_do_komorki(plik, k, n);
        return;
    }
    // The first object of a cell goes into its head; every later one takes a node.
    std::vector<bool>::reference zajeta = zajete_komorki_[static_cast<std::size_t>(k)];
    if (!zajeta) {
        zajeta = true;
        return;
    }
    if (ostatni_wezel == INT32_MAX) throw limit_wpisow_komorek();
    ++ostatni_wezel;
}

std::int32_t pliki_indeksu::wpisz_punkt(double x, double y) {
    if (liczba_obiektow == INT32_MAX) throw blad_wykonania(komunikaty::klucz::przyczyna_za_duzo_obiektow);
    const pliki_operacji p = pliki_teraz();
    ++liczba_obiektow;
    zapisz_obiekt(p.obiekty, liczba_obiektow, rekord_obiektu{x, 0, y, 0, 0, rodzaj_punkt});
    const std::int32_t k = siatka.komorka_punktu(x, y);
    polacz(p.komorki, k, liczba_obiektow);
    return k;
}

void pliki_indeksu::dopisz_do_komorki(std::int32_t k, std::int32_t n) {
    dopisz_do_komorki(plat_.rekordy_bezposrednio(numer_komorek), k, n);
}

void pliki_indeksu::dopisz_do_komorki(detail::plik_rekordow* plik, std::int32_t k, std::int32_t n) {
    // The head and the chain's last node change in one field each, which is written in place
    // when the platform holds the record in memory; the bytes come out as by whole records.
    unsigned char* g = plik != nullptr ? plik->w_miejscu<rozmiar_komorki>(k, true) : nullptr;
    if (g == nullptr) {
        dopisz_do_komorki_rekordami(plik, k, n);
        return;
    }
    std::int32_t h;
    std::memcpy(&h, g, 4);
    if (h == 0) {
        const rekord_komorki glowa{k, 0, n};
        std::memcpy(g + 0, &glowa.ostatni, 4);
        std::memcpy(g + 4, &glowa.nastepny, 4);
        std::memcpy(g + 8, &glowa.obiekt, 4);
        return;
    }
    if (ostatni_wezel == INT32_MAX) throw limit_wpisow_komorek();
    const std::int32_t m = ++ostatni_wezel;
    std::memcpy(g, &m, 4);
    if (h == k) {
        std::memcpy(g + 4, &m, 4);
    } else if (unsigned char* t = plik->w_miejscu<rozmiar_komorki>(h, true); t != nullptr) {
        std::memcpy(t + 4, &m, 4);
    } else {
        rekord_komorki koniec = czytaj_komorke(plik, h);
        koniec.nastepny = m;
        zapisz_komorke(plik, h, koniec);
    }
    zapisz_komorke(plik, m, rekord_komorki{0, 0, n});
}

void pliki_indeksu::dopisz_do_komorki_rekordami(detail::plik_rekordow* plik, std::int32_t k, std::int32_t n) {
    rekord_komorki glowa = czytaj_komorke(plik, k);
    if (glowa.ostatni == 0) {
        zapisz_komorke(plik, k, rekord_komorki{k, 0, n});
        return;
    }
    const std::int32_t h = glowa.ostatni;
    if (ostatni_wezel == INT32_MAX) throw limit_wpisow_komorek();
    const std::int32_t m = ++ostatni_wezel;
    // Head k as just read is not read a second time.
    glowa.ostatni = m;
    zapisz_komorke(plik, k, glowa);
    // When the chain had one node, h is the head just written.
    rekord_komorki koniec = h == k ? glowa : czytaj_komorke(plik, h);
    koniec.nastepny = m;
    zapisz_komorke(plik, h, koniec);
    zapisz_komorke(plik, m, rekord_komorki{0, 0, n});
}

}  // namespace kresto
