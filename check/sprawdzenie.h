// The scenery check: what leaves holes in a scenery, or stops a newcomer without a word, found
// by walking the scenery as the first reading does and by a look at kresto.ini.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/jezyk.h"
#include "scenery/lista_robocza.h"

namespace kresto {

class Form1;

enum class rodzaj_uwagi {
    brak_pliku,           // a plain include names a file that is not present
    cykl,                 // a file included again from further down its own chain
    inna_wielkosc_liter,  // a name found only with letters in another case
    nazwa_utf8,           // a name found only through its UTF-8 form
    typ_nieuzywany,       // a configured building type that no parameter include names
    wiersze_lf,           // a scenery file with LF line ends, which do not end a line
    pusty_plik,           // a present scenery file without a line: the run fails there
    blad_czytania,        // any other failure of the reading: the run fails there
    ini_utf8,             // kresto.ini is UTF-8, not Windows-1250
    ini_lf,               // kresto.ini has LF line ends
    brak_latarni,         // the configured lamp include is not present
    latarnie_wstawione,   // entries of the lamp include: a lamp run places new lamps beside them
    // A plain include with a comment after it: its words make it a parameter include, so the
    // file it names is not read.
    include_z_komentarzem,
    model_budynku,  // a model line whose model file is a configured building include
    // kresto.ini, each at its line (nazwa: the section; szczegol: the line's text):
    ini_podobna_sekcja,    // a header that is no section but reads as one once spelled loosely
    ini_krotki_wiersz,     // a building type row of fewer than seven words: left out
    ini_przecinek,         // a number with a decimal comma, which reads only to the comma
    ini_poza_zakresem,     // a number beyond the range of a double
    ini_nie_liczba,        // a distance of the rules for real sceneries that is no number
    ini_czas,              // a time limit of 0 or less: a lamp that collides is dropped at once
    ini_odleglosc,         // a least distance of 0 or less: nothing is an obstacle
    ini_obszar,            // an area whose "from" exceeds its "to": no building lies in it
    ini_nieznana_wartosc,  // a value word that the section does not know: the default holds
    ini_ujemna_odleglosc,  // a negative distance from tracks or roads: no obstacle
};

// One finding, with the file and the line that names it. Texts are program texts.
struct uwaga {
    rodzaj_uwagi rodzaj = rodzaj_uwagi::brak_pliku;
    // Relative to the scenery folder as the walk lists it; "kresto.ini" for the configuration;
    // empty for the main file's own absence.
    std::string plik;
    std::int64_t wiersz = 0;  // line of `plik`, from 1; 0 when no line names it
    std::string nazwa;        // the name concerned as written; for wiersze_lf the file itself
    // cykl: the chain of files from `nazwa`'s file down to `plik`.
    std::vector<std::string> lancuch;
    // inna_wielkosc_liter, nazwa_utf8: the name as the disk spells it; blad_czytania: what failed.
    std::string szczegol;
    int wiersz_typu = 0;      // typ_nieuzywany: its row in [Includy budynkow]
    std::int64_t liczba = 0;  // latarnie_wstawione: the entries, the first at plik and wiersz
    bool caly_plik = false;   // wiersze_lf, ini_lf: the whole file reads as one line
};

// kresto.ini in the program folder (form.sciezka_programu): UTF-8 rather than Windows-1250, LF
// line ends; and, when a scenery folder is configured, the presence of the lamp include. Says
// nothing of a file that cannot be read: the configuration reader does. Uses file number 1.
std::vector<uwaga> sprawdz_konfiguracje(Form1& form);

// The lines of kresto.ini as read (before normalising), each finding at its line: headers
// close to a section's name, short building type rows, numbers with a decimal comma or beyond
// a double's range, a time limit or least distance of 0 or less, an area reversed, and the values of the rules for real
// sceneries that read as no setting.
std::vector<uwaga> sprawdz_wiersze_ini(const std::vector<std::string>& linie);

// Walks the scenery whose main file is `plik_glowny` (in form.sciezka_scenerii) as the first
// reading does, and lists in walk order: plain includes of files that are not present, files
// included again from further down their own chain, files found only through a looser match
// of the path layer, files with LF line ends, and a failure that would stop the run (the walk
// ends there), plain includes hidden by a comment after them, model lines of a configured
// building include, and, where the first names it, the parameter includes of the lamp include
// that a lamp run would keep as obstacles (none when form.pomijaj_latarnie()); then, after a
// whole walk, the configured building types (form.budynki) that no parameter include names. The
// cause of a failure is worded in `j` where the program words it. Uses file number 1 and leaves
// no file open.
std::vector<uwaga> sprawdz_scenerie(Form1& form, const std::string& plik_glowny, jezyk j = jezyk::angielski);

// An observer of a walk that finds the scenery files with LF line ends: each is told to
// `zglos` as a wiersze_lf finding once it has been read. Set as Form1::obserwator_plikow, it
// finds them in a run's own reading. With `tylko_pierwszy_wiersz` it looks at the first line of
// each file alone: enough for a file whose lines all end in LF, which reads as that one line,
// and nearly free for a run, whose other lines it does not search.
class wykrywacz_lf : public obserwator_przejscia {
public:
    explicit wykrywacz_lf(std::function<void(uwaga)> zglos, bool tylko_pierwszy_wiersz = false)
        : zglos_(std::move(zglos)), tylko_pierwszy_(tylko_pierwszy_wiersz) {}

    void nieobecny(int pozycja, const std::string& nazwa) override;
    void czytany(int pozycja, const std::string& nazwa) override;
    void wiersz(std::string_view surowa) override;
    // Straight to wiersz: a run's every line passes here.
    void wiersz_sceny(plik_sceny& plik) override { wykrywacz_lf::wiersz(plik.cala()); }
    bool wiersze_bez_slow_kluczowych(const wiersze_paczki& linie) override;
    void przeczytany() override;
    // Tells of the file being read when the walk ended at a failure, without closing it.
    void dokoncz();

private:
    std::function<void(uwaga)> zglos_;
    bool tylko_pierwszy_;
    std::string plik_;  // the file being read; empty between files
    std::int64_t wiersze_ = 0;
    std::int64_t pierwszy_lf_ = 0;
};

}  // namespace kresto
