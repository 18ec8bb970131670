// The main window object: every piece of state that the procedures share, and the operations
// they share. Each procedure is a free function declared and defined by its subsystem's layer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platforma.h"
#include "state/miejsce_czytania.h"
#include "state/okno_programu.h"

namespace kresto {

// A fixed table of names, each empty text while unused. It notes the highest entry handed out
// for writing, so that emptying it costs the entries used rather than the whole table: a run
// over tens of thousands of sceneries empties its file list once for each of them.
//
// A scenery file's entry can also say that the file holds no entry for a reading (no include
// entry, track header or model entry in it), as the first reading found; any entry handed out
// for writing loses that mark, so that it never outlives the name it was found for.
class tablica_nazw {
public:
    explicit tablica_nazw(std::size_t rozmiar) : nazwy_(rozmiar), bez_wpisow_(rozmiar, 0) {}
    std::string& operator[](std::size_t i) {
        if (i >= uzyte_) uzyte_ = i + 1;
        bez_wpisow_[i] = 0;
        return nazwy_[i];
    }
    const std::string& operator[](std::size_t i) const { return nazwy_[i]; }
    std::size_t size() const noexcept { return nazwy_.size(); }
    // Every entry empty again.
    void oproznij() noexcept {
        for (std::size_t i = 0; i < uzyte_; ++i) {
            nazwy_[i].clear();
            bez_wpisow_[i] = 0;
        }
        uzyte_ = 0;
    }
    void oznacz_bez_wpisow(std::size_t i) noexcept { bez_wpisow_[i] = 1; }
    bool bez_wpisow(std::size_t i) const noexcept { return bez_wpisow_[i] != 0; }

private:
    std::vector<std::string> nazwy_;
    std::vector<std::uint8_t> bez_wpisow_;
    std::size_t uzyte_ = 0;  // entries from here on have not been handed out since emptied
};

// How kresto.ini was saved, from its raw lines (as platforma::czytaj_linie gives them, a LF
// alone left in the text): the one detection behind the window's explanation, kresto-cli's and
// the check's findings.
struct cechy_pliku_ini {
    std::int64_t wierszy = 0;
    std::int64_t pierwszy_lf = 0;     // the first line that holds a LF, from 1; 0 for none
    std::int64_t pierwszy_8_bit = 0;  // the first line with a byte from 0x80 up; 0 for none
    bool poprawne_utf8 = true;        // every line valid UTF-8 so far
    bool przeczytany = false;         // set by the reader once the whole file has been read
    bool brak = false;                // the reader found no file
    bool za_krotki = false;           // the reader found it too short to hold a configuration

    void dodaj(std::string_view surowa);
    // A file without a CR reads as its one first line.
    bool tylko_lf() const noexcept { return wierszy == 1 && pierwszy_lf == 1; }
    // ASCII text is both; Polish text in Windows-1250 is hardly ever valid UTF-8.
    bool w_utf8() const noexcept { return poprawne_utf8 && pierwszy_8_bit != 0; }
};

class obserwator_latarni;
class obserwator_przejscia;
class zapamietane_wpisy;

class Form1 {
public:
    static constexpr int max_typow_budynkow = 1000;  // rows 1..1000 of budynki
    // Columns 0..6 as configured; 7 and 8 the building's middle relative to its point, along
    // and across (empty when the row does not give them).
    static constexpr int kolumn_budynkow = 9;
    static constexpr int max_plikow = 65536;  // entries 1..65536 of lista_plikow
    static constexpr int max_inc = 65536;     // rows 1..65536 of lista_inc

    using wiersz_budynku = std::array<std::string, kolumn_budynkow>;
    using wiersz_inc = std::array<std::string, 2>;

    Form1(platforma& plat, okno_programu& okno);

    platforma& plat;
    okno_programu& okno;

