#include "cli/tekst_terminala.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace kresto::cli {

namespace {

// errno of the first write to stdout that failed; -1 while none has.
int blad_stdout = -1;

void zapamietaj_blad_stdout() noexcept {
    if (blad_stdout < 0) blad_stdout = errno;
}

// Length of the well-formed UTF-8 sequence that starts at `s[i]`, or 0 when none does
// (overlong forms, surrogates and values beyond U+10FFFF are not well formed).
std::size_t dlugosc_znaku(std::string_view s, std::size_t i) {
    const auto bajt = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = bajt(i);
    if (b0 < 0x80) return 1;
    std::size_t n;
    unsigned char od = 0x80, do_ = 0xBF;  // range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) od = 0xA0;
        if (b0 == 0xED) do_ = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) od = 0x90;
        if (b0 == 0xF4) do_ = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    if (bajt(i + 1) < od || bajt(i + 1) > do_) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (bajt(i + k) < 0x80 || bajt(i + k) > 0xBF) return 0;
    return n;
}

void dopisz_ucieczke(std::string& wynik, unsigned char b) {
    static constexpr char cyfry[] = "0123456789abcdef";
    wynik += "\\x";
    wynik += cyfry[b >> 4];
    wynik += cyfry[b & 0xF];
}

}  // namespace

std::string widoczny(std::string_view utf8) {
    std::string wynik;
    wynik.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = dlugosc_znaku(utf8, i);
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        // A terminal acts on C0 and C1 controls (ESC and CSI begin its command sequences).
        const bool sterujacy = n == 0 || (n == 1 && (b0 < 0x20 || b0 == 0x7F)) ||
                               (n == 2 && b0 == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0);
        if (!sterujacy) {
            wynik.append(utf8, i, n);
            i += n;
            continue;
        }
        const std::size_t ile = n == 0 ? 1 : n;
        for (std::size_t k = 0; k < ile; ++k) dopisz_ucieczke(wynik, static_cast<unsigned char>(utf8[i + k]));
        i += ile;
    }
    return wynik;
}

std::string skrocona_nazwa(std::string_view utf8) {
    std::size_t znaki = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // A byte that continues a character is no boundary.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (znaki++ == dlugosc_nazwy) return std::string(utf8.substr(0, i)) + "\xE2\x80\xA6";  // "…"
    }
    return std::string(utf8);
}

std::string skrocona_nazwa_programu(std::string_view tekst_programu) {
    if (tekst_programu.size() <= dlugosc_nazwy) return std::string(tekst_programu);
    return std::string(tekst_programu.substr(0, dlugosc_nazwy)) + "\x85";  // "…" in Windows-1250
}

void wypisz_surowo(std::FILE* plik, std::string_view bajty) noexcept {
    // A terminal that has gone (a pipe whose reader ended, a full disk behind a redirection)
    // loses what it is sent; the run goes on and its files are what count. What goes to stdout
    // is the result itself, whose loss the exit status must tell.
    errno = 0;
    std::size_t zapisane = 0;
    if (!bajty.empty()) zapisane = std::fwrite(bajty.data(), 1, bajty.size(), plik);
    const bool wyslane = std::fflush(plik) == 0 && zapisane == bajty.size();
    if (!wyslane && plik == stdout) zapamietaj_blad_stdout();
    std::clearerr(plik);
}

std::optional<std::string> zamknij_stdout() noexcept {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) zapamietaj_blad_stdout();
    errno = 0;
    if (std::fclose(stdout) != 0) zapamietaj_blad_stdout();
    if (blad_stdout < 0) return std::nullopt;
    try {
        return blad_stdout != 0 ? std::string(std::strerror(blad_stdout)) : std::string("the write failed");
    } catch (const std::bad_alloc&) {
        return std::string();
    }
}

void wypisz_wiersz(std::FILE* plik, std::string_view utf8) noexcept {
    try {
        std::string wiersz = widoczny(utf8);
        wiersz += '\n';
        wypisz_surowo(plik, wiersz);
    } catch (const std::bad_alloc&) {
        // No memory for the text: the terminal misses one line, the run is not stopped by it.
    }
}

}  // namespace kresto::cli
