// The second reading of one scenery: it fills the spatial index from every file of the
// scenery, lists the configured buildings inside the area, has their lamps placed and written
// to latarnie.scm, and removes the index. One object serves one call of Form1::odczyt_scenerii.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "placement/obserwator_latarni.h"
#include "placement/pliki_indeksu.h"
#include "placement/rozmieszczenie_latarni.h"
#include "placement/siatka_kubelkow.h"
#include "placement/zapis_latarni.h"
#include "scenery/lista_robocza.h"
#include "scenery/tekst_scenerii.h"
#include "state/program_state.h"

namespace kresto {

class druga_lektura {
public:
    static constexpr std::size_t max_znalezionych_budynkow = 50000;
    static constexpr int plik_latarni_nr = zapis_latarni::plik_latarni_nr;
    static constexpr int plik_sceny_nr = 4;

    explicit druga_lektura(Form1& form);

    // The whole reading. Failures are thrown (blad_wykonania, std::bad_alloc); the caller
    // takes them down its one failure path. Out of memory while a scenery file is read ends
    // only that file's reading.
    void wykonaj();

    void przygotuj_dane_pomocnicze();
    void czytaj_plik_sceny(const std::string& nazwa);
    // The file at `pozycja` of the list from what the first reading gathered, as its reading
    // would have taken it.
    void odtworz_plik_sceny(const std::string& nazwa, int pozycja);
    // The current line is a track header with these keywords; afterwards the current line is
    // the last line read of the block, and the result its keywords.
    slowa_kluczowe wpisz_tor(const slowa_kluczowe& naglowek);
    void wpisz_include();
    void wpisz_model();

    // Both store into the files and tell the buckets.
    void wpisz_odcinek(double x1, double y1, double x2, double y2);
    void wpisz_punkt(double x, double y);

    // The index files of this reading, for whoever must remove them after an interruption.
    const pliki_indeksu& pliki() const { return pliki_; }

    std::vector<znaleziony_budynek> znalezione_budynki;
    // The number of the last lamp written in this reading.
    std::int64_t nrl = 0;

    // The building types by their include name, letters compared without regard to case:
    // the first row of each. Looked up by the word of the line itself, without a copy. Most
    // includes name trees and other objects that are no configured type: such a name costs a
    // hash of its length and last letters and, mostly, one empty place of a small table.
    class wiersze_budynkow {
    public:
        // The rows 1..il of budynki, by the name in their first column.
        void ustaw(const std::vector<Form1::wiersz_budynku>& budynki, int il);
        // The row of the type named so; 0 for none.
        int znajdz(std::string_view nazwa) const noexcept;

    private:
        static std::uint64_t skrot(std::string_view nazwa) noexcept;
        std::size_t miejsce(std::uint64_t skrot) const noexcept {
            return static_cast<std::size_t>(skrot >> przesuniecie_);
        }

        std::vector<std::string> nazwy_;
        std::vector<int> wiersze_;
        std::vector<std::uint32_t> miejsca_;  // 1 + the index into nazwy_, 0 when empty
        int przesuniecie_ = 63;
    };

private:
    // A found building from the include's four numbers and row `wiersz_typu` of budynki.
    znaleziony_budynek budynek_typu(const std::array<double, 4>& liczby, int wiersz_typu) const;
    // Appends a found building of that type, failing beyond the limit.
    void dodaj_budynek(const std::array<double, 4>& liczby, int wiersz_typu);
    void zglos_poza_obszarem(std::string_view plik, const std::array<double, 4>& liczby, int wiersz_typu);
    void zglos_budynek_poza_obszarem(std::string_view plik, const std::array<double, 4>& liczby);
    // The status line for a file of the list: "Czytam plik: " and its name.
    void pokaz_czytany(const std::string& nazwa);
    // Makes the raw line the current line, normalised.
    void normalizowana(std::string_view surowa);

    Form1& f_;
    pliki_indeksu pliki_;
    siatka_kubelkow kubelki_;
    zapis_latarni zapis_;
    rozmieszczenie_latarni rozmieszczenie_;

    wiersze_budynkow wiersze_budynkow_;

    // The front end's listener, or none.
    obserwator_latarni* const obserwator_;
    // The scenery file being read, counted in f_.czytane.
    plik_sceny plik_;
    std::string linia_;  // the current line, normalised
    slowa_linii slowa_;
    std::string status_;
    std::string wpis_;

    // The first point of the track block being read.
    double x1_ = 0, y1_ = 0;
};

}  // namespace kresto
