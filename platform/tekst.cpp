// Case folding of Windows-1250 text, the number reading rule and rounding.
#include "platform/tekst.h"

#include "platform/platforma.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace kresto {
namespace {

struct tablice_wielkosci {
    std::array<unsigned char, 256> male{};
    std::array<unsigned char, 256> wielkie{};
    tablice_wielkosci() {
        for (int i = 0; i < 256; ++i) {
            male[i] = static_cast<unsigned char>(i);
            wielkie[i] = static_cast<unsigned char>(i);
        }
        auto para = [this](int duza, int mala) {
            male[duza] = static_cast<unsigned char>(mala);
            wielkie[mala] = static_cast<unsigned char>(duza);
        };
        for (int c = 'A'; c <= 'Z'; ++c) para(c, c + 32);
        // Š Ś Ť Ž Ź, Ł, Ą, Ş, Ż, Ľ
        para(0x8A, 0x9A);
        para(0x8C, 0x9C);
        para(0x8D, 0x9D);
        para(0x8E, 0x9E);
        para(0x8F, 0x9F);
        para(0xA3, 0xB3);
        para(0xA5, 0xB9);
        para(0xAA, 0xBA);
        para(0xAF, 0xBF);
        para(0xBC, 0xBE);
        // À..Ţ against à..ţ, except the multiplication and division signs.
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) para(c, c + 0x20);
    }
};

const tablice_wielkosci& tablice() {
    static const tablice_wielkosci t;
    return t;
}

bool czy_cyfra(char z) { return z >= '0' && z <= '9'; }
bool czy_pomijany(char z) { return z == ' ' || z == '\t' || z == '\n'; }

// Decimal order of magnitude of a number text without its sign: the power of ten of its first
// significant digit. Only its sign matters, so the exponent is cut short when huge.
long rzad_wielkosci(const char* z, std::size_t n) noexcept {
    std::size_t i = 0;
    long rzad = 0;
    bool znaleziona = false;
    long calkowite = 0;
    for (; i < n && czy_cyfra(z[i]); ++i)
        if (znaleziona || z[i] != '0') {
            znaleziona = true;
            ++calkowite;
        }
    if (znaleziona) {
        rzad = calkowite - 1;
    } else if (i < n && z[i] == '.') {
        long zera = 0;
        for (++i; i < n && z[i] == '0'; ++i) ++zera;
        rzad = -(zera + 1);
    }
    while (i < n && z[i] != 'e' && z[i] != 'E') ++i;
    if (i < n) {
        ++i;
        bool ujemny = false;
        if (i < n && (z[i] == '+' || z[i] == '-')) ujemny = z[i++] == '-';
        long e = 0;
        for (; i < n && czy_cyfra(z[i]); ++i) e = std::min(e * 10 + (z[i] - '0'), 1000000L);
        rzad += ujemny ? -e : e;
    }
    return rzad;
}

// The correctly rounded value of a number text ([sign] digits [. digits] [e [sign] digits]),
// read by the C++ library rather than the C runtime: the user's locale (whose decimal separator
// may be a comma) does not touch it, and every runtime the program is built with gives the same
// bits. A value too large for a double throws; one too small reads as zero.
double odczyt_dziesietny(const char* z, std::size_t n) {
    std::size_t i = 0;
    bool ujemna = false;
    if (i < n && (z[i] == '+' || z[i] == '-')) ujemna = z[i++] == '-';
    double wynik = 0;
    const auto r = std::from_chars(z + i, z + n, wynik, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        if (rzad_wielkosci(z + i, n - i) > 0) throw blad_wykonania("przepełnienie liczby");
        wynik = 0;
    } else if (r.ec != std::errc()) {
        wynik = 0;
    }
    return ujemna ? -wynik : wynik;
}

}  // namespace

unsigned char na_male(unsigned char znak) noexcept { return tablice().male[znak]; }
unsigned char na_wielkie(unsigned char znak) noexcept { return tablice().wielkie[znak]; }

std::string na_male(std::string_view tekst) {
    std::string wynik(tekst);
    const auto& t = tablice().male;
    for (char& z : wynik) z = static_cast<char>(t[static_cast<unsigned char>(z)]);
    return wynik;
}

