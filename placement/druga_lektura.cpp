// The second reading: the index filled from the scenery files, the buildings listed.
#include "placement/druga_lektura.h"

#include <array>
#include <cmath>

#include "placement/zapamietane_wpisy.h"
#include "platform/tekst.h"
#include "state/teksty.h"

namespace kresto {

druga_lektura::druga_lektura(Form1& form)
    : f_(form),
      pliki_(form.plat, form.sciezka_programu),
      kubelki_(pliki_),
      zapis_(form),
      rozmieszczenie_(form, pliki_, kubelki_, zapis_),
      obserwator_(form.opcje.obserwator),
      plik_(form.plat, plik_sceny_nr, form.czytane),
      reguly_(form),
      wpisy_(*this) {}

void druga_lektura::wykonaj() {
    nrl = f_.opcje.pierwszy_numer - 1;
    // The distances as the curves keep them: one beyond a double keeps no lamp away.
    const auto trzymana = [](double d) { return std::isfinite(d) ? d : 0.0; };
    if (obserwator_)
        obserwator_->poczatek_scenerii({f_.plik_scenerii, f_.xmin, f_.ymin, f_.xmax, f_.ymax, f_.xod, f_.xdo, f_.yod,
                                        f_.ydo, f_.min_odleglosc, trzymana(f_.odleglosc_latarnia_tor),
                                        trzymana(f_.odleglosc_latarnia_droga)});
    przygotuj_dane_pomocnicze();
    f_.plat.otworz_do_dopisania(plik_latarni_nr, f_.plik_latarni);
    f_.pokaz_status(teksty::drugie_czytanie());
    if (f_.zapamietane != nullptr)
        rozmieszczenie_.krzywe().zarezerwuj(f_.zapamietane->krzywe(), f_.zapamietane->kawalki_krzywych());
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
    oddaj_pamiec_odtworzonych(1);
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
    // The placement searches the buckets and reads the objects from memory; only a failed run
    // writes the files it keeps.
    pliki_.odloz_zapis();
    kubelki_.oproznij();
}

std::string druga_lektura::przed_pozostawieniem_indeksu() noexcept {
    try {
        std::string niepelne;
        try {
            pliki_.dopisz_odlozone();
        } catch (const blad_wykonania& e) {
            niepelne = e.what();
        } catch (const std::bad_alloc&) {
            niepelne = "out of memory";
        }
        // Closed here, where a refused write of their last pages can still be told; the
        // failure path closes the other files.
        for (const int numer : {pliki_indeksu::numer_obiektow, pliki_indeksu::numer_komorek}) {
            try {
                f_.plat.zamknij_sprawdzajac(numer);
            } catch (const blad_wykonania& e) {
                if (niepelne.empty()) niepelne = e.what();
            }
        }
        return niepelne;
    } catch (...) {
        // Telling it needs memory, which may be what ran out.
        f_.plat.zamknij(pliki_indeksu::numer_obiektow);
        f_.plat.zamknij(pliki_indeksu::numer_komorek);
        return "out of memory";
    }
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

void druga_lektura::wpisz_krzywa(const krzywa_sceny& k) {
    if (obserwator_) obserwator_->krzywa(k);
    rozmieszczenie_.krzywe().dodaj(k);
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
        reguly_.nowy_plik();
        do {
            plik_.czytaj();
            reguly_.wiersz(plik_, wpisy_);
        } while (!plik_.koniec());
        // A block opened on the last line reads past the end, and fails as that reading does.
        if (reguly_.blok_otwarty_bez_wiersza()) plik_.czytaj();
        reguly_.koniec_pliku(wpisy_);
    } catch (const brak_miejsca_na_linie&) {
        // Out of memory for a line ends this file only.
        reguly_.nowy_plik();
    }
    plat.zamknij(plik_sceny_nr);
    plik_.zacznij();
    f_.czytane.zamkniety();
}

// The entries that the first reading gathered, in the order in which a reading finds them.
void druga_lektura::odtworz_plik_sceny(const std::string& nazwa, int pozycja) {
    pokaz_czytany(nazwa);
    f_.czytane.otwarty(nazwa);
    f_.zapamietane->odtworz(pozycja, wpisy_, f_.czytane.wiersz);
    f_.czytane.zamkniety();
    oddaj_pamiec_odtworzonych(std::size_t{4} << 20);
}

void druga_lektura::oddaj_pamiec_odtworzonych(std::size_t co_najmniej) noexcept {
    // The heap may keep what the replay freed resident while the index takes memory of its
    // own from the system: asked to give it back now and then, the system holds what the
    // reading holds. Each asking walks the heap, so it waits for megabytes.
    if (f_.zapamietane == nullptr) return;
    const std::size_t zwolnione = f_.zapamietane->zwolnione_bajty();
    if (zwolnione - oddane_systemowi_ < co_najmniej) return;
    f_.plat.oddaj_wolna_pamiec();
    oddane_systemowi_ = zwolnione;
}

void druga_lektura::spotkany(int wiersz_typu, bool w_obszarze, const std::array<double, 4>& liczby,
                             std::string_view include, bool z_modelu) {
    if (!w_obszarze) {
        poza_obszarem(include, liczby, wiersz_typu, z_modelu);
        return;
    }
    dodaj_budynek(liczby, wiersz_typu, z_modelu);
    // Every building met stands in the scenery, inside the area or not.
    if (f_.obrysy_jako_przeszkody)
        rozmieszczenie_.przeszkody_innych().dodaj_obrys(obrys_budynku_z(znalezione_budynki.back()));
    if (obserwator_)
        obserwator_->budynek_spotkany(
            {f_.czytane.plik, f_.czytane.wiersz, include, wiersz_typu, true, znalezione_budynki.back()});
}

void druga_lektura::dodaj_budynek(const std::array<double, 4>& liczby, int wiersz_typu, bool z_modelu) {
    if (znalezione_budynki.size() >= max_znalezionych_budynkow)
        throw blad_wykonania(komunikaty::klucz::przyczyna_za_duzo_budynkow);
    znalezione_budynki.push_back(budynek_typu(liczby, wiersz_typu, z_modelu));
}

void druga_lektura::pokaz_czytany(const std::string& nazwa) {
    status_ = teksty::czytam_plik();
    status_ += nazwa;
    f_.pokaz_status(status_);
}

znaleziony_budynek druga_lektura::budynek_typu(const std::array<double, 4>& liczby, int wiersz_typu,
                                               bool z_modelu) const {
    const Form1::wiersz_budynku& wiersz =
        (z_modelu ? f_.modele_budynkow : f_.budynki)[static_cast<std::size_t>(wiersz_typu)];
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
    // Words after the sixth column were free text before they gave the middle ("dom
    // parterowy", "12 pięter"): they give it only as numbers, the second absent or a number too.
    if (czy_liczba(wiersz[7]) && (wiersz[8].empty() || czy_liczba(wiersz[8]))) {
        b.srodek_wzdluz = liczba_z_tekstu(wiersz[7]);
        b.srodek_w_poprzek = liczba_z_tekstu(wiersz[8]);
    }
    b.z_modelu = z_modelu;
    return b;
}

void druga_lektura::poza_obszarem(std::string_view plik, const std::array<double, 4>& liczby, int wiersz_typu,
                                  bool z_modelu) {
    if (!f_.obrysy_jako_przeszkody && !obserwator_) return;
    // The type's columns are read here for the outline and the listener alone: a column that
    // no building inside the area needs must not make the run fail, and gives no outline.
    znaleziony_budynek b;
    try {
        b = budynek_typu(liczby, wiersz_typu, z_modelu);
    } catch (const blad_wykonania&) {
        return;
    }
    if (f_.obrysy_jako_przeszkody) rozmieszczenie_.przeszkody_innych().dodaj_obrys(obrys_budynku_z(b));
    if (obserwator_) obserwator_->budynek_spotkany({f_.czytane.plik, f_.czytane.wiersz, plik, wiersz_typu, false, b});
}

}  // namespace kresto
