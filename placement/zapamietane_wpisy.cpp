// The second reading's rules applied to the lines of the first reading, and the entries kept.
#include "placement/zapamietane_wpisy.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

namespace kresto {

namespace {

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
    : dalej_(dalej), limit_(limit_bajtow), reguly_(form), zapis_(*this) {}

void zapamietane_wpisy::nieobecny(int pozycja, const std::string& nazwa) {
    if (dalej_) dalej_->nieobecny(pozycja, nazwa);
}

void zapamietane_wpisy::czytany(int pozycja, const std::string& nazwa) {
    if (dalej_) dalej_->czytany(pozycja, nazwa);
    pozycja_ = pozycja;
    wiersz_ = 0;
    reguly_.nowy_plik();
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
        reguly_.wiersz(plik, zapis_);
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
    if (reguly_.blok_otwarty_bez_wiersza()) {
        porzuc_plik();
        return;
    }
    try {
        reguly_.koniec_pliku(zapis_);
    } catch (const blad_wykonania&) {
        zapisz_blad();
    } catch (const std::bad_alloc&) {
        porzuc_plik();
        return;
    }
    pliki_[static_cast<std::size_t>(pozycja_)].do_ = koniec_;
    zbieram_ = false;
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

void zapamietane_wpisy::zapisz_odcinek(double x1, double y1, double x2, double y2) {
    std::int32_t s[4];
    poczatek_wpisu(1 + 4 * 8);
    if (w_setnych(x1, s[0]) && w_setnych(y1, s[1]) && w_setnych(x2, s[2]) && w_setnych(y2, s[3])) {
        dopisz(odcinek_setny);
        for (const std::int32_t v : s) dopisz(v);
    } else {
        dopisz(odcinek_pelny);
        for (const double v : {x1, y1, x2, y2}) dopisz(v);
    }
}

void zapamietane_wpisy::zapisz_budynek(int typ, bool w_obszarze, const std::array<double, 4>& liczby,
                                       std::string_view include) {
    poczatek_wpisu(1 + 4 + 1 + 4 * 8 + 8 + 4);
    dopisz(budynek_);
    dopisz(static_cast<std::int32_t>(typ));
    dopisz(static_cast<std::uint8_t>(w_obszarze));
    for (const double v : liczby) dopisz(v);
    dopisz(wiersz_);
    dopisz(static_cast<std::uint32_t>(nazwy_.size()));
    nazwy_.emplace_back(include);
    bajty_nazw_ += nazwy_.back().size() + sizeof(std::string);
}

void zapamietane_wpisy::policz_uzycia_blokow() {
    uzycia_blokow_.assign(bloki_.size(), 0);
    for (const zakres& z : pliki_)
        if (z.od < z.do_)
            for (std::size_t b = z.od / blok; b <= (z.do_ - 1) / blok; ++b) ++uzycia_blokow_[b];
    // Blocks that no kept file uses (what a file dropped part way left) go at once.
    for (std::size_t b = 0; b < bloki_.size(); ++b)
        if (uzycia_blokow_[b] == 0 && bloki_[b]) {
            bloki_[b].reset();
            zwolnione_ += blok;
        }
    odtwarzanie_ = true;
}

void zapamietane_wpisy::zwolnij_bloki(std::size_t od, std::size_t do_) noexcept {
    if (od >= do_) return;
    for (std::size_t b = od / blok; b <= (do_ - 1) / blok; ++b)
        if (--uzycia_blokow_[b] == 0) {
            bloki_[b].reset();
            zwolnione_ += blok;
        }
}

void zapamietane_wpisy::odtworz(int pozycja, odbiorca& o, std::int64_t& wiersz) {
    if (!odtwarzanie_) policz_uzycia_blokow();
    const zakres z = pliki_[static_cast<std::size_t>(pozycja)];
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
                // The reading ends here: nothing of the file is given back.
                std::rethrow_exception(bledy_[ktory]);
            }
        }
    }
    pliki_[static_cast<std::size_t>(pozycja)] = {};
    zwolnij_bloki(z.od, z.do_);
}

}  // namespace kresto
