// The second reading of one scenery: it fills the spatial index from every file of the
// scenery, lists the configured buildings inside the area, has their lamps placed and written
// to latarnie.scm, and removes the index. One object serves one call of odczyt_scenerii.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "placement/obserwator_latarni.h"
#include "placement/pliki_indeksu.h"
#include "placement/reguly_drugiej_lektury.h"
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
    // Reads the file again, taking its lines by the second reading's rules.
    void czytaj_plik_sceny(const std::string& nazwa);
    // The file at `pozycja` of the list from what the first reading gathered, as its reading
    // would have taken it.
    void odtworz_plik_sceny(const std::string& nazwa, int pozycja);

    // Both store into the files and tell the buckets.
    void wpisz_odcinek(double x1, double y1, double x2, double y2);
    void wpisz_punkt(double x, double y);
    // A curve for the placement, beside the index; told to the listener.
    void wpisz_krzywa(const krzywa_sceny& k);

    // The index files of this reading, for whoever must remove them after an interruption.
    const pliki_indeksu& pliki() const { return pliki_; }
    // Before a failed reading leaves its index on disk: the chains that waited are written (as
    // far as the failure lets them be) and the index files closed. Why the files left are
    // incomplete (a write the disk refused, with the file), or empty when they are whole.
    std::string przed_pozostawieniem_indeksu() noexcept;

    std::vector<znaleziony_budynek> znalezione_budynki;
    // The number of the last lamp written in this reading.
    std::int64_t nrl = 0;

private:
    // A found building from the entry's four numbers and row `wiersz_typu` of budynki (of
    // modele_budynkow for a model line).
    znaleziony_budynek budynek_typu(const std::array<double, 4>& liczby, int wiersz_typu, bool z_modelu) const;
    // Appends a found building of that type, failing beyond the limit.
    void dodaj_budynek(const std::array<double, 4>& liczby, int wiersz_typu, bool z_modelu);
    // A building of a configured type met in a file: kept when inside the area, told to the
    // listener either way; its outline an obstacle, inside the area or not, where outlines are.
    void spotkany(int wiersz_typu, bool w_obszarze, const std::array<double, 4>& liczby, std::string_view include,
                  bool z_modelu);
    // A building met outside the area: its outline, and the listener told of it.
    void poza_obszarem(std::string_view plik, const std::array<double, 4>& liczby, int wiersz_typu, bool z_modelu);
    // The status line for a file of the list: "Czytam plik: " and its name.
    void pokaz_czytany(const std::string& nazwa);

    Form1& f_;
    pliki_indeksu pliki_;
    siatka_kubelkow kubelki_;
    zapis_latarni zapis_;
    rozmieszczenie_latarni rozmieszczenie_;

    // The front end's listener, or none.
    obserwator_latarni* const obserwator_;
    // The scenery file being read, counted in f_.czytane.
    plik_sceny plik_;
    reguly_drugiej_lektury reguly_;
    // What the rules find, or the first reading gathered, goes into the index and the list.
    struct wpisy : reguly_drugiej_lektury::odbiorca {
        druga_lektura& l;
        explicit wpisy(druga_lektura& lektura) : l(lektura) {}
        void punkt(double x, double y) override { l.wpisz_punkt(x, y); }
        void odcinek(double x1, double y1, double x2, double y2) override { l.wpisz_odcinek(x1, y1, x2, y2); }
        void budynek(int wiersz_typu, bool w_obszarze, const std::array<double, 4>& liczby, std::string_view include,
                     bool z_modelu) override {
            l.spotkany(wiersz_typu, w_obszarze, liczby, include, z_modelu);
        }
        void krzywa(const krzywa_sceny& k) override { l.wpisz_krzywa(k); }
    } wpisy_;
    std::string status_;
    // Bytes of the gathered entries given back to the heap, as far as the system has been
    // asked to take them.
    std::size_t oddane_systemowi_ = 0;
    void oddaj_pamiec_odtworzonych(std::size_t co_najmniej) noexcept;
};

}  // namespace kresto
