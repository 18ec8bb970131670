// The Win32 platform where Windows has rules of its own: file attributes, names in UTF-16,
// paths past MAX_PATH, the run lock, the program folder.
#include <filesystem>
#include <string>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/platforma_systemowa.h"
#include "platform/sciezki_windows.h"
#include "state/program_state.h"
#include "tests/support/katalog_tymczasowy.h"

namespace kresto {
namespace {

using testy::cp1250;
using testy::katalog_tymczasowy;

void ustaw_atrybuty(const katalog_tymczasowy& k, const char* nazwa, DWORD atrybuty) {
    ASSERT_TRUE(SetFileAttributesW(testy::pod(k.sciezka(), nazwa).c_str(), atrybuty));
}

TEST(platforma_windows, hidden_and_system_files_are_not_present) {
    katalog_tymczasowy k;
    struct przypadek {
        const char* nazwa;
        DWORD atrybuty;
        bool obecny;
    };
    const przypadek przypadki[] = {
        {"zwykly.scn", FILE_ATTRIBUTE_NORMAL, true},
        {"tylko_do_odczytu.scn", FILE_ATTRIBUTE_READONLY, true},
        {"archiwum.scn", FILE_ATTRIBUTE_ARCHIVE, true},
        {"ukryty.scn", FILE_ATTRIBUTE_HIDDEN, false},
        {"systemowy.scn", FILE_ATTRIBUTE_SYSTEM, false},
        {"oba.scn", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY, false},
    };
    for (const auto& c : przypadki) {
        k.zapisz(c.nazwa, "x\r\n");
        ustaw_atrybuty(k, c.nazwa, c.atrybuty);
    }
    platforma_systemowa p;
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        EXPECT_EQ(p.plik_istnieje(k.jako_tekst(c.nazwa)), c.obecny);
    }
    // File1 shows the files that count as present; the listing of a folder still has them all.
    const auto lista = pliki_scn(p, k.jako_tekst());
    EXPECT_EQ(lista, (std::vector<std::string>{"archiwum.scn", "tylko_do_odczytu.scn", "zwykly.scn"}));
    EXPECT_EQ(p.pliki(k.jako_tekst()).size(), 6u);
    // A hidden folder is still a folder.
    k.zapisz("ukryty_folder/a.scn", "");
    ustaw_atrybuty(k, "ukryty_folder", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(p.folder_istnieje(k.jako_tekst("ukryty_folder")));
    for (const auto& c : przypadki) ustaw_atrybuty(k, c.nazwa, FILE_ATTRIBUTE_NORMAL);
}

TEST(platforma_windows, windows_1250_names_become_utf16) {
    struct przypadek {
        const char* utf8;
        std::wstring utf16;
    };
    const przypadek przypadki[] = {
        {"plain.scn", L"plain.scn"},
        {"Łódź\\Żółć.scn", L"\u0141\u00f3d\u017a\\\u017b\u00f3\u0142\u0107.scn"},
        {"ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ",
         L"\u0105\u0107\u0119\u0142\u0144\u00f3\u015b\u017a\u017c "
         L"\u0104\u0106\u0118\u0141\u0143\u00d3\u015a\u0179\u017b"},
        {"Šťúř Ťžľ", L"\u0160\u0165\u00fa\u0159 \u0164\u017e\u013e"},
        {"a/b/c", L"a\\b\\c"},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.utf8);
        const std::string tekst = cp1250(c.utf8);
        EXPECT_EQ(sciezka_windows(tekst), c.utf16);
    }
    EXPECT_EQ(bez_przedrostka_dlugiego(L"\\\\?\\C:\\a"), L"C:\\a");
    EXPECT_EQ(bez_przedrostka_dlugiego(L"\\\\?\\UNC\\serwer\\udzial"), L"\\\\serwer\\udzial");
}

TEST(platforma_windows, a_polish_file_name_is_created_listed_and_read) {
    katalog_tymczasowy k;
    platforma_systemowa p;
    const std::string nazwa = cp1250("Źdźbło łąki.scn");
    p.otworz_do_zapisu(1, k.jako_tekst() + "\\" + nazwa);
    p.zapisz_linie(1, cp1250("zażółć"));
    p.zamknij_wszystkie();
    EXPECT_TRUE(k.istnieje("Źdźbło łąki.scn"));
    EXPECT_EQ(k.czytaj("Źdźbło łąki.scn"), cp1250("zażółć") + "\r\n");
    EXPECT_EQ(p.pliki(k.jako_tekst()), std::vector<std::string>{nazwa});
    // The file system, not the program, finds the other case.
    EXPECT_TRUE(p.plik_istnieje(k.jako_tekst() + "\\" + cp1250("ŹDŹBŁO ŁĄKI.SCN")));
}

TEST(platforma_windows, paths_longer_than_max_path_work) {
    katalog_tymczasowy k;
    std::string wzgledna;
    while (k.jako_tekst().size() + wzgledna.size() < 300) wzgledna += "folder_o_dlugiej_nazwie/";
    k.zapisz(wzgledna + "gleboki.inc", "a\r\nb\r\n");
    std::string sciezka = k.jako_tekst(wzgledna + "gleboki.inc");
    ASSERT_GT(sciezka.size(), 300u);
    platforma_systemowa p;
    EXPECT_TRUE(p.plik_istnieje(sciezka));
    EXPECT_TRUE(p.folder_istnieje(k.jako_tekst(wzgledna)));
    EXPECT_EQ(p.pliki(k.jako_tekst(wzgledna)), std::vector<std::string>{"gleboki.inc"});
    EXPECT_EQ(p.dlugosc_pliku(sciezka), 6);
    p.otworz_do_odczytu(4, sciezka);
    std::string l;
    p.czytaj_linie(4, l);
    EXPECT_EQ(l, "a");
    p.zamknij_wszystkie();
    const std::string nowy = k.jako_tekst(wzgledna + "latarnie.scm");
    p.otworz_do_zapisu(3, nowy);
    p.zapisz_linie(3, "include x end");
    p.zamknij_wszystkie();
    EXPECT_EQ(k.czytaj(wzgledna + "latarnie.scm"), "include x end\r\n");
    p.usun_plik(nowy);
    EXPECT_FALSE(k.istnieje(wzgledna + "latarnie.scm"));
}

TEST(platforma_windows, the_run_lock_holds_for_every_spelling_of_the_folder) {
    katalog_tymczasowy k;
    k.zapisz("Program/x", "");
    platforma_systemowa pierwsza, druga;
    ASSERT_TRUE(pierwsza.zajmij_folder(k.jako_tekst("Program")));
    EXPECT_FALSE(druga.zajmij_folder(k.jako_tekst("PROGRAM\\")));
    pierwsza.zwolnij_folder();
    EXPECT_TRUE(druga.zajmij_folder(k.jako_tekst("program")));
    // The lock shows nowhere among the user's files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(k.sciezka() / "Program"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(platforma_windows, the_program_folder_holds_the_running_program) {
    const std::string folder = folder_pliku_wykonywalnego();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
    wchar_t modul[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, modul, MAX_PATH);
    const std::wstring nazwa(modul, n);
    EXPECT_EQ(sciezka_windows(folder) + nazwa.substr(nazwa.rfind(L'\\')), nazwa);
}

}  // namespace
}  // namespace kresto
