// The second reading's rules, line by line.
#include "placement/reguly_drugiej_lektury.h"

#include "platform/tekst.h"

namespace kresto {

namespace {

// The lower case of every byte, for the hash of names that every include entry asks for.
const std::array<unsigned char, 256>& male_litery() {
    static const std::array<unsigned char, 256> t = [] {
        std::array<unsigned char, 256> m{};
        for (int z = 0; z < 256; ++z) m[static_cast<std::size_t>(z)] = na_male(static_cast<unsigned char>(z));
        return m;
    }();
    return t;
}

// A track point word is taken only when it is a number in its whole length.
double wspolrzedna_punktu_toru(plik_sceny& plik, std::size_t i) {
    double wartosc = 0;
    if (!plik.liczba(i, wartosc))
        throw blad_wykonania("a word of a track point is not a number: '" + std::string(plik.slowa()[i]) + "'");
    return wartosc;
}

}  // namespace

std::uint64_t wiersze_budynkow::skrot(std::string_view nazwa) noexcept {
    // The length and the last eight letters folded to lower case, so that names differing in
    // case meet; file names differ mostly at their ends.
    const auto& male = male_litery();
    std::uint64_t h = 0;
    for (std::size_t i = nazwa.size() > 8 ? nazwa.size() - 8 : 0; i < nazwa.size(); ++i)
        h = (h << 8) | male[static_cast<unsigned char>(nazwa[i])];
    h ^= static_cast<std::uint64_t>(nazwa.size()) * 0x9e3779b97f4a7c15ull;
    return h * 0xff51afd7ed558ccdull;
}

void wiersze_budynkow::ustaw(const std::vector<Form1::wiersz_budynku>& budynki, int il) {
    nazwy_.clear();
    wiersze_.clear();
    std::size_t rozmiar = 16;
    int bity = 4;
    while (rozmiar < 4 * static_cast<std::size_t>(std::max(il, 0))) {
        rozmiar *= 2;
        ++bity;
    }
    przesuniecie_ = 64 - bity;
    miejsca_.assign(rozmiar, 0);
    for (int r = 1; r <= il && r <= Form1::max_typow_budynkow; ++r) {
        const std::string& nazwa = budynki[static_cast<std::size_t>(r)][0];
        if (znajdz(nazwa) != 0) continue;
        std::size_t m = miejsce(skrot(nazwa));
        while (miejsca_[m] != 0) m = (m + 1) & (rozmiar - 1);
        nazwy_.push_back(nazwa);
        wiersze_.push_back(r);
        miejsca_[m] = static_cast<std::uint32_t>(nazwy_.size());
    }
}

int wiersze_budynkow::znajdz(std::string_view nazwa) const noexcept {
    if (miejsca_.empty()) return 0;
    // At most a quarter of the places are taken, so a run of taken places is short.
    for (std::size_t m = miejsce(skrot(nazwa));; m = (m + 1) & (miejsca_.size() - 1)) {
        const std::uint32_t i = miejsca_[m];
        if (i == 0) return 0;
        if (rowne_bez_wielkosci(nazwy_[i - 1], nazwa)) return wiersze_[i - 1];
    }
}

reguly_drugiej_lektury::reguly_drugiej_lektury(const Form1& form) : f_(form) {
    typy_.ustaw(f_.budynki, f_.il_budynkow);
}

void reguly_drugiej_lektury::nowy_plik() noexcept {
    w_torze_ = false;
    zalegla_ = false;
}

void reguly_drugiej_lektury::wiersz(plik_sceny& plik, odbiorca& o) {
    if (w_torze_) {
        linia_toru(plik, o);
    } else if (!czy_komentarz(plik.surowa())) {
        const slowa_kluczowe& klucze = plik.klucze();
        if (klucze.naglowek_toru() || klucze.include() || klucze.model()) linia_poza_torem(plik, o);
    }
}

void reguly_drugiej_lektury::koniec_pliku(odbiorca& o) {
    if (w_torze_ && zalegla_) {
        podziel_na_slowa(zalegla_linia_, slowa_);
        wpisy_linii(
            klucze_zaleglej_, slowa_, [this](std::size_t i, double& w) { return liczba_ze_slowa(slowa_[i], w); }, o);
    }
    nowy_plik();
}

// As the second reading takes a line outside a track block: a visible track header opens the
// block, whose last line takes the include and model tests; any other line takes them itself.
void reguly_drugiej_lektury::linia_poza_torem(plik_sceny& plik, odbiorca& o) {
    const slowa_kluczowe& klucze = plik.klucze();
    if (klucze.naglowek_toru() && !klucze.tor_niewidoczny()) {
        w_torze_ = true;
        numeracja_ = numeracja_bloku_toru(klucze);
        wiersze_bloku_ = 0;
        jest_pierwszy_ = false;
        zalegla_ = false;
        return;
    }
    wpisy_linii(plik, o);
}

void reguly_drugiej_lektury::linia_toru(plik_sceny& plik, odbiorca& o) {
    ++wiersze_bloku_;
    const slowa_kluczowe& klucze = plik.klucze();
    const auto koniec_bloku = [&] {
        w_torze_ = false;
        zalegla_ = false;
        wpisy_linii(plik, o);
    };
    if (klucze.koniec_toru()) {
        koniec_bloku();
        return;
    }
    const int n = numeracja_.nastepna_surowa(plik.surowa());
    if (n == numeracja_bloku_toru::pierwszy_punkt || n == numeracja_bloku_toru::drugi_punkt) {
        if (czy_linia_punktu(plik.slowa())) {
            const double x = wspolrzedna_punktu_toru(plik, 0);
            const double y = wspolrzedna_punktu_toru(plik, 2);
            if (n == numeracja_bloku_toru::pierwszy_punkt) {
                x1_ = x;
                y1_ = y;
                jest_pierwszy_ = true;
            } else {
                if (jest_pierwszy_) o.odcinek(x1_, y1_, x, y);
                koniec_bloku();
                return;
            }
        }
    }
    zalegla_ = klucze.include() || klucze.model();
    if (zalegla_) {
        klucze_zaleglej_ = klucze;
        zalegla_linia_ = plik.normalna();
    }
}

void reguly_drugiej_lektury::wpisy_linii(plik_sceny& plik, odbiorca& o) {
    const slowa_kluczowe& klucze = plik.klucze();
    if (!klucze.include() && !klucze.model()) return;
    wpisy_linii(
        klucze, plik.slowa(), [&plik](std::size_t i, double& w) { return plik.liczba(i, w); }, o);
}

template <typename F>
void reguly_drugiej_lektury::wpisy_linii(const slowa_kluczowe& klucze, const slowa_linii& slowa, F&& liczba,
                                         odbiorca& o) {
    if (klucze.include()) wpis_include(slowa, liczba, o);
    double x = 0, y = 0;
    const auto wartosc = [&](std::size_t i) { return wartosc_slowa(slowa, i, liczba); };
    if (klucze.model() && wspolrzedne_modelu(slowa.size(), x, y, wartosc)) o.punkt(x, y);
}

template <typename F>
void reguly_drugiej_lektury::wpis_include(const slowa_linii& slowa, F&& liczba, odbiorca& o) {
    if (slowa.size() < 5) return;
    std::array<double, 4> liczby{};
    const std::string_view plik = slowa[slowo_pliku_include];
    if (f_.pomijaj_latarnie() && czy_include_latarni(plik, f_.includ_latarni)) return;
    if (!skanuj_parametry_include(slowa.size(), 4, liczby, liczba)) return;
    o.punkt(liczby[0], liczby[2]);
    const int typ = typy_.znajdz(plik);
    if (typ == 0) return;
    // Buildings outside the area matter to a listener of the run; inside, to the lamps.
    const bool w_obszarze = f_.xod <= liczby[0] && liczby[0] <= f_.xdo && f_.yod <= liczby[2] && liczby[2] <= f_.ydo;
    o.budynek(typ, w_obszarze, liczby, plik);
}

}  // namespace kresto
