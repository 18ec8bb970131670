// The help window on Win32.
#include "ui/win32/okno_pomocy.h"

#include <stdexcept>
#include <vector>
#include <string>

#include "ui/tekst_pomocy.h"
#include "ui/twipy.h"
#include "ui/win32/kontrolki.h"
#include "ui/win32/okno_glowne.h"

namespace kresto::win32 {

namespace {

// The size as designed, before the Load event gives the window the screen's size.
constexpr int projekt_szerokosc = 7905;
// Outer height in twips. The constructor passes both extents to CreateWindowExW, so the caption
// and borders are included.
constexpr int projekt_wysokosc = 4905;
// Left, top, width and height in twips within the client area. At 96 DPI one pixel is 15 twips, so
// the box starts at 8, 8 and measures 513 by 281 pixels.
constexpr int projekt_Text1[4] = {120, 120, 7695, 4215};

// A fixed single border, a caption with the close box, no minimise and no maximise box.
constexpr DWORD styl = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// Horizontal DPI of the screen, which the twip conversions here use for both directions. The
// fallback of 96 keeps them from working with a zero or negative resolution.
int dpi() {
    HDC dc = GetDC(nullptr);
    const int d = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return d > 0 ? d : 96;
}

// Counterpart of piksele for values handed to the layout. Lengths set on the window are kept as
// whole pixels, so a getter can return slightly different twips from those last set.
float twipy(int piksele) { return na_twipy(piksele, dpi()); }

// The help text with CR LF between lines, as an edit control shows line breaks.
std::wstring tekst_okna() {
    // The first conversion call just counts the wide characters and the second fills the buffer.
    // The length is given explicitly, so n includes no terminator.
    const std::string& utf8 = tekst_pomocy();
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    std::wstring wynik;
    // A CR goes in before each LF, so "a\nb" becomes "a\r\nb". The source text has to use bare LF:
    // an existing CR LF would come out with two CRs.
    for (wchar_t z : w) {
        if (z == L'\n') wynik += L'\r';
        wynik += z;
    }
    return wynik;
}

// The static local registers the class on the first call, and later calls return the same atom.
// The class starts with DefWindowProcW because messages already arrive during CreateWindowExW,
// before the object is attached to the window. The constructor then switches the window to
// procedura.
ATOM zarejestruj() {
    static const ATOM klasa = [] {
        WNDCLASSEXW k{};
        k.cbSize = sizeof k;
        k.lpfnWndProc = DefWindowProcW;
        k.hInstance = GetModuleHandleW(nullptr);
        k.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        k.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        k.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        k.lpszClassName = klasa_Frmhelp;
        return RegisterClassExW(&k);
    }();
    return klasa;
}

}  // namespace

Frmhelp::Frmhelp() : uklad_(*this) {
    zarejestruj();
    // Redrawn from what the window shows, not repainted on every size change: no CS_HREDRAW.
    okno_ = CreateWindowExW(0, klasa_Frmhelp, L"Pomoc", styl, CW_USEDEFAULT, CW_USEDEFAULT, piksele(projekt_szerokosc),
                            piksele(projekt_wysokosc), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // The destructor does not run after a throw from here, but at this point neither a window nor
    // a font exists to be released.
    if (okno_ == nullptr) throw std::runtime_error("CreateWindowExW Frmhelp");
    // The object pointer is stored before the procedure is exchanged, so procedura finds its
    // object from the first message it receives.
    SetWindowLongPtrW(okno_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(okno_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Frmhelp::procedura));

    // The control has to exist before Form_Load below: procedura skips the layout while text1_ is
    // null, and the layout's calls reach the control through this handle.
    text1_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                                 ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_NOHIDESEL,
                             piksele(projekt_Text1[0]), piksele(projekt_Text1[1]), piksele(projekt_Text1[2]),
                             piksele(projekt_Text1[3]), okno_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Text1_id)),
                             GetModuleHandleW(nullptr), nullptr);
    czcionka_ = czcionka(L"MS Sans Serif", 12, false);
    SendMessageW(text1_, WM_SETFONT, reinterpret_cast<WPARAM>(czcionka_), FALSE);
    // For an edit control a limit of 0 means the largest possible one, not an empty text.
    SendMessageW(text1_, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextW(text1_, tekst_okna().c_str());
    // Without a usable screen the window keeps its designed size.
    try {
        // Form_Load sizes the window through the okno_ukladu setters. Each SetWindowPos that
        // changes the size sends WM_SIZE, so Form_Resize runs nested inside this call.
        uklad_.Form_Load();
    } catch (const std::exception&) {}
}

