// The test platform: counted operations forwarded to the wrapped platform, failures on demand,
// and a clock of the test's own.
#include "tests/support/platforma_testowa.h"

namespace kresto::testy {

// n counts from the present moment: after 10 operations, n = 3 stores 13, and the third operation
// from now fails. Zero or a negative n switches failures off.
void platforma_testowa::awaria(std::int64_t n, bool trwala) noexcept {
    awaria_ = n > 0 ? operacje_ + n : 0;
    trwala_ = trwala;
}

void platforma_testowa::operacja() {
    ++operacje_;
    // Without trwala_ just the one operation with the stored number fails and later ones pass;
    // with it, every later one fails too. The count is raised first, so a failed operation uses up
    // its number.
    if (awaria_ > 0 && (operacje_ == awaria_ || (trwala_ && operacje_ > awaria_))) {
        ++awarie_;
        throw blad_wykonania("injected failure of operation " + std::to_string(operacje_));
    }
}

void platforma_testowa::otworz_do_odczytu(int numer, const std::string& sciezka) {
    // Counting comes before forwarding, so an injected failure leaves the wrapped platform
    // untouched. The other forwarding methods keep this order; the two checked closes add a real
    // close on failure.
    operacja();
    w_.otworz_do_odczytu(numer, sciezka);
}

void platforma_testowa::otworz_do_zapisu(int numer, const std::string& sciezka) {
    operacja();
    w_.otworz_do_zapisu(numer, sciezka);
}

void platforma_testowa::otworz_do_dopisania(int numer, const std::string& sciezka) {
    operacja();
    w_.otworz_do_dopisania(numer, sciezka);
}

void platforma_testowa::otworz_rekordy(int numer, const std::string& sciezka, std::size_t rozmiar_rekordu) {
    operacja();
    w_.otworz_rekordy(numer, sciezka, rozmiar_rekordu);
}

void platforma_testowa::zamknij_wszystkie_sprawdzajac() {
    // A failed close still closes, as the system's does.
    try {
        operacja();
    } catch (...) {
        // The unchecked close is used here, and the bare throw then passes on the injected error
        // itself.
        w_.zamknij_wszystkie();
        throw;
    }
    w_.zamknij_wszystkie_sprawdzajac();
}

void platforma_testowa::zamknij_sprawdzajac(int numer) {
    try {
        operacja();
    } catch (...) {
        // Closes this one number; other open files stay open, unlike in
        // zamknij_wszystkie_sprawdzajac.
        w_.zamknij(numer);
        throw;
    }
    w_.zamknij_sprawdzajac(numer);
}

void platforma_testowa::czytaj_linie(int numer, std::string& linia) {
    operacja();
    w_.czytaj_linie(numer, linia);
}

void platforma_testowa::zapisz_linie(int numer, std::string_view tekst) {
    operacja();
    w_.zapisz_linie(numer, tekst);
}

void platforma_testowa::czytaj_rekord(int numer, std::int64_t numer_rekordu, void* bufor) {
    operacja();
    w_.czytaj_rekord(numer, numer_rekordu, bufor);
}

void platforma_testowa::zapisz_rekord(int numer, std::int64_t numer_rekordu, const void* bufor) {
    operacja();
    w_.zapisz_rekord(numer, numer_rekordu, bufor);
}

void platforma_testowa::utworz_plik_zer(const std::string& sciezka, std::int64_t liczba_bajtow) {
    operacja();
    w_.utworz_plik_zer(sciezka, liczba_bajtow);
}

std::int64_t platforma_testowa::dlugosc_pliku(const std::string& sciezka) {
    operacja();
    return w_.dlugosc_pliku(sciezka);
}

void platforma_testowa::zachowaj_kopie(const std::string& plik, const std::string& kopia) {
    operacja();
    w_.zachowaj_kopie(plik, kopia);
}

void platforma_testowa::usun_plik(const std::string& sciezka) {
    operacja();
    w_.usun_plik(sciezka);
}

std::vector<std::string> platforma_testowa::podfoldery(const std::string& folder) {
    operacja();
    return w_.podfoldery(folder);
}

std::vector<std::string> platforma_testowa::pliki(const std::string& folder) {
    operacja();
    return w_.pliki(folder);
}

void platforma_testowa::czytaj_folder(const std::string& folder, zawartosc_folderu& z) {
    // On an injected failure z keeps what the caller had in it.
    operacja();
    w_.czytaj_folder(folder, z);
}

// Clock readings have a count of their own and do not pass through operacja, so they neither fail
// nor shift the number of the operation that awaria chose.
double platforma_testowa::sekundy_od_polnocy() {
    ++odczyty_zegara_;
    // Runs before the time is taken, with the number of this reading from 1, so a change it makes
    // to czas already shows in the value returned.
    if (przed_odczytem) przed_odczytem(*this, odczyty_zegara_);
    const double teraz = czas;
    // Time moves only by readings: with czas at 10 and krok at 0.5, successive calls give 10, 10.5
    // and 11.
    czas += krok;
    return teraz;
}

}  // namespace kresto::testy