int porownaj_bez_wielkosci(std::string_view a, std::string_view b) noexcept {
    const auto& t = tablice().male;
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    // Equal bytes fold alike, so a common prefix is passed over eight bytes at a time: the
    // halving lookup compares full paths that share long folder prefixes.
    std::size_t i = 0;
    while (i + 8 <= n) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) break;
        i += 8;
    }
    for (; i < n; ++i) {
        const int za = t[static_cast<unsigned char>(a[i])];
        const int zb = t[static_cast<unsigned char>(b[i])];
        if (za != zb) return za - zb;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool rowne_bez_wielkosci(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() && porownaj_bez_wielkosci(a, b) == 0;
}

bool zawiera_bez_wielkosci(std::string_view tekst, std::string_view igla) noexcept {
    if (igla.empty()) return true;
    if (igla.size() > tekst.size()) return false;
    const auto& t = tablice().male;
    const unsigned char pierwsza = t[static_cast<unsigned char>(igla[0])];
    const unsigned char pierwsza_duza = tablice().wielkie[pierwsza];
    const std::size_t ostatni_start = tekst.size() - igla.size();
    for (std::size_t i = 0; i <= ostatni_start; ++i) {
        const unsigned char z = static_cast<unsigned char>(tekst[i]);
        if (z != pierwsza && z != pierwsza_duza && t[z] != pierwsza) continue;
        std::size_t k = 1;
        while (k < igla.size() &&
               t[static_cast<unsigned char>(tekst[i + k])] == t[static_cast<unsigned char>(igla[k])])
            ++k;
        if (k == igla.size()) return true;
    }
    return false;
}

namespace {

// The characters of one number: on the stack for the usual short words, on the heap beyond.
// Scenery readings call the number rule millions of times.
class bufor_liczby {
public:
    void push_back(char z) {
        if (dlugosc_ + 1 < sizeof(stos_)) {
            stos_[dlugosc_++] = z;
            return;
        }
        if (duzy_.empty()) duzy_.assign(stos_, dlugosc_);
        duzy_.push_back(z);
        ++dlugosc_;
    }
    bufor_liczby& operator+=(const bufor_liczby& inny) {
        for (std::size_t i = 0; i < inny.dlugosc_; ++i) push_back(inny.dane()[i]);
        return *this;
    }
    const char* dane() const { return duzy_.empty() ? stos_ : duzy_.data(); }
    std::size_t dlugosc() const { return dlugosc_; }

private:
    char stos_[64];
    std::size_t dlugosc_ = 0;
    std::string duzy_;
};

// The value of a number text of the form [sign] digits [. digits] [e [sign] digits], when it
// can be had exactly from one operation on two doubles: a whole number of at most 2^53 and a
// power of ten up to 10^22 are both exact, so one multiplication or division of them is the
// correctly rounded value of the text, which is what strtod gives. False for every other text.
bool wartosc_dokladna(const char* z, std::size_t n, double& wynik) noexcept {
    std::size_t i = 0;
    bool ujemna = false;
    if (i < n && (z[i] == '+' || z[i] == '-')) ujemna = z[i++] == '-';
    std::uint64_t mantysa = 0;
    int cyfry = 0;      // significant digits taken into the mantissa
    int wykladnik = 0;  // power of ten of the mantissa's last digit
    for (; i < n && czy_cyfra(z[i]); ++i) {
        if (mantysa == 0 && z[i] == '0') continue;
        if (++cyfry > 19) return false;
        mantysa = mantysa * 10 + static_cast<std::uint64_t>(z[i] - '0');
    }
    if (i < n && z[i] == '.') {
        for (++i; i < n && czy_cyfra(z[i]); ++i) {
            --wykladnik;
            if (mantysa == 0 && z[i] == '0') continue;
            if (++cyfry > 19) return false;
            mantysa = mantysa * 10 + static_cast<std::uint64_t>(z[i] - '0');
        }
    }
    if (i < n && (z[i] == 'e' || z[i] == 'E')) {
        ++i;
        bool ujemny = false;
        if (i < n && (z[i] == '+' || z[i] == '-')) ujemny = z[i++] == '-';
        int e = 0;
        for (; i < n && czy_cyfra(z[i]); ++i) {
            e = e * 10 + (z[i] - '0');
            if (e > 1000) return false;
        }
        wykladnik += ujemny ? -e : e;
    }
    if (i != n) return false;
    if (mantysa == 0) {
        wynik = ujemna ? -0.0 : 0.0;
        return true;
    }
    if (mantysa > (std::uint64_t{1} << 53) || wykladnik < -22 || wykladnik > 22) return false;
    static constexpr double potegi[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double w = static_cast<double>(mantysa);
    w = wykladnik < 0 ? w / potegi[-wykladnik] : w * potegi[wykladnik];
    wynik = ujemna ? -w : w;
    return true;
}

enum class szybki_odczyt { wartosc, wolno, nie_liczba };

// The common case read in one pass: a number with nothing to pass over inside it, whose value
// one exact operation gives. `caly`: the whole text must be a number (czy_liczba), and
// nie_liczba says it is not; otherwise the text is read as liczba_z_tekstu reads it. wolno
// leaves the text to the full reading.
szybki_odczyt czytaj_szybko(std::string_view t, bool caly, double& wynik) noexcept {
    const std::size_t n = t.size();
    std::size_t i = 0;
    // Where liczba_z_tekstu would pass over a blank, the full reading takes over.
    auto pomijany_dalej = [&](std::size_t j) { return !caly && j < n && czy_pomijany(t[j]); };
    if (!caly)
        while (i < n && czy_pomijany(t[i])) ++i;
    bool ujemna = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) ujemna = t[i++] == '-';
    std::uint64_t mantysa = 0;
    int cyfry = 0;
    int wykladnik = 0;
    bool cyfry_mantysy = false;
    bool dokladny = true;
    auto cyfra = [&](char z) {
        cyfry_mantysy = true;
        if (mantysa == 0 && z == '0') return;
        if (++cyfry > 19) dokladny = false;
        else mantysa = mantysa * 10 + static_cast<std::uint64_t>(z - '0');
    };
    if (pomijany_dalej(i)) return szybki_odczyt::wolno;
    for (; i < n && czy_cyfra(t[i]); ++i) cyfra(t[i]);
    if (pomijany_dalej(i)) return szybki_odczyt::wolno;
    if (i < n && t[i] == '.') {
        ++i;
        for (; i < n && czy_cyfra(t[i]); ++i) {
            cyfra(t[i]);
            --wykladnik;
        }
        if (pomijany_dalej(i)) return szybki_odczyt::wolno;
    }
    if (!cyfry_mantysy) {
        if (caly) return szybki_odczyt::nie_liczba;
        wynik = 0.0;
        return szybki_odczyt::wartosc;
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (pomijany_dalej(j)) return szybki_odczyt::wolno;
        bool ujemny = false;
        if (j < n && (t[j] == '+' || t[j] == '-')) ujemny = t[j++] == '-';
        if (pomijany_dalej(j)) return szybki_odczyt::wolno;
        int e = 0;
        bool cyfry_wykladnika = false;
        for (; j < n && czy_cyfra(t[j]); ++j) {
            cyfry_wykladnika = true;
            if (e > 100000) dokladny = false;
            else e = e * 10 + (t[j] - '0');
        }
        if (pomijany_dalej(j)) return szybki_odczyt::wolno;
        // Without digits the exponent is no part of the number.
        if (cyfry_wykladnika) {
            wykladnik += ujemny ? -e : e;
            i = j;
        }
    }
    if (caly && i != n) return szybki_odczyt::nie_liczba;
    if (!dokladny) return szybki_odczyt::wolno;
    if (mantysa == 0) {
        wynik = ujemna ? -0.0 : 0.0;
        return szybki_odczyt::wartosc;
    }
    if (mantysa > (std::uint64_t{1} << 53) || wykladnik < -22 || wykladnik > 22) return szybki_odczyt::wolno;
    static constexpr double potegi[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double w = static_cast<double>(mantysa);
    w = wykladnik < 0 ? w / potegi[-wykladnik] : w * potegi[wykladnik];
    wynik = ujemna ? -w : w;
    return szybki_odczyt::wartosc;
}

double liczba_z_tekstu_w_calosci(std::string_view tekst) {
    // Collect the characters that continue the number, skipping blanks anywhere.
    bufor_liczby liczba;
    std::size_t i = 0;
    auto pomin = [&] {
        while (i < tekst.size() && czy_pomijany(tekst[i])) ++i;
    };
    pomin();
    if (i < tekst.size() && (tekst[i] == '+' || tekst[i] == '-')) {
        liczba.push_back(tekst[i]);
        ++i;
    }
    bool cyfry_mantysy = false;
    for (pomin(); i < tekst.size() && czy_cyfra(tekst[i]); ++i, pomin()) {
        liczba.push_back(tekst[i]);
        cyfry_mantysy = true;
    }
    if (i < tekst.size() && tekst[i] == '.') {
        liczba.push_back('.');
        ++i;
        for (pomin(); i < tekst.size() && czy_cyfra(tekst[i]); ++i, pomin()) {
            liczba.push_back(tekst[i]);
            cyfry_mantysy = true;
        }
    }
    if (!cyfry_mantysy) return 0.0;
    if (i < tekst.size() && (tekst[i] == 'e' || tekst[i] == 'E')) {
        std::size_t j = i + 1;
        while (j < tekst.size() && czy_pomijany(tekst[j])) ++j;
        bufor_liczby wykladnik;
        wykladnik.push_back('e');
        if (j < tekst.size() && (tekst[j] == '+' || tekst[j] == '-')) {
            wykladnik.push_back(tekst[j]);
            ++j;
        }
        bool cyfry_wykladnika = false;
        while (j < tekst.size() && czy_pomijany(tekst[j])) ++j;
        for (; j < tekst.size() && czy_cyfra(tekst[j]);) {
            wykladnik.push_back(tekst[j]);
            cyfry_wykladnika = true;
            ++j;
            while (j < tekst.size() && czy_pomijany(tekst[j])) ++j;
        }
        if (cyfry_wykladnika) liczba += wykladnik;
    }
    double wynik = 0;
    if (wartosc_dokladna(liczba.dane(), liczba.dlugosc(), wynik)) return wynik;
    return odczyt_dziesietny(liczba.dane(), liczba.dlugosc());
}

}  // namespace

double liczba_z_tekstu(std::string_view tekst) {
    double wynik = 0;
    if (czytaj_szybko(tekst, false, wynik) == szybki_odczyt::wartosc) return wynik;
    return liczba_z_tekstu_w_calosci(tekst);
}

bool liczba_ze_slowa(std::string_view slowo, double& wartosc) {
    switch (czytaj_szybko(slowo, true, wartosc)) {
        case szybki_odczyt::wartosc:
            return true;
        case szybki_odczyt::nie_liczba:
            return false;
        case szybki_odczyt::wolno:
            break;
    }
    if (!czy_liczba(slowo)) return false;
    wartosc = liczba_z_tekstu_w_calosci(slowo);
    return true;
}

bool czy_liczba(std::string_view s) noexcept {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool cyfry = false;
    while (i < s.size() && czy_cyfra(s[i])) {
        ++i;
        cyfry = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && czy_cyfra(s[i])) {
            ++i;
            cyfry = true;
        }
    }
    if (!cyfry) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool cyfry_wykladnika = false;
        while (i < s.size() && czy_cyfra(s[i])) {
            ++i;
            cyfry_wykladnika = true;
        }
        if (!cyfry_wykladnika) return false;
    }
    return i == s.size();
}

double zaokraglij(double wartosc) noexcept { return std::nearbyint(wartosc); }

double zaokraglij(double wartosc, int miejsca) noexcept {
    double skala = 1.0;
    for (int i = 0; i < miejsca; ++i) skala *= 10.0;
    return std::nearbyint(wartosc * skala) / skala;
}

std::int32_t zaokraglij_do_int32(double wartosc) {
    const double r = std::nearbyint(wartosc);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw blad_wykonania("przepełnienie liczby całkowitej");
    return static_cast<std::int32_t>(r);
}

}  // namespace kresto
