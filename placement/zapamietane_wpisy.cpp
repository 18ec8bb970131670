// The second reading's rules applied to the lines of the first reading, and the entries kept.
#include "placement/zapamietane_wpisy.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "placement/krzywe_torow.h"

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

// A difference of two hundredths, folded so that small ones of either sign are small numbers;
// false when it needs more than four bytes.
bool roznica(std::int32_t od, std::int32_t do_, std::uint32_t& wynik) noexcept {
    const std::int64_t d = static_cast<std::int64_t>(do_) - od;
    const std::uint64_t z = (static_cast<std::uint64_t>(d) << 1) ^ static_cast<std::uint64_t>(d >> 63);
    if (z > 0xffffffffu) return false;
    wynik = static_cast<std::uint32_t>(z);
    return true;
}

std::int32_t po_roznicy(std::int32_t od, std::uint32_t z) noexcept {
    const std::int64_t d = static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
    return static_cast<std::int32_t>(od + d);
}

// The same in thousandths, as control vectors are mostly written.
bool w_tysiecznych(double x, std::int32_t& t) noexcept {
    const double s = x * 1000.0;
    if (!(s > -2147483647.0 && s < 2147483647.0)) return false;
    t = static_cast<std::int32_t>(std::nearbyint(s));
    return std::bit_cast<std::uint64_t>(static_cast<double>(t) / 1000.0) == std::bit_cast<std::uint64_t>(x);
}

// The flags of a curve's first byte, above its kind of entry and of curve.
constexpr std::uint8_t krzywa_po_odcinku = 0x40;     // its ends are those of the segment before it
constexpr std::uint8_t krzywa_w_tysiecznych = 0x80;  // its control vectors are kept in thousandths

int bajty(std::uint32_t z) noexcept { return z < 0x100u ? 1 : z < 0x10000u ? 2 : z < 0x1000000u ? 3 : 4; }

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
    ostatni_x_ = 0;
    ostatni_y_ = 0;
    jest_odcinek_ = false;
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

