// The rules by which every reader recognises scenery text: paths, comments, words, keywords,
// include entries, track blocks, model entries and numbers. Readers use these and test nothing
// on their own, so that the three readings agree line for line.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platforma.h"
#include "platform/tekst.h"
#include "scenery/normalizacja.h"

namespace kresto {

// Words of a normalised line, numbered from 0; views into the line they were cut from.
using slowa_linii = std::vector<std::string_view>;

// Full path of a scenery file: the scenery directory immediately followed by the name, unchanged.
std::string pelna_sciezka_scenerii(std::string_view sciezka_scenerii, std::string_view nazwa);
// Whether an ordinary file is present at the full path (a folder does not count).
bool plik_scenerii_obecny(platforma& plat, const std::string& pelna_sciezka);

// Whether the raw (not yet normalised) line is a comment: it begins with "//".
inline bool czy_komentarz(std::string_view surowa) noexcept {
    return surowa.size() >= 2 && surowa[0] == '/' && surowa[1] == '/';
}

// The raw line without a trailing comment: cut where "//" first stands, unless the line
// begins with it (a comment line stays whole).
inline std::string_view bez_komentarza_na_koncu(std::string_view surowa) noexcept {
    if (czy_komentarz(surowa)) return surowa;
    const std::size_t gdzie = surowa.find("//");
    return gdzie == std::string_view::npos ? surowa : surowa.substr(0, gdzie);
}

// Cuts a normalised line at its blanks into `slowa` (cleared first); an empty line has none.
void podziel_na_slowa(std::string_view linia, slowa_linii& slowa);

// The keywords that occur in a line, anywhere in it (inside longer words too), letters in any
// case; found in one pass, for readers that make several tests on one line.
class slowa_kluczowe {
public:
    explicit slowa_kluczowe(std::string_view linia) noexcept;
    bool include() const noexcept { return bity_ & include_; }                              // "include"
    bool naglowek_toru() const noexcept { return (bity_ & naglowek_) == naglowek_; }        // "node", "track", "normal"
    bool koniec_toru() const noexcept { return bity_ & endtrack_; }                         // "endtrack"
    bool tor_niewidoczny() const noexcept { return bity_ & (unvis_ | novis_); }             // "unvis" or "novis"
    bool model() const noexcept { return (bity_ & (node_ | model_)) == (node_ | model_); }  // "node", "model"
    // The header of a block whose axis the placement may take but the index does not: a
    // switch's ("node", "track", "switch") or a road's ("node", "track", "road").
    bool zwrotnica() const noexcept { return (bity_ & (node_ | track_ | switch_)) == (node_ | track_ | switch_); }
    bool droga() const noexcept { return (bity_ & (node_ | track_ | road_)) == (node_ | track_ | road_); }
    bool naglowek_krzywej() const noexcept { return zwrotnica() || droga(); }

    // Of `tekst`, lines one after another with their line ends, the offset of the first place
    // where a keyword may stand, or its size: no line that ends before that place holds any
    // keyword (slowa_kluczowe of it finds none). The line of the place may hold one.
    static std::size_t pierwsze_mozliwe(std::string_view tekst) noexcept;

private:
    friend struct slowa_kluczowe_szukanie;
    enum : unsigned {
        include_ = 1u << 0,
        node_ = 1u << 1,
        track_ = 1u << 2,
        normal_ = 1u << 3,
        endtrack_ = 1u << 4,
        model_ = 1u << 5,
        unvis_ = 1u << 6,
        novis_ = 1u << 7,
        switch_ = 1u << 8,
        road_ = 1u << 9,
        naglowek_ = node_ | track_ | normal_,
    };
    unsigned bity_ = 0;
};

// The same keyword tests, one at a time, on a normalised line.
bool czy_wpis_include(std::string_view linia) noexcept;        // contains "include"
bool czy_naglowek_toru(std::string_view linia) noexcept;       // contains "node", "track" and "normal"
bool czy_koniec_toru(std::string_view linia) noexcept;         // contains "endtrack"
bool czy_tor_niewidoczny(std::string_view naglowek) noexcept;  // contains "unvis" or "novis"
bool czy_wpis_modelu(std::string_view linia) noexcept;         // contains "node" and "model"

// Kind of an include entry, decided by its word count alone: 1-2 ignored, 3-4 plain, 5+ parameters.
enum class rodzaj_include { pominiety, zwykly, parametryczny };
rodzaj_include rodzaj_wpisu_include(std::size_t liczba_slow) noexcept;
// Word 1 of an include entry: the file that it names.
constexpr std::size_t slowo_pliku_include = 1;
// The word of a model entry that names its model file: node, two ranges, a name, "model", x,
// height, y, rotation, then the file.
constexpr std::size_t slowo_pliku_modelu = 9;
// Whether word 1 of an entry names the lamp include of the configuration: letters compared
// without regard to case, "/" and "\" alike (scenery lines are normalised, the setting is not).
bool czy_include_latarni(std::string_view slowo, std::string_view includ_latarni) noexcept;

// Scans the parameters (words 2 to the last) counting consecutive numeric words; a word counted
// n-th (1..potrzebne) has its value read into wartosci[n-1] (x, height, y, rotation), and a
// non-numeric word restarts the count. True when the count reached `potrzebne` (1 to 4); the
// scan stops there. Throws blad_wykonania for a counted number beyond the range of a double.
bool skanuj_parametry_include(const slowa_linii& slowa, int potrzebne, std::array<double, 4>& wartosci);
// The same scan over `liczba_slow` words, word i tested and read by `liczba(i, wartosc)` (as
// liczba_ze_slowa does), for a reader that keeps what it read of each word.
template <typename F>
bool skanuj_parametry_include(std::size_t liczba_slow, int potrzebne, std::array<double, 4>& wartosci, F&& liczba) {
    int licznik = 0;
    for (std::size_t i = 2; i < liczba_slow; ++i) {
        if (!liczba(i, wartosci[static_cast<std::size_t>(licznik)])) {
            licznik = 0;
            continue;
        }
        ++licznik;
        if (licznik == potrzebne) return true;
    }
    return false;
}

// Line numbers inside a track block: the header is line 1 (line 2 for an invisible track) and
// each non-empty body line takes the next number.
class numeracja_bloku_toru {
public:
    static constexpr int pierwszy_punkt = 3;
    static constexpr int drugi_punkt = 6;

