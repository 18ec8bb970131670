// The second reading of one scenery: it fills the spatial index from every file of the
// scenery, lists the configured buildings inside the area, places their lamps and writes them
// to latarnie.scm. One object serves one call of Form1::odczyt_scenerii.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "placement/dane_pomocnicze.h"
#include "scenery/tekst_scenerii.h"
#include "state/program_state.h"

namespace kresto {

// A building found in the scenery, with its configured dimensions and lamp rules.
struct znaleziony_budynek {
    double x = 0;
    double y = 0;
    double z = 0;
    double kat_budynku = 0;
    double kat_odliczany = 0;
    double dlugosc_budynku = 0;
    double szerokosc_budynku = 0;
    double metry_od_budynku = 0;
    double liczba_latarni = 0;
    double strony_budynku = 0;
};

class druga_lektura {
public:
    static constexpr std::size_t max_budynkow = 50000;
    static constexpr int plik_latarni_nr = 3;
    static constexpr int plik_sceny_nr = 4;

    explicit druga_lektura(Form1& form);

    // The whole reading. Failures are thrown (blad_wykonania, std::bad_alloc); the caller
    // takes them down its one failure path. Out of memory while a scenery file is read ends
    // only that file's reading.
    void wykonaj();

    void przygotuj_dane_pomocnicze();
    void czytaj_plik_sceny(const std::string& nazwa);
    // The current line is a track header with these keywords; afterwards the current line is
    // the last line read of the block, and the result its keywords.
    slowa_kluczowe wpisz_tor(const slowa_kluczowe& naglowek);
    void wpisz_include();
    void wpisz_model();

    void rozmiesc_latarnie(const znaleziony_budynek& budynek);
    void wybierz_bok();
    void sprawdz_czas();
    void sprawdz_kolizje();

    // The record number of the segment of `tor` nearest to (x1s, y1s), 0 when none can be
    // measured. Leaves the last candidate's record in the shared buffer.
    void znajdz_najblizszy_tor(double x1s, double y1s, const std::vector<std::int32_t>& tor, std::int32_t& ntor);
    // Appends the lamp's entry to latarnie.scm and shows the lamp count.
    void zapisz_latarnie(double wx, double wy, double z1, double kat, std::int64_t nrl);

    dane_pomocnicze dane;
    std::vector<znaleziony_budynek> znalezione_budynki;
    std::int64_t nrl = 0;

private:
    struct bok {
        double px = 0, py = 0, qx = 0, qy = 0;
    };
    // A side's start point and unit direction.
    struct prosta_boku {
        double px = 0, py = 0, ex = 0, ey = 0;
    };
    void kandydat(const prosta_boku& b, double t);

    Form1& f_;

    // The building types by their include name, letters compared without regard to case:
    // the first row of each. Looked up by the word of the line itself, without a copy.
    struct skrot_nazwy {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept;
    };
    struct rowne_nazwy {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    std::unordered_map<std::string, int, skrot_nazwy, rowne_nazwy> wiersze_budynkow_;

    std::string linia_;
    slowa_linii slowa_;
    std::string status_;
    std::string wpis_;

    // The first point of the track block being read.
    double x1_ = 0, y1_ = 0;

    // Placement of the current building.
    std::int32_t ntor_ = 0;
    std::int32_t kat_obrotu_ = 0;
    bok bok1_, bok2_;
    double krok_ = 0;
    double lx_ = 0, ly_ = 0, obrot_ = 0;
    double poczatek_proby_ = 0;
    bool czas_minal_ = false;
    bool kolizja_ = false;
};

}  // namespace kresto
