// The outcome of each configured building, from what the run told.
#include "raport/przebieg_budynkow.h"

#include <cmath>
#include <limits>

#include "placement/geometria.h"
#include "placement/wpis_latarni.h"
#include "platform/komunikaty.h"
#include "platform/platforma.h"

namespace kresto::raport {

namespace {

// The passes of a loop "for i = 1 while i <= v": none below 1, the whole part otherwise.
std::int64_t przejscia(double v) noexcept {
    // Written as a negated test so that a NaN, which fails every comparison, also gives no passes.
    if (!(v >= 1)) return 0;
    // From 2^63 on the cast below would be undefined; the limit sits a little under that and such
    // counts saturate.
    if (v >= 9.0e18) return std::numeric_limits<std::int64_t>::max();
    // 2.7 gives 2 passes: i = 1 and i = 2 pass the test, i = 3 does not.
    return static_cast<std::int64_t>(std::floor(v));
}

// Both factors come from przejscia and so are not negative. A product that would overflow becomes
// the largest 64-bit number; the test for zero keeps the division defined.
std::int64_t iloczyn(std::int64_t a, std::int64_t b) noexcept {
    if (a != 0 && b > std::numeric_limits<std::int64_t>::max() / a) return std::numeric_limits<std::int64_t>::max();
    return a * b;
}

// Compared exactly, with no tolerance and in order of the ends: the same side given from q to p
// counts as another side.
bool ten_sam_bok(const rozmieszczenie_latarni::bok& a, const rozmieszczenie_latarni::bok& b) noexcept {
    return a.px == b.px && a.py == b.py && a.qx == b.qx && a.qy == b.qy;
}

}  // namespace

std::string_view opis_wyniku(wynik_budynku w, jezyk j) noexcept {
    using komunikaty::klucz;
    switch (w) {
        case wynik_budynku::wszystkie_postawione:
            return komunikaty::wzor(klucz::wynik_wszystkie_postawione, j);
        case wynik_budynku::porzucone_po_czasie:
            return komunikaty::wzor(klucz::wynik_porzucone_po_czasie, j);
        case wynik_budynku::brak_toru:
            return komunikaty::wzor(klucz::wynik_brak_toru, j);
        case wynik_budynku::poza_obszarem:
            return komunikaty::wzor(klucz::wynik_poza_obszarem, j);
        case wynik_budynku::brak_latarni:
            return komunikaty::wzor(klucz::wynik_brak_latarni, j);
        case wynik_budynku::bok_zerowy:
            return komunikaty::wzor(klucz::wynik_bok_zerowy, j);
        case wynik_budynku::przerwany:
            return komunikaty::wzor(klucz::wynik_przerwany, j);
    }
    // Reached only by a value outside the enumeration.
    return "";
}

std::string_view kod_wyniku(wynik_budynku w) noexcept {
    switch (w) {
        case wynik_budynku::wszystkie_postawione:
            return "all-placed";
        case wynik_budynku::porzucone_po_czasie:
            return "dropped-at-time-limit";
        case wynik_budynku::brak_toru:
            return "no-track";
        case wynik_budynku::poza_obszarem:
            return "outside-area";
        case wynik_budynku::brak_latarni:
            return "no-lamps-configured";
        case wynik_budynku::bok_zerowy:
            return "zero-length-side";
        case wynik_budynku::przerwany:
            return "run-stopped";
    }
    return "";
}

void przebieg_budynkow::poczatek_scenerii(const sceneria_przebiegu& s) {
    // A scenery still open here had no koniec_scenerii, so it is handed on as broken off before
    // its data is overwritten.
    if (trwa_) przekaz(true);
    s_ = sceneria_wynikow{};
    s_.nazwa = s.nazwa;
    s_.xmin = s.xmin;
    s_.ymin = s.ymin;
    s_.xmax = s.xmax;
    s_.ymax = s.ymax;
    s_.xod = s.xod;
    s_.xdo = s.xdo;
    s_.yod = s.yod;
    s_.ydo = s.ydo;
    s_.min_odleglosc = s.min_odleglosc;
    s_.odleglosc_tor = s.odleglosc_tor;
    s_.odleglosc_droga = s.odleglosc_droga;
    // These indices point into s_.budynki, so they have to be emptied together with it.
    w_obszarze_.clear();
    nastepny_ = 0;
    jest_biezacy_ = false;
    trwa_ = true;
}

void przebieg_budynkow::odcinek_toru(double x1, double y1, double x2, double y2) {
    if (z_obiektami_) s_.tory.push_back({x1, y1, x2, y2});
}

void przebieg_budynkow::punkt_obiektu(double x, double y) {
    // Points follow the same flag as tracks; raport_csv leaves it at false and gathers none.
    if (z_obiektami_) s_.punkty.push_back({x, y});
}

void przebieg_budynkow::krzywa(const krzywa_sceny& k) {
    if (z_obiektami_) s_.krzywe.push_back(k);
}

void przebieg_budynkow::budynek_spotkany(const spotkany_budynek& b) {
    budynek_przebiegu r;
    r.plik = b.plik;
    r.linia = b.linia;
    r.include = b.include;
    r.wiersz_typu = b.wiersz_typu;
    r.w_obszarze = b.w_obszarze;
    r.dane = b.dane;
    // The rule of the placement itself, which would fail the run where this gives none.
    try {
        // Provisional: budynek_rozmieszczany replaces it with the angle the placement reports, so
        // this one stays for buildings that are not placed.
        r.kat_obrotu = obrot_latarni(b.dane.kat_budynku - b.dane.kat_odliczany);
    } catch (const blad_wykonania&) {
        r.kat_obrotu.reset();
    }
    // 3.5 lamps on 2 sides plan 3 * 2 = 6, whether or not any pass begins later.
    r.planowane_razem = iloczyn(przejscia(b.dane.liczba_latarni), przejscia(b.dane.strony_budynku));
    // Taken before the push_back, when the size is still the index this building is about to get.
    if (b.w_obszarze) w_obszarze_.push_back(s_.budynki.size());
    s_.budynki.push_back(std::move(r));
}

// Nothing in the call is used to look the building up: the n-th call is taken as the n-th building
// met inside the area, so placement must go in the order of meeting. A call beyond those leaves no
// current building, and the calls that follow it are ignored.
void przebieg_budynkow::budynek_rozmieszczany(const znaleziony_budynek& b, std::int32_t kat_obrotu) {
    jest_biezacy_ = nastepny_ < w_obszarze_.size();
    if (!jest_biezacy_) return;
    biezacy_ = w_obszarze_[nastepny_++];
    budynek_przebiegu& r = s_.budynki[biezacy_];
    r.rozmieszczony = true;
    r.kat_obrotu = kat_obrotu;
    na_bok_ = przejscia(b.liczba_latarni);
}

void przebieg_budynkow::najblizszy_tor(std::int32_t ntor, const rekord_obiektu& odcinek) {
    // Without a segment ma_tor stays false, from which przekaz concludes brak_toru.
    if (!jest_biezacy_ || !(ntor > 0)) return;
    budynek_przebiegu& r = s_.budynki[biezacy_];
    r.ma_tor = true;
    r.tor = odcinek;
    oblicz_odlegosc_tor_obiekt(odcinek.x_pocz, odcinek.y_pocz, odcinek.x_kon, odcinek.y_kon, r.dane.x, r.dane.y,
                               r.odleglosc_toru);
}

// When this is not called for a building, odniesienie stays empty and the report leaves both its
// columns blank.
void przebieg_budynkow::strona_wybrana(odniesienie_strony odniesienie, double odleglosc) {
    if (!jest_biezacy_) return;
    budynek_przebiegu& r = s_.budynki[biezacy_];
    r.odniesienie = odniesienie;
    r.odleglosc_odniesienia = odleglosc;
}

void przebieg_budynkow::bok_rozpoczety(std::int64_t przejscie, const rozmieszczenie_latarni::bok& strona,
                                       const rozmieszczenie_latarni::bok& bok2, double dlugosc) {
    if (!jest_biezacy_) return;
    budynek_przebiegu& r = s_.budynki[biezacy_];
    // The first pass lights side 1 unless the side facing the track took its place.
    bok_ = (przejscie > 1 || ten_sam_bok(strona, bok2)) ? 1 : 0;
    // Passes are listed in the order begun: side 1 then side 2 gives "1 2", a single pass moved to
    // the track's side gives "2".
    if (!r.boki.empty()) r.boki += ' ';
    r.boki += bok_ == 0 ? '1' : '2';
    // The whole pass is planned as it begins, so a pass that never began is missing here though
    // planowane_razem counts it.
    r.planowane[static_cast<std::size_t>(bok_)] += na_bok_;
    na_przejsciu_ = 0;
    // One zero-length side marks the whole building, even if its other pass has a length.
    if (dlugosc == 0) r.bok_zerowy = true;
}

void przebieg_budynkow::latarnia_postawiona(const postawiona_latarnia& l) {
    if (!jest_biezacy_) return;
    budynek_przebiegu& r = s_.budynki[biezacy_];
    // Counts for the side that the last bok_rozpoczety chose, so that call has to come first.
    ++r.postawione[static_cast<std::size_t>(bok_)];
    ++na_przejsciu_;
    r.przesuniecie += l.przesuniecie;
    // Zero stands for no lamp yet, so only the first number is kept here while ostatnia moves on
    // with each lamp.
    if (r.pierwsza == 0) r.pierwsza = l.nrl;
    r.ostatnia = l.nrl;
    if (z_obiektami_) s_.latarnie.push_back({l.x, l.y, l.nrl, l.przesuniecie, std::string(l.wpis), biezacy_});
}

// With 5 lamps per pass and 2 already placed, 5 - 2 = 3 are recorded as dropped. The side is
// stored as 1 or 2, while bok_ counts from 0.
void przebieg_budynkow::latarnia_porzucona(double x, double y) {
    if (!jest_biezacy_) return;
    budynek_przebiegu& r = s_.budynki[biezacy_];
    r.porzucono = true;
    // The lamp dropped and those after it on the same pass.
    s_.porzucone.push_back({x, y, biezacy_, bok_ + 1, na_bok_ - na_przejsciu_});
}

void przebieg_budynkow::koniec_scenerii() {
    if (trwa_) przekaz(false);
}

void przebieg_budynkow::zakoncz() {
    // After a normal end trwa_ is already false, so the scenery is not handed on and counted
    // twice.
    if (trwa_) przekaz(true);
}

// Settles each building's outcome, counts it, and gives the scenery to the derived class. The
// first condition that holds wins, so the order matters: a building with a zero-length side and a
// dropped lamp is reported as bok_zerowy, and one without a track as brak_toru even if its type
// plans no lamps.
void przebieg_budynkow::przekaz(bool przerwana) {
    trwa_ = false;
    for (std::size_t i = 0; i < s_.budynki.size(); ++i) {
        budynek_przebiegu& r = s_.budynki[i];
        // The building whose placement the failure broke off is not done either.
        const bool niedokonczony = przerwana && jest_biezacy_ && i == biezacy_;
        if (!r.w_obszarze)
            r.wynik = wynik_budynku::poza_obszarem;
        else if (!r.rozmieszczony || niedokonczony)
            r.wynik = wynik_budynku::przerwany;
        else if (!r.ma_tor)
            r.wynik = wynik_budynku::brak_toru;
        else if (r.bok_zerowy)
            r.wynik = wynik_budynku::bok_zerowy;
        else if (r.planowane_razem == 0)
            r.wynik = wynik_budynku::brak_latarni;
        else if (r.porzucono)
            r.wynik = wynik_budynku::porzucone_po_czasie;
        else
            r.wynik = wynik_budynku::wszystkie_postawione;
        // The outcome's value is the index, so liczba_wynikow must grow with the enumeration.
        ++zliczenie_[static_cast<std::size_t>(r.wynik)];
    }
    // The receiver gets a reference to s_, which is emptied right after; it must copy whatever it
    // wants to keep.
    sceneria_gotowa(s_);
    s_ = sceneria_wynikow{};
}

}  // namespace kresto::raport
