// What the second reading would take from each scenery file, gathered while the first reading
// reads it, so that the second reading need not read the file again. It holds, in the order of
// the lines, the positions stored into the index, the track segments, the configured buildings
// inside the area, the axes of tracks, switches and roads (when the rules look for them) and the failure that would end
// the reading, within a bound of memory; files beyond the bound are read again as before.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "placement/reguly_drugiej_lektury.h"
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
    bool wiersze_bez_slow_kluczowych(const wiersze_paczki& linie) override;
    void brak_pamieci() override;
    void przeczytany() override;

    // Whether the file at this position of the list was read whole (or up to the failure that
    // would end the second reading) with everything kept, and has not been replayed yet.
    bool zapamietany(int pozycja) const noexcept;

    using odbiorca = reguly_drugiej_lektury::odbiorca;
    // Hands the kept entries of the file at `pozycja` to `o`, with `wiersz` set to the line of
    // each building and of a kept failure, which is thrown again. A file is replayed once, in
    // any order of the positions: once it has been, it counts as not kept, and the blocks that
    // no other file still to be replayed needs go back to the heap.
    void odtworz(int pozycja, odbiorca& o, std::int64_t& wiersz);
    // Bytes of blocks given back so far.
    std::size_t zwolnione_bajty() const noexcept { return zwolnione_; }
    // The curves kept, and their pieces as krzywe_torow cuts them: room to make beforehand.
    std::size_t krzywe() const noexcept { return krzywe_; }
    std::size_t kawalki_krzywych() const noexcept { return kawalki_krzywych_; }

private:
    // The low four bits of an entry's first byte. Positions in hundredths are mostly kept as
    // differences from the last one kept in the same file (a file places its objects near each
    // other), each in as few bytes as it needs: the lengths sit in the first byte of a point,
    // in a second byte of a segment.
    enum rodzaj : std::uint8_t {
        punkt_blisko,
        punkt_setny,
        punkt_pelny,
        odcinek_blisko,
        odcinek_setny,
        odcinek_pelny,
        budynek_,
        blad_,
        nastepny_blok,
        krzywa_,
        krzywa_prosta  // a curve whose four control vectors are all +0: a straight track's
    };

    void zapisz_blad();
    void zapisz_punkt(double x, double y);
    void zapisz_odcinek(double x1, double y1, double x2, double y2);
    void zapisz_budynek(int typ, bool w_obszarze, const std::array<double, 4>& liczby, std::string_view include,
                        bool z_modelu);
    void zapisz_krzywa(const krzywa_sceny& k);
    // Makes room for an entry of `rozmiar` bytes, which dopisz then writes.
    void poczatek_wpisu(std::size_t rozmiar);
    template <typename T>
    void dopisz(const T& wartosc);
    void dopisz_bajty(std::uint32_t wartosc, int ile);
    void porzuc_plik() noexcept;

    obserwator_przejscia* dalej_;
    std::size_t limit_;
    reguly_drugiej_lektury reguly_;
    // What the rules find goes into the store.
    struct zapis : odbiorca {
        zapamietane_wpisy& w;
        explicit zapis(zapamietane_wpisy& wpisy) : w(wpisy) {}
        void punkt(double x, double y) override { w.zapisz_punkt(x, y); }
        void odcinek(double x1, double y1, double x2, double y2) override { w.zapisz_odcinek(x1, y1, x2, y2); }
        void budynek(int typ, bool w_obszarze, const std::array<double, 4>& liczby, std::string_view include,
                     bool z_modelu) override {
            w.zapisz_budynek(typ, w_obszarze, liczby, include, z_modelu);
        }
        void krzywa(const krzywa_sceny& k) override { w.zapisz_krzywa(k); }
    } zapis_;

    // The entries, in blocks that are never moved as more are added (growth copies nothing);
    // an offset counts from the start of the first block.
    static constexpr std::size_t blok = std::size_t{1} << 16;
    std::vector<std::unique_ptr<unsigned char[]>> bloki_;
    std::size_t koniec_ = 0;
    // From the first replay on: for each block, the files still to be replayed that hold
    // entries in it.
    std::vector<std::uint32_t> uzycia_blokow_;
    bool odtwarzanie_ = false;
    std::size_t zwolnione_ = 0;
    std::size_t krzywe_ = 0;
    std::size_t kawalki_krzywych_ = 0;
    void policz_uzycia_blokow();
    void zwolnij_bloki(std::size_t od, std::size_t do_) noexcept;
    // [od, do) of each position; do < od for a position not kept.
    struct zakres {
        std::size_t od = 1, do_ = 0;
    };
    std::vector<zakres> pliki_;
    std::vector<std::exception_ptr> bledy_;
    // The include words of the buildings, each text once (a scenery names few building types).
    std::deque<std::string> nazwy_;
    std::unordered_map<std::string_view, std::uint32_t> numery_nazw_;
    std::size_t bajty_nazw_ = 0;
    bool pelne_ = false;  // the bound was reached: nothing more is kept

    // The file being read.
    int pozycja_ = 0;
    bool zbieram_ = false;
    std::int64_t wiersz_ = 0;
    // The position that the next difference counts from (0, 0 at the start of each file).
    std::int32_t ostatni_x_ = 0, ostatni_y_ = 0;
    // The ends of the last segment kept in the file, which a track's curve shares.
    std::array<double, 4> ostatni_odcinek_{};
    bool jest_odcinek_ = false;
};

}  // namespace kresto
