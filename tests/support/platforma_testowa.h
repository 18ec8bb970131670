// A platform for tests around any other: it counts the operations that can fail, makes the
// n-th of them fail once or every one from the n-th on (as a full disk does), and gives the
// time of a clock that the test sets and moves.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/platforma.h"

namespace kresto::testy {

class platforma_testowa : public platforma {
public:
    explicit platforma_testowa(platforma& wewnetrzna) : w_(wewnetrzna) {}

    // The n-th operation from now (1: the next) throws blad_wykonania as if the system had
    // refused it; with `trwala`, so does every later one until bez_awarii. n <= 0 turns it off.
    // The operations: the four openings, line reading and writing, record reading and writing,
    // a file of zeros, length, deletion, the keeping of a copy, folder listings, and the close
    // that checks what was written (its flush included), of one file or of all. A close that
    // reports nothing cannot fail. It offers no
    // direct record access (rekordy_bezposrednio), so that every record access is one of them.
    void awaria(std::int64_t n, bool trwala = false) noexcept;
    void bez_awarii() noexcept { awaria(0); }
    // Operations made so far, failed ones included; and the failed ones.
    std::int64_t operacje() const noexcept { return operacje_; }
    std::int64_t awarie() const noexcept { return awarie_; }

    // The clock: sekundy_od_polnocy gives `czas`, then adds `krok` to it. Before each reading
    // `przed_odczytem` (when set) is called with the number of the reading, from 1, and may
    // set or move the clock.
    double czas = 12 * 3600.0;
    double krok = 0;
    std::function<void(platforma_testowa&, std::int64_t)> przed_odczytem;
    std::int64_t odczyty_zegara() const noexcept { return odczyty_zegara_; }

    void otworz_do_odczytu(int numer, const std::string& sciezka) override;
    void otworz_do_zapisu(int numer, const std::string& sciezka) override;
    void otworz_do_dopisania(int numer, const std::string& sciezka) override;
    void otworz_rekordy(int numer, const std::string& sciezka, std::size_t rozmiar_rekordu) override;
    void zamknij_wszystkie() noexcept override { w_.zamknij_wszystkie(); }
    void zamknij_wszystkie_sprawdzajac() override;
    void zamknij(int numer) noexcept override { w_.zamknij(numer); }
    void zamknij_sprawdzajac(int numer) override;
    int liczba_otwartych() const noexcept override { return w_.liczba_otwartych(); }

    void czytaj_linie(int numer, std::string& linia) override;
    bool koniec_pliku(int numer) override { return w_.koniec_pliku(numer); }
    void zapisz_linie(int numer, std::string_view tekst) override;
    void czytaj_rekord(int numer, std::int64_t numer_rekordu, void* bufor) override;
    void zapisz_rekord(int numer, std::int64_t numer_rekordu, const void* bufor) override;
    void oddaj_wolna_pamiec() noexcept override { w_.oddaj_wolna_pamiec(); }

    void utworz_plik_zer(const std::string& sciezka, std::int64_t liczba_bajtow) override;
    std::int64_t dlugosc_pliku(const std::string& sciezka) override;
    void usun_plik(const std::string& sciezka) override;
    void zachowaj_kopie(const std::string& plik, const std::string& kopia) override;
    bool plik_istnieje(const std::string& sciezka) override { return w_.plik_istnieje(sciezka); }
    bool folder_istnieje(const std::string& sciezka) override { return w_.folder_istnieje(sciezka); }
    std::vector<std::string> podfoldery(const std::string& folder) override;
    std::vector<std::string> pliki(const std::string& folder) override;
    std::string tozsamosc_folderu(const std::string& folder) override { return w_.tozsamosc_folderu(folder); }
    void czytaj_folder(const std::string& folder, zawartosc_folderu& z) override;

    std::string sciezka_do_pokazania(const std::string& sciezka) override { return w_.sciezka_do_pokazania(sciezka); }

    double sekundy_od_polnocy() override;
    bool zajmij_folder(const std::string& folder) override { return w_.zajmij_folder(folder); }
    void zwolnij_folder() noexcept override { w_.zwolnij_folder(); }

private:
    void operacja();

    platforma& w_;
    std::int64_t operacje_ = 0;
    std::int64_t awarie_ = 0;
    std::int64_t awaria_ = 0;  // number of the failing operation, 0 for none
    bool trwala_ = false;
    std::int64_t odczyty_zegara_ = 0;
};

}  // namespace kresto::testy