bool zapamietane_wpisy::wiersze_bez_slow_kluczowych(const wiersze_paczki& linie) {
    // Outside a track block the rules take nothing from a line without a keyword; inside one
    // its every line counts.
    if (zbieram_ && reguly_.w_bloku_toru()) return false;
    if (dalej_ && !dalej_->wiersze_bez_slow_kluczowych(linie)) return false;
    if (zbieram_) wiersz_ += static_cast<std::int64_t>(linie.size());
    return true;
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

void zapamietane_wpisy::dopisz_bajty(std::uint32_t wartosc, int ile) {
    unsigned char* cel = bloki_[koniec_ / blok].get() + koniec_ % blok;
    for (int k = 0; k < ile; ++k) cel[k] = static_cast<unsigned char>(wartosc >> (8 * k));
    koniec_ += static_cast<std::size_t>(ile);
}

void zapamietane_wpisy::zapisz_punkt(double x, double y) {
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    // Both tests before either is looked at, so that their divisions overlap.
    const bool setne_x = w_setnych(x, sx);
    const bool setne_y = w_setnych(y, sy);
    if (!setne_x || !setne_y) {
        poczatek_wpisu(1 + 2 * 8);
        dopisz(punkt_pelny);
        dopisz(x);
        dopisz(y);
        return;
    }
    std::uint32_t dx = 0;
    std::uint32_t dy = 0;
    if (roznica(ostatni_x_, sx, dx) && roznica(ostatni_y_, sy, dy)) {
        const int bx = bajty(dx);
        const int by = bajty(dy);
        poczatek_wpisu(1 + static_cast<std::size_t>(bx) + static_cast<std::size_t>(by));
        dopisz(static_cast<std::uint8_t>(punkt_blisko | (bx - 1) << 4 | (by - 1) << 6));
        dopisz_bajty(dx, bx);
        dopisz_bajty(dy, by);
    } else {
        poczatek_wpisu(1 + 2 * 4);
        dopisz(punkt_setny);
        dopisz(sx);
        dopisz(sy);
    }
    ostatni_x_ = sx;
    ostatni_y_ = sy;
}

void zapamietane_wpisy::zapisz_odcinek(double x1, double y1, double x2, double y2) {
    ostatni_odcinek_ = {x1, y1, x2, y2};
    jest_odcinek_ = true;
    std::int32_t s[4];
    bool setne[4];
    setne[0] = w_setnych(x1, s[0]);
    setne[1] = w_setnych(y1, s[1]);
    setne[2] = w_setnych(x2, s[2]);
    setne[3] = w_setnych(y2, s[3]);
    if (!setne[0] || !setne[1] || !setne[2] || !setne[3]) {
        poczatek_wpisu(1 + 4 * 8);
        dopisz(odcinek_pelny);
        for (const double v : {x1, y1, x2, y2}) dopisz(v);
        return;
    }
    // The first end from the last position, the second from the first.
    std::uint32_t d[4];
    if (roznica(ostatni_x_, s[0], d[0]) && roznica(ostatni_y_, s[1], d[1]) && roznica(s[0], s[2], d[2]) &&
        roznica(s[1], s[3], d[3])) {
        int b[4];
        std::uint8_t dlugosci = 0;
        std::size_t rozmiar = 2;
        for (int k = 0; k < 4; ++k) {
            b[k] = bajty(d[k]);
            dlugosci = static_cast<std::uint8_t>(dlugosci | (b[k] - 1) << (2 * k));
            rozmiar += static_cast<std::size_t>(b[k]);
        }
        poczatek_wpisu(rozmiar);
        dopisz(odcinek_blisko);
        dopisz(dlugosci);
        for (int k = 0; k < 4; ++k) dopisz_bajty(d[k], b[k]);
    } else {
        poczatek_wpisu(1 + 4 * 4);
        dopisz(odcinek_setny);
        for (const std::int32_t v : s) dopisz(v);
    }
    ostatni_x_ = s[2];
    ostatni_y_ = s[3];
}

void zapamietane_wpisy::zapisz_budynek(int typ, bool w_obszarze, const std::array<double, 4>& liczby,
                                       std::string_view include, bool z_modelu) {
    auto nazwa = numery_nazw_.find(include);
    if (nazwa == numery_nazw_.end()) {
        nazwy_.emplace_back(include);
        try {
            nazwa = numery_nazw_.emplace(nazwy_.back(), static_cast<std::uint32_t>(nazwy_.size() - 1)).first;
        } catch (...) {
            nazwy_.pop_back();
            throw;
        }
        // The text, and about what a map entry holds besides it.
        bajty_nazw_ += nazwy_.back().size() + sizeof(std::string) + 4 * sizeof(void*);
    }
    poczatek_wpisu(1 + 4 + 1 + 4 * 8 + 8 + 4);
    dopisz(budynek_);
    dopisz(static_cast<std::int32_t>(typ));
    // Bit 0: inside the area; bit 1: a model line.
    dopisz(static_cast<std::uint8_t>((w_obszarze ? 1 : 0) | (z_modelu ? 2 : 0)));
    for (const double v : liczby) dopisz(v);
    dopisz(wiersz_);
    dopisz(nazwa->second);
}

void zapamietane_wpisy::zapisz_krzywa(const krzywa_sceny& k) {
    ++krzywe_;
    kawalki_krzywych_ += krzywe_torow::kawalki_krzywej(k);
    // A track's curve follows its segment: only its control vectors are new, mostly in
    // thousandths. The curves of a large scenery would otherwise fill the memory kept.
    const auto bity = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    const bool po_odcinku = jest_odcinek_ && bity(ostatni_odcinek_[0]) == bity(k.x1) &&
                            bity(ostatni_odcinek_[1]) == bity(k.y1) && bity(ostatni_odcinek_[2]) == bity(k.x2) &&
                            bity(ostatni_odcinek_[3]) == bity(k.y2);
    const bool droga = k.r == krzywa_sceny::rodzaj::droga;
    // Most tracks are straight: their curve is then the byte of its kind alone.
    if (bity(k.cx1) == 0 && bity(k.cy1) == 0 && bity(k.cx2) == 0 && bity(k.cy2) == 0) {
        poczatek_wpisu(1 + (po_odcinku ? 0 : 4 * 8) + (droga ? 8 : 0));
        dopisz(static_cast<std::uint8_t>(krzywa_prosta | static_cast<unsigned>(k.r) << 4 |
                                         (po_odcinku ? krzywa_po_odcinku : 0)));
        if (!po_odcinku)
            for (const double v : {k.x1, k.y1, k.x2, k.y2}) dopisz(v);
        if (droga) dopisz(k.szerokosc);
        return;
    }
    std::int32_t t[4];
    const bool tysieczne = w_tysiecznych(k.cx1, t[0]) && w_tysiecznych(k.cy1, t[1]) && w_tysiecznych(k.cx2, t[2]) &&
                           w_tysiecznych(k.cy2, t[3]);
    poczatek_wpisu(1 + (po_odcinku ? 0 : 4 * 8) + (tysieczne ? 4 * 4 : 4 * 8) + (droga ? 8 : 0));
    dopisz(static_cast<std::uint8_t>(krzywa_ | static_cast<unsigned>(k.r) << 4 | (po_odcinku ? krzywa_po_odcinku : 0) |
                                     (tysieczne ? krzywa_w_tysiecznych : 0)));
    if (!po_odcinku)
        for (const double v : {k.x1, k.y1, k.x2, k.y2}) dopisz(v);
    if (tysieczne) {
        for (const std::int32_t v : t) dopisz(v);
    } else {
        for (const double v : {k.cx1, k.cy1, k.cx2, k.cy2}) dopisz(v);
    }
    if (droga) dopisz(k.szerokosc);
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
    const auto wez_bajty = [&](int ile) {
        const unsigned char* zrodlo = bloki_[p / blok].get() + p % blok;
        std::uint32_t w = 0;
        for (int k = 0; k < ile; ++k) w |= static_cast<std::uint32_t>(zrodlo[k]) << (8 * k);
        p += static_cast<std::size_t>(ile);
        return w;
    };
    const auto setne = [](std::int32_t v) { return static_cast<double>(v) / 100.0; };
    std::int32_t ostatni_x = 0;
    std::int32_t ostatni_y = 0;
    std::array<double, 4> odcinek{};
    while (p < z.do_) {
        std::uint8_t pierwszy = 0;
        wez(pierwszy);
        switch (static_cast<rodzaj>(pierwszy & 0x0f)) {
            case nastepny_blok:
                p = (p - 1) / blok * blok + blok;
                break;
            case punkt_blisko: {
                ostatni_x = po_roznicy(ostatni_x, wez_bajty((pierwszy >> 4 & 3) + 1));
                ostatni_y = po_roznicy(ostatni_y, wez_bajty((pierwszy >> 6 & 3) + 1));
                o.punkt(setne(ostatni_x), setne(ostatni_y));
                break;
            }
            case punkt_setny: {
                wez(ostatni_x);
                wez(ostatni_y);
                o.punkt(setne(ostatni_x), setne(ostatni_y));
                break;
            }
            case punkt_pelny: {
                double x = 0, y = 0;
                wez(x);
                wez(y);
                o.punkt(x, y);
                break;
            }
            case odcinek_blisko: {
                std::uint8_t dlugosci = 0;
                wez(dlugosci);
                const std::int32_t x1 = po_roznicy(ostatni_x, wez_bajty((dlugosci & 3) + 1));
                const std::int32_t y1 = po_roznicy(ostatni_y, wez_bajty((dlugosci >> 2 & 3) + 1));
                ostatni_x = po_roznicy(x1, wez_bajty((dlugosci >> 4 & 3) + 1));
                ostatni_y = po_roznicy(y1, wez_bajty((dlugosci >> 6 & 3) + 1));
                odcinek = {setne(x1), setne(y1), setne(ostatni_x), setne(ostatni_y)};
                o.odcinek(odcinek[0], odcinek[1], odcinek[2], odcinek[3]);
                break;
            }
            case odcinek_setny: {
                std::int32_t v[4];
                for (std::int32_t& w : v) wez(w);
                ostatni_x = v[2];
                ostatni_y = v[3];
                odcinek = {setne(v[0]), setne(v[1]), setne(v[2]), setne(v[3])};
                o.odcinek(odcinek[0], odcinek[1], odcinek[2], odcinek[3]);
                break;
            }
            case odcinek_pelny: {
                double v[4];
                for (double& w : v) wez(w);
                odcinek = {v[0], v[1], v[2], v[3]};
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
                o.budynek(typ, (w_obszarze & 1) != 0, liczby, nazwy_[nazwa], (w_obszarze & 2) != 0);
                break;
            }
            case krzywa_:
            case krzywa_prosta: {
                krzywa_sceny k;
                k.r = static_cast<krzywa_sceny::rodzaj>(pierwszy >> 4 & 3);
                if (pierwszy & krzywa_po_odcinku) {
                    k.x1 = odcinek[0];
                    k.y1 = odcinek[1];
                    k.x2 = odcinek[2];
                    k.y2 = odcinek[3];
                } else {
                    for (double* v : {&k.x1, &k.y1, &k.x2, &k.y2}) wez(*v);
                }
                // A straight one's control vectors stay +0.
                const bool prosta = (pierwszy & 0x0f) == krzywa_prosta;
                if (!prosta && (pierwszy & krzywa_w_tysiecznych) != 0) {
                    for (double* v : {&k.cx1, &k.cy1, &k.cx2, &k.cy2}) {
                        std::int32_t t = 0;
                        wez(t);
                        *v = static_cast<double>(t) / 1000.0;
                    }
                } else if (!prosta) {
                    for (double* v : {&k.cx1, &k.cy1, &k.cx2, &k.cy2}) wez(*v);
                }
                if (k.r == krzywa_sceny::rodzaj::droga) wez(k.szerokosc);
                o.krzywa(k);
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
