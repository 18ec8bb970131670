// The layout rules of the help window.
#include "ui/uklad_pomocy.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/tekst.h"

namespace kresto {

namespace {

// A window with more controls than the table has rows keeps the extra ones out of the layout
// instead of writing past the table.
int liczba_w_tabeli(okno_ukladu& okno) { return std::clamp(okno.liczba_kontrolek(), 0, uklad_pomocy::max_kontrolek); }

// Each placement is tried on its own: a control that refuses one value still gets the others.
template <typename F>
void bez_bledow(F&& przypisanie) {
    try {
        std::forward<F>(przypisanie)();
    } catch (const std::exception&) {}
}

}  // namespace

void uklad_pomocy::Form_Load() {
    okno_.ustaw_szerokosc(okno_.szerokosc_ekranu());
    okno_.ustaw_wysokosc(okno_.wysokosc_ekranu());
    ostatnia_szerokosc = okno_.szerokosc();
    ostatnia_wysokosc = okno_.wysokosc();
    blokada_zmiany = false;
    const int n = liczba_w_tabeli(okno_);
    for (int i = 0; i < n; ++i) {
        auto& w = uklad_kontrolek[static_cast<std::size_t>(i)];
        w[0] = okno_.Left(i);
        w[1] = okno_.szerokosc_klienta() - okno_.Left(i) - okno_.Width(i);
        w[2] = okno_.Top(i);
        w[3] = okno_.wysokosc_klienta() - okno_.Top(i) - okno_.Height(i);
    }
}

bool uklad_pomocy::nakladanie_dozwolone(const std::string& a, const std::string& b) const {
    for (const auto& para : dozwolone_nakladanie) {
        if (para[0].empty()) break;
        if ((rowne_bez_wielkosci(para[0], a) && rowne_bez_wielkosci(para[1], b)) ||
            (rowne_bez_wielkosci(para[0], b) && rowne_bez_wielkosci(para[1], a)))
            return true;
    }
    return false;
}

bool uklad_pomocy::rozmiar_odrzucony() {
    const int n = liczba_w_tabeli(okno_);
    const float sk = okno_.szerokosc_klienta();
    const float wk = okno_.wysokosc_klienta();
    for (int i = 0; i < n; ++i) {
        const auto& u = uklad_kontrolek[static_cast<std::size_t>(i)];
        const float w = sk - u[0] - u[1];
        const float h = wk - u[2] - u[3];
        if (w <= 0 || h <= 0) return true;
    }
    if (n < 2) return false;

    struct odcinek {
        float poczatek, koniec;
    };
    auto uporzadkuj = [](float a, float b) { return a <= b ? odcinek{a, b} : odcinek{b, a}; };
    auto rozlaczne = [](odcinek a, odcinek b) { return a.poczatek > b.koniec || b.poczatek > a.koniec; };
    for (int i = 0; i <= n - 2; ++i) {
        const auto& ui = uklad_kontrolek[static_cast<std::size_t>(i)];
        const odcinek xi = uporzadkuj(ui[0], sk - ui[1]);
        const odcinek yi = uporzadkuj(ui[2], wk - ui[3]);
        for (int j = i + 1; j <= n - 1; ++j) {
            const auto& uj = uklad_kontrolek[static_cast<std::size_t>(j)];
            const odcinek xj = uporzadkuj(uj[0], sk - uj[1]);
            const odcinek yj = uporzadkuj(uj[2], wk - uj[3]);
            if (rozlaczne(xi, xj) || rozlaczne(yi, yj)) continue;
            if (!nakladanie_dozwolone(okno_.Name(i), okno_.Name(j))) return true;
        }
    }
    return false;
}

void uklad_pomocy::Form_Resize() {
    if (blokada_zmiany) return;
    if (rozmiar_odrzucony()) {
        blokada_zmiany = true;
        przywroc_rozmiar();
        return;
    }
    const int n = liczba_w_tabeli(okno_);
    const float sk = okno_.szerokosc_klienta();
    const float wk = okno_.wysokosc_klienta();
    for (int i = 0; i < n; ++i) {
        const auto& u = uklad_kontrolek[static_cast<std::size_t>(i)];
        bez_bledow([&] { okno_.ustaw_Left(i, u[0]); });
        bez_bledow([&] { okno_.ustaw_Width(i, sk - u[0] - u[1]); });
        bez_bledow([&] { okno_.ustaw_Top(i, u[2]); });
        bez_bledow([&] { okno_.ustaw_Height(i, wk - u[2] - u[3]); });
    }
    try {
        ostatnia_szerokosc = okno_.szerokosc();
        ostatnia_wysokosc = okno_.wysokosc();
    } catch (const std::exception&) {}
}

void uklad_pomocy::przywroc_rozmiar() {
    try {
        okno_.ustaw_szerokosc(ostatnia_szerokosc);
        okno_.ustaw_wysokosc(ostatnia_wysokosc);
    } catch (const std::exception&) {
        // A window that refuses a size (a minimised one) stays as it is.
    }
    blokada_zmiany = false;
}

}  // namespace kresto
