// The second reading: the index filled from the scenery files, the buildings listed.
#include "placement/druga_lektura.h"

#include <algorithm>
#include <array>
#include <new>

#include "placement/zapamietane_wpisy.h"
#include "platform/tekst.h"
#include "scenery/normalizacja.h"
#include "state/teksty.h"

namespace kresto {

namespace {

// A track point word is taken only when it is a number in its whole length.
double wspolrzedna_punktu_toru(std::string_view slowo) {
    double wartosc = 0;
    if (!liczba_ze_slowa(slowo, wartosc))
        throw blad_wykonania("a word of a track point is not a number: '" + std::string(slowo) + "'");
    return wartosc;
}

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

std::uint64_t druga_lektura::wiersze_budynkow::skrot(std::string_view nazwa) noexcept {
    // The length and the last eight letters folded to lower case, so that names differing in
    // case meet; file names differ mostly at their ends.
    const auto& male = male_litery();
    std::uint64_t h = 0;
    for (std::size_t i = nazwa.size() > 8 ? nazwa.size() - 8 : 0; i < nazwa.size(); ++i)
        h = (h << 8) | male[static_cast<unsigned char>(nazwa[i])];
    h ^= static_cast<std::uint64_t>(nazwa.size()) * 0x9e3779b97f4a7c15ull;
    return h * 0xff51afd7ed558ccdull;
}

void druga_lektura::wiersze_budynkow::ustaw(const std::vector<Form1::wiersz_budynku>& budynki, int il) {
    nazwy_.clear();
    wiersze_.clear();
    std::size_t rozmiar = 16;
    int bity = 4;
    while (rozmiar < 4 * static_cast<std::size_t>(std::max(il, 0))) {
        rozmiar *= 2;
        ++bity;
    }
    przesuniecie_ = 64 - bity;
    miejsca_.assign(rozmiar, 0);
    for (int r = 1; r <= il && r <= Form1::max_typow_budynkow; ++r) {
        const std::string& nazwa = budynki[static_cast<std::size_t>(r)][0];
        if (znajdz(nazwa) != 0) continue;
        std::size_t m = miejsce(skrot(nazwa));
        while (miejsca_[m] != 0) m = (m + 1) & (rozmiar - 1);
        nazwy_.push_back(nazwa);
        wiersze_.push_back(r);
        miejsca_[m] = static_cast<std::uint32_t>(nazwy_.size());
    }
}

int druga_lektura::wiersze_budynkow::znajdz(std::string_view nazwa) const noexcept {
    if (miejsca_.empty()) return 0;
    // At most a quarter of the places are taken, so a run of taken places is short.
    for (std::size_t m = miejsce(skrot(nazwa));; m = (m + 1) & (miejsca_.size() - 1)) {
        const std::uint32_t i = miejsca_[m];
        if (i == 0) return 0;
        if (rowne_bez_wielkosci(nazwy_[i - 1], nazwa)) return wiersze_[i - 1];
    }
}

druga_lektura::druga_lektura(Form1& form)
    : f_(form),
      pliki_(form.plat, form.sciezka_programu),
      kubelki_(pliki_),
      zapis_(form),
      rozmieszczenie_(form, pliki_, kubelki_, zapis_),
      obserwator_(form.opcje.obserwator),
      plik_(form.plat, plik_sceny_nr, form.czytane) {
    linia_.reserve(4096);
    slowa_.reserve(64);
}

void druga_lektura::wykonaj() {
    wiersze_budynkow_.ustaw(f_.budynki, f_.il_budynkow);

    nrl = f_.opcje.pierwszy_numer - 1;
    if (obserwator_)
        obserwator_->poczatek_scenerii(
            {f_.plik_scenerii, f_.xmin, f_.ymin, f_.xmax, f_.ymax, f_.xod, f_.xdo, f_.yod, f_.ydo, f_.min_odleglosc});
    przygotuj_dane_pomocnicze();
    f_.plat.otworz_do_dopisania(plik_latarni_nr, f_.plik_latarni);
    f_.pokaz_status(teksty::drugie_czytanie());
    const tablica_nazw& lista = f_.lista_plikow;
    for (int i = 1; i <= Form1::max_plikow; ++i) {
        const std::string& nazwa = lista[static_cast<std::size_t>(i)];
        if (nazwa.empty()) break;
        // A file in which the first reading found no line with an entry gives this reading
        // nothing (terrain makes up most of a scenery's text): only its name is shown. The text
        // is taken as the first reading read it.
        if (lista.bez_wpisow(static_cast<std::size_t>(i))) {
            pokaz_czytany(nazwa);
            continue;
        }
        if (f_.zapamietane != nullptr && f_.zapamietane->zapamietany(i)) {
            odtworz_plik_sceny(nazwa, i);
            continue;
        }
        czytaj_plik_sceny(nazwa);
    }
    for (const znaleziony_budynek& budynek : znalezione_budynki) rozmieszczenie_.rozmiesc_latarnie(budynek, nrl);
    // The index is deleted before it is closed, so that its bytes, which nobody reads any
    // more, are not written back first. Should the deletion fail, the failure path closes
    // the files and they stay on disk whole.
    pliki_.usun_dane_pomocnicze();
    f_.plat.zamknij_wszystkie_sprawdzajac();
    if (f_.plat.dlugosc_pliku(f_.plik_latarni) == 0) f_.plat.usun_plik(f_.plik_latarni);
    f_.pokaz_status("");
    if (obserwator_) obserwator_->koniec_scenerii();
}

void druga_lektura::przygotuj_dane_pomocnicze() {
    pliki_.siatka.ustaw(f_.xmin, f_.ymin, f_.xmax, f_.ymax);
    f_.pokaz_status(teksty::generowanie_danych());
    pliki_.utworz_pliki();
    kubelki_.oproznij();
}

void druga_lektura::wpisz_odcinek(double x1, double y1, double x2, double y2) {
    if (!pliki_.wpisz_odcinek(x1, y1, x2, y2)) return;
    kubelki_.wpisano_odcinek(x1, y1, x2, y2);
    if (obserwator_) obserwator_->odcinek_toru(x1, y1, x2, y2);
}

void druga_lektura::wpisz_punkt(double x, double y) {
    kubelki_.wpisano_punkt_w_komorce(pliki_.wpisz_punkt(x, y));
    if (obserwator_) obserwator_->punkt_obiektu(x, y);
}

void druga_lektura::czytaj_plik_sceny(const std::string& nazwa) {
    const std::string sciezka = pelna_sciezka_scenerii(f_.sciezka_scenerii, nazwa);
    pokaz_czytany(nazwa);
    if (!plik_scenerii_obecny(f_.plat, sciezka)) return;
    platforma& plat = f_.plat;
    f_.czytane.otwarty(nazwa);
    try {
        plat.otworz_do_odczytu(plik_sceny_nr, sciezka);
        plik_.zacznij();
        do {
            const std::string_view surowa = plik_.czytaj();
            if (czy_komentarz(surowa)) continue;
            // The raw line holds the keywords exactly when its normalised form does; most lines
            // hold none and are not normalised at all.
            slowa_kluczowe klucze(surowa);
            if (!klucze.naglowek_toru() && !klucze.include() && !klucze.model()) continue;
            normalizowana(surowa);
            if (klucze.naglowek_toru()) klucze = wpisz_tor(klucze);
            if (klucze.include()) wpisz_include();
            if (klucze.model()) wpisz_model();
        } while (!plik_.koniec());
    } catch (const brak_miejsca_na_linie&) {
        // Out of memory for a line ends this file only; give the memory back before the next.
        linia_ = std::string();
        slowa_ = slowa_linii();
    }
    plat.zamknij(plik_sceny_nr);
    plik_.zacznij();
    f_.czytane.zamkniety();
}

// The entries that the first reading gathered, in the order in which a reading finds them.
void druga_lektura::odtworz_plik_sceny(const std::string& nazwa, int pozycja) {
    struct odbiorca : zapamietane_wpisy::odbiorca {
        druga_lektura& l;
        explicit odbiorca(druga_lektura& lektura) : l(lektura) {}
        void punkt(double x, double y) override { l.wpisz_punkt(x, y); }
        void odcinek(double x1, double y1, double x2, double y2) override { l.wpisz_odcinek(x1, y1, x2, y2); }
        void budynek(int wiersz_typu, bool w_obszarze, const std::array<double, 4>& liczby,
                     std::string_view include) override {
            if (!w_obszarze) {
                if (l.obserwator_) l.zglos_poza_obszarem(include, liczby, wiersz_typu);
                return;
            }
            l.dodaj_budynek(liczby, wiersz_typu);
            if (l.obserwator_)
                l.obserwator_->budynek_spotkany(
                    {l.f_.czytane.plik, l.f_.czytane.wiersz, include, wiersz_typu, true, l.znalezione_budynki.back()});
        }
    } o(*this);
    pokaz_czytany(nazwa);
    f_.czytane.otwarty(nazwa);
    f_.zapamietane->odtworz(pozycja, o, f_.czytane.wiersz);
    f_.czytane.zamkniety();
}

void druga_lektura::dodaj_budynek(const std::array<double, 4>& liczby, int wiersz_typu) {
    if (znalezione_budynki.size() >= max_znalezionych_budynkow)
        throw blad_wykonania("more than 50000 configured buildings in the area");
    znalezione_budynki.push_back(budynek_typu(liczby, wiersz_typu));
}

void druga_lektura::normalizowana(std::string_view surowa) {
    linia_.assign(surowa);
    normalizuj_linie(linia_);
}

void druga_lektura::pokaz_czytany(const std::string& nazwa) {
    status_ = teksty::czytam_plik();
    status_ += nazwa;
    f_.pokaz_status(status_);
}

slowa_kluczowe druga_lektura::wpisz_tor(const slowa_kluczowe& naglowek) {
    if (naglowek.tor_niewidoczny()) return naglowek;
    numeracja_bloku_toru numeracja(naglowek);
    // A block whose third line holds no point gives no segment, rather than one from whatever
    // point an earlier entry left behind.
    bool jest_pierwszy = false;
    // Body lines are normalised only where their words are needed: the points, and the last
    // line, which the reader's include and model tests take up.
    std::string_view surowa;
    const auto ostatnia = [&](const slowa_kluczowe& klucze) {
        if (klucze.include() || klucze.model()) normalizowana(surowa);
        return klucze;
    };
    for (;;) {
        surowa = plik_.czytaj();
        const slowa_kluczowe klucze(surowa);
        if (klucze.koniec_toru()) return ostatnia(klucze);
        const int n = numeracja.nastepna_surowa(surowa);
        if (n == numeracja_bloku_toru::pierwszy_punkt || n == numeracja_bloku_toru::drugi_punkt) {
            normalizowana(surowa);
            podziel_na_slowa(linia_, slowa_);
            if (czy_linia_punktu(slowa_)) {
                const double x = wspolrzedna_punktu_toru(slowa_[0]);
                const double y = wspolrzedna_punktu_toru(slowa_[2]);
                if (n == numeracja_bloku_toru::pierwszy_punkt) {
                    x1_ = x;
                    y1_ = y;
                    jest_pierwszy = true;
                } else {
                    if (jest_pierwszy) wpisz_odcinek(x1_, y1_, x, y);
                    return klucze;
                }
            }
        }
        // At the end of the file the view of the last line still holds.
        if (plik_.koniec()) return ostatnia(klucze);
    }
}

void druga_lektura::wpisz_include() {
    podziel_na_slowa(linia_, slowa_);
    if (slowa_.size() < 5) return;
    std::array<double, 4> liczby{};
    const std::string_view plik = slowa_[slowo_pliku_include];
    // Left out before its numbers are read, as if the scenery did not hold it.
    if (f_.opcje.pomin_latarnie && czy_include_latarni(plik, f_.includ_latarni)) return;
    if (!skanuj_parametry_include(slowa_, 4, liczby)) return;
    wpisz_punkt(liczby[0], liczby[2]);
    const bool w_obszarze = f_.xod <= liczby[0] && liczby[0] <= f_.xdo && f_.yod <= liczby[2] && liczby[2] <= f_.ydo;
    if (!w_obszarze) {
        if (obserwator_) zglos_budynek_poza_obszarem(plik, liczby);
        return;
    }
    const int wiersz_typu = wiersze_budynkow_.znajdz(plik);
    if (wiersz_typu == 0) return;
    dodaj_budynek(liczby, wiersz_typu);
    if (obserwator_)
        obserwator_->budynek_spotkany(
            {f_.czytane.plik, f_.czytane.wiersz, plik, wiersz_typu, true, znalezione_budynki.back()});
}

znaleziony_budynek druga_lektura::budynek_typu(const std::array<double, 4>& liczby, int wiersz_typu) const {
    const Form1::wiersz_budynku& wiersz = f_.budynki[static_cast<std::size_t>(wiersz_typu)];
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
    return b;
}

void druga_lektura::zglos_budynek_poza_obszarem(std::string_view plik, const std::array<double, 4>& liczby) {
    const int wiersz_typu = wiersze_budynkow_.znajdz(plik);
    if (wiersz_typu == 0) return;
    zglos_poza_obszarem(plik, liczby, wiersz_typu);
}

void druga_lektura::zglos_poza_obszarem(std::string_view plik, const std::array<double, 4>& liczby, int wiersz_typu) {
    // The type's columns are read here for the listener alone: a column that no building
    // inside the area needs must not make the run fail.
    znaleziony_budynek b;
    try {
        b = budynek_typu(liczby, wiersz_typu);
    } catch (const blad_wykonania&) {
        return;
    }
    obserwator_->budynek_spotkany({f_.czytane.plik, f_.czytane.wiersz, plik, wiersz_typu, false, b});
}

void druga_lektura::wpisz_model() {
    podziel_na_slowa(linia_, slowa_);
    double x = 0, y = 0;
    if (!wspolrzedne_modelu(slowa_, x, y)) return;
    wpisz_punkt(x, y);
}

}  // namespace kresto
