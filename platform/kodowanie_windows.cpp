// Code-page conversion through the Win32 API, by way of UTF-16.
#include "platform/kodowanie.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace kresto {
namespace {

bool czy_ascii(std::string_view tekst) {
    for (char z : tekst)
        if (static_cast<unsigned char>(z) >= 0x80) return false;
    return true;
}

// The five bytes that Windows-1250 leaves undefined; the system maps them to control
// characters of their own value, where the program shows the replacement character.
bool niezdefiniowany(unsigned char z) { return z == 0x81 || z == 0x83 || z == 0x88 || z == 0x90 || z == 0x98; }

std::optional<std::wstring> na_utf16(UINT strona, DWORD flagi, std::string_view tekst) {
    if (tekst.empty()) return std::wstring();
    const int dl = static_cast<int>(tekst.size());
    const int n = MultiByteToWideChar(strona, flagi, tekst.data(), dl, nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(strona, flagi, tekst.data(), dl, w.data(), n);
    return w;
}

std::optional<std::string> z_utf16(UINT strona, const std::wstring& w) {
    if (w.empty()) return std::string();
    const int dl = static_cast<int>(w.size());
    BOOL zastepczy = FALSE;
    BOOL* pyt = strona == CP_UTF8 ? nullptr : &zastepczy;
    const DWORD flagi = strona == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    const int n = WideCharToMultiByte(strona, flagi, w.data(), dl, nullptr, 0, nullptr, pyt);
    if (n <= 0 || zastepczy) return std::nullopt;
    std::string wynik(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(strona, flagi, w.data(), dl, wynik.data(), n, nullptr, pyt);
    if (zastepczy) return std::nullopt;
    return wynik;
}

}  // namespace

std::string cp1250_na_utf8(std::string_view tekst) {
    if (czy_ascii(tekst)) return std::string(tekst);
    std::string wynik;
    std::size_t od = 0;
    // Runs of defined bytes go to the system; each undefined byte becomes U+FFFD.
    for (std::size_t i = 0; i <= tekst.size(); ++i) {
        if (i < tekst.size() && !niezdefiniowany(static_cast<unsigned char>(tekst[i]))) continue;
        if (i > od) {
            auto w = na_utf16(1250, 0, tekst.substr(od, i - od));
            auto u = w ? z_utf16(CP_UTF8, *w) : std::nullopt;
            if (!u) return std::string(tekst);
            wynik += *u;
        }
        if (i < tekst.size()) wynik += "\xEF\xBF\xBD";
        od = i + 1;
    }
    return wynik;
}

std::optional<std::string> utf8_na_cp1250(std::string_view tekst) {
    if (czy_ascii(tekst)) return std::string(tekst);
    auto w = na_utf16(CP_UTF8, MB_ERR_INVALID_CHARS, tekst);
    if (!w) return std::nullopt;
    // The control characters that stand for undefined bytes are no letters of the code page.
    for (wchar_t z : *w)
        if (z >= 0x80 && z < 0xA0) return std::nullopt;
    return z_utf16(1250, *w);
}

bool czy_utf8(std::string_view tekst) {
    return czy_ascii(tekst) || na_utf16(CP_UTF8, MB_ERR_INVALID_CHARS, tekst).has_value();
}

}  // namespace kresto
