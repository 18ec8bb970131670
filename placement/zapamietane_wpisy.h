// What the second reading would take from each scenery file, gathered while the first reading
// reads it, so that the second reading need not read the file again. It holds, in the order of
// the lines, the positions stored into the index, the track segments, the configured buildings
// inside the area and the failure that would end the reading, within a bound of memory; files
// beyond the bound are read again as before.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "placement/druga_lektura.h"
#include "scenery/lista_robocza.h"
#include "scenery/tekst_scenerii.h"
#include "state/program_state.h"

namespace kresto {

class zapamietane_wpisy : public obserwator_przejscia {
public:
    // Gathers by the rules and the settings of `form` (its building types, area, lamp include
    // and options) as they are when the first reading starts, in at most `limit_bajtow`
    // (Form1::opcje_latarni::pamiec_zebranych_wpisow); passes every call on to `dalej`.
    zapamietane_wpisy(const Form1& form, obserwator_przejscia* dalej, std::size_t limit_bajtow);

    void nieobecny(int pozycja, const std::string& nazwa) override;
    void czytany(int pozycja, const std::string& nazwa) override;
    void wiersz(std::string_view surowa) override;
    void wiersz_sceny(plik_sceny& plik) override;
    void brak_pamieci() override;
    void przeczytany() override;

    // Whether the file at this position of the list was read whole (or up to the failure that
    // would end the second reading) with everything kept.
    bool zapamietany(int pozycja) const noexcept;

    // What the second reading does with the entries, in their order.
    struct odbiorca {
        virtual ~odbiorca() = default;
        virtual void punkt(double x, double y) = 0;
        virtual void odcinek(double x1, double y1, double x2, double y2) = 0;
        // A parameter include of a configured type: x, height, y, rotation, and its include
        // word as the reading sees it.
        virtual void budynek(int wiersz_typu, bool w_obszarze, const std::array<double, 4>& liczby,
                             std::string_view include) = 0;
    };
    // Hands the kept entries of the file at `pozycja` to `o`, with `wiersz` set to the line of
    // each building and of a kept failure, which is thrown again.
    void odtworz(int pozycja, odbiorca& o, std::int64_t& wiersz) const;

private:
    enum rodzaj : std::uint8_t {
        punkt_setny,
        punkt_pelny,
        odcinek_setny,
        odcinek_pelny,
        budynek_,
        blad_,
        nastepny_blok
    };

    void linia_poza_torem(plik_sceny& plik);
    void linia_toru(plik_sceny& plik);
    // The include and model tests on a line, normalised.
    void wpisy_linii(plik_sceny& plik);
    template <typename F>
    void wpisy_linii(const slowa_kluczowe& klucze, const slowa_linii& slowa, F&& liczba);
    template <typename F>
    void wpis_include(const slowa_linii& slowa, F&& liczba);
    void wpis_modelu(const slowa_linii& slowa);
    void zapisz_blad();
    void zapisz_punkt(double x, double y);
    // The segment from the block's first point (x1_, y1_).
    void zapisz_odcinek(double x2, double y2);
    // Makes room for an entry of `rozmiar` bytes, which dopisz then writes.
    void poczatek_wpisu(std::size_t rozmiar);
    template <typename T>
    void dopisz(const T& wartosc);
    void porzuc_plik() noexcept;

    const Form1& f_;
    obserwator_przejscia* dalej_;
    std::size_t limit_;

    // The entries, in blocks that are never moved as more are added (growth copies nothing);
    // an offset counts from the start of the first block.
    static constexpr std::size_t blok = std::size_t{1} << 16;
    std::vector<std::unique_ptr<unsigned char[]>> bloki_;
    std::size_t koniec_ = 0;
    // [od, do) of each position; do < od for a position not kept.
    struct zakres {
        std::size_t od = 1, do_ = 0;
    };
    std::vector<zakres> pliki_;
    std::vector<std::exception_ptr> bledy_;
    std::vector<std::string> nazwy_;  // the include words of the buildings
    std::size_t bajty_nazw_ = 0;
    bool pelne_ = false;  // the bound was reached: nothing more is kept

    // The file being read.
    int pozycja_ = 0;
    bool zbieram_ = false;
    std::int64_t wiersz_ = 0;
    slowa_linii slowa_;
    // Inside a visible track block, as the second reading walks it.
    bool w_torze_ = false;
    numeracja_bloku_toru numeracja_{std::string_view{}};
    std::int64_t wiersze_bloku_ = 0;  // body lines read since the header
    bool jest_pierwszy_ = false;
    double x1_ = 0, y1_ = 0;
    // The block's last line so far, when it holds an include or a model entry: at the end of
    // the file it is the line that the include and model tests take.
    bool zalegla_ = false;
    slowa_kluczowe klucze_zaleglej_{std::string_view{}};
    std::string zalegla_linia_;

    // The configured building types by include name, as the second reading looks them up.
    druga_lektura::wiersze_budynkow typy_;
};

}  // namespace kresto
