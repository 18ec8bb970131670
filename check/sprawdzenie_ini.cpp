// The check of kresto.ini's lines: what its reader takes silently other than the writer meant.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "check/sprawdzenie.h"
#include "config/sekcje_ini.h"
#include "platform/kodowanie.h"
#include "platform/platforma.h"
#include "platform/tekst.h"
#include "scenery/tekst_scenerii.h"

namespace kresto {

namespace {

bool cyfra(char z) { return z >= '0' && z <= '9'; }

// A section's name as a writer may spell it loosely: letters without case and without Polish
// marks, blanks and "_" left out.
std::string luzno(std::string_view nazwa) {
    // Windows-1250: ą ć ę ł ń ó ś ź ż and their capitals.
    static constexpr std::string_view polskie =
        "\xB9\xA5\xE6\xC6\xEA\xCA\xB3\xA3\xF1\xD1\xF3\xD3\x9C\x8C\x9F\x8F\xBF\xAF";
    static constexpr std::string_view lacinskie = "aacceellnnoosszzzz";
    std::string tekst(nazwa);
    // A header written in UTF-8 folds as the same letters.
    if (czy_utf8(tekst))
        if (auto w = utf8_na_cp1250(tekst)) tekst = std::move(*w);
    std::string wynik;
    for (char z : tekst) {
        if (z == ' ' || z == '_') continue;
        const std::size_t p = polskie.find(z);
        wynik += p != std::string_view::npos ? lacinskie[p] : static_cast<char>(na_male(static_cast<unsigned char>(z)));
    }
    return wynik;
}

// Letters to change, add or drop to make one text the other.
std::size_t odleglosc_edycji(std::string_view a, std::string_view b) {
    std::vector<std::size_t> wiersz(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) wiersz[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t po_skosie = wiersz[0];
        wiersz[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t nad = wiersz[j];
            wiersz[j] = std::min({wiersz[j] + 1, wiersz[j - 1] + 1, po_skosie + (a[i - 1] == b[j - 1] ? 0 : 1)});
            po_skosie = nad;
        }
    }
    return wiersz[b.size()];
}

// The section whose name a header in brackets spells loosely: the same letters, or two letters
// off in a name long enough that two slips do not make another word.
const naglowek_sekcji* podobna_sekcja(std::string_view linia) {
    const std::size_t od = linia.find('[');
    const std::size_t do_ = linia.find(']', od);
    if (od == std::string_view::npos || do_ == std::string_view::npos) return nullptr;
    const std::string nazwa = luzno(linia.substr(od + 1, do_ - od - 1));
    for (const naglowek_sekcji& n : naglowki) {
        const std::string wzor = luzno(n.tekst.substr(1, n.tekst.size() - 2));
        if (nazwa == wzor || (wzor.size() >= 10 && odleglosc_edycji(nazwa, wzor) <= 2)) return &n;
    }
    return nullptr;
}

// Digits, a comma and a digit: "0,5", which the number rule reads as 0.
bool z_przecinkiem(std::string_view slowo) {
    std::size_t i = 0;
    if (i < slowo.size() && (slowo[i] == '+' || slowo[i] == '-')) ++i;
    const std::size_t cyfry_od = i;
    while (i < slowo.size() && cyfra(slowo[i])) ++i;
    return i > cyfry_od && i + 1 < slowo.size() && slowo[i] == ',' && cyfra(slowo[i + 1]);
}

// Whether the text begins with a number as the number rule reads one.
bool zaczyna_sie_liczba(std::string_view tekst) {
    std::size_t i = 0;
    if (i < tekst.size() && (tekst[i] == '+' || tekst[i] == '-')) ++i;
    if (i < tekst.size() && tekst[i] == '.') ++i;
    return i < tekst.size() && cyfra(tekst[i]);
}

class sprawdzenie_ini {
public:
    std::vector<uwaga> wykonaj(const std::vector<std::string>& linie) {
        slowa_linii slowa;
        przejdz_wiersze_ini(
            linie,
            [&](sekcja_ini sekcja, const std::string& linia, std::size_t numer) {
                wiersz_ = static_cast<std::int64_t>(numer);
                wartosc(naglowek(sekcja), linia, slowa);
            },
            [&](const std::string& linia, std::size_t numer) {
                wiersz_ = static_cast<std::int64_t>(numer);
                if (const naglowek_sekcji* n = podobna_sekcja(linia))
                    dodaj(rodzaj_uwagi::ini_podobna_sekcja, n->tekst, linia);
            });
        return std::move(uwagi_);
    }

private:
    void wartosc(const naglowek_sekcji& n, const std::string& linia, slowa_linii& slowa) {
        switch (n.sekcja) {
            case sekcja_ini::kat_doliczany:
            case sekcja_ini::wysokosc_doliczana:
                liczba(n, linia);
                break;
            case sekcja_ini::min_odleglosc:
                if (liczba(n, linia) <= 0) dodaj(rodzaj_uwagi::ini_odleglosc, n.tekst, linia);
                break;
            case sekcja_ini::max_czas:
                if (liczba(n, linia) <= 0) dodaj(rodzaj_uwagi::ini_czas, n.tekst, linia);
                break;
            case sekcja_ini::odleglosc_latarnia_tor:
            case sekcja_ini::odleglosc_latarnia_droga:
                if (!zaczyna_sie_liczba(linia)) {
                    dodaj(rodzaj_uwagi::ini_nie_liczba, n.tekst, linia);
                } else if (liczba(n, linia) < 0) {
                    dodaj(rodzaj_uwagi::ini_ujemna_odleglosc, n.tekst, linia);
                }
                break;
            case sekcja_ini::obszar_scenerii: {
                podziel_na_slowa(linia, slowa);
                if (slowa.size() < 4) break;
                double g[4] = {};
                for (std::size_t k = 0; k < 4; ++k) g[k] = liczba(n, slowa[k]);
                if (g[0] > g[1] || g[2] > g[3]) dodaj(rodzaj_uwagi::ini_obszar, n.tekst, linia);
                break;
            }
            case sekcja_ini::includy_budynkow:
            case sekcja_ini::modele_budynkow:
                podziel_na_slowa(linia, slowa);
                if (slowa.size() < 7) {
                    dodaj(rodzaj_uwagi::ini_krotki_wiersz, n.tekst, linia);
                    break;
                }
                // The name and the sides are no numbers the reader reads as such.
                for (std::size_t k = 1; k < slowa.size() && k < 9; ++k)
                    if (k != 6) liczba(n, slowa[k]);
                break;
            case sekcja_ini::strona_oswietlana:
                if (!rowne_bez_wielkosci(linia, "tor") && !rowne_bez_wielkosci(linia, "droga") &&
                    !rowne_bez_wielkosci(linia, "dowolna"))
                    dodaj(rodzaj_uwagi::ini_nieznana_wartosc, n.tekst, linia);
                break;
            case sekcja_ini::latarnie_jako_przeszkody:
            case sekcja_ini::obrysy_jako_przeszkody:
            case sekcja_ini::komentarze_na_koncu_wiersza:
            case sekcja_ini::zastap_latarnie:
                if (!rowne_bez_wielkosci(linia, "tak") && !rowne_bez_wielkosci(linia, "nie"))
                    dodaj(rodzaj_uwagi::ini_nieznana_wartosc, n.tekst, linia);
                break;
            default:
                break;
        }
    }

    // The value of a number as the reader takes it, telling of a decimal comma and of a number
    // beyond the range of a double (which is then taken as 0).
    double liczba(const naglowek_sekcji& n, std::string_view tekst) {
        if (z_przecinkiem(tekst)) dodaj(rodzaj_uwagi::ini_przecinek, n.tekst, std::string(tekst));
        try {
            return liczba_z_tekstu(tekst);
        } catch (const blad_wykonania&) {
            dodaj(rodzaj_uwagi::ini_poza_zakresem, n.tekst, std::string(tekst));
            return 0;
        }
    }

    void dodaj(rodzaj_uwagi r, std::string_view sekcja, std::string tekst) {
        uwaga u;
        u.rodzaj = r;
        u.plik = "kresto.ini";
        u.wiersz = wiersz_;
        u.nazwa = std::string(sekcja);
        u.szczegol = std::move(tekst);
        uwagi_.push_back(std::move(u));
    }

    std::int64_t wiersz_ = 0;
    std::vector<uwaga> uwagi_;
};

}  // namespace

std::vector<uwaga> sprawdz_wiersze_ini(const std::vector<std::string>& linie) {
    return sprawdzenie_ini().wykonaj(linie);
}

}  // namespace kresto
