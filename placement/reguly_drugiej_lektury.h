// What the second reading takes from the lines of a scenery file, line by line as they are
// read: the positions and track segments that the index stores, the include entries of
// configured building types, and the failures that end the reading. One set of rules for the
// second reading's own pass over a file and for the entries gathered in the first reading.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "placement/obserwator_latarni.h"
#include "scenery/lista_robocza.h"
#include "scenery/tekst_scenerii.h"
#include "state/program_state.h"

namespace kresto {

// The building types by their include name, letters compared without regard to case: the
// first row of each. Looked up by the word of the line itself, without a copy. Most includes
// name trees and other objects that are no configured type: such a name costs a hash of its
// length and last letters and, mostly, one empty place of a small table.
class wiersze_budynkow {
public:
    // The rows 1..il of budynki, by the name in their first column.
    void ustaw(const std::vector<Form1::wiersz_budynku>& budynki, int il);
    // The row of the type named so; 0 for none.
    int znajdz(std::string_view nazwa) const noexcept;

private:
    static std::uint64_t skrot(std::string_view nazwa) noexcept;
    std::size_t miejsce(std::uint64_t skrot) const noexcept { return static_cast<std::size_t>(skrot >> przesuniecie_); }

    std::vector<std::string> nazwy_;
    std::vector<int> wiersze_;
    std::vector<std::uint32_t> miejsca_;  // 1 + the index into nazwy_, 0 when empty
    int przesuniecie_ = 63;
};

class reguly_drugiej_lektury {
public:
    // What the rules find, in the order of the lines.
    struct odbiorca {
        virtual ~odbiorca() = default;
        virtual void punkt(double x, double y) = 0;
        virtual void odcinek(double x1, double y1, double x2, double y2) = 0;
        // A parameter include of a configured type (row `wiersz_typu` of budynki), or a model
        // line of a configured model type (`z_modelu`, the row of modele_budynkow): x, height,
        // y, rotation, and its include or model file word as the reading sees it (valid during
        // the call).
        virtual void budynek(int wiersz_typu, bool w_obszarze, const std::array<double, 4>& liczby,
                             std::string_view include, bool z_modelu) = 0;
        // The axis of a visible track, of one path of a switch, or of a road; told only when
        // the settings or a listener ask for them (szuka_krzywych).
        virtual void krzywa(const krzywa_sceny& k) = 0;
    };

    // By the settings of `form` (its building types, area, lamp include and options) as they
    // are now.
    explicit reguly_drugiej_lektury(const Form1& form);

    // A file begins.
    void nowy_plik() noexcept;
    // The line just read from `plik`, every line in order (comments too); throws
    // blad_wykonania where the reading fails at this line.
    void wiersz(plik_sceny& plik, odbiorca& o);
    // True when the line read last opened a track block: the reading goes on to the next line,
    // and past the end of the file it fails there.
    bool blok_otwarty_bez_wiersza() const noexcept { return w_torze_ && wiersze_bloku_ == 0; }
    // Whether the lines that come are lines of a block: a track's, or a switch's or a road's
    // whose axis is looked for.
    bool w_bloku_toru() const noexcept { return w_torze_ || w_krzywej_; }
    // Whether the axes of tracks, switches and roads are looked for: a distance from tracks or
    // roads, a lit side facing roads, or a listener asks for them. Otherwise the rules read
    // just what they always did, at the same cost.
    bool szuka_krzywych() const noexcept { return krzywe_; }
    // The file ended after its last line (not after a failure or a line too long to hold): a
    // track block still open ends at that line, which takes the include and model tests.
    void koniec_pliku(odbiorca& o);

private:
    void linia_poza_torem(plik_sceny& plik, odbiorca& o);
    void linia_toru(plik_sceny& plik, odbiorca& o);
    // The include and model tests on a line, normalised.
    void wpisy_linii(plik_sceny& plik, odbiorca& o);
    template <typename F>
    void wpisy_linii(const slowa_kluczowe& klucze, const slowa_linii& slowa, F&& liczba, odbiorca& o);
    template <typename F>
    void wpis_include(const slowa_linii& slowa, F&& liczba, odbiorca& o);
    template <typename F>
    void wpis_modelu(const slowa_linii& slowa, double x, double y, F&& wartosc, odbiorca& o);
    bool w_obszarze(double x, double y) const noexcept {
        return f_.xod <= x && x <= f_.xdo && f_.yod <= y && y <= f_.ydo;
    }
    // A switch's or a road's block, read beside the ordinary reading of its lines.
    void otworz_krzywa(plik_sceny& plik);
    void linia_krzywej(plik_sceny& plik, odbiorca& o);
    void wektor_kontrolny(plik_sceny& plik, bool pierwszy);

    const Form1& f_;
    wiersze_budynkow typy_;
    // The model types by their model file; looked up only when some are configured.
    wiersze_budynkow modele_;
    bool sa_modele_ = false;
    slowa_linii slowa_;
    // Inside a visible track block.
    bool w_torze_ = false;
    numeracja_bloku_toru numeracja_{std::string_view{}};
    std::int64_t wiersze_bloku_ = 0;  // body lines read since the header
    bool jest_pierwszy_ = false;
    double x1_ = 0, y1_ = 0;
    // The control vectors of the track block's curve (0 where its lines give none).
    double cx1_ = 0, cy1_ = 0, cx2_ = 0, cy2_ = 0;
    bool krzywa_toru_skonczona_ = true;
    bool krzywe_ = false;
    // Inside a visible switch's or road's block, numbered as a track block is.
    bool w_krzywej_ = false;
    numeracja_bloku_toru numeracja_krzywej_{std::string_view{}};
    krzywa_sceny krzywa_;
    bool punkt_krzywej_ = false;  // the first point of the path being read is known
    int poczatek_drugiej_ = 0;    // the line of a switch's second first point; 0 not yet known
    // The block's last line so far, when it holds an include or a model entry.
    bool zalegla_ = false;
    slowa_kluczowe klucze_zaleglej_{std::string_view{}};
    std::string zalegla_linia_;
};

}  // namespace kresto
