// The layout rules of the help window, over a small window interface so that they run without
// a display: controls keep their distances from the four edges of the client area, and a size
// that would leave a control without width or height, or make two controls overlap, is refused.
#pragma once

#include <array>
#include <string>

namespace kresto {

// What the layout rules need of a window. Sizes and places are in twips. A setter may throw
// (std::exception) when the window or the control refuses the value.
class okno_ukladu {
public:
    virtual ~okno_ukladu() = default;

    virtual float szerokosc_ekranu() = 0;
    virtual float wysokosc_ekranu() = 0;

    // Outer size of the window, borders and caption included. Setting a size raises the
    // resize handling before the call returns.
    virtual float szerokosc() = 0;
    virtual float wysokosc() = 0;
    virtual void ustaw_szerokosc(float w) = 0;
    virtual void ustaw_wysokosc(float h) = 0;

    virtual float szerokosc_klienta() = 0;
    virtual float wysokosc_klienta() = 0;

    // Controls by their index in the window's collection, from 0.
    virtual int liczba_kontrolek() = 0;
    virtual std::string Name(int i) = 0;
    virtual float Left(int i) = 0;
    virtual float Top(int i) = 0;
    virtual float Width(int i) = 0;
    virtual float Height(int i) = 0;
    virtual void ustaw_Left(int i, float v) = 0;
    virtual void ustaw_Top(int i, float v) = 0;
    virtual void ustaw_Width(int i, float v) = 0;
    virtual void ustaw_Height(int i, float v) = 0;
};

// The state and the event handlers of the help window Frmhelp.
class uklad_pomocy {
public:
    static constexpr int max_kontrolek = 101;      // rows 0..100 of uklad_kontrolek
    static constexpr int wierszy_nakladania = 21;  // rows 0..20 of dozwolone_nakladanie

    explicit uklad_pomocy(okno_ukladu& okno) : okno_(okno) {}

    // The Load event: takes the size of the screen and records every control's margins.
    void Form_Load();
    // The Resize event: applies the recorded margins, or restores the last accepted size.
    void Form_Resize();

    // Per control: Left, right margin, Top, bottom margin.
    std::array<std::array<float, 4>, max_kontrolek> uklad_kontrolek{};
    float ostatnia_szerokosc = 0;
    float ostatnia_wysokosc = 0;
    bool blokada_zmiany = false;
    // Pairs of control names that may overlap; the first row with an empty first name ends it.
    std::array<std::array<std::string, 2>, wierszy_nakladania> dozwolone_nakladanie{};

private:
    void przywroc_rozmiar();
    bool rozmiar_odrzucony();
    bool nakladanie_dozwolone(const std::string& a, const std::string& b) const;

    okno_ukladu& okno_;
};

}  // namespace kresto