    // Program state, in declaration order.
    std::string sciezka_programu;
    std::string sciezka_scenerii;
    std::string includ_latarni;
    std::string skladnia_includu;
    double kat_doliczany = 0;
    double wysokosc_doliczana = 0;
    std::string tekstura;
    double min_odleglosc = 0;
    double max_czas = 0;
    std::vector<wiersz_budynku> budynki;  // 0..1000 x 0..8
    int il_budynkow = 0;
    double xod = 0;
    double xdo = 0;
    double yod = 0;
    double ydo = 0;
    std::int16_t blad = 0;  // 0 false, -1 true
    std::string plik_scenerii;
    double xmin = 0;
    double ymin = 0;
    double xmax = 0;
    double ymax = 0;
    tablica_nazw lista_plikow;  // 0..65536
    std::string plik_latarni;
    std::vector<wiersz_inc> lista_inc;  // 0..65536 x 0..1
    int il_inc = 0;
    std::string plik_listy_inc;

    // Rules for real sceneries, each switched on by a section of kresto.ini of its own. As
    // constructed, and after reading a kresto.ini without those sections, they change nothing.
    enum class strona_oswietlana { tor, droga, dowolna };
    // The least distance of a lamp from the axis of a visible track, and from the edge of a
    // road; 0 (or less) for none.
    double odleglosc_latarnia_tor = 0;
    double odleglosc_latarnia_droga = 0;
    // What the side of a building lit on one side faces.
    strona_oswietlana strona = strona_oswietlana::tor;
    // Building types placed as model lines, matched by their model file, in rows 1..il_modeli as
    // those of budynki; il_budynkow + il_modeli is at most max_typow_budynkow.
    std::vector<wiersz_budynku> modele_budynkow;  // 0..1000 x 0..8
    int il_modeli = 0;
    // Each lamp placed is an obstacle to those placed after it.
    bool latarnie_jako_przeszkody = false;
    // A lamp keeps out of the rectangle of every other configured building, and its least
    // distance from it.
    bool obrysy_jako_przeszkody = false;
    // In scenery files "//" and the rest of its line are dropped before a line is read.
    bool komentarze_na_koncu_wiersza = false;

    // What a front end may add to a lamp run; as constructed they change nothing.
    struct opcje_latarni {
        // Told what the run decides (placement/obserwator_latarni.h); not owned.
        obserwator_latarni* obserwator = nullptr;
        // Entries whose include is includ_latarni count neither for the extents nor as
        // obstacles, so a scenery that holds the lamps of an earlier run gets those lamps again.
        bool pomin_latarnie = false;
        // The number of the first lamp of each scenery.
        std::int64_t pierwszy_numer = 1;
        // Told after a scenery's first reading (plik_scenerii) when it met parameter includes
        // of includ_latarni that the run does not leave out (pomijaj_latarnie): how many, and
        // the file (relative to the scenery folder) and line of the first. Unset, nothing is
        // counted.
        std::function<void(std::int64_t liczba, const std::string& plik, std::int64_t wiersz)> latarnie_w_scenerii;
        // Memory in bytes for what the first reading gathers so that the second need not read
        // the files again (placement/zapamietane_wpisy.h); 0 reads every file twice.
        std::size_t pamiec_zebranych_wpisow = std::size_t{32} << 20;
    };
    opcje_latarni opcje;

