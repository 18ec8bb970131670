// The main window on Win32: Form1's controls with plain user32 and comctl32, and the window
// port that the program logic talks to.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platforma.h"
#include "state/okno_programu.h"
#include "ui/ogranicznik_odswiezania.h"
#include "ui/przebieg_okna.h"

namespace kresto {

class Form1;

namespace win32 {

class Frmhelp;

// Wide text of a program text (Windows-1250).
std::wstring szeroki(const std::string& tekst_programu);
// The pixels of a length in twips at the system's DPI.
int piksele(double twipy);
// A font of the windows' design at the system's DPI: Central European character set.
HFONT czcionka(const wchar_t* nazwa, double punkty, bool pogrubiona);

class okno_glowne : public okno_programu {
public:
    // folder: the program folder as a program text, as folder_programu reports it.
    okno_glowne(platforma& plat, std::string folder);
    ~okno_glowne() override;

    void podlacz(Form1& form) { form_ = &form; }
    // Creates the window (not shown) and raises the Load event. Afterwards zakonczony() tells
    // whether the program is to end at once.
    void zaladuj();
    bool zakonczony() const { return zakonczony_; }
    HWND uchwyt() const { return okno_; }
    // Shows the window and runs its messages until it has been closed.
    int petla();

    // okno_programu
    bool inna_instancja_dziala() override;
    void zakoncz_program() override;
    std::string folder_programu() override;
    void File1_ustaw_folder(const std::string& folder) override;
    int File1_liczba() override;
    std::string File1_pozycja(int i) override;
    bool File1_zaznaczona(int i) override;
    void wlacz(kontrolka k, bool wlaczona) override;
    void Label1_ustaw(const std::string& tekst) override;
    void kursor_klepsydra(bool klepsydra) override;
    void pokaz_pomoc() override;
    void zamknij_pomoc() override;
    void komunikat(const std::string& tekst) override;
    // During a run: repaints and handles input at most once per interval of the limiter, and
    // throws przerwanie once the window has been asked to close.
    void obsluz_zdarzenia() override;

private:
    static LRESULT CALLBACK procedura(HWND okno, UINT msg, WPARAM w, LPARAM l);
    LRESULT obsluz(HWND okno, UINT msg, WPARAM w, LPARAM l);
    void utworz_kontrolki();
    void przebieg(const std::function<void()>& praca);
    void pomoc_kliknieta();
    void pokaz_status();
    void zamknij();
    // File1 shows its folder's *.scn files as they are now, as a file dialog does when the user
    // comes back to it (WM_ACTIVATE), keeping the selected names selected; never during a run,
    // which goes through the entries, and not when the folder cannot be listed.
    void odswiez_File1();
    // File1 holds these entries, none selected.
    void pokaz_pozycje(std::vector<std::string> nazwy);

    platforma& plat_;
    std::string folder_;
    Form1* form_ = nullptr;
    HANDLE mutex_ = nullptr;

    HWND okno_ = nullptr;
    HWND command1_ = nullptr;
    HWND command2_ = nullptr;
    HWND command3_ = nullptr;
    HWND file1_ = nullptr;
    HWND frame1_ = nullptr;
    HWND label1_ = nullptr;
    HFONT czcionka_ = nullptr;
    HFONT czcionka_pomocy_ = nullptr;
    Frmhelp* pomoc_ = nullptr;

    std::vector<std::string> pozycje_;  // File1's entries as program texts
    std::string folder_File1_;          // the folder that File1 shows; empty before it is set
    std::string status_;
    bool status_nowy_ = false;
    bool klepsydra_ = false;
    bool zakonczony_ = false;
    przebieg_okna przebieg_;
    ogranicznik_odswiezania ogranicznik_;
};

}  // namespace win32
}  // namespace kresto
