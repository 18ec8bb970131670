// Conversions between Windows-1250 and UTF-8 on POSIX, by the code page's own table: nothing is
// loaded at run time (a converter of the C library needs its modules and memory of its own, and
// a failure to open it would leave the program without its texts).
#include "platform/kodowanie.h"

#include <array>
#include <cstdint>

namespace kresto {
namespace {

// The characters of bytes 0x80 to 0xFF; 0 where the code page defines none.
constexpr std::array<std::uint16_t, 128> znaki_1250 = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

// ASCII is the same text in both encodings, and most names and lines are ASCII.
bool czy_ascii(std::string_view tekst) {
    for (char z : tekst)
        if (static_cast<unsigned char>(z) >= 0x80) return false;
    return true;
}

void dopisz_utf8(std::string& wynik, char32_t znak) {
    if (znak < 0x80) {
        wynik += static_cast<char>(znak);
    } else if (znak < 0x800) {
        wynik += static_cast<char>(0xC0 | (znak >> 6));
        wynik += static_cast<char>(0x80 | (znak & 0x3F));
    } else {
        wynik += static_cast<char>(0xE0 | (znak >> 12));
        wynik += static_cast<char>(0x80 | ((znak >> 6) & 0x3F));
        wynik += static_cast<char>(0x80 | (znak & 0x3F));
    }
}

// The character that begins at `i`, which then points past it; nothing for a sequence that is
// no well-formed UTF-8 (an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::optional<char32_t> znak_utf8(std::string_view tekst, std::size_t& i) {
    const auto bajt = [&](std::size_t k) { return static_cast<unsigned char>(tekst[k]); };
    const unsigned char b0 = bajt(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t dlugosc = 0;
    char32_t znak = 0;
    char32_t najmniejszy = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        dlugosc = 2;
        znak = b0 & 0x1F;
        najmniejszy = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        dlugosc = 3;
        znak = b0 & 0x0F;
        najmniejszy = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        dlugosc = 4;
        znak = b0 & 0x07;
        najmniejszy = 0x10000;
    } else {
        return std::nullopt;
    }
    if (tekst.size() - i < dlugosc) return std::nullopt;
    for (std::size_t k = 1; k < dlugosc; ++k) {
        const unsigned char b = bajt(i + k);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        znak = (znak << 6) | (b & 0x3F);
    }
    if (znak < najmniejszy || znak > 0x10FFFF || (znak >= 0xD800 && znak <= 0xDFFF)) return std::nullopt;
    i += dlugosc;
    return znak;
}

}  // namespace

std::string cp1250_na_utf8(std::string_view tekst) {
    if (czy_ascii(tekst)) return std::string(tekst);
    std::string wynik;
    wynik.reserve(tekst.size() * 2);
    for (char z : tekst) {
        const auto b = static_cast<unsigned char>(z);
        if (b < 0x80) {
            wynik += z;
        } else {
            const char32_t znak = znaki_1250[b - 0x80];
            dopisz_utf8(wynik, znak != 0 ? znak : U'\uFFFD');
        }
    }
    return wynik;
}

std::optional<std::string> utf8_na_cp1250(std::string_view tekst) {
    if (czy_ascii(tekst)) return std::string(tekst);
    std::string wynik;
    wynik.reserve(tekst.size());
    for (std::size_t i = 0; i < tekst.size();) {
        const std::optional<char32_t> znak = znak_utf8(tekst, i);
        if (!znak) return std::nullopt;
        if (*znak < 0x80) {
            wynik += static_cast<char>(*znak);
            continue;
        }
        std::size_t k = 0;
        while (k < znaki_1250.size() && (znaki_1250[k] == 0 || znaki_1250[k] != *znak)) ++k;
        if (k == znaki_1250.size()) return std::nullopt;
        wynik += static_cast<char>(0x80 + k);
    }
    return wynik;
}

bool czy_utf8(std::string_view tekst) {
    for (std::size_t i = 0; i < tekst.size();)
        if (!znak_utf8(tekst, i)) return false;
    return true;
}

}  // namespace kresto
