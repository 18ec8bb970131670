// The main window on Win32.
#include "ui/win32/okno_glowne.h"

#include <commctrl.h>

#include <cstdint>
#include <exception>
#include <set>

#include "listing/przebieg_listy.h"
#include "state/program_state.h"
#include "state/przebieg_latarni.h"
#include "state/start_programu.h"
#include "ui/twipy.h"
#include "ui/win32/kontrolki.h"
#include "ui/win32/okno_pomocy.h"

namespace kresto::win32 {

namespace {

constexpr wchar_t tytul[] = L"Program do wstawiania latarni w sceneriach";
// A fixed single border, a caption with the close box, no minimise and no maximise box.
constexpr DWORD styl_okna = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

int dpi_systemu() {
    static const int dpi = [] {
        HDC dc = GetDC(nullptr);
        const int d = GetDeviceCaps(dc, LOGPIXELSX);
        ReleaseDC(nullptr, dc);
        return d > 0 ? d : 96;
    }();
    return dpi;
}

HWND utworz(const wchar_t* klasa, const wchar_t* tekst, DWORD styl, const miejsce& m, HWND rodzic) {
    return CreateWindowExW(0, klasa, tekst, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | styl, piksele(m.left),
                           piksele(m.top), piksele(m.width), piksele(m.height), rodzic,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(m.id)), GetModuleHandleW(nullptr), nullptr);
}

// A group box is no container to the system: the clicks of the button that it holds come to
// it, and it hands them on to the window.
// It also paints the face below its caption, which the window leaves to its children.
LRESULT CALLBACK ramka_przekazuje(HWND okno, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
    if (msg == WM_COMMAND) return SendMessageW(GetParent(okno), msg, w, l);
    if (msg == WM_ERASEBKGND) {
        RECT r{};
        GetClientRect(okno, &r);
        FillRect(reinterpret_cast<HDC>(w), &r, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    return DefSubclassProc(okno, msg, w, l);
}

// The mutex of one program folder: the folder's letters folded to upper case, as the file
// system matches them, then a digest that fits a kernel object's name.
std::wstring nazwa_mutexu(const std::string& folder) {
    std::wstring w = szeroki(folder);
    if (!w.empty()) CharUpperBuffW(w.data(), static_cast<DWORD>(w.size()));
    std::uint64_t skrot = 14695981039346656037ull;
    for (wchar_t z : w) {
        skrot ^= static_cast<std::uint16_t>(z);
        skrot *= 1099511628211ull;
    }
    wchar_t hex[17];
    for (int i = 15; i >= 0; --i, skrot >>= 4) hex[i] = L"0123456789abcdef"[skrot & 15];
    hex[16] = L'\0';
    return std::wstring(L"Local\\Kresto-") + hex;
}

}  // namespace

std::wstring szeroki(const std::string& tekst) {
    if (tekst.empty()) return {};
    const int n = MultiByteToWideChar(1250, 0, tekst.data(), static_cast<int>(tekst.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(1250, 0, tekst.data(), static_cast<int>(tekst.size()), w.data(), n);
    return w;
}

int piksele(double twipy) { return na_piksele(twipy, dpi_systemu()); }

HFONT czcionka(const wchar_t* nazwa, double punkty, bool pogrubiona) {
    LOGFONTW f{};
    f.lfHeight = -static_cast<LONG>(std::lround(punkty * dpi_systemu() / 72.0));
    f.lfWeight = pogrubiona ? FW_BOLD : FW_NORMAL;
    f.lfCharSet = EASTEUROPE_CHARSET;
    f.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(f.lfFaceName, nazwa, LF_FACESIZE);
    return CreateFontIndirectW(&f);
}

okno_glowne::okno_glowne(platforma& plat, std::string folder) : plat_(plat), folder_(std::move(folder)) {}

okno_glowne::~okno_glowne() {
    if (okno_ != nullptr) DestroyWindow(okno_);
    if (czcionka_ != nullptr) DeleteObject(czcionka_);
    if (czcionka_pomocy_ != nullptr) DeleteObject(czcionka_pomocy_);
    if (mutex_ != nullptr) CloseHandle(mutex_);
}

void okno_glowne::utworz_kontrolki() {
    WNDCLASSEXW k{};
    k.cbSize = sizeof k;
    k.lpfnWndProc = &okno_glowne::procedura;
    k.hInstance = GetModuleHandleW(nullptr);
    k.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    k.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    k.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    k.lpszClassName = klasa_Form1;
    RegisterClassExW(&k);

    RECT r{0, 0, piksele(Form1_szerokosc), piksele(Form1_wysokosc)};
    AdjustWindowRectEx(&r, styl_okna, FALSE, 0);
    // Its place on the screen is left to the system.
    okno_ = CreateWindowExW(0, klasa_Form1, tytul, styl_okna, CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left,
                            r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);

    czcionka_ = czcionka(L"MS Sans Serif", 8.25, false);
    czcionka_pomocy_ = czcionka(L"MS Sans Serif", 8.25, true);
    frame1_ = utworz(L"BUTTON", L"Wybierz scenerię do dodawania lamp", BS_GROUPBOX | WS_CLIPCHILDREN, Frame1, okno_);
    SetWindowSubclass(frame1_, ramka_przekazuje, 1, 0);
    command2_ = utworz(L"BUTTON", L"Wypisz używane *.inc", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, Command2, frame1_);
    file1_ =
        utworz(L"LISTBOX", L"", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_DISABLED,
               File1, okno_);
    command1_ = utworz(L"BUTTON", L"Działaj", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, Command1, okno_);
    command3_ = utworz(L"BUTTON", L"POMOC", BS_PUSHBUTTON | WS_TABSTOP, Command3, okno_);
    label1_ = utworz(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, Label1, okno_);
    for (HWND h : {frame1_, command2_, file1_, command1_, label1_})
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(czcionka_), FALSE);
    SendMessageW(command3_, WM_SETFONT, reinterpret_cast<WPARAM>(czcionka_pomocy_), FALSE);
    // File1 and Command1 lie over the frame's area and must stay above it.
    SetWindowPos(frame1_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void okno_glowne::zaladuj() {
    utworz_kontrolki();
    if (!form_) return;
    try {
        Form_Load(*form_);
    } catch (const std::exception&) {
        // A start-up that could not finish leaves the window as far as it got.
    }
    pokaz_status();
}

int okno_glowne::petla() {
    if (okno_ == nullptr) return 0;
    ShowWindow(okno_, SW_SHOWNORMAL);
    UpdateWindow(okno_);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(okno_, &m)) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}

LRESULT CALLBACK okno_glowne::procedura(HWND okno, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_NCCREATE) {
        auto* ja = static_cast<okno_glowne*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        SetWindowLongPtrW(okno, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(ja));
        ja->okno_ = okno;
    }
    auto* ja = reinterpret_cast<okno_glowne*>(GetWindowLongPtrW(okno, GWLP_USERDATA));
    if (ja == nullptr) return DefWindowProcW(okno, msg, w, l);
    return ja->obsluz(okno, msg, w, l);
}

LRESULT okno_glowne::obsluz(HWND okno, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
        case WM_COMMAND:
            if (HIWORD(w) == BN_CLICKED) {
                switch (LOWORD(w)) {
                    case Command1.id:
                        if (form_) przebieg([this] { Command1_Click(*form_); });
                        return 0;
                    case Command2.id:
                        if (form_) przebieg([this] { Command2_Click(*form_); });
                        return 0;
                    case Command3.id:
                        pomoc_kliknieta();
                        return 0;
                    default:
                        break;
                }
            }
            break;
        case WM_SETCURSOR:
            // The pointer of the main window and its controls only: the help window and the
            // message boxes that a run may open keep their own.
            if (klepsydra_) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                return TRUE;
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(w) != WA_INACTIVE) odswiez_File1();
            break;
        case WM_CLOSE:
            if (przebieg_.trwa()) {
                // The run is on the stack below this message: it stops at its next event point,
                // and the window closes once its Click event has returned.
                przebieg_.zadaj_zamkniecia();
                return 0;
            }
            zamknij();
            return 0;
        case WM_DESTROY:
            okno_ = nullptr;
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(okno, msg, w, l);
}

void okno_glowne::zamknij() {
    if (form_) {
        try {
            Form_QueryUnload(*form_);
        } catch (...) {}
    }
    if (okno_ != nullptr) DestroyWindow(okno_);
}

bool okno_glowne::inna_instancja_dziala() {
    if (mutex_ != nullptr) return false;
    mutex_ = CreateMutexW(nullptr, FALSE, nazwa_mutexu(folder_).c_str());
    if (mutex_ == nullptr) return false;  // no mutex is possible: refusing to start would help nobody
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex_);
        mutex_ = nullptr;
        return true;
    }
    return false;
}