    // Beyond the window's state: what a front end can tell a user besides the one message.
    // Why the last run failed: the file (relative to the scenery folder when it is a scenery
    // file, as the program spells it otherwise; empty when the failure concerns no file), the
    // line where one applies (0 otherwise) and the cause in words. Cleared when a run or a
    // reading starts, set by the failure path that ends it; odczyt_ini sets it too when
    // kresto.ini or the Scenery folder fails for a cause other than not being there.
    struct powod {
        std::string plik;
        std::int64_t wiersz = 0;
        std::string przyczyna;
        // The same cause as a text of the table, for a front end to word in its user's
        // language; none where the cause is the system's or another's own words.
        std::optional<komunikaty::opis> opis_przyczyny;
        bool plik_scenerii = true;  // plik is relative to the scenery folder
        bool w_czytaniu = false;    // the failure ended a reading
        // Why the index files that a failed second reading left are incomplete (the file and
        // the cause of a write that failed); empty when they hold the whole index.
        std::string indeks_niepelny;
    };
    powod powod_bledu;
    // The scenery file that a reading has open and its last line read; the readers keep it.
    miejsce_czytania czytane;
    // The simulator folder that the last configuration read named when it found no Scenery
    // folder in it (and so cleared sciezka_scenerii); empty otherwise.
    std::string sciezka_bez_scenery;
    // kresto.ini as the last configuration read found it; przeczytany is false when it could
    // not read the whole file (none, too short, unreadable).
    cechy_pliku_ini cechy_ini;
    // Whether a configuration read that leaves Kresto doing nothing says why in a message box
    // of its own (wyjasnij_konfiguracje). kresto-cli prints its own explanation instead.
    bool wyjasniaj_konfiguracje = true;
    // [Zastap latarnie] of the last configuration read: "tak" (any case) makes every lamp run
    // leave out the entries of includ_latarni as opcje.pomin_latarnie does; false without it.
    bool zastap_latarnie = false;
    // Whether this lamp run leaves out the entries of includ_latarni: asked on the command line
    // or in kresto.ini.
    bool pomijaj_latarnie() const noexcept { return opcje.pomin_latarnie || zastap_latarnie; }
    // Set by the window's front end when kresto.ini is still the installed example: a simulator
    // folder that it names and that does not exist is then told with the file's full path.
    bool ini_z_przykladu = false;
    // Sets powod_bledu from the failure that ends a run or a reading.
    void zapamietaj_powod(const std::exception& e);
    // Told of the files and lines that the first reading and the include listing walk; none by
    // default. A front end learns of a scenery's files this way without a reading of its own.
    obserwator_przejscia* obserwator_plikow = nullptr;
    // What the first reading of the scenery being read gathered for the second reading
    // (placement/zapamietane_wpisy.h); none outside a lamp run. Not owned.
    zapamietane_wpisy* zapamietane = nullptr;

    // After a configuration read: when kresto.ini has LF line ends only, is UTF-8 with Polish
    // letters, names no building type where `budynki_potrzebne` (start-up and the lamp run, not
    // the listing, which finds the types to name), is missing, or is the installed example whose
    // simulator folder is missing, one message box says what is wrong and how to mend it, with
    // the file's full path. Nothing otherwise, and nothing unless wyjasniaj_konfiguracje.
    void wyjasnij_konfiguracje(bool budynki_potrzebne);

    // A reading's single failure path around its work: any failure (blad_wykonania,
    // std::bad_alloc, any other runtime error) sets blad, keeps its reason in powod_bledu and
    // closes every open file; a close request of the window closes every open file and passes on.
    void czytanie(const std::function<void()>& praca);

    // Status line: sets Label1 and lets the window process its pending events.
    void pokaz_status(const std::string& tekst);

    void oproznij_liste_plikow();

    // What each caller of odczyt_ini does with the simulator folder it read: a non-empty
    // sciezka_scenerii gets its closing "\" when it lacks one, then "scenery\".
    void dopisz_podkatalog_scenerii();

    // Locks the run's controls: the hourglass, then Command1, Command2 and File1 disabled; when
    // it goes out of scope, however the run ends (a close request included), the default
    // pointer comes back, the three are enabled in that order, and the status line is cleared
    // when asked for.
    class blokada_okna {
    public:
        blokada_okna(okno_programu& okno, bool czysc_status);
        ~blokada_okna();
        blokada_okna(const blokada_okna&) = delete;
        blokada_okna& operator=(const blokada_okna&) = delete;

    private:
        okno_programu& okno_;
        bool czysc_status_;
    };

    // Takes the program folder's run lock for the life of the object. When another run holds
    // it, or the folder cannot be read so that nobody can lock it, says so with its message
    // and `zajeta` is true: the run must end at once.
    class blokada_przebiegu {
    public:
        explicit blokada_przebiegu(Form1& f);
        ~blokada_przebiegu();
        blokada_przebiegu(const blokada_przebiegu&) = delete;
        blokada_przebiegu& operator=(const blokada_przebiegu&) = delete;
        bool zajeta() const { return !wziete_; }

    private:
        Form1& f_;
        bool wziete_;
    };
};

}  // namespace kresto
