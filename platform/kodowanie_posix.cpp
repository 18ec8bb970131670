// Code-page conversion through glibc's iconv.
#include "platform/kodowanie.h"

#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace kresto {
namespace {

// Converts with iconv; on an unconvertible sequence either substitutes or gives up.
std::optional<std::string> konwertuj(const char* do_kodu, const char* z_kodu, std::string_view tekst,
                                     const char* zamiennik) {
    iconv_t cd = iconv_open(do_kodu, z_kodu);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string wynik;
    wynik.reserve(tekst.size() * 2 + 4);
    char* wej = const_cast<char*>(tekst.data());
    std::size_t zostalo = tekst.size();
    char bufor[4096];
    bool udane = true;
    while (zostalo > 0) {
        char* wyj = bufor;
        std::size_t miejsce = sizeof bufor;
        const std::size_t r = iconv(cd, &wej, &zostalo, &wyj, &miejsce);
        wynik.append(bufor, static_cast<std::size_t>(wyj - bufor));
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) continue;
            if (!zamiennik) {
                udane = false;
                break;
            }
            wynik += zamiennik;
            ++wej;
            --zostalo;
        }
    }
    iconv_close(cd);
    if (!udane) return std::nullopt;
    return wynik;
}

// ASCII is the same text in both encodings, and most names and lines are ASCII.
bool czy_ascii(std::string_view tekst) {
    for (char z : tekst)
        if (static_cast<unsigned char>(z) >= 0x80) return false;
    return true;
}

}  // namespace

std::string cp1250_na_utf8(std::string_view tekst) {
    if (czy_ascii(tekst)) return std::string(tekst);
    auto w = konwertuj("UTF-8", "WINDOWS-1250", tekst, "\xEF\xBF\xBD");
    return w ? *w : std::string(tekst);
}

std::optional<std::string> utf8_na_cp1250(std::string_view tekst) {
    if (czy_ascii(tekst)) return std::string(tekst);
    return konwertuj("WINDOWS-1250", "UTF-8", tekst, nullptr);
}

bool czy_utf8(std::string_view tekst) {
    return czy_ascii(tekst) || konwertuj("UTF-32LE", "UTF-8", tekst, nullptr).has_value();
}

}  // namespace kresto
