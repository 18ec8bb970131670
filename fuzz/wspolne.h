// What the fuzz targets share: a program folder beside a simulator folder, made once per process;
// one program state that every input reuses, as a window reuses its own, over the test platform
// (failures on demand, a clock the target moves); and the checks of a finished run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "tests/support/katalog_tymczasowy.h"
#include "tests/support/okno_testowe.h"
#include "tests/support/platforma_testowa.h"

namespace kresto::fuzz {

// The test platform that, while `bezposrednio` is set, hands the record files over directly as
// the system's platform does: the index then takes the path that it takes in the programs. Set
// only while no failure is armed, since a direct access is no counted operation that could fail.
class platforma_fuzz : public testy::platforma_testowa {
public:
    explicit platforma_fuzz(platforma_systemowa& system) : platforma_testowa(system), system_(system) {}
    bool bezposrednio = false;
    detail::plik_rekordow* rekordy_bezposrednio(int numer) noexcept override {
        return bezposrednio ? system_.rekordy_bezposrednio(numer) : nullptr;
    }

private:
    platforma_systemowa& system_;
};

struct srodowisko {
    testy::katalog_tymczasowy katalog;
    platforma_systemowa system;
    // The clock moves by `krok` at each reading and wraps at midnight, so a time limit cuts a
    // lamp's walk after a known number of tries and no run waits for the real clock. After
    // `odczytow_zegara` readings of one input each reading jumps an hour and a second, past any
    // limit below an hour, so that no input runs long.
    platforma_fuzz plat{system};
    testy::okno_testowe okno;
    Form1 form;
    std::int64_t odczytow_zegara = 1000000;

    srodowisko();
    // Before each input: the window's record emptied, the outputs and index files of the last
    // input and (unless `bez_scenerii` is false) the whole scenery folder gone, no failure armed
    // and no direct record access, the clock at noon moving by a millisecond.
    void nowe_wejscie(bool bez_scenerii = true);
    std::string folder_programu() const { return katalog.jako_tekst("prog"); }
};

srodowisko& wspolne_srodowisko();

// Cuts the input into at most `ile` parts at each occurrence of the byte sequence "\n--\n".
std::vector<std::string_view> podziel(std::string_view dane, std::size_t ile);

// A folder tree that a target writes before a run and checks after it for any change: the same
// entries, each file with the same bytes. A file written here is compared with the bytes it was
// written from (the input's bytes and a count of copies), so that neither the writing nor the
// check builds it in memory; a file whose writing did not complete is read back when the stock
// is taken.
//
// An input whose writes follow from the same bytes as those of the input before finds the tree
// already as they make it (the check after that input found it so), and its writes only take
// note of what they would write: the fuzzer often changes an input where it writes nothing, and
// runs an input twice to look for a leak.
//
// Any other input gets the tree that its writes make in an empty folder "Scenery", but made over
// what the input before left: a file written again keeps its place on disk, an entry in the way
// of a write (a file where a folder is needed, or the reverse) goes before it, and whatever the
// writes did not make goes when the stock is taken. Removing and making every file and folder
// anew for each input costs the file system more than the run itself.
class drzewo_wejscia {
public:
    // What is kept from one input to the next.
    struct uklad {
        std::string bajty;         // that decided the writes which made the tree as it is
        bool znany = false;        // the tree is as those writes made it
        std::vector<bool> wyniki;  // the results of those writes, in their order
    };

    // One object for each input, with the bytes that alone decide its writes. What the object
    // holds goes with the input, so that the fuzzer sees no memory outlive it.
    drzewo_wejscia(std::filesystem::path korzen, uklad& poprzedni, std::string_view bajty);
    // True when the tree holds what the writes make already.
    bool na_miejscu() const { return na_miejscu_; }
    // Writes `razy` copies of `bajty` to the file `wzgledna` (below the root, "/" separated),
    // making its folders; false when the file system refuses it (a file where a folder is
    // needed). The bytes must outlive the input.
    bool zapisz(std::string_view wzgledna, std::string_view bajty, std::size_t razy);
    // Makes the folder `wzgledna` and those above it, where the file system lets it.
    void folder(std::string_view wzgledna);
    // Takes stock of the tree as the writes left it.
    void spisz();
    // Whether the tree is as the stock found it.
    bool bez_zmian() const;

private:
    struct tresc {
        std::string_view bajty;
        std::size_t razy = 0;
    };
    struct wpis {
        bool folder = false;
        std::uintmax_t rozmiar = 0;
        tresc znana;
        std::string przeczytana;  // when the bytes written are not known
        bool z_zapisu = false;
    };
    bool rowny(const std::filesystem::path& p, const wpis& w) const;
    // Before a write of `klucz` (a file, or with `folder` a folder): what the input before left
    // in its way goes. After it: the entry and those above it are this input's.
    void zrob_miejsce(const std::string& klucz, bool folder);
    void uzyte(const std::string& klucz);
    // Forgets an entry left by the input before, and what it held.
    void zapomnij(std::map<std::string, bool>::iterator it);

    std::filesystem::path korzen_;
    uklad& uklad_;
    bool na_miejscu_ = false;  // the tree holds what the writes of this input make
    std::size_t zapisow_ = 0;  // writes of this input so far
    std::map<std::string, tresc> zapisane_;
    std::map<std::string, wpis> spis_;
    // What the input before left, by name without a trailing "/" (true for a folder), and the
    // names that the writes of this input made or went through.
    std::map<std::string, bool> stare_;
    std::set<std::string> uzyte_;
};

// Aborts, so that the fuzzer reports the input, when a file is not a run of whole lines that each
// end in CR LF and hold no other CR.
void sprawdz_cale_wiersze(const std::string& bajty);

// Checks that the invariants of a finished run (one Click event) hold; aborts otherwise. The
// window's record holds that run alone.
void sprawdz_po_przebiegu(srodowisko& s);

}  // namespace kresto::fuzz
