// Record files: a bounded cache of the file's pages, read when first touched and written back
// when evicted or at the close.
#include "platform/pliki_rekordow.h"

namespace kresto::detail {

plik_rekordow::plik_rekordow(uchwyt u, const std::string& nazwa, std::size_t rozmiar_rekordu, std::size_t pamiec,
                             bool same_zera)
    : u_(u),
      nazwa_(nazwa),
      rozmiar_rekordu_(rozmiar_rekordu),
      najwiecej_stron_(std::max<std::size_t>(pamiec / strona, 2)),
      same_zera_(same_zera) {
    dlugosc_ = static_cast<std::size_t>(detail::dlugosc(u_, nazwa_));
    na_dysku_ = dlugosc_;
    strony_.resize((dlugosc_ + strona - 1) / strona);
}

plik_rekordow::~plik_rekordow() { zamknij(); }

void plik_rekordow::kopiuj_z(std::size_t od, void* cel, std::size_t ile) {
    auto* c = static_cast<unsigned char*>(cel);
    while (ile > 0) {
        const std::size_t kawalek = std::min(ile, strona - (od & (strona - 1)));
        std::memcpy(c, adres(od, false), kawalek);
        c += kawalek;
        od += kawalek;
        ile -= kawalek;
    }
}

void plik_rekordow::kopiuj_do(std::size_t od, const void* zrodlo, std::size_t ile) {
    const auto* z = static_cast<const unsigned char*>(zrodlo);
    while (ile > 0) {
        const std::size_t kawalek = std::min(ile, strona - (od & (strona - 1)));
        std::memcpy(adres(od, true), z, kawalek);
        z += kawalek;
        od += kawalek;
        ile -= kawalek;
    }
}

void plik_rekordow::zapisz_strone(std::size_t s) {
    const std::size_t od = s * strona;
    if (od >= dlugosc_) return;
    const std::size_t ile = std::min(strona, dlugosc_ - od);
    if (!zapisz_od(u_, strony_[s].dane, ile, od)) odmowa_systemu("write", nazwa_);
    strony_[s].zmieniona = false;
    strony_[s].zapisana = true;
    na_dysku_ = std::max(na_dysku_, od + ile);
}

namespace {

// Room for one more element, growing by doubling (reserve alone would take exactly one more
// each time).
template <typename T>
void miejsce_na_jeszcze(std::vector<T>& v, std::size_t ile = 1) {
    if (v.capacity() - v.size() < ile) v.reserve(std::max(v.size() + ile, 2 * v.capacity() + 16));
}

}  // namespace

unsigned char* plik_rekordow::nowa_strona() {
    if (nieuzyte_ == 0) {
        // A small index touches a few pages: as blocks of their own, which the heap hands out
        // again at the next run, they cost no mapping of a whole slab of which most is never
        // used.
        const std::size_t stron =
            std::min(przydzielone_ < pojedynczych_stron ? 1 : stron_plyty, najwiecej_stron_ - przydzielone_);
        miejsce_na_jeszcze(plyty_);
        auto* dane = new unsigned char[stron * strona];
        plyty_.push_back({dane, stron});
        przydzielone_ += stron;
        nieuzyte_ = stron;
    }
    const plyta& ostatnia = plyty_.back();
    unsigned char* dane = ostatnia.dane + (ostatnia.stron - nieuzyte_) * strona;
    --nieuzyte_;
    return dane;
}

void plik_rekordow::zwolnij_plyty() noexcept {
    for (const plyta& p : plyty_) delete[] p.dane;
    plyty_.clear();
    wolne_.clear();
    przydzielone_ = 0;
    nieuzyte_ = 0;
}

unsigned char* plik_rekordow::wczytaj_strone(std::size_t s, bool do_zapisu) {
    if (s >= strony_.size()) strony_.resize(s + 1);
    // Reserved first, so that a failed allocation changes nothing.
    miejsce_na_jeszcze(w_pamieci_);
    unsigned char* dane;
    std::size_t miejsce;
    // Only reads count as running on: a file written from end to end is read back where it
    // was last written.
    const bool dalej = !do_zapisu && wczytana_odczytem_ != zadna && wczytana_odczytem_ + 1 == s;
    if (!wolne_.empty()) {
        dane = wolne_.back();
        wolne_.pop_back();
        miejsce = w_pamieci_.size();
        w_pamieci_.push_back(s);
    } else if (w_pamieci_.size() < najwiecej_stron_) {
        // A failed reading below gives its memory to wolne_, which has room for every page.
        miejsce_na_jeszcze(wolne_, w_pamieci_.size() + 1 - wolne_.size());
        dane = nowa_strona();
        miejsce = w_pamieci_.size();
        w_pamieci_.push_back(s);
    } else {
        if (dalej && miejsce_wczytanej_ < w_pamieci_.size() && w_pamieci_[miejsce_wczytanej_] == wczytana_odczytem_) {
            miejsce = miejsce_wczytanej_;
        } else {
            // The clock: a page touched since the hand last passed it gets another round.
            for (;;) {
                if (wskazowka_ >= w_pamieci_.size()) wskazowka_ = 0;
                strona_pliku& kandydat = strony_[w_pamieci_[wskazowka_]];
                if (!kandydat.uzyta) break;
                kandydat.uzyta = false;
                ++wskazowka_;
            }
            miejsce = wskazowka_++;
        }
        const std::size_t ofiara = w_pamieci_[miejsce];
        if (strony_[ofiara].zmieniona) zapisz_strone(ofiara);
        dane = strony_[ofiara].dane;
        strony_[ofiara].dane = nullptr;
        w_pamieci_[miejsce] = s;
    }
    wczytana_odczytem_ = zadna;
    const std::size_t od = s * strona;
    std::size_t przeczytane = 0;
    // A page that the disk holds as zeros needs no reading: the index's head file is made as
    // 12 MB of zeros for every run, and what a failed run writes into it is read back only
    // once written.
    const bool z_dysku = od < na_dysku_ && (!same_zera_ || strony_[s].zapisana);
    try {
        if (z_dysku) przeczytane = czytaj_od(u_, dane, std::min(strona, na_dysku_ - od), od, nazwa_);
    } catch (...) {
        // The page stays out of memory; its buffer waits for the next one.
        w_pamieci_.erase(std::find(w_pamieci_.begin(), w_pamieci_.end(), s));
        wolne_.push_back(dane);
        throw;
    }
    // Beyond what the disk holds (never written, or cut short meanwhile) a page reads as zeros.
    std::memset(dane + przeczytane, 0, strona - przeczytane);
    strona_pliku& st = strony_[s];
    st.dane = dane;
    st.zmieniona = do_zapisu;
    st.uzyta = true;
    if (!do_zapisu) {
        wczytana_odczytem_ = s;
        miejsce_wczytanej_ = miejsce;
    }
    return dane;
}

void plik_rekordow::ustaw_pamiec(std::size_t bajty) {
    const std::size_t stron = std::max<std::size_t>(bajty / strona, 2);
    if (stron < przydzielone_) {
        std::sort(w_pamieci_.begin(), w_pamieci_.end());
        for (const std::size_t s : w_pamieci_)
            if (strony_[s].zmieniona) zapisz_strone(s);
        for (const std::size_t s : w_pamieci_) strony_[s].dane = nullptr;
        w_pamieci_.clear();
        zwolnij_plyty();
        wskazowka_ = 0;
        wczytana_odczytem_ = zadna;
    }
    najwiecej_stron_ = stron;
}

void plik_rekordow::wydluz_na_dysku() {
    if (usuniety_) return;
    ustaw_dlugosc(u_, dlugosc_, nazwa_);
    na_dysku_ = dlugosc_;
}

void plik_rekordow::przed_usunieciem() {
    if (na_dysku_ != dlugosc_) wydluz_na_dysku();
}

bool plik_rekordow::zamknij() noexcept {
    if (plyty_.empty() && strony_.empty()) return true;
    bool zapisane = true;
    if (!usuniety_) {
        // In the order of the file, so that the writes run along it.
        std::sort(w_pamieci_.begin(), w_pamieci_.end());
        try {
            for (const std::size_t s : w_pamieci_)
                if (strony_[s].zmieniona) zapisz_strone(s);
            ustaw_dlugosc(u_, dlugosc_, nazwa_);
        } catch (...) {
            // Forming the failure's text needs memory too, which may be what ran out.
            zapisane = false;
        }
    }
    strony_.clear();
    w_pamieci_.clear();
    zwolnij_plyty();
    return zapisane;
}

}  // namespace kresto::detail