    explicit numeracja_bloku_toru(std::string_view naglowek) noexcept : numer_(czy_tor_niewidoczny(naglowek) ? 2 : 1) {}
    // From the keywords already found in the header.
    explicit numeracja_bloku_toru(const slowa_kluczowe& naglowek) noexcept
        : numer_(naglowek.tor_niewidoczny() ? 2 : 1) {}
    // Numbers the next normalised body line (empty lines take no number); returns the number now.
    int nastepna(std::string_view linia) noexcept {
        if (!linia.empty()) ++numer_;
        return numer_;
    }
    // The same for a raw body line, before it is normalised: it is empty once normalised when
    // it holds nothing but blanks, tabs and ";".
    int nastepna_surowa(std::string_view surowa) noexcept {
        if (!pusta_po_normalizacji(surowa)) ++numer_;
        return numer_;
    }
    int numer() const noexcept { return numer_; }

private:
    int numer_;
};

// Whether the words can hold a track point (at least three: x, height, y).
inline bool czy_linia_punktu(const slowa_linii& slowa) noexcept { return slowa.size() >= 3; }
// A point of a block whose words 0, 1 and 2 are all numeric: x = word 0, y = word 2. False for
// any other line. Throws blad_wykonania for a number beyond the range of a double.
bool punkt_toru_liczbowy(const slowa_linii& slowa, double& x, double& y);
// The same, word i read by `liczba(i, wartosc)` (as liczba_ze_slowa does) once all three are
// known to be numbers, for a reader that keeps what it read of each word.
template <typename F>
bool punkt_toru_liczbowy(const slowa_linii& slowa, double& x, double& y, F&& liczba) {
    if (!czy_linia_punktu(slowa)) return false;
    if (!czy_liczba(slowa[0]) || !czy_liczba(slowa[1]) || !czy_liczba(slowa[2])) return false;
    liczba(0, x);
    liczba(2, y);
    return true;
}

// liczba_z_tekstu of word i, for a reader whose `liczba(i, wartosc)` (as liczba_ze_slowa does)
// keeps what it read: a word that is a number in its whole length reads the same by either
// rule, so only any other word is read again.
template <typename F>
double wartosc_slowa(const slowa_linii& slowa, std::size_t i, F&& liczba) {
    double w = 0;
    return liczba(i, w) ? w : liczba_z_tekstu(slowa[i]);
}

// A model entry of 8 or more words: x = word 5 and y = word 7, read without a numeric test
// (a word not beginning with a number is 0). False with fewer words. Throws on overflow.
bool wspolrzedne_modelu(const slowa_linii& slowa, double& x, double& y);
// The same over `liczba_slow` words, word i read by `wartosc(i)` (as liczba_z_tekstu does).
template <typename F>
bool wspolrzedne_modelu(std::size_t liczba_slow, double& x, double& y, F&& wartosc) {
    if (liczba_slow < 8) return false;
    x = wartosc(std::size_t{5});
    y = wartosc(std::size_t{7});
    return true;
}

}  // namespace kresto
