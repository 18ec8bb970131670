// The Win32 platform where Windows has rules of its own: file attributes, names in UTF-16,
// paths past MAX_PATH, the run lock, the program folder.
#include <filesystem>
#include <string>
#include <utility>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/platforma_systemowa.h"
#include "platform/sciezki_windows.h"
#include "state/program_state.h"
#include "state/start_programu.h"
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

// A name that Windows-1250 cannot hold has no program text: such folders and files are passed
// over, never walked under a text that names another path.
TEST(platforma_windows, names_that_windows_1250_cannot_hold_are_passed_over) {
    katalog_tymczasowy k;
    k.zapisz("obiekty/łąka/dom.inc", "");
    k.zapisz("obiekty/a.inc", "");
    const std::filesystem::path obiekty = testy::pod(k.sciezka(), "obiekty");
    ASSERT_TRUE(CreateDirectoryW((obiekty / L"\u041c\u043e\u0441\u043a\u0432\u0430").c_str(), nullptr));
    k.zapisz("obiekty/Москва/dom.inc", "");
    for (const wchar_t* plik : {L"\u65e5\u672c.inc", L"\u20ac\u2603.inc"}) {
        HANDLE u = CreateFileW((obiekty / plik).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(u, INVALID_HANDLE_VALUE);
        CloseHandle(u);
    }
    platforma_systemowa p;
    platforma::zawartosc_folderu z;
    p.czytaj_folder(k.jako_tekst("obiekty"), z);
    EXPECT_EQ(z.podfoldery, std::vector<std::string>{k.jako_tekst("obiekty") + "\\" + cp1250("łąka")});
    EXPECT_EQ(z.pliki, std::vector<std::string>{"a.inc"});
    EXPECT_EQ(p.podfoldery(k.jako_tekst("obiekty")), z.podfoldery);
    EXPECT_EQ(p.pliki(k.jako_tekst("obiekty")), z.pliki);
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

// A name of the program's own that is a second name of another file, or a folder, is neither
// written, cut nor deleted, by any way the program has of writing or deleting a file.
TEST(platforma_windows, a_file_with_other_names_or_a_folder_is_never_written_or_deleted) {
    struct przypadek {
        const char* nazwa;
        const char* slowa;  // what the refusal says
        bool folder;        // a folder; otherwise a second name of the scenery's file
    };
    const przypadek przypadki[] = {
        {"hard_link", "has other names (hard links)", false},
        {"folder", "", true},
    };
    using operacja = void (*)(platforma_systemowa&, const std::string&);
    const std::pair<const char*, operacja> operacje[] = {
        {"write", [](platforma_systemowa& p, const std::string& s) { p.otworz_do_zapisu(1, s); }},
        {"append", [](platforma_systemowa& p, const std::string& s) { p.otworz_do_dopisania(1, s); }},
        {"records", [](platforma_systemowa& p, const std::string& s) { p.otworz_rekordy(1, s, 41); }},
        {"zeros", [](platforma_systemowa& p, const std::string& s) { p.utworz_plik_zer(s, 12); }},
        {"delete", [](platforma_systemowa& p, const std::string& s) { p.usun_plik(s); }},
    };
    for (const auto& c : przypadki) {
        katalog_tymczasowy k;
        k.zapisz("Scenery/a.scn", "include b.scm end\r\n");
        k.zapisz("prog/x", "");
        if (c.folder) {
            k.zapisz("prog/aaa.aaa/w.txt", "w\r\n");
        } else {
            ASSERT_TRUE(CreateHardLinkW(testy::pod(k.sciezka(), "prog/aaa.aaa").c_str(),
                                        testy::pod(k.sciezka(), "Scenery/a.scn").c_str(), nullptr));
        }
        for (const auto& [nazwa, wykonaj] : operacje) {
            SCOPED_TRACE(std::string(c.nazwa) + " " + nazwa);
            platforma_systemowa p;
            try {
                wykonaj(p, k.jako_tekst("prog/aaa.aaa"));
                ADD_FAILURE() << "not refused";
            } catch (const blad_wykonania& e) {
                EXPECT_NE(e.przyczyna().find(c.slowa), std::string::npos) << e.przyczyna();
            }
            EXPECT_EQ(p.liczba_otwartych(), 0);
            EXPECT_EQ(k.czytaj("Scenery/a.scn"), "include b.scm end\r\n");
            EXPECT_EQ(c.folder ? k.czytaj("prog/aaa.aaa/w.txt") : k.czytaj("prog/aaa.aaa"),
                      c.folder ? "w\r\n" : "include b.scm end\r\n");
        }
    }
}

// The limits of the system are where the system puts them, not a character sooner or later:
// a name of 255 characters is a file like any other, and from the length at which the plain
// API stops (12 characters short of MAX_PATH, where a folder is made), a path takes the long
// form.
TEST(platforma_windows, names_and_paths_at_the_systems_limits) {
    katalog_tymczasowy k;
    platforma_systemowa p;
    const std::string najdluzsza(255, 'n');
    p.otworz_do_zapisu(1, k.jako_tekst(najdluzsza));
    p.zapisz_linie(1, "x");
    p.zamknij_wszystkie_sprawdzajac();
    EXPECT_TRUE(p.plik_istnieje(k.jako_tekst(najdluzsza)));
    EXPECT_EQ(p.pliki(k.jako_tekst()), std::vector<std::string>{najdluzsza});
    p.usun_plik(k.jako_tekst(najdluzsza));
    EXPECT_FALSE(k.istnieje(najdluzsza));
    const std::string za_dluga = k.jako_tekst(najdluzsza + "n");
    EXPECT_THROW(p.otworz_do_zapisu(1, za_dluga), blad_wykonania);
    EXPECT_THROW(p.plik_istnieje(za_dluga), blad_wykonania);
    EXPECT_FALSE(p.folder_istnieje(za_dluga));

    for (const std::size_t dlugosc : {MAX_PATH - 13, MAX_PATH - 12}) {
        SCOPED_TRACE(dlugosc);
        const std::string tekst = "C:\\" + std::string(dlugosc - 3, 'd');
        const std::wstring w(tekst.begin(), tekst.end());
        EXPECT_EQ(sciezka_windows(tekst), dlugosc < MAX_PATH - 12 ? w : L"\\\\?\\" + w);
    }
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
