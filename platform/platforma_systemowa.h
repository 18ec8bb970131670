// The operating-system layer on POSIX: files through buffered descriptors, record files kept
// in memory and written back, path texts mapped to the file system.
#pragma once

#include <array>
#include <filesystem>
#include <memory>

#include "platform/platforma.h"

namespace kresto {

// The file-system path that a program text names. "\" separates components; a component that
// does not exist as spelled matches an existing entry without regard to case (exact spelling
// first, otherwise the first match in byte order), and a Windows-1250 name also matches an
// entry whose UTF-8 name is the same text. Components that match nothing are kept as spelled
// (converted to UTF-8 when they hold 8-bit letters), so that a file can be created there.
std::filesystem::path sciezka_systemowa(const std::string& tekst);

// A file-system name as a program text: Windows-1250 when the UTF-8 name can be written so,
// otherwise its bytes.
std::string nazwa_programu(const std::string& nazwa_systemowa);

// The folder that holds the running executable, as a program text ("\" separated).
std::string folder_pliku_wykonywalnego();

class platforma_systemowa : public platforma {
public:
    platforma_systemowa();
    ~platforma_systemowa() override;

    void otworz_do_odczytu(int numer, const std::string& sciezka) override;
    void otworz_do_zapisu(int numer, const std::string& sciezka) override;
    void otworz_do_dopisania(int numer, const std::string& sciezka) override;
    void otworz_rekordy(int numer, const std::string& sciezka, std::size_t rozmiar_rekordu) override;
    void zamknij_wszystkie() noexcept override;
    void zamknij(int numer) noexcept override;
    int liczba_otwartych() const noexcept override;

    void czytaj_linie(int numer, std::string& linia) override;
    bool koniec_pliku(int numer) override;
    void zapisz_linie(int numer, std::string_view tekst) override;

    void czytaj_rekord(int numer, std::int64_t numer_rekordu, void* bufor) override;
    void zapisz_rekord(int numer, std::int64_t numer_rekordu, const void* bufor) override;

    void utworz_plik_zer(const std::string& sciezka, std::int64_t liczba_bajtow) override;
    std::int64_t dlugosc_pliku(const std::string& sciezka) override;
    void usun_plik(const std::string& sciezka) override;
    bool plik_istnieje(const std::string& sciezka) override;
    bool folder_istnieje(const std::string& sciezka) override;
    pisownia pisownia_nazwy(const std::string& folder, const std::string& nazwa, std::string& na_dysku) override;
    std::vector<std::string> podfoldery(const std::string& folder) override;
    std::vector<std::string> pliki(const std::string& folder) override;
    std::string tozsamosc_folderu(const std::string& folder) override;
    void czytaj_folder(const std::string& folder, zawartosc_folderu& z) override;

    double sekundy_od_polnocy() override;
    bool zajmij_folder(const std::string& folder) override;
    void zwolnij_folder() noexcept override;

    // Fault injection for tests: when n > 0, the n-th failable operation from now on (open,
    // line read, line write, record read or write, length, deletion, folder listing) throws
    // blad_wykonania as if the system had refused it. 0 turns it off.
    void awaria_operacji(std::int64_t n) noexcept;
    // Failable operations made so far.
    std::int64_t liczba_operacji() const noexcept;

    struct plik;

private:
    plik& otwarty(int numer);
    void operacja();

    std::array<std::unique_ptr<plik>, najwyzszy_numer_pliku + 1> pliki_;
    std::int64_t operacje_ = 0;
    std::int64_t awaria_ = 0;
    std::unique_ptr<class blokada_pliku> blokada_;
};

}  // namespace kresto
