// The command line of kresto-cli: words cut from the bytes at each NUL, read as the program
// reads them, and every text it would show made safe for a terminal.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/argumenty.h"
#include "cli/tekst_terminala.h"

namespace {

using namespace kresto::cli;

// What a terminal must never be given.
void sprawdz_widoczny(std::string_view tekst) {
    const std::string w = widoczny(tekst);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const auto b = static_cast<unsigned char>(w[i]);
        if (b < 0x20 || b == 0x7F) std::abort();
        if (b == 0xC2 && i + 1 < w.size() && static_cast<unsigned char>(w[i + 1]) < 0xA0) std::abort();
    }
    // The result is clean already: a second pass leaves it as it is.
    if (widoczny(w) != w) std::abort();
    // Nothing is escaped that needs no escape.
    if (w.size() < tekst.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    const std::string_view wejscie(reinterpret_cast<const char*>(dane), rozmiar);
    std::vector<std::string_view> slowa;
    for (std::size_t od = 0; od <= wejscie.size() && slowa.size() < 24;) {
        const std::size_t nul = std::min(wejscie.find('\0', od), wejscie.size());
        slowa.push_back(wejscie.substr(od, nul - od));
        od = nul + 1;
    }
    for (const auto s : slowa) sprawdz_widoczny(s);

    const auto w = czytaj_argumenty(slowa, "1.0.0");
    bool pomoc = false;
    bool polecenie = false;
    for (const auto s : slowa) {
        if (s == "--") break;
        pomoc = pomoc || s == "-h" || s == "--help" || s == "-V" || s == "--version";
    }
    for (const auto s : slowa) polecenie = polecenie || s == "lamps" || s == "listing" || s == "check";
    if (pomoc) {
        if (w.koniec != kod_sukces || w.wyjscie.empty() || !w.blad.empty()) std::abort();
        return 0;
    }
    if (w.koniec) {
        if (*w.koniec != kod_uzycie || w.blad.empty() || !w.wyjscie.empty()) std::abort();
        sprawdz_widoczny(w.blad);
        return 0;
    }
    if (!polecenie || w.arg.nazwy.empty()) std::abort();
    if (w.arg.folder_programu && w.arg.folder_programu->empty()) std::abort();
    // An output format belongs to the check alone.
    if (w.arg.format && w.arg.co != zadanie::sprawdzenie) std::abort();
    return 0;
}