// The window goes first, while the object that procedura points to is still whole. The font
// follows once the control that uses it has been destroyed.
Frmhelp::~Frmhelp() {
    zamknij();
    if (czcionka_ != nullptr) DeleteObject(czcionka_);
}

LRESULT CALLBACK Frmhelp::procedura(HWND okno, UINT msg, WPARAM w, LPARAM l) {
    auto* ja = reinterpret_cast<Frmhelp*>(GetWindowLongPtrW(okno, GWLP_USERDATA));
    if (ja != nullptr) {
        switch (msg) {
            // A minimised window has no useful client area, so the layout stays as it was.
            case WM_SIZE:
                // No error of the layout may reach the message loop.
                if (ja->text1_ != nullptr && w != SIZE_MINIMIZED) {
                    try {
                        ja->uklad_.Form_Resize();
                    } catch (const std::exception&) {}
                }
                return 0;
            // A read-only edit control asks for its colours with this message instead of
            // WM_CTLCOLOREDIT. The brush returned below belongs to the system and must not be
            // deleted.
            case WM_CTLCOLORSTATIC:
                // A locked text box keeps the colours of a text box.
                if (reinterpret_cast<HWND>(l) == ja->text1_) {
                    SetBkColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_WINDOW));
                    SetTextColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_WINDOWTEXT));
                    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
                }
                break;
            // Reached both from the close box, where the default WM_CLOSE handling destroys the
            // window, and from zamknij. Clearing otwarte_ ends the loop in pokaz_modalnie, and the
            // null handles keep later calls off a dead window.
            case WM_DESTROY:
                ja->otwarte_ = false;
                ja->okno_ = nullptr;
                ja->text1_ = nullptr;
                break;
            default:
                break;
        }
    }
    return DefWindowProcW(okno, msg, w, l);
}

