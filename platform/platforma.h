// The operating-system layer: files by number, record files, file-system queries and the clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/komunikaty.h"

namespace kresto {

namespace detail {
class plik_rekordow;
}

// The one internal error type of the core. Procedures that a reading calls throw it;
// the reading catches it at its single handler. A line too long to hold is "out of string
// space" (brak_miejsca_na_linie, below); any other failure to get memory is a plain
// std::bad_alloc, which the single handler takes as a failure like this one.
class blad_wykonania : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // A failure that concerns one file: its name as the program spells it, and the cause in
    // words ("open: No such file or directory"). what() gives "plik: przyczyna".
    blad_wykonania(const std::string& plik, const std::string& przyczyna)
        : std::runtime_error(plik + ": " + przyczyna), plik_(plik), przyczyna_(przyczyna) {}
    // A failure whose cause the program words with a text of the table: what() and przyczyna()
    // give it in English, opis() for a front end to word it in its user's language.
    explicit blad_wykonania(komunikaty::klucz k, std::vector<std::string> argumenty = {})
        : blad_wykonania(std::string(), komunikaty::opis{k, std::move(argumenty)}) {}
    blad_wykonania(const std::string& plik, komunikaty::klucz k, std::vector<std::string> argumenty = {})
        : blad_wykonania(plik, komunikaty::opis{k, std::move(argumenty)}) {}
    // Empty when the failure concerns no one file.
    const std::string& plik() const noexcept { return plik_; }
    // The cause without the file; what() when the failure concerns no one file.
    std::string przyczyna() const { return plik_.empty() ? std::string(what()) : przyczyna_; }
    // The cause as a text of the table, when the program worded it; none for a system's cause.
    const std::optional<komunikaty::opis>& opis() const noexcept { return opis_; }
    // what() with the cause in `j` where the program worded it (a program text).
    std::string tekst(jezyk j) const {
        if (!opis_) return what();
        const std::string przyczyna = opis_->tekst_programu(j);
        return plik_.empty() ? przyczyna : plik_ + ": " + przyczyna;
    }

private:
    blad_wykonania(const std::string& plik, komunikaty::opis opis)
        : std::runtime_error((plik.empty() ? "" : plik + ": ") + opis.tekst_programu(jezyk::angielski)),
          plik_(plik),
          przyczyna_(opis.tekst_programu(jezyk::angielski)),
          opis_(std::move(opis)) {}

    std::string plik_;
    std::string przyczyna_;
    std::optional<komunikaty::opis> opis_;
};

// Out of string space: a line read from a file is too long to hold. Readers skip the rest of
// that file; every other std::bad_alloc is a failure of the run.
class brak_miejsca_na_linie : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "out of string space"; }
};

// Paths given to this interface are program texts: 8-bit Windows-1250 bytes with "\" as the
// separator. The implementation maps them to the platform's separator and spelling where a
// file is opened; callers never do.
class platforma {
public:
    static constexpr int najwyzszy_numer_pliku = 4;

    virtual ~platforma() = default;

    // Files by number (1 to 4). Opening a number that is in use, or a file that cannot be
    // opened, throws blad_wykonania.
    virtual void otworz_do_odczytu(int numer, const std::string& sciezka) = 0;
    // Creates the file or cuts it to zero length.
    virtual void otworz_do_zapisu(int numer, const std::string& sciezka) = 0;
    // Creates the file when missing; writes go to its end.
    virtual void otworz_do_dopisania(int numer, const std::string& sciezka) = 0;
    // Random access by record number (from 1); the file is created when missing.
    virtual void otworz_rekordy(int numer, const std::string& sciezka, std::size_t rozmiar_rekordu) = 0;
    // Closes every open file. Reports nothing: what could not be written is lost, as on a
    // failed write. For failure paths and for steps after which nothing written is relied on.
    virtual void zamknij_wszystkie() noexcept = 0;
    // Closes every open file as zamknij_wszystkie does, then throws blad_wykonania when a file
    // written since its opening could not be handed to the system whole (its last flush or its
    // close failed). For the points where the program relies on what it wrote.
    virtual void zamknij_wszystkie_sprawdzajac() = 0;
    // Closes one file by number, leaving the others open; a number that is not open is left alone.
    virtual void zamknij(int numer) noexcept = 0;
    // The same, then throws blad_wykonania as zamknij_wszystkie_sprawdzajac does when that file
    // could not be handed to the system whole.
    virtual void zamknij_sprawdzajac(int numer) = 0;
    // Number of files open now (for tests and invariants).
    virtual int liczba_otwartych() const noexcept = 0;