void okno_glowne::zakoncz_program() {
    zakonczony_ = true;
    if (okno_ != nullptr) DestroyWindow(okno_);
}

std::string okno_glowne::folder_programu() { return folder_; }

void okno_glowne::File1_ustaw_folder(const std::string& folder) {
    folder_File1_ = folder;
    std::vector<std::string> nazwy;
    try {
        nazwy = pliki_scn(plat_, folder);
    } catch (const std::exception&) {
        // A folder that cannot be listed shows no files.
    }
    pokaz_pozycje(std::move(nazwy));
}

void okno_glowne::pokaz_pozycje(std::vector<std::string> nazwy) {
    // The entries in the program's own order (letters without regard to case), not the list
    // box's: LBS_SORT would sort by the user's locale.
    pozycje_ = std::move(nazwy);
    SendMessageW(file1_, LB_RESETCONTENT, 0, 0);
    for (const auto& nazwa : pozycje_)
        SendMessageW(file1_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szeroki(nazwa).c_str()));
    SendMessageW(file1_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void okno_glowne::odswiez_File1() {
    if (folder_File1_.empty() || przebieg_.trwa() || file1_ == nullptr) return;
    std::vector<std::string> nazwy;
    try {
        nazwy = pliki_scn(plat_, folder_File1_);
    } catch (const std::exception&) {
        return;
    }
    if (nazwy == pozycje_) return;
    std::set<std::string> wybrane;
    for (int i = 0; i < File1_liczba(); ++i)
        if (File1_zaznaczona(i)) wybrane.insert(pozycje_[static_cast<std::size_t>(i)]);
    pokaz_pozycje(std::move(nazwy));
    for (int i = 0; i < File1_liczba(); ++i)
        if (wybrane.count(pozycje_[static_cast<std::size_t>(i)]) != 0)
            SendMessageW(file1_, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

int okno_glowne::File1_liczba() { return static_cast<int>(pozycje_.size()); }

std::string okno_glowne::File1_pozycja(int i) {
    if (i < 0 || i >= File1_liczba()) return {};
    return pozycje_[static_cast<std::size_t>(i)];
}

bool okno_glowne::File1_zaznaczona(int i) {
    if (i < 0 || i >= File1_liczba()) return false;
    return SendMessageW(file1_, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
}

void okno_glowne::wlacz(kontrolka k, bool wlaczona) {
    switch (k) {
        case kontrolka::Command1:
            EnableWindow(command1_, wlaczona);
            break;
        case kontrolka::Command2:
            EnableWindow(command2_, wlaczona);
            break;
        case kontrolka::File1:
            EnableWindow(file1_, wlaczona);
            break;
    }
}

void okno_glowne::Label1_ustaw(const std::string& tekst) {
    status_ = tekst;
    status_nowy_ = true;
    // Inside a run the label follows when the window is next let to repaint.
    if (!przebieg_.trwa()) pokaz_status();
}

void okno_glowne::pokaz_status() {
    if (!status_nowy_ || label1_ == nullptr) return;
    status_nowy_ = false;
    SetWindowTextW(label1_, szeroki(status_).c_str());
    UpdateWindow(label1_);
}

void okno_glowne::kursor_klepsydra(bool klepsydra) {
    klepsydra_ = klepsydra;
    POINT p{};
    GetCursorPos(&p);
    HWND pod = WindowFromPoint(p);
    if (pod == okno_ || IsChild(okno_, pod)) SetCursor(LoadCursorW(nullptr, klepsydra ? IDC_WAIT : IDC_ARROW));
}

void okno_glowne::pokaz_pomoc() {
    Frmhelp okno;
    pomoc_ = &okno;
    okno.pokaz_modalnie();
    pomoc_ = nullptr;
}

void okno_glowne::zamknij_pomoc() {
    if (pomoc_) pomoc_->zamknij();
}

void okno_glowne::komunikat(const std::string& tekst) { MessageBoxW(okno_, szeroki(tekst).c_str(), L"Kresto", MB_OK); }

void okno_glowne::obsluz_zdarzenia() {
    przebieg_.sprawdz_zamkniecie();
    if (!ogranicznik_.czy_odswiezyc()) return;
    pokaz_status();
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // Handed back to the loop outside, which ends the program.
            PostQuitMessage(static_cast<int>(m.wParam));
            przebieg_.zadaj_zamkniecia();
            break;
        }
        if (okno_ != nullptr && IsDialogMessageW(okno_, &m)) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    przebieg_.sprawdz_zamkniecie();
}

void okno_glowne::przebieg(const std::function<void()>& praca) {
    if (przebieg_.trwa()) return;
    ogranicznik_.od_nowa();
    // Nothing may unwind through the message loop.
    const bool zamknac = przebieg_.wykonaj(praca, [this] { kursor_klepsydra(false); });
    pokaz_status();
    if (zamknac) zamknij();
}

void okno_glowne::pomoc_kliknieta() {
    if (!form_) return;
    try {
        Command3_Click(*form_);
    } catch (...) {}
}

}  // namespace kresto::win32