// Closing destroys the window, so an object can be shown once; a call after that returns
// immediately.
void Frmhelp::pokaz_modalnie() {
    if (okno_ == nullptr) return;
    // No owner: the help window is modal to the whole program, so every other window of the
    // program is disabled while it is shown.
    std::vector<HWND> wylaczone;
    // Collects this thread's top-level windows that are visible and enabled. A window that was
    // already disabled stays off the list, so it is not enabled by mistake afterwards.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM dane) -> BOOL {
            auto& lista = *reinterpret_cast<std::vector<HWND>*>(dane);
            if (IsWindowVisible(h) && IsWindowEnabled(h)) lista.push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&wylaczone));
    for (HWND h : wylaczone)
        if (h != okno_) EnableWindow(h, FALSE);
    otwarte_ = true;
    ShowWindow(okno_, SW_SHOW);
    SetForegroundWindow(okno_);
    MSG m;
    while (otwarte_) {
        const BOOL r = GetMessageW(&m, nullptr, 0, 0);
        // GetMessageW gives 0 for WM_QUIT and -1 for an error. Both leave the loop, but only the
        // quit message is posted again.
        if (r <= 0) {
            // The program is ending: the loop outside gets its quit message back.
            if (r == 0) PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    // A listed window may have been destroyed while the help was open, hence IsWindow.
    for (HWND h : wylaczone)
        if (h != okno_ && IsWindow(h)) EnableWindow(h, TRUE);
    // Does nothing after a normal close, since WM_DESTROY has cleared okno_. It destroys the
    // window when the loop ended through a quit message or an error.
    zamknij();
}

// DestroyWindow delivers WM_DESTROY before it returns, which sets okno_ to null, so a repeated
// call has no effect.
void Frmhelp::zamknij() {
    otwarte_ = false;
    if (okno_ != nullptr) DestroyWindow(okno_);
}

float Frmhelp::szerokosc_ekranu() { return twipy(GetSystemMetrics(SM_CXSCREEN)); }
float Frmhelp::wysokosc_ekranu() { return twipy(GetSystemMetrics(SM_CYSCREEN)); }

// Outer width with borders, the measure that ustaw_szerokosc sets; szerokosc_klienta gives the
// inner one.
float Frmhelp::szerokosc() {
    RECT r{};
    GetWindowRect(okno_, &r);
    return twipy(r.right - r.left);
}

float Frmhelp::wysokosc() {
    RECT r{};
    GetWindowRect(okno_, &r);
    return twipy(r.bottom - r.top);
}

// Setting a size sends WM_SIZE before SetWindowPos returns, which runs the resize handling.
void Frmhelp::ustaw_szerokosc(float w) {
    const int px = piksele(w);
    // A width below one pixel is refused before the window is touched. During Form_Load the
    // constructor catches this and the window remains usable.
    if (px < 1) throw std::out_of_range("okno bez szerokosci");
    RECT r{};
    GetWindowRect(okno_, &r);
    // The current height goes back in pixels, without a detour through twips that could round it.
    SetWindowPos(okno_, nullptr, 0, 0, px, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Frmhelp::ustaw_wysokosc(float h) {
    const int px = piksele(h);
    if (px < 1) throw std::out_of_range("okno bez wysokosci");
    RECT r{};
    GetWindowRect(okno_, &r);
    SetWindowPos(okno_, nullptr, 0, 0, r.right - r.left, px, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A client rectangle starts at 0, 0, so its right edge is the width.
float Frmhelp::szerokosc_klienta() {
    RECT r{};
    GetClientRect(okno_, &r);
    return twipy(r.right);
}

float Frmhelp::wysokosc_klienta() {
    RECT r{};
    GetClientRect(okno_, &r);
    return twipy(r.bottom);
}

int Frmhelp::liczba_kontrolek() { return 1; }

std::string Frmhelp::Name(int i) {
    if (i != 0) throw std::out_of_range("brak kontrolki");
    return "Text1";
}

// Pixel rectangle of Text1 in client coordinates; the two points mapped are its corners. It throws
// for an index other than 0 and once the window has been destroyed, which guards the getters and
// setters built on it.
RECT Frmhelp::miejsce(int i) const {
    if (i != 0 || text1_ == nullptr) throw std::out_of_range("brak kontrolki");
    RECT r{};
    GetWindowRect(text1_, &r);
    MapWindowPoints(nullptr, okno_, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The index can be ignored because callers obtain the rectangle from miejsce, which accepts 0
// alone.
void Frmhelp::przesun(int, const RECT& r) {
    MoveWindow(text1_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

float Frmhelp::Left(int i) { return twipy(miejsce(i).left); }
float Frmhelp::Top(int i) { return twipy(miejsce(i).top); }
float Frmhelp::Width(int i) {
    const RECT r = miejsce(i);
    return twipy(r.right - r.left);
}
float Frmhelp::Height(int i) {
    const RECT r = miejsce(i);
    return twipy(r.bottom - r.top);
}

// Both edges shift by the same amount, so the width is kept: with edges 8 and 521, a new left of 0
// moves the right edge to 513.
void Frmhelp::ustaw_Left(int i, float v) {
    RECT r = miejsce(i);
    const int px = piksele(v);
    r.right += px - r.left;
    r.left = px;
    przesun(i, r);
}

// Moves top and bottom together, which keeps the height.
void Frmhelp::ustaw_Top(int i, float v) {
    RECT r = miejsce(i);
    const int px = piksele(v);
    r.bottom += px - r.top;
    r.top = px;
    przesun(i, r);
}

// A negative extent is an invalid value, refused rather than silently taken as 0.
void Frmhelp::ustaw_Width(int i, float v) {
    RECT r = miejsce(i);
    const int px = piksele(v);
    // Zero is accepted here, unlike for the window itself, whose extents must be at least one
    // pixel.
    if (px < 0) throw std::out_of_range("ujemna szerokosc");
    r.right = r.left + px;
    przesun(i, r);
}

// The top edge stays and the bottom one moves.
void Frmhelp::ustaw_Height(int i, float v) {
    RECT r = miejsce(i);
    const int px = piksele(v);
    if (px < 0) throw std::out_of_range("ujemna wysokosc");
    r.bottom = r.top + px;
    przesun(i, r);
}

}  // namespace kresto::win32
