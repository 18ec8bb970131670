// kresto.exe seen from outside, as a user meets it: started beside its kresto.ini (the demo's),
// its window and controls found and measured, "POMOC" pressed, the help window closed, the
// program closed; and a second start while it runs.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platforma_systemowa.h"
#include "ui/win32/kontrolki.h"
#include "ui/win32/okno_glowne.h"

namespace kresto::win32 {
namespace {

int dpi() {
    HDC dc = GetDC(nullptr);
    const int d = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return d;
}

int px(int twipy) { return static_cast<int>((static_cast<long long>(twipy) * dpi() * 2 + 1440) / 2880); }

// The program that the build names in KRESTO_EXE. A path of the machine under Wine (from "/")
// lies on drive Z:.
std::wstring program() {
    // When the buffer is too small the call returns the size needed, and when the variable is
    // missing it returns 0. Both end as an empty path.
    wchar_t bufor[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"KRESTO_EXE", bufor, MAX_PATH);
    std::wstring w(bufor, n < MAX_PATH ? n : 0);
    // "/build/kresto.exe" becomes "Z:\build\kresto.exe" after this line and the loop below.
    if (!w.empty() && w[0] == L'/') w = L"Z:" + w;
    for (auto& z : w)
        if (z == L'/') z = L'\\';
    return w;
}

// Owns one started program for the length of a scope. If the start fails, the failure is recorded
// and the handles stay null, which the destructor checks for.
struct proces {
    PROCESS_INFORMATION pi{};
    explicit proces(const std::wstring& exe = program()) {
        STARTUPINFOW si{};
        si.cb = sizeof si;
        // CreateProcessW may write into its command line, so it needs a modifiable string. The
        // quotes keep a path with spaces together as one argument.
        std::wstring linia = L"\"" + exe + L"\"";
        if (!CreateProcessW(nullptr, linia.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            ADD_FAILURE() << "kresto.exe did not start: " << GetLastError();
    }
    ~proces() {
        if (pi.hProcess == nullptr) return;
        // A test left early by an ASSERT still has its program running. It is ended here so that
        // it does not stay behind as the running instance when a later test starts its own.
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    // The exit code once the process has ended within the time; STILL_ACTIVE otherwise.
    DWORD koniec(int ms) {
        // A failed wait, such as on a null handle, also gives STILL_ACTIVE, so a comparison with 0
        // fails in that case too.
        if (WaitForSingleObject(pi.hProcess, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) return STILL_ACTIVE;
        DWORD kod = 0;
        GetExitCodeProcess(pi.hProcess, &kod);
        return kod;
    }
};

// Asks szukaj every 50 ms and returns its first window that is not null, or null once the time is
// up. Waiting for something to disappear works as well, with a szukaj that returns null as long as
// the thing is there.
HWND czekaj_na(const std::function<HWND()>& szukaj, int ms = 60000) {
    const auto do_kiedy = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < do_kiedy) {
        if (HWND h = szukaj()) return h;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

// Any window that is there, for czekaj_na to stop at.
HWND jakiekolwiek_okno() { return GetDesktopWindow(); }

// Finds a visible top-level window by exact class name and process. The process matters because a
// class such as the dialog class #32770 is shared by many programs. Null means that there is none
// at this moment, so callers usually go through czekaj_na.
HWND okno_klasy(const wchar_t* klasa, DWORD pid) {
    struct szukane {
        const wchar_t* klasa;
        DWORD pid;
        HWND wynik;
    } s{klasa, pid, nullptr};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            auto& s = *reinterpret_cast<szukane*>(l);
            wchar_t nazwa[64];
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            if (pid == s.pid && IsWindowVisible(h) && GetClassNameW(h, nazwa, 64) && std::wstring(nazwa) == s.klasa) {
                s.wynik = h;
                // FALSE ends the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.wynik;
}

// WM_GETTEXT itself: GetWindowText does not ask a window of another process.
std::wstring tekst(HWND h) {
    // One character more than the reported length leaves room for the terminator. WM_GETTEXT
    // returns the count without it, and the string is cut to that.
    std::wstring bufor(static_cast<std::size_t>(SendMessageW(h, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    const LRESULT n = SendMessageW(h, WM_GETTEXT, bufor.size(), reinterpret_cast<LPARAM>(bufor.data()));
    bufor.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return bufor;
}

// An empty string results if the window no longer exists, since the name length is then 0.
std::wstring klasa(HWND h) {
    wchar_t nazwa[64];
    const int n = GetClassNameW(h, nazwa, 64);
    return std::wstring(nazwa, static_cast<std::size_t>(n));
}

// The control's place within its parent's client area, in pixels.
RECT w_rodzicu(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Compares one control with its design in twips. Position and size are each rounded on their own,
// as the expected pixels are. The ASSERT leaves this function but not the calling test, which goes
// on to the next control.
void sprawdz_miejsce(HWND rodzic, const miejsce& m, const wchar_t* klasa_kontrolki, const wchar_t* napis) {
    HWND h = GetDlgItem(rodzic, m.id);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(klasa(h), klasa_kontrolki);
    // A null napis skips the comparison of the text, while an empty string demands an empty text.
    if (napis) {
        EXPECT_EQ(tekst(h), napis);
    }
    const RECT r = w_rodzicu(h);
    EXPECT_EQ(r.left, px(m.left));
    EXPECT_EQ(r.top, px(m.top));
    EXPECT_EQ(r.right - r.left, px(m.width));
    EXPECT_EQ(r.bottom - r.top, px(m.height));
}

TEST(okno_kresto, shows_form1_as_designed_opens_help_and_closes) {
    // Without this the system could report scaled coordinates and 96 DPI to the test, and the
    // pixel comparisons with the program's window would not hold. It has to come before the first
    // measurement.
    SetProcessDPIAware();
    proces p;
    HWND glowne = czekaj_na([&] { return okno_klasy(klasa_Form1, p.pi.dwProcessId); });
    ASSERT_NE(glowne, nullptr) << "no main window of kresto.exe";

    EXPECT_EQ(tekst(glowne), L"Program do wstawiania latarni w sceneriach");
    const LONG styl = GetWindowLongW(glowne, GWL_STYLE);
    EXPECT_TRUE(styl & WS_CAPTION);
    EXPECT_TRUE(styl & WS_SYSMENU);
    EXPECT_FALSE(styl & WS_THICKFRAME);
    EXPECT_FALSE(styl & WS_MINIMIZEBOX);
    EXPECT_FALSE(styl & WS_MAXIMIZEBOX);
    RECT klient{};
    // The designed size is that of the client area, so the caption and borders are left out of the
    // comparison.
    GetClientRect(glowne, &klient);
    EXPECT_EQ(klient.right, px(Form1_szerokosc));
    EXPECT_EQ(klient.bottom, px(Form1_wysokosc));

    {
        // The trace lasts until the end of its block and names the control in a failure reported
        // from sprawdz_miejsce.
        SCOPED_TRACE("Command3");
        sprawdz_miejsce(glowne, Command3, L"Button", L"POMOC");
    }
    {
        SCOPED_TRACE("Command1");
        sprawdz_miejsce(glowne, Command1, L"Button", L"Dzia\u0142aj");
    }
    {
        SCOPED_TRACE("File1");
        sprawdz_miejsce(glowne, File1, L"ListBox", nullptr);
    }
    {
        SCOPED_TRACE("Frame1");
        sprawdz_miejsce(glowne, Frame1, L"Button", L"Wybierz sceneri\u0119 do dodawania lamp");
    }
    HWND frame1 = GetDlgItem(glowne, Frame1.id);
    // A group box is also of class Button, so the class check alone would accept a push button
    // here.
    EXPECT_EQ(GetWindowLongW(frame1, GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX);
    {
        SCOPED_TRACE("Command2 within Frame1");
        // Command2 is a child of Frame1: GetDlgItem searches direct children, and the expected
        // place is relative to the frame.
        sprawdz_miejsce(frame1, Command2, L"Button", L"Wypisz u\u017cywane *.inc");
    }
    {
        SCOPED_TRACE("Label1");
        sprawdz_miejsce(glowne, Label1, L"Static", L"");
    }

    // Configured by the demo's kresto.ini: the sceneries listed in order, none selected, the
    // run's controls enabled.
    HWND file1 = GetDlgItem(glowne, File1.id);
    // An ASSERT, because the reads below need entries 0 and 1 to exist.
    ASSERT_EQ(SendMessageW(file1, LB_GETCOUNT, 0, 0), 2);
    wchar_t pozycja[64];
    SendMessageW(file1, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(pozycja));
    EXPECT_EQ(std::wstring(pozycja), L"brzozowo.scn");
    SendMessageW(file1, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(pozycja));
    EXPECT_EQ(std::wstring(pozycja), L"zielona_dolina.scn");
    // LB_GETSELCOUNT answers LB_ERR, which is negative, for a single-selection list, so <= 0
    // covers that kind as well as an empty multiple selection.
    EXPECT_EQ(SendMessageW(file1, LB_GETSELCOUNT, 0, 0) <= 0 && SendMessageW(file1, LB_GETCURSEL, 0, 0) == LB_ERR,
              true);
    EXPECT_TRUE(IsWindowEnabled(file1));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(glowne, Command1.id)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(frame1, Command2.id)));

    // "POMOC": the help window, modal, its text box filling its client area.
    PostMessageW(GetDlgItem(glowne, Command3.id), BM_CLICK, 0, 0);
    HWND pomoc = czekaj_na([&] { return okno_klasy(klasa_Frmhelp, p.pi.dwProcessId); });
    ASSERT_NE(pomoc, nullptr) << "no help window";
    EXPECT_EQ(tekst(pomoc), L"Pomoc");
    EXPECT_FALSE(GetWindowLongW(pomoc, GWL_STYLE) & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    // Disabled by pokaz_modalnie for as long as the help window is open.
    EXPECT_FALSE(IsWindowEnabled(glowne));
    HWND text1 = GetDlgItem(pomoc, Text1_id);
    ASSERT_NE(text1, nullptr);
    EXPECT_EQ(klasa(text1), L"Edit");
    const LONG styl_tekstu = GetWindowLongW(text1, GWL_STYLE);
    EXPECT_TRUE(styl_tekstu & ES_MULTILINE);
    EXPECT_TRUE(styl_tekstu & ES_READONLY);
    EXPECT_TRUE(styl_tekstu & WS_VSCROLL);
    EXPECT_TRUE(styl_tekstu & WS_HSCROLL);
    const std::wstring pomocy = tekst(text1);
    // rfind with position 0 looks at the start of the text alone, so a result of 0 means that the
    // text begins with these words.
    EXPECT_EQ(pomocy.rfind(L"Program s\u0142u\u017cy do automatycznego wstawiania latarni w  sceneriach", 0), 0u);
    // Checks the CR LF pairs that tekst_okna inserts.
    EXPECT_NE(pomocy.find(L"\r\nInstrukcja:\r\n"), std::wstring::npos);
    RECT klient_pomocy{};
    GetClientRect(pomoc, &klient_pomocy);
    const RECT r = w_rodzicu(text1);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, klient_pomocy.right);
    EXPECT_EQ(r.bottom, klient_pomocy.bottom);
    // Sized to the screen at its Load.
    RECT zewnatrz{};
    GetWindowRect(pomoc, &zewnatrz);
    // The screen size has to survive the way from pixels to twips and back: at 96 DPI 1920 pixels
    // are 28800 twips, and those are 1920 pixels again.
    EXPECT_EQ(zewnatrz.right - zewnatrz.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(zewnatrz.bottom - zewnatrz.top, GetSystemMetrics(SM_CYSCREEN));

    PostMessageW(pomoc, WM_CLOSE, 0, 0);
    // The condition is turned round: null while the help window exists, and the main window merely
    // as a non-null answer once it is gone.
    EXPECT_NE(czekaj_na([&] { return IsWindow(pomoc) ? nullptr : glowne; }, 10000), nullptr)
        << "the help window stayed";
    // A wait of its own, since the main window is enabled again only after the help window has
    // been destroyed and its loop has ended.
    EXPECT_NE(czekaj_na([&] { return IsWindowEnabled(glowne) ? glowne : nullptr; }, 10000), nullptr);

    PostMessageW(glowne, WM_CLOSE, 0, 0);
    EXPECT_EQ(p.koniec(20000), 0u);
}

// A font is an object of its process: the one of "POMOC" is looked at in a window of this one.
TEST(okno_kresto, command3_has_its_bold_central_european_font) {
    SetProcessDPIAware();
    platforma_systemowa plat;
    // The window lives in the test's own process and thread, so the messages below are answered
    // directly, without petla and without showing it.
    okno_glowne okno(plat, folder_pliku_wykonywalnego());
    okno.zaladuj();
    ASSERT_NE(okno.uchwyt(), nullptr);
    struct przypadek {
        int id;
        LONG waga;
    };
    // One bold control and two normal ones, so a single font shared by all would fail. The
    // expected height at 96 DPI is -11: 825 * 96 / 72 is 1100, and (1100 + 50) / 100 gives 11. The
    // minus sign asks for character height instead of cell height.
    for (const przypadek c :
         {przypadek{Command3.id, FW_BOLD}, przypadek{Command1.id, FW_NORMAL}, przypadek{Label1.id, FW_NORMAL}}) {
        SCOPED_TRACE(c.id);
        LOGFONTW f{};
        ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(okno.uchwyt(), c.id), WM_GETFONT, 0, 0)),
                             sizeof f, &f),
                  0);
        EXPECT_EQ(std::wstring(f.lfFaceName), L"MS Sans Serif");
        EXPECT_EQ(f.lfWeight, c.waga);
        EXPECT_EQ(f.lfCharSet, EASTEUROPE_CHARSET);
        // 8.25 points at the system's DPI.
        EXPECT_EQ(f.lfHeight, -((825 * dpi() / 72 + 50) / 100));
    }
}

// kresto.exe in a folder of its own beside a kresto.ini that configures nothing: after the
// program's own message, where one applies, one message box says why, and the window comes up
// not configured or ready as the file allows.
TEST(okno_kresto, a_kresto_ini_that_configures_nothing_is_explained_in_a_message_box) {
    SetProcessDPIAware();
    namespace fs = std::filesystem;
    wchar_t tymczasowy[MAX_PATH];
    GetTempPathW(MAX_PATH, tymczasowy);
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path folder = fs::path(tymczasowy) / ("kresto-okno-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder / "sym" / "Scenery");
    // The program is copied so that it finds the kresto.ini written beside it here and not the
    // demo's.
    fs::copy_file(program(), folder / "kresto.exe", fs::copy_options::overwrite_existing);
    const std::string sym = folder.string() + "\\sym";
    // A null ini means that no file is written. With any other value, the empty string included,
    // tresc becomes the file's content.
    const struct {
        const char* nazwa;
        const char* ini;  // nullptr: no file
        std::string tresc;
        std::vector<std::wstring> poczatki;  // how each message box begins
    } przypadki[] = {
        {"no file", nullptr, "", {L"Brak pliku kresto.ini", L"Utw\u00f3rz plik kresto.ini w katalogu programu"}},
        {"LF line ends only",
         "",
         "[Sciezka dostepu]\n" + sym + "\n[Includy budynkow]\ndom.inc 0 20 10 3 2 2\n",
         {L"Wiersze pliku kresto.ini ko\u0144cz\u0105 si\u0119 samym znakiem LF"}},
        {"UTF-8",
         "",
         "// o\xc5\x9bwietlenie\r\n[Sciezka dostepu]\r\n" + sym + "\r\n[Includy budynkow]\r\ndom.inc 0 20 10 3 2 2\r\n",
         {L"Plik kresto.ini jest zapisany w kodowaniu UTF-8"}},
        {"no building type",
         "",
         "[Sciezka dostepu]\r\n" + sym + "\r\n",
         {L"Plik kresto.ini nie podaje \u017cadnego typu budynku"}},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Removes the file of the previous case; a file that is not there is no error.
        fs::remove(folder / "kresto.ini");
        // Binary mode keeps the line ends exactly as spelled, which the LF case depends on. The
        // temporary stream is closed at the end of this statement, before the program starts.
        if (c.ini) std::ofstream(folder / "kresto.ini", std::ios::binary) << c.tresc;
        // Declared inside the loop, so each program is gone before the next case starts; otherwise
        // the next one would end as a second instance.
        proces p((folder / "kresto.exe").wstring());
        for (const auto& poczatek : c.poczatki) {
            HWND box = czekaj_na([&] { return okno_klasy(L"#32770", p.pi.dwProcessId); });
            ASSERT_NE(box, nullptr) << "no message box";
            EXPECT_EQ(tekst(box), L"Kresto");
            // 0xFFFF is the id of the text control in a system message box.
            const std::wstring napis = tekst(GetDlgItem(box, 0xFFFF));
            EXPECT_EQ(napis.rfind(poczatek, 0), 0u) << std::string(napis.begin(), napis.end());
            // The message about the missing file stands without the line on kresto.ini that the
            // explaining boxes carry.
            if (poczatek.rfind(L"Brak", 0) != 0) {
                EXPECT_NE(napis.find(L"\n\nPlik kresto.ini: "), std::wstring::npos);
            }
            // Has the effect of pressing OK.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            // The box must be gone before the next search, which would otherwise find the same one
            // again. The result is not needed, as the ASSERT below checks the window itself.
            czekaj_na([&] { return IsWindow(box) ? nullptr : jakiekolwiek_okno(); });
            ASSERT_FALSE(IsWindow(box));
        }
        HWND glowne = czekaj_na([&] { return okno_klasy(klasa_Form1, p.pi.dwProcessId); });
        ASSERT_NE(glowne, nullptr);
        EXPECT_EQ(okno_klasy(L"#32770", p.pi.dwProcessId), nullptr) << "one message box only";
        PostMessageW(glowne, WM_CLOSE, 0, 0);
        EXPECT_EQ(p.koniec(30000), 0u);
    }
    std::error_code ec;
    // The error code overload does not throw, so a file that cannot be deleted yet does not fail
    // the test.
    fs::remove_all(folder, ec);
}

TEST(okno_kresto, a_second_start_ends_at_once_without_a_window) {
    SetProcessDPIAware();
    proces pierwszy;
    HWND glowne = czekaj_na([&] { return okno_klasy(klasa_Form1, pierwszy.pi.dwProcessId); });
    // Waiting for the first window makes sure that the first program is up before the second one
    // starts.
    ASSERT_NE(glowne, nullptr);
    proces drugi;
    // Exit code 0 within the time shows that the second start ended by itself; a program still
    // running would give STILL_ACTIVE.
    EXPECT_EQ(drugi.koniec(20000), 0u);
    EXPECT_EQ(okno_klasy(klasa_Form1, drugi.pi.dwProcessId), nullptr);
    // The first program has to be unaffected by the second start and still close normally.
    EXPECT_TRUE(IsWindow(glowne));
    PostMessageW(glowne, WM_CLOSE, 0, 0);
    EXPECT_EQ(pierwszy.koniec(20000), 0u);
}

}  // namespace
}  // namespace kresto::win32
