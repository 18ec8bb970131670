// The help window Frmhelp on Win32: one read-only multi-line edit control with the help text,
// sized to the screen and laid out by the rules of uklad_pomocy.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "ui/uklad_pomocy.h"

namespace kresto::win32 {

class Frmhelp : private okno_ukladu {
public:
    // Creates the window and raises its Load event; it is not shown yet.
    Frmhelp();
    ~Frmhelp() override;
    Frmhelp(const Frmhelp&) = delete;
    Frmhelp& operator=(const Frmhelp&) = delete;

    // Shows the window modally: every other window of the program takes no input until it has
    // been closed.
    void pokaz_modalnie();
    // Unloads the window: a modal display returns.
    void zamknij();

    HWND uchwyt() const { return okno_; }

private:
    static LRESULT CALLBACK procedura(HWND okno, UINT msg, WPARAM w, LPARAM l);

    float szerokosc_ekranu() override;
    float wysokosc_ekranu() override;
    float szerokosc() override;
    float wysokosc() override;
    void ustaw_szerokosc(float w) override;
    void ustaw_wysokosc(float h) override;
    float szerokosc_klienta() override;
    float wysokosc_klienta() override;
    int liczba_kontrolek() override;
    std::string Name(int i) override;
    float Left(int i) override;
    float Top(int i) override;
    float Width(int i) override;
    float Height(int i) override;
    void ustaw_Left(int i, float v) override;
    void ustaw_Top(int i, float v) override;
    void ustaw_Width(int i, float v) override;
    void ustaw_Height(int i, float v) override;

    RECT miejsce(int i) const;
    void przesun(int i, const RECT& r);

    uklad_pomocy uklad_;
    HWND okno_ = nullptr;
    HWND text1_ = nullptr;
    HFONT czcionka_ = nullptr;
    bool otwarte_ = false;
};

}  // namespace kresto::win32
