// The second reading's rules applied to the lines of the first reading, and the entries kept.
#include "placement/zapamietane_wpisy.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/tekst.h"
#include "scenery/normalizacja.h"

namespace kresto {

namespace {

// A track point word is taken only when it is a number in its whole length.
double wspolrzedna_punktu_toru(plik_sceny& plik, std::size_t i) {
    double wartosc = 0;
    if (!plik.liczba(i, wartosc))
        throw blad_wykonania("a word of a track point is not a number: '" + std::string(plik.slowa()[i]) + "'");
    return wartosc;
}

// Scenery positions mostly carry two decimals or fewer: such a value is kept as a whole number
// of hundredths, from which the division gives back exactly the same double (both are the
// correctly rounded value of the same fraction). Any other value is kept whole.
bool w_setnych(double x, std::int32_t& setne) noexcept {
    const double s = x * 100.0;
    if (!(s > -2147483647.0 && s < 2147483647.0)) return false;
    setne = static_cast<std::int32_t>(std::nearbyint(s));
    return std::bit_cast<std::uint64_t>(static_cast<double>(setne) / 100.0) == std::bit_cast<std::uint64_t>(x);
}

}  // namespace

zapamietane_wpisy::zapamietane_wpisy(const Form1& form, obserwator_przejscia* dalej, std::size_t limit_bajtow)
    : f_(form), dalej_(dalej), limit_(limit_bajtow) {
    typy_.ustaw(f_.budynki, f_.il_budynkow);
}

void zapamietane_wpisy::nieobecny(int pozycja, const std::string& nazwa) {
    if (dalej_) dalej_->nieobecny(pozycja, nazwa);
}

void zapamietane_wpisy::czytany(int pozycja, const std::string& nazwa) {
    if (dalej_) dalej_->czytany(pozycja, nazwa);
    pozycja_ = pozycja;
    wiersz_ = 0;
    w_torze_ = false;
    zalegla_ = false;
    zbieram_ = !pelne_;
    if (!zbieram_) return;
    if (pliki_.size() <= static_cast<std::size_t>(pozycja)) pliki_.resize(static_cast<std::size_t>(pozycja) + 1);
    pliki_[static_cast<std::size_t>(pozycja)] = {koniec_, 0};
}

void zapamietane_wpisy::wiersz(std::string_view surowa) {
    if (dalej_) dalej_->wiersz(surowa);
}

void zapamietane_wpisy::wiersz_sceny(plik_sceny& plik) {
    if (dalej_) dalej_->wiersz_sceny(plik);
    if (!zbieram_) return;
    ++wiersz_;
    try {
        if (w_torze_) {
            linia_toru(plik);
        } else if (!czy_komentarz(plik.surowa())) {
            const slowa_kluczowe& klucze = plik.klucze();
            if (klucze.naglowek_toru() || klucze.include() || klucze.model()) linia_poza_torem(plik);
        }
    } catch (const blad_wykonania&) {
        zapisz_blad();
        pliki_[static_cast<std::size_t>(pozycja_)].do_ = koniec_;
        zbieram_ = false;
    } catch (const std::bad_alloc&) {
        porzuc_plik();
    }
    if (zbieram_ && koniec_ + bajty_nazw_ > limit_) {
        porzuc_plik();
        pelne_ = true;
    }
}

void zapamietane_wpisy::zapisz_blad() {
    // The second reading would end here: the failure is kept as the file's last entry.
    bledy_.push_back(std::current_exception());
    poczatek_wpisu(1 + 4 + 8);
    dopisz(blad_);
    dopisz(static_cast<std::uint32_t>(bledy_.size() - 1));
    dopisz(wiersz_);
}

void zapamietane_wpisy::brak_pamieci() {
    if (dalej_) dalej_->brak_pamieci();
    // The second reading reads such a file again and meets what it meets.
    if (zbieram_) porzuc_plik();
}

void zapamietane_wpisy::przeczytany() {
    if (dalej_) dalej_->przeczytany();
    if (!zbieram_) return;
    // A block that opens on the last line makes the second reading read past the end; that
    // failure belongs to the file as the system names it, so such a file is read again.
    if (w_torze_ && wiersze_bloku_ == 0) {
        porzuc_plik();
        return;
    }
    zbieram_ = false;
    try {
        // A track block open at the end of the file ends at its last line, whose include and
        // model tests follow.
        if (w_torze_ && zalegla_) {
            podziel_na_slowa(zalegla_linia_, slowa_);
            wpisy_linii(klucze_zaleglej_, slowa_,
                        [this](std::size_t i, double& w) { return liczba_ze_slowa(slowa_[i], w); });
        }
    } catch (const blad_wykonania&) {
        zapisz_blad();
    } catch (const std::bad_alloc&) {
        porzuc_plik();
        return;
    }
    pliki_[static_cast<std::size_t>(pozycja_)].do_ = koniec_;
    w_torze_ = false;
}

void zapamietane_wpisy::porzuc_plik() noexcept {
    if (zbieram_) {
        koniec_ = pliki_[static_cast<std::size_t>(pozycja_)].od;
        bloki_.resize((koniec_ + blok - 1) / blok);
    }
    pliki_[static_cast<std::size_t>(pozycja_)] = {};
    zbieram_ = false;
}

bool zapamietane_wpisy::zapamietany(int pozycja) const noexcept {
    if (pozycja < 0 || static_cast<std::size_t>(pozycja) >= pliki_.size()) return false;
    const zakres& z = pliki_[static_cast<std::size_t>(pozycja)];
    return z.od <= z.do_;
}

void zapamietane_wpisy::poczatek_wpisu(std::size_t rozmiar) {
    std::size_t w_bloku = koniec_ % blok;
    // An entry lies whole in one block; the rest of a block too short for it is passed over.
    if (w_bloku != 0 && w_bloku + rozmiar + 1 > blok) {
        bloki_[koniec_ / blok][w_bloku] = nastepny_blok;
        koniec_ += blok - w_bloku;
        w_bloku = 0;
    }
    if (w_bloku == 0 && koniec_ / blok == bloki_.size())
        bloki_.push_back(std::make_unique_for_overwrite<unsigned char[]>(blok));
}

template <typename T>
void zapamietane_wpisy::dopisz(const T& wartosc) {
    std::memcpy(bloki_[koniec_ / blok].get() + koniec_ % blok, &wartosc, sizeof(T));
    koniec_ += sizeof(T);
}

void zapamietane_wpisy::zapisz_punkt(double x, double y) {
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    poczatek_wpisu(1 + 2 * 8);
    if (w_setnych(x, sx) && w_setnych(y, sy)) {
        dopisz(punkt_setny);
        dopisz(sx);
        dopisz(sy);
    } else {
        dopisz(punkt_pelny);
        dopisz(x);
        dopisz(y);
    }
}

void zapamietane_wpisy::zapisz_odcinek(double x2, double y2) {
    std::int32_t s[4];
    poczatek_wpisu(1 + 4 * 8);
    if (w_setnych(x1_, s[0]) && w_setnych(y1_, s[1]) && w_setnych(x2, s[2]) && w_setnych(y2, s[3])) {
        dopisz(odcinek_setny);
        for (const std::int32_t v : s) dopisz(v);
    } else {
        dopisz(odcinek_pelny);
        for (const double v : {x1_, y1_, x2, y2}) dopisz(v);
    }
}

// As the second reading takes a line outside a track block: a visible track header opens the
// block, whose last line takes the include and model tests; any other line takes them itself.
void zapamietane_wpisy::linia_poza_torem(plik_sceny& plik) {
    const slowa_kluczowe& klucze = plik.klucze();
    if (klucze.naglowek_toru() && !klucze.tor_niewidoczny()) {
        w_torze_ = true;
        numeracja_ = numeracja_bloku_toru(klucze);
        wiersze_bloku_ = 0;
        jest_pierwszy_ = false;
        zalegla_ = false;
        return;
    }
    wpisy_linii(plik);
}

void zapamietane_wpisy::linia_toru(plik_sceny& plik) {
    ++wiersze_bloku_;
    const slowa_kluczowe& klucze = plik.klucze();
    const auto koniec_bloku = [&] {
        w_torze_ = false;
        zalegla_ = false;
        wpisy_linii(plik);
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
                if (jest_pierwszy_) zapisz_odcinek(x, y);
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

void zapamietane_wpisy::wpisy_linii(plik_sceny& plik) {
    const slowa_kluczowe& klucze = plik.klucze();
    if (!klucze.include() && !klucze.model()) return;
    wpisy_linii(klucze, plik.slowa(), [&plik](std::size_t i, double& w) { return plik.liczba(i, w); });
}

template <typename F>
void zapamietane_wpisy::wpisy_linii(const slowa_kluczowe& klucze, const slowa_linii& slowa, F&& liczba) {
    if (klucze.include()) wpis_include(slowa, liczba);
    if (klucze.model()) wpis_modelu(slowa);
}

template <typename F>
void zapamietane_wpisy::wpis_include(const slowa_linii& slowa, F&& liczba) {
    if (slowa.size() < 5) return;
    std::array<double, 4> liczby{};
    const std::string_view plik = slowa[slowo_pliku_include];
    if (f_.opcje.pomin_latarnie && czy_include_latarni(plik, f_.includ_latarni)) return;
    if (!skanuj_parametry_include(slowa.size(), 4, liczby, liczba)) return;
    zapisz_punkt(liczby[0], liczby[2]);
    const int typ = typy_.znajdz(plik);
    if (typ == 0) return;
    // Buildings outside the area are kept for a listener of the run; inside, for the lamps.
    const bool w_obszarze = f_.xod <= liczby[0] && liczby[0] <= f_.xdo && f_.yod <= liczby[2] && liczby[2] <= f_.ydo;
    poczatek_wpisu(1 + 4 + 1 + 4 * 8 + 8 + 4);
    dopisz(budynek_);
    dopisz(static_cast<std::int32_t>(typ));
    dopisz(static_cast<std::uint8_t>(w_obszarze));
    for (const double v : liczby) dopisz(v);
    dopisz(wiersz_);
    dopisz(static_cast<std::uint32_t>(nazwy_.size()));
    nazwy_.emplace_back(plik);
    bajty_nazw_ += nazwy_.back().size() + sizeof(std::string);
}

void zapamietane_wpisy::wpis_modelu(const slowa_linii& slowa) {
    double x = 0, y = 0;
    if (!wspolrzedne_modelu(slowa, x, y)) return;
    zapisz_punkt(x, y);
}

void zapamietane_wpisy::odtworz(int pozycja, odbiorca& o, std::int64_t& wiersz) const {
    const zakres& z = pliki_[static_cast<std::size_t>(pozycja)];
    std::size_t p = z.od;
    const auto wez = [&]<typename T>(T& wartosc) {
        std::memcpy(&wartosc, bloki_[p / blok].get() + p % blok, sizeof(T));
        p += sizeof(T);
    };
    while (p < z.do_) {
        rodzaj r{};
        wez(r);
        switch (r) {
            case nastepny_blok:
                p = (p - 1) / blok * blok + blok;
                break;
            case punkt_setny: {
                std::int32_t sx = 0, sy = 0;
                wez(sx);
                wez(sy);
                o.punkt(static_cast<double>(sx) / 100.0, static_cast<double>(sy) / 100.0);
                break;
            }
            case punkt_pelny: {
                double x = 0, y = 0;
                wez(x);
                wez(y);
                o.punkt(x, y);
                break;
            }
            case odcinek_setny: {
                std::int32_t v[4];
                for (std::int32_t& w : v) wez(w);
                o.odcinek(static_cast<double>(v[0]) / 100.0, static_cast<double>(v[1]) / 100.0,
                          static_cast<double>(v[2]) / 100.0, static_cast<double>(v[3]) / 100.0);
                break;
            }
            case odcinek_pelny: {
                double v[4];
                for (double& w : v) wez(w);
                o.odcinek(v[0], v[1], v[2], v[3]);
                break;
            }
            case budynek_: {
                std::int32_t typ = 0;
                std::uint8_t w_obszarze = 0;
                std::array<double, 4> liczby{};
                std::uint32_t nazwa = 0;
                wez(typ);
                wez(w_obszarze);
                for (double& w : liczby) wez(w);
                wez(wiersz);
                wez(nazwa);
                o.budynek(typ, w_obszarze != 0, liczby, nazwy_[nazwa]);
                break;
            }
            case blad_: {
                std::uint32_t ktory = 0;
                wez(ktory);
                wez(wiersz);
                std::rethrow_exception(bledy_[ktory]);
            }
        }
    }
}

}  // namespace kresto
