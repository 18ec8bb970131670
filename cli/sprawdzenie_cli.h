// kresto-cli check: the findings of the scenery check as lines for a person or as CSV; and the
// warnings that the runs print of a UTF-8 kresto.ini and of LF line ends.
#pragma once

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "check/sprawdzenie.h"
#include "cli/argumenty.h"
#include "cli/okno_terminala.h"

namespace kresto {
class Form1;
}

namespace kresto::cli {

// Checks each scenery (list entries of File1, program texts) after the findings of kresto.ini
// (`konfiguracja`), and prints them all on stdout: plain lines, or CSV (RFC 4180, UTF-8, CR LF,
// a header row). Either way a text from outside reaches the terminal only as widoczny() makes
// it. A count closes the plain output on `okno` unless `cicho`. The words are in `j`; the CSV
// header and the kinds are the same in every language. Returns the exit status: 0 when nothing
// was found, 1 when something was.
int wypisz_sprawdzenie(Form1& form, const std::vector<uwaga>& konfiguracja, const std::vector<std::string>& sceny,
                       format_wyniku format, okno_terminala& okno, bool cicho, jezyk j = jezyk::angielski);

// Before a run: a UTF-8 kresto.ini among `konfiguracja`, as a warning on `okno`.
void ostrzez_przed_przebiegiem(const std::vector<uwaga>& konfiguracja, okno_terminala& okno,
                               jezyk j = jezyk::angielski);

// After a scenery's first reading (Form1::opcje.latarnie_w_scenerii): the scenery already holds
// `liczba` entries of the lamp include, the first in `plik` at `wiersz`, which the run keeps as
// obstacles; a warning on `okno`.
void ostrzez_przed_latarniami(const std::string& sceneria, const std::string& includ_latarni, std::int64_t liczba,
                              const std::string& plik, std::int64_t wiersz, okno_terminala& okno, jezyk j);

// During a run, as the observer of its readings' files: a warning on `okno` for each scenery
// file whose first line holds a LF (so whose lines end in LF alone), once per file, as soon as
// the reading has met it.
class ostrzezenia_lf {
public:
    explicit ostrzezenia_lf(okno_terminala& okno, jezyk j = jezyk::angielski);
    obserwator_przejscia& obserwator() { return wykrywacz_; }
    // After the run: the file that a failure left open.
    void dokoncz() { wykrywacz_.dokoncz(); }

private:
    okno_terminala& okno_;
    jezyk jezyk_;
    std::set<std::string> zgloszone_;
    wykrywacz_lf wykrywacz_;
};

// One CSV field: quoted when it holds a comma, a quote, CR or LF, with its quotes doubled.
std::string pole_csv(const std::string& utf8);

}  // namespace kresto::cli
