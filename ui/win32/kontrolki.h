// The main window's controls on Win32: their identifiers and their designed places in twips,
// shared by the window and by the test that checks it from outside.
#pragma once

namespace kresto::win32 {

// The window class names, by which the test finds the two windows.
inline constexpr wchar_t klasa_Form1[] = L"Kresto.Form1";
inline constexpr wchar_t klasa_Frmhelp[] = L"Kresto.Frmhelp";

struct miejsce {
    int id;                        // the control identifier (GetDlgItem)
    int left, top, width, height;  // twips, within the parent's client area
};

// The client area of Form1, in twips.
inline constexpr int Form1_szerokosc = 7125;
inline constexpr int Form1_wysokosc = 6060;

inline constexpr miejsce Command3{103, 5760, 120, 1095, 495};
inline constexpr miejsce Command1{101, 360, 4440, 1455, 375};
inline constexpr miejsce File1{104, 600, 480, 3615, 3795};
inline constexpr miejsce Frame1{105, 240, 120, 5055, 4935};
inline constexpr miejsce Command2{102, 2520, 4320, 1935, 495};  // within Frame1
inline constexpr miejsce Label1{106, 240, 5280, 6615, 495};
inline constexpr int Text1_id = 201;

}  // namespace kresto::win32
