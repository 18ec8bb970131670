// The breadth-first walk over the files of one scenery: the work list of file names and the
// reading of each listed file, shared by the first reading and the include listing.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/platforma.h"
#include "scenery/miejsce_czytania.h"
#include "scenery/tekst_scenerii.h"

namespace kresto {

// Scenery file names at positions 1 to 65536, each name once; two names are the same when they
// are equal as text regardless of case. Position 1 is the main file.
class lista_robocza {
public:
    static constexpr int pojemnosc = 65536;

    explicit lista_robocza(std::string_view plik_glowny);
    lista_robocza(const lista_robocza&) = delete;
    lista_robocza& operator=(const lista_robocza&) = delete;

    // Appends the name unless the list holds it already; true when appended. A 65537th
    // distinct name throws blad_wykonania and leaves the list as it was.
    bool dodaj(std::string_view nazwa);
    bool zawiera(std::string_view nazwa) const;
    int liczba() const noexcept { return static_cast<int>(nazwy_.size()); }
    // The name at position 1 to liczba().
    const std::string& operator[](int pozycja) const { return nazwy_[static_cast<std::size_t>(pozycja - 1)]; }

private:
    struct skrot_bez_wielkosci {
        std::size_t operator()(std::string_view s) const noexcept;
    };
    struct rowne_bez_wielkosci_fn {
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };

    std::deque<std::string> nazwy_;  // a deque keeps the texts in place for the index's views
    std::unordered_set<std::string_view, skrot_bez_wielkosci, rowne_bez_wielkosci_fn> indeks_;
};

// The scenery file that a walk is reading, open as one file number of the platform; each line
// read is counted in the walk's place.
class plik_sceny {
public:
    plik_sceny(platforma& plat, int numer, miejsce_czytania& miejsce) noexcept
        : plat_(plat), numer_(numer), miejsce_(miejsce) {}
    // Reads the next raw line; past the end throws blad_wykonania.
    void czytaj(std::string& linia) {
        plat_.czytaj_linie(numer_, linia);
        ++miejsce_.wiersz;
    }
    // True when every line has been read.
    bool koniec() { return plat_.koniec_pliku(numer_); }

private:
    platforma& plat_;
    int numer_;
    miejsce_czytania& miejsce_;
};

// Line handler of a walk: gets every raw line that is not a comment; it may normalise the line
// in place and read further lines of the same file (a track block's body) through the file.
using obsluga_linii = std::function<void(plik_sceny& plik, std::string& linia)>;

// Reads the files of the list in order, positions 1, 2, ... while the list grows behind them:
// a name whose file is not present is skipped; a present file is opened as file `numer` and read
// to its end (the first line before the end is tested, so an empty file throws), each line that
// is not a comment going to `obsluz`, and closed. Out of string space (std::bad_alloc) while a
// file is read skips the rest of it: the file is closed and the walk goes on with the next
// position. Any other error leaves the walk at once, the file still open for the caller's
// failure path, and `miejsce` at the file and the line where it happened. A present file without
// any line fails as "the file is empty".
void przejdz_wszerz(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista,
                    int numer, const obsluga_linii& obsluz, miejsce_czytania& miejsce);

// An include entry, already normalised and cut into words: a plain include appends its file name
// to the list (calling `dodany` with the name when it was new); a parameter include goes to
// `parametryczny`; a shorter entry does nothing. Either callback may be empty.
void obsluz_wpis_include(const slowa_linii& slowa, lista_robocza& lista,
                         const std::function<void(std::string_view nazwa)>& dodany,
                         const std::function<void(const slowa_linii& slowa)>& parametryczny);

// The include listing's walk: only the lines that contain "include" are normalised and handled
// as include entries; track blocks and model entries are not looked at. `parametryczny` gets
// every parameter include found.
void przejdz_include_wszerz(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista,
                            int numer, const std::function<void(const slowa_linii& slowa)>& parametryczny,
                            miejsce_czytania& miejsce);

}  // namespace kresto