    // Reads one line of a file opened for reading. A line ends at CR or CR LF; a LF alone
    // stays in the text. Reading when the end has been reached throws blad_wykonania; a line
    // too long for the memory throws brak_miejsca_na_linie.
    virtual void czytaj_linie(int numer, std::string& linia) = 0;
    // The lines that follow in a file opened for reading, several at a time, for readers of
    // millions of lines: each line handed over costs then no call and no copy of its own, and
    // no view either until it is asked for.
    struct paczka_linii {
        // The lines lie one after another in `tekst`, each followed by its line end (the last
        // may have none): line i ends at konce[i], and the next begins after that line end.
        // A view into the platform's buffer (or into `zapas`), valid until the next reading
        // of the file, an answer "not at the end" of koniec_pliku, or the file's closing.
        std::string_view tekst;
        // The ends of lines 0 to liczba - 1; the vector may be longer.
        std::vector<std::size_t> konce;
        std::size_t liczba = 0;
        // Holds the line for a platform that hands over one line at a time.
        std::string zapas;

        // Where line i begins: after the CR that ends the line before, and a LF that follows it.
        std::size_t poczatek(std::size_t i) const noexcept {
            if (i == 0) return 0;
            const std::size_t p = konce[i - 1] + 1;
            return p < tekst.size() && tekst[p] == '\n' ? p + 1 : p;
        }
        std::string_view linia(std::size_t i) const noexcept {
            const std::size_t od = poczatek(i);
            return tekst.substr(od, konce[i] - od);
        }
    };
    // Reads at least one line and at most as many as the platform holds at hand, by the rules
    // and with the failures of czytaj_linie; the lines held before are dropped first.
    virtual void czytaj_wiersze(int numer, paczka_linii& paczka) {
        paczka.liczba = 0;
        czytaj_linie(numer, paczka.zapas);
        paczka.tekst = paczka.zapas;
        if (paczka.konce.empty()) paczka.konce.resize(1);
        paczka.konce[0] = paczka.zapas.size();
        paczka.liczba = 1;
    }
    // True when every byte of the file has been read.
    virtual bool koniec_pliku(int numer) = 0;
    // Writes the text and CR LF.
    virtual void zapisz_linie(int numer, std::string_view tekst) = 0;

    virtual void czytaj_rekord(int numer, std::int64_t numer_rekordu, void* bufor) = 0;
    virtual void zapisz_rekord(int numer, std::int64_t numer_rekordu, const void* bufor) = 0;
    // The record file open by number, for a caller that makes millions of accesses and would
    // otherwise pay a call through this interface for each: its czytaj and zapisz do what
    // czytaj_rekord and zapisz_rekord do, for record numbers from 1. Null when the number is not
    // open for records, or when every access must pass through this interface (a platform that
    // counts or fails operations); the caller then uses czytaj_rekord and zapisz_rekord. Valid
    // until that file is closed, so a caller asks again for each of its operations.
    virtual detail::plik_rekordow* rekordy_bezposrednio(int) noexcept { return nullptr; }
    // Gives back to the system the memory that the program has freed, where the system's
    // library would keep it resident otherwise; it takes a while, so it is for after much has
    // been freed. Nothing by default.
    virtual void oddaj_wolna_pamiec() noexcept {}

