// The second reading's rules, line by line.
#include "placement/reguly_drugiej_lektury.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
        throw blad_wykonania(komunikaty::klucz::przyczyna_slowo_toru, {std::string(plik.slowa()[i])});
    return wartosc;
}

// Words 0 and 2 of a body line of three numbers or more, as a curve takes a point or a
// control vector: false for any other line and for a number beyond a double, which only the
// track's own points make a failure of.
bool punkt_krzywej(plik_sceny& plik, double& x, double& y) {
    try {
        return punkt_toru_liczbowy(plik.slowa(), x, y, [&plik](std::size_t i, double& w) { return plik.liczba(i, w); });
    } catch (const blad_wykonania&) {
        return false;
    }
}

bool skonczona(const krzywa_sceny& k) noexcept {
    for (const double v : {k.x1, k.y1, k.cx1, k.cy1, k.cx2, k.cy2, k.x2, k.y2, k.szerokosc})
        if (!std::isfinite(v)) return false;
    return true;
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
    sa_modele_ = f_.il_modeli > 0;
    if (sa_modele_) modele_.ustaw(f_.modele_budynkow, f_.il_modeli);
    krzywe_ = f_.opcje.obserwator != nullptr || f_.odleglosc_latarnia_tor > 0 || f_.odleglosc_latarnia_droga > 0 ||
              f_.strona != Form1::strona_oswietlana::tor;
}

void reguly_drugiej_lektury::nowy_plik() noexcept {
    w_torze_ = false;
    zalegla_ = false;
    w_krzywej_ = false;
}

void reguly_drugiej_lektury::wiersz(plik_sceny& plik, odbiorca& o) {
    if (w_torze_) {
        linia_toru(plik, o);
        return;
    }
    // A switch's or a road's lines are read as they always were; the block beside them.
    if (w_krzywej_) linia_krzywej(plik, o);
    if (!czy_komentarz(plik.surowa())) {
        const slowa_kluczowe& klucze = plik.klucze();
        if (klucze.naglowek_toru() || klucze.include() || klucze.model()) linia_poza_torem(plik, o);
        if (krzywe_ && !w_torze_ && klucze.naglowek_krzywej() && !klucze.naglowek_toru() && !klucze.tor_niewidoczny())
            otworz_krzywa(plik);
    }
}

void reguly_drugiej_lektury::otworz_krzywa(plik_sceny& plik) {
    const slowa_kluczowe& klucze = plik.klucze();
    w_krzywej_ = true;
    numeracja_krzywej_ = numeracja_bloku_toru(klucze);
    krzywa_ = {};
    punkt_krzywej_ = false;
    poczatek_drugiej_ = 0;
    if (klucze.zwrotnica()) {
        krzywa_.r = krzywa_sceny::rodzaj::zwrotnica;
        return;
    }
    krzywa_.r = krzywa_sceny::rodzaj::droga;
    // node, range, range, name, track, road, length, width: a width not given or not a number
    // is 0, one beyond a double makes the road no curve.
    const slowa_linii& slowa = plik.slowa();
    if (slowa.size() < 8) return;
    try {
        krzywa_.szerokosc = std::max(0.0, liczba_z_tekstu(slowa[7]));
    } catch (const blad_wykonania&) {
        krzywa_.szerokosc = std::numeric_limits<double>::quiet_NaN();
    }
}

