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
// bits, where the C runtimes do not all round correctly. A value too large for a double
// throws; one too small reads as zero.
double odczyt_dziesietny(const char* tekst) {
    const std::size_t n = std::strlen(tekst);
    std::size_t i = 0;
    bool ujemna = false;
    if (i < n && (tekst[i] == '+' || tekst[i] == '-')) ujemna = tekst[i++] == '-';
    double wynik = 0;
    const auto r = std::from_chars(tekst + i, tekst + n, wynik, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        if (rzad_wielkosci(tekst + i, n - i) > 0)
            throw blad_wykonania(komunikaty::klucz::przyczyna_przepelnienie_liczby);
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
        while (k < igla.size() && t[static_cast<unsigned char>(tekst[i + k])] == t[static_cast<unsigned char>(igla[k])])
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
    const char* c_str() {
        if (!duzy_.empty()) return duzy_.c_str();
        stos_[dlugosc_] = '\0';
        return stos_;
    }

private:
    char stos_[64];
    std::size_t dlugosc_ = 0;
    std::string duzy_;
};

// What one reading of the number grammar found: [sign] digits [. digits] [E [sign] digits].
struct skan_liczby {
    bool ujemna = false;
    bool cyfry = false;         // the mantissa has a digit: without one the text is no number
    std::uint64_t mantysa = 0;  // the significant digits, while there are at most 19
    int znaczace = 0;           // significant digits (leading zeros do not count)
    int wykladnik = 0;          // power of ten of the mantissa's last digit, exponent included
    bool wielki_wykladnik = false;
    std::size_t koniec = 0;  // where the number ends: the text is a number when at its end
};

// The one reader of the grammar. `pomijaj`: blanks, tabs and line feeds anywhere are passed
// over (the rule of liczba_z_tekstu), otherwise the number ends at one. `zbieraj`: the
// characters of the number, without what was passed over, go to `bufor` for the full reading; an
// exponent without digits is no part of the number.
template <bool pomijaj, bool zbieraj>
skan_liczby skanuj_liczbe(std::string_view t, bufor_liczby* bufor) {
    skan_liczby s;
    const std::size_t n = t.size();
    auto pomin = [&](std::size_t& j) {
        if constexpr (pomijaj)
            while (j < n && czy_pomijany(t[j])) ++j;
    };
    auto zapisz = [&](char z) {
        if constexpr (zbieraj) bufor->push_back(z);
    };
    auto cyfra = [&](char z) {
        s.cyfry = true;
        zapisz(z);
        if (s.mantysa == 0 && z == '0') return;
        if (++s.znaczace <= 19) s.mantysa = s.mantysa * 10 + static_cast<std::uint64_t>(z - '0');
    };
    std::size_t i = 0;
    pomin(i);
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        s.ujemna = t[i] == '-';
        zapisz(t[i]);
        ++i;
        pomin(i);
    }
    for (; i < n && czy_cyfra(t[i]); ++i, pomin(i)) cyfra(t[i]);
    if (i < n && t[i] == '.') {
        zapisz('.');
        ++i;
        for (pomin(i); i < n && czy_cyfra(t[i]); ++i, pomin(i)) {
            cyfra(t[i]);
            --s.wykladnik;
        }
    }
    s.koniec = i;
    if (!s.cyfry) return s;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        pomin(j);
        char znak = 0;
        if (j < n && (t[j] == '+' || t[j] == '-')) znak = t[j++];
        pomin(j);
        const std::size_t cyfry_od = j;
        int e = 0;
        for (; j < n && czy_cyfra(t[j]); ++j, pomin(j)) {
            if (e > 100000)
                s.wielki_wykladnik = true;
            else
                e = e * 10 + (t[j] - '0');
        }
        if (j > cyfry_od) {
            s.wykladnik += znak == '-' ? -e : e;
            s.koniec = j;
            if constexpr (zbieraj) {
                zapisz('e');
                if (znak != 0) zapisz(znak);
                for (std::size_t k = cyfry_od; k < j; ++k)
                    if (czy_cyfra(t[k])) zapisz(t[k]);
            }
        }
    }
    return s;
}

// The value of a reading when one exact operation on two doubles gives it: a whole number of
// at most 2^53 and a power of ten up to 10^22 are both exact, so one multiplication or
// division of them is the correctly rounded value of the text, as the full reading gives it.
bool wartosc_dokladna(const skan_liczby& s, double& wynik) noexcept {
    if (s.znaczace > 19 || s.wielki_wykladnik) return false;
    if (s.mantysa == 0) {
        wynik = s.ujemna ? -0.0 : 0.0;
        return true;
    }
    if (s.mantysa > (std::uint64_t{1} << 53) || s.wykladnik < -22 || s.wykladnik > 22) return false;
    static constexpr double potegi[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double w = static_cast<double>(s.mantysa);
    w = s.wykladnik < 0 ? w / potegi[-s.wykladnik] : w * potegi[s.wykladnik];
    wynik = s.ujemna ? -w : w;
    return true;
}

// The value of a number that the reading found; the rare one without an exact value is read
// again, collecting its characters for the full reading.
template <bool pomijaj>
double wartosc(std::string_view tekst, const skan_liczby& s) {
    double wynik = 0;
    if (wartosc_dokladna(s, wynik)) return wynik;
    bufor_liczby znaki;
    skanuj_liczbe<pomijaj, true>(tekst, &znaki);
    return odczyt_dziesietny(znaki.c_str());
}

}  // namespace

double liczba_z_tekstu(std::string_view tekst) {
    if (detail::krotka_liczba k; detail::krotka(tekst, k)) return detail::wartosc_krotkiej(k);
    const skan_liczby s = skanuj_liczbe<true, false>(tekst, nullptr);
    if (!s.cyfry) return 0.0;
    return wartosc<true>(tekst, s);
}

bool detail::liczba_ze_slowa_pelna(std::string_view slowo, double& wynik) {
    const skan_liczby s = skanuj_liczbe<false, false>(slowo, nullptr);
    if (!s.cyfry || s.koniec != slowo.size()) return false;
    wynik = wartosc<false>(slowo, s);
    return true;
}

bool detail::czy_liczba_pelna(std::string_view s) noexcept {
    const skan_liczby w = skanuj_liczbe<false, false>(s, nullptr);
    return w.cyfry && w.koniec == s.size();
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
        throw blad_wykonania(komunikaty::klucz::przyczyna_przepelnienie_calkowitej);
    return static_cast<std::int32_t>(r);
}

}  // namespace kresto