    // Creates (or truncates) a file that holds the given number of zero bytes.
    virtual void utworz_plik_zer(const std::string& sciezka, std::int64_t liczba_bajtow) = 0;
    // Length in bytes; a missing file throws blad_wykonania.
    virtual std::int64_t dlugosc_pliku(const std::string& sciezka) = 0;
    // A missing file, or one that cannot be deleted, throws blad_wykonania. A file open by
    // number may be deleted; it stays usable by its number until it is closed.
    virtual void usun_plik(const std::string& sciezka) = 0;
    // Before the program empties one of its own files: a `plik` of at least one byte becomes
    // `kopia`, in one step, in place of an earlier `kopia`. A `kopia` that is a link (a dangling
    // one too), anything but an ordinary file, or a file with other names throws
    // blad_wykonania, naming it, and nothing changes. A missing or empty `plik` changes
    // nothing, so that an empty file never takes the place of a kept one; nor does a `plik`
    // that is not such a file of the program's own, which its opening for writing refuses.
    virtual void zachowaj_kopie(const std::string& plik, const std::string& kopia) = 0;
    // True for an ordinary file only: a folder does not count. A name that cannot form a valid
    // path (a NUL byte, beyond the system's length limits) throws blad_wykonania, as its
    // opening would: it is a file that cannot be opened, not a missing one. So does a name
    // that the system cannot tell about (a folder on the way that may not be searched, a
    // failing disk): only "no such file" is a missing file.
    virtual bool plik_istnieje(const std::string& sciezka) = 0;
    // False for a name that cannot form a valid path: no folder can be there. A name that the
    // system cannot tell about throws blad_wykonania with the cause, as plik_istnieje.
    virtual bool folder_istnieje(const std::string& sciezka) = 0;
    // How an ordinary file named `nazwa` below `folder` (a folder text ending in "\") is found:
    // with every component of the name spelled as the file system spells it, or only through a
    // looser match of this layer: the component's UTF-8 form, or its letters in another case.
    // The folder's own spelling is not judged. `na_dysku` gets the name as the file system
    // spells it (a program text), or the name itself. A platform whose file system matches
    // names as the program spells them finds every present file as spelled.
    enum class pisownia { brak, dokladna, utf8, inna_wielkosc_liter };
    virtual pisownia pisownia_nazwy(const std::string& folder, const std::string& nazwa, std::string& na_dysku) {
        na_dysku = nazwa;
        return plik_istnieje(folder + nazwa) ? pisownia::dokladna : pisownia::brak;
    }
    // Direct subfolders of a folder: the folder's path as given (without a trailing "\"),
    // "\" and the subfolder's name. A folder that cannot be opened throws blad_wykonania.
    virtual std::vector<std::string> podfoldery(const std::string& folder) = 0;
    // Names of the files directly in a folder.
    virtual std::vector<std::string> pliki(const std::string& folder) = 0;
    // What a folder path leads to, through any symbolic links: two paths to the same folder
    // give equal texts. Empty when the platform cannot tell (or the folder is not there);
    // a walk of a folder tree uses it so that a link back into the tree cannot make it loop.
    virtual std::string tozsamosc_folderu(const std::string&) { return {}; }

    // A folder read once: its subfolders as podfoldery() gives them, the identity of each
    // (as tozsamosc_folderu), and its files as pliki() gives them. One operation.
    struct zawartosc_folderu {
        std::vector<std::string> podfoldery;
        std::vector<std::string> tozsamosci;
        std::vector<std::string> pliki;
    };
    virtual void czytaj_folder(const std::string& folder, zawartosc_folderu& z) {
        z.podfoldery = podfoldery(folder);
        z.tozsamosci.clear();
        for (const auto& p : z.podfoldery) z.tozsamosci.push_back(tozsamosc_folderu(p));
        z.pliki = pliki(folder);
    }

    // A path as a person reads it on this system (its separator, its spelling where the file
    // is found), still a program text; for messages only.
    virtual std::string sciezka_do_pokazania(const std::string& sciezka) { return sciezka; }

    // Seconds since local midnight, with a fraction.
    virtual double sekundy_od_polnocy() = 0;

    // An exclusive lock on a folder's run files, held until zwolnij_folder or the end of the
    // process; false when another run holds it. Two runs in one program folder would
    // otherwise overwrite each other's index and output files. A folder that cannot be locked
    // for another reason (it cannot be opened for reading, the system has no lock to give)
    // throws blad_wykonania with the cause.
    virtual bool zajmij_folder(const std::string&) { return true; }
    virtual void zwolnij_folder() noexcept {}
};

}  // namespace kresto
