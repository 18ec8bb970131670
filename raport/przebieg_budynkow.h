// What a lamp run did with each configured building, gathered from the run's listener calls:
// what the report and the plan are made from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "placement/obserwator_latarni.h"
#include "platform/jezyk.h"

namespace kresto::raport {

enum class wynik_budynku {
    wszystkie_postawione,
    porzucone_po_czasie,
    brak_toru,
    poza_obszarem,
    brak_latarni,
    bok_zerowy,
    przerwany,  // the run failed before the building was done
};
constexpr std::size_t liczba_wynikow = 7;

// The words a user reads for an outcome, in the language.
std::string_view opis_wyniku(wynik_budynku w, jezyk j = jezyk::angielski) noexcept;
// The outcome for scripts: one stable word in every language ("all-placed").
std::string_view kod_wyniku(wynik_budynku w) noexcept;

struct budynek_przebiegu {
    std::string plik;  // the file as listed (program text)
    std::int64_t linia = 0;
    std::string include;  // program text
    int wiersz_typu = 0;
    bool w_obszarze = false;
    znaleziony_budynek dane;
    // The rotation as the placement turns it: kat_budynku minus kat_odliczany, whole degrees
    // 0..359; none when it lies beyond a 32-bit number.
    std::optional<std::int32_t> kat_obrotu;
    wynik_budynku wynik = wynik_budynku::przerwany;
    std::string boki;  // the sides of each pass: "1", "2", "1 2"
    bool ma_tor = false;
    rekord_obiektu tor;  // the nearest segment
    // What decided the side of a building lit on one side, and its distance from that side.
    std::optional<odniesienie_strony> odniesienie;
    double odleglosc_odniesienia = 0;
    double odleglosc_toru = 0;                // of the building's position from it
    std::array<std::int64_t, 2> planowane{};  // per side, as the passes began
    std::array<std::int64_t, 2> postawione{};
    std::int64_t planowane_razem = 0;  // lamps per side times sides, as the type says
    double przesuniecie = 0;           // metres that its placed lamps were moved in all
    std::int64_t pierwsza = 0;         // numbers of its first and last lamp written; 0 when none
    std::int64_t ostatnia = 0;
    // What the placement went through, from which the outcome follows.
    bool rozmieszczony = false;
    bool bok_zerowy = false;
    bool porzucono = false;

    std::int64_t postawione_razem() const noexcept { return postawione[0] + postawione[1]; }
    // A building inside the area that got fewer lamps than its type plans.
    bool mniej_niz_planowano() const noexcept { return w_obszarze && postawione_razem() < planowane_razem; }
};

struct latarnia_przebiegu {
    double x = 0, y = 0;
    std::int64_t nrl = 0;
    double przesuniecie = 0;
    std::string wpis;         // its line of latarnie.scm (program text)
    std::size_t budynek = 0;  // index into budynki
};

struct porzucona_latarnia {
    double x = 0, y = 0;  // the last place tried
    std::size_t budynek = 0;
    int bok = 1;
    std::int64_t porzuconych = 0;  // lamps of the side dropped with it
};

struct sceneria_wynikow {
    std::string nazwa;  // program text
    double xmin = 0, ymin = 0, xmax = -1, ymax = -1;
    double xod = 0, xdo = 0, yod = 0, ydo = 0;
    double min_odleglosc = 0;
    double odleglosc_tor = 0, odleglosc_droga = 0;  // of a lamp from a track's axis, a road's edge
    std::vector<budynek_przebiegu> budynki;         // in the order met
    std::vector<latarnia_przebiegu> latarnie;       // kept only when asked for
    std::vector<porzucona_latarnia> porzucone;
    std::vector<std::array<double, 4>> tory;  // kept only when asked for
    std::vector<std::array<double, 2>> punkty;
    std::vector<krzywa_sceny> krzywe;  // kept only when asked for
};

// Gathers one scenery at a time and hands it on when its second reading ends.
class przebieg_budynkow : public obserwator_latarni {
public:
    // With `z_obiektami`, the tracks, curves, points and lamps are kept too (for a picture).
    explicit przebieg_budynkow(bool z_obiektami = false) : z_obiektami_(z_obiektami) {}

    // The scenery whose reading failed is handed on as it stands, its buildings not yet
    // placed marked so. To be called once the run has returned.
    void zakoncz();

    // Buildings of every scenery handed on so far, per outcome.
    const std::array<std::int64_t, liczba_wynikow>& zliczenie() const noexcept { return zliczenie_; }

    void poczatek_scenerii(const sceneria_przebiegu& s) override;
    void odcinek_toru(double x1, double y1, double x2, double y2) override;
    void punkt_obiektu(double x, double y) override;
    void budynek_spotkany(const spotkany_budynek& b) override;
    void krzywa(const krzywa_sceny& k) override;
    void budynek_rozmieszczany(const znaleziony_budynek& b, std::int32_t kat_obrotu) override;
    void najblizszy_tor(std::int32_t ntor, const rekord_obiektu& odcinek) override;
    void strona_wybrana(odniesienie_strony odniesienie, double odleglosc) override;
    void bok_rozpoczety(std::int64_t przejscie, const rozmieszczenie_latarni::bok& strona,
                        const rozmieszczenie_latarni::bok& bok2, double dlugosc) override;
    void latarnia_postawiona(const postawiona_latarnia& l) override;
    void latarnia_porzucona(double x, double y) override;
    void koniec_scenerii() override;

protected:
    // A scenery whose buildings all have their outcome.
    virtual void sceneria_gotowa(const sceneria_wynikow& /*s*/) {}

private:
    void przekaz(bool przerwana);

    bool z_obiektami_;
    bool trwa_ = false;
    sceneria_wynikow s_;
    std::vector<std::size_t> w_obszarze_;  // buildings inside the area, in placement order
    std::size_t nastepny_ = 0;             // of w_obszarze_
    std::size_t biezacy_ = 0;              // index into s_.budynki of the building being placed
    bool jest_biezacy_ = false;
    int bok_ = 0;                    // 0 side 1, 1 side 2
    std::int64_t na_bok_ = 0;        // lamps per pass of the building being placed
    std::int64_t na_przejsciu_ = 0;  // lamps placed on the present pass
    std::array<std::int64_t, liczba_wynikow> zliczenie_{};
};

}  // namespace kresto::raport
