// The operating-system layer: the files by number, the path resolution, the folder listings,
// the clock and the run lock, over the system calls of platform/system.h. The shared parts live
// in sciezki.cpp (paths), pliki_tekstowe.cpp (lines), pliki_rekordow.cpp (records),
// listy_folderow.cpp (listings) and platforma_systemowa.cpp (the rest); each system adds its
// system_*.cpp and blokada_pliku_*.cpp.
#pragma once

#include <array>
#include <filesystem>
#include <memory>

#include "platform/komunikaty.h"
#include "platform/platforma.h"
#include "platform/sciezki.h"

namespace kresto {

namespace detail {
enum class otwarcie;
}

// The folder that holds the running executable, as a program text ("\" separated).
std::string folder_pliku_wykonywalnego();
// The program folder of the running program, as a program text: where kresto.ini is read and
// the outputs are written. The folder of the executable (the portable layout of a build folder
// and of the Windows zip), unless the program is installed: an executable in PREFIX/bin with no
// kresto.ini beside it and the example PREFIX/share/kresto/kresto.ini. An installed program
// cannot write beside itself and uses the user's data folder, kresto below
// folder_danych_uzytkownika, which is made on the first start with a copy of the example.
std::string folder_programu();
// Whether the program is installed and the kresto.ini of its program folder is still the
// example, byte for byte, as its first start copied it.
bool konfiguracja_z_przykladu();
// The same folder as the system names it.
std::filesystem::path sciezka_folderu_programu();
// A folder that the system names `sciezka`, as a program text: its names in the program's
// code page where they fit, "\" between them.
std::string tekst_folderu(const std::filesystem::path& sciezka);
// Whether a program text can name the folder: the texts put "\" between names, so where the
// system's own separator is another one, a "\" inside a name would split it there and the
// program would read and write in another folder; on Win32, where the texts become the
// system's names from Windows-1250, a name with a letter that the code page cannot hold would
// be spelled as another name. A front end refuses a program folder that fails this.
bool sciezka_wyrazalna(const std::filesystem::path& sciezka);
// The text that says why a folder that sciezka_wyrazalna refuses cannot be named (its one
// argument the folder): a '\' in its path, or on Windows a letter outside Windows-1250;
// `domyslny` for the program's own folder, which --program-dir can replace.
komunikaty::klucz powod_niewyrazalnej(bool domyslny);

class platforma_systemowa : public platforma {
public:
    // Each record file keeps at most `pamiec_rekordow` bytes of its pages in memory.
    explicit platforma_systemowa(std::size_t pamiec_rekordow = domyslna_pamiec_rekordow);
    ~platforma_systemowa() override;
    static constexpr std::size_t domyslna_pamiec_rekordow = std::size_t{128} << 20;

    void otworz_do_odczytu(int numer, const std::string& sciezka) override;
    void otworz_do_zapisu(int numer, const std::string& sciezka) override;
    void otworz_do_dopisania(int numer, const std::string& sciezka) override;
    void otworz_rekordy(int numer, const std::string& sciezka, std::size_t rozmiar_rekordu) override;
    void zamknij_wszystkie() noexcept override;
    void zamknij_wszystkie_sprawdzajac() override;
    void zamknij(int numer) noexcept override;
    void zamknij_sprawdzajac(int numer) override;
    int liczba_otwartych() const noexcept override;

    void czytaj_linie(int numer, std::string& linia) override;
    void czytaj_wiersze(int numer, paczka_linii& paczka) override;
    bool koniec_pliku(int numer) override;
    void zapisz_linie(int numer, std::string_view tekst) override;

    void czytaj_rekord(int numer, std::int64_t numer_rekordu, void* bufor) override;
    void zapisz_rekord(int numer, std::int64_t numer_rekordu, const void* bufor) override;
    detail::plik_rekordow* rekordy_bezposrednio(int numer) noexcept override;
    void oddaj_wolna_pamiec() noexcept override;

    void utworz_plik_zer(const std::string& sciezka, std::int64_t liczba_bajtow) override;
    std::int64_t dlugosc_pliku(const std::string& sciezka) override;
    void usun_plik(const std::string& sciezka) override;
    void zachowaj_kopie(const std::string& plik, const std::string& kopia) override;
    bool plik_istnieje(const std::string& sciezka) override;
    bool folder_istnieje(const std::string& sciezka) override;
    pisownia pisownia_nazwy(const std::string& folder, const std::string& nazwa, std::string& na_dysku) override;
    std::vector<std::string> podfoldery(const std::string& folder) override;
    std::vector<std::string> pliki(const std::string& folder) override;
    std::string tozsamosc_folderu(const std::string& folder) override;
    void czytaj_folder(const std::string& folder, zawartosc_folderu& z) override;

    std::string sciezka_do_pokazania(const std::string& sciezka) override;

    double sekundy_od_polnocy() override;
    bool zajmij_folder(const std::string& folder) override;
    void zwolnij_folder() noexcept override;

    // The clock of the path resolution's short-lived folder listings (rozwiazywanie_sciezek),
    // for tests, which move it.
    void ustaw_zegar_list(std::function<double()> zegar) { sciezki_.ustaw_zegar(std::move(zegar)); }

    struct plik;

private:
    plik& otwarty(int numer);
    void otworz(int numer, const std::string& sciezka, detail::otwarcie jak, std::size_t rozmiar_rekordu);
    std::filesystem::path systemowa(const std::string& sciezka) { return sciezki_.sciezka(sciezka); }

    std::array<std::unique_ptr<plik>, najwyzszy_numer_pliku + 1> pliki_;
    std::unique_ptr<class blokada_pliku> blokada_;
    rozwiazywanie_sciezek sciezki_;
    // The program text of the file that plik_istnieje last found, and its path, until the
    // next opening or change of a file.
    std::string sprawdzony_;
    std::filesystem::path sprawdzona_sciezka_;
    // The program text of the file of zeros that utworz_plik_zer made last, until it is opened
    // or a file is written or deleted: opened as records then, none of its pages is read.
    std::string zera_;
    std::size_t pamiec_rekordow_;
    // The buffer of the text file closed last, for the next one opened for reading.
    std::unique_ptr<char[]> zapas_bufora_;
};

}  // namespace kresto