// The lines are numbered as those of a track block: the first path's first point, control
// vectors and second point are lines 3 to 6. A switch's second path follows in four lines of
// its own, at line 7, or at line 8 when line 7 is no point (the first path's radius).
void reguly_drugiej_lektury::linia_krzywej(plik_sceny& plik, odbiorca& o) {
    if (plik.klucze().koniec_toru()) {
        w_krzywej_ = false;
        return;
    }
    const int przed = numeracja_krzywej_.numer();
    const int n = numeracja_krzywej_.nastepna_surowa(plik.surowa());
    if (n == przed || n < numeracja_bloku_toru::pierwszy_punkt) return;
    double x = 0, y = 0;
    const bool punkt = punkt_krzywej(plik, x, y);
    int k = n - numeracja_bloku_toru::pierwszy_punkt;
    if (n > numeracja_bloku_toru::drugi_punkt) {
        if (poczatek_drugiej_ == 0) poczatek_drugiej_ = punkt ? n : n + 1;
        k = n - poczatek_drugiej_;
        if (k < 0) return;
    }
    switch (k) {
        case 0:
            punkt_krzywej_ = punkt;
            krzywa_.x1 = x;
            krzywa_.y1 = y;
            krzywa_.cx1 = krzywa_.cy1 = krzywa_.cx2 = krzywa_.cy2 = 0;
            break;
        case 1:
            if (punkt) {
                krzywa_.cx1 = x;
                krzywa_.cy1 = y;
            }
            break;
        case 2:
            if (punkt) {
                krzywa_.cx2 = x;
                krzywa_.cy2 = y;
            }
            break;
        default:
            if (punkt_krzywej_ && punkt) {
                krzywa_.x2 = x;
                krzywa_.y2 = y;
                if (skonczona(krzywa_)) o.krzywa(krzywa_);
            }
            punkt_krzywej_ = false;
            // A road and a switch's second path end what the block holds for the placement.
            if (krzywa_.r == krzywa_sceny::rodzaj::droga || n > numeracja_bloku_toru::drugi_punkt) w_krzywej_ = false;
            break;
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
        w_krzywej_ = false;
        cx1_ = cy1_ = cx2_ = cy2_ = 0;
        krzywa_toru_skonczona_ = true;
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
    const int przed = numeracja_.numer();
    const int n = numeracja_.nastepna_surowa(plik.surowa());
    if (krzywe_ && n != przed &&
        (n == numeracja_bloku_toru::pierwszy_punkt + 1 || n == numeracja_bloku_toru::pierwszy_punkt + 2))
        wektor_kontrolny(plik, n == numeracja_bloku_toru::pierwszy_punkt + 1);
    if (n == numeracja_bloku_toru::pierwszy_punkt || n == numeracja_bloku_toru::drugi_punkt) {
        if (czy_linia_punktu(plik.slowa())) {
            const double x = wspolrzedna_punktu_toru(plik, 0);
            const double y = wspolrzedna_punktu_toru(plik, 2);
            if (n == numeracja_bloku_toru::pierwszy_punkt) {
                x1_ = x;
                y1_ = y;
                jest_pierwszy_ = true;
            } else {
                if (jest_pierwszy_) {
                    o.odcinek(x1_, y1_, x, y);
                    if (krzywe_ && krzywa_toru_skonczona_) {
                        const krzywa_sceny k{krzywa_sceny::rodzaj::tor, x1_, y1_, cx1_, cy1_, cx2_, cy2_, x, y, 0};
                        if (skonczona(k)) o.krzywa(k);
                    }
                }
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

// A control vector's words, x and y as in a point; a line that is no point line leaves the
// vector at 0 (a straight end), a number beyond a double leaves the block no curve.
void reguly_drugiej_lektury::wektor_kontrolny(plik_sceny& plik, bool pierwszy) {
    double x = 0, y = 0;
    try {
        if (!punkt_toru_liczbowy(plik.slowa(), x, y, [&plik](std::size_t i, double& w) { return plik.liczba(i, w); }))
            return;
    } catch (const blad_wykonania&) {
        krzywa_toru_skonczona_ = false;
        return;
    }
    (pierwszy ? cx1_ : cx2_) = x;
    (pierwszy ? cy1_ : cy2_) = y;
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
    if (klucze.model() && wspolrzedne_modelu(slowa.size(), x, y, wartosc)) {
        o.punkt(x, y);
        if (sa_modele_) wpis_modelu(slowa, x, y, wartosc, o);
    }
}

// Word 9 of a model line names its model file; the line's numbers are read as its
// coordinates are, without a numeric test.
template <typename F>
void reguly_drugiej_lektury::wpis_modelu(const slowa_linii& slowa, double x, double y, F&& wartosc, odbiorca& o) {
    if (slowa.size() <= slowo_pliku_modelu) return;
    const std::string_view plik = slowa[slowo_pliku_modelu];
    const int typ = modele_.znajdz(plik);
    if (typ == 0) return;
    const std::array<double, 4> liczby{x, wartosc(std::size_t{6}), y, wartosc(std::size_t{8})};
    o.budynek(typ, w_obszarze(x, y), liczby, plik, true);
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
    o.budynek(typ, w_obszarze(liczby[0], liczby[2]), liczby, plik, false);
}

}  // namespace kresto
