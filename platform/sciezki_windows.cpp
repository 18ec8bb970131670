// Program texts and the paths of Win32: conversion in place of the resolution of other systems.
#include "platform/sciezki_windows.h"

#include "platform/sciezki.h"

#include <algorithm>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace kresto {

namespace {

constexpr UINT strona_kodowa = 1250;

// CreateDirectoryW stops 12 characters short of MAX_PATH, the other calls at MAX_PATH.
constexpr std::size_t granica_krotkiej = MAX_PATH - 12;

std::wstring szeroki(const std::string& tekst) {
    if (tekst.empty()) return {};
    const int n = MultiByteToWideChar(strona_kodowa, 0, tekst.data(), static_cast<int>(tekst.size()), nullptr, 0);
    std::wstring wynik(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(strona_kodowa, 0, tekst.data(), static_cast<int>(tekst.size()), wynik.data(), n);
    return wynik;
}

bool zaczyna_sie(const std::wstring& tekst, const wchar_t* przedrostek) { return tekst.rfind(przedrostek, 0) == 0; }

}  // namespace

std::wstring sciezka_windows(const std::string& tekst) {
    std::string z_ukosnikami = tekst;
    std::replace(z_ukosnikami.begin(), z_ukosnikami.end(), '/', '\\');
    std::wstring w = szeroki(z_ukosnikami);
    if (w.size() < granica_krotkiej || zaczyna_sie(w, L"\\\\?\\")) return w;
    const DWORD n = GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
    if (n == 0) return w;
    std::wstring pelna(n, L'\0');
    const DWORD m = GetFullPathNameW(w.c_str(), n, pelna.data(), nullptr);
    if (m == 0 || m >= n) return w;
    pelna.resize(m);
    // GetFullPathNameW drops a trailing "\"; a folder path keeps it.
    if (w.back() == L'\\' && pelna.back() != L'\\') pelna += L'\\';
    if (zaczyna_sie(pelna, L"\\\\")) return L"\\\\?\\UNC\\" + pelna.substr(2);
    return L"\\\\?\\" + pelna;
}

std::wstring bez_przedrostka_dlugiego(const std::wstring& sciezka) {
    if (zaczyna_sie(sciezka, L"\\\\?\\UNC\\")) return L"\\\\" + sciezka.substr(8);
    if (zaczyna_sie(sciezka, L"\\\\?\\")) return sciezka.substr(4);
    return sciezka;
}

// The file system itself finds names without regard to case, so a program text needs no
// resolution of its own: it is converted, and taken as it is. A text that can name no file (a
// NUL byte, a name or a path longer than the system takes) is refused rather than cut.
std::filesystem::path rozwiazywanie_sciezek::sciezka(const std::string& tekst) {
    if (tekst.find('\0') != std::string::npos) throw blad_wykonania(tekst, komunikaty::klucz::przyczyna_nul_windows);
    std::wstring w = sciezka_windows(tekst);
    if (w.size() > detail::najdluzsza_sciezka())
        throw blad_wykonania(tekst, komunikaty::klucz::przyczyna_sciezka_za_dluga_windows);
    std::size_t od = 0;
    for (std::size_t i = 0; i <= w.size(); ++i) {
        if (i < w.size() && w[i] != L'\\') continue;
        if (i - od > detail::najdluzsza_nazwa())
            throw blad_wykonania(tekst, komunikaty::klucz::przyczyna_nazwa_za_dluga_windows);
        od = i + 1;
    }
    return std::filesystem::path(std::move(w));
}

std::pair<std::filesystem::path, detail::rodzaj_wpisu> rozwiazywanie_sciezek::sciezka_i_rodzaj(
    const std::string& tekst) {
    std::filesystem::path p = sciezka(tekst);
    const detail::rodzaj_wpisu r = detail::rodzaj(p);
    return {std::move(p), r};
}

// The file system matches names as the program spells them: every present file is found as
// spelled.
platforma::pisownia rozwiazywanie_sciezek::pisownia(const std::string&, const std::string& nazwa,
                                                    std::string& na_dysku) {
    na_dysku = nazwa;
    return platforma::pisownia::dokladna;
}

}  // namespace kresto
