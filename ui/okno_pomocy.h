// The help window Frmhelp: one read-only text box with the help text, sized to the screen and
// laid out by the rules of uklad_pomocy.
#pragma once

#include <QDialog>
#include <QMargins>

#include "ui/uklad_pomocy.h"

class QPlainTextEdit;

namespace kresto {

class Frmhelp : public QDialog, private okno_ukladu {
    Q_OBJECT

public:
    // Loads the window: the Load event runs here, so the window already has its size.
    explicit Frmhelp(QWidget* parent = nullptr);
    ~Frmhelp() override;

    QPlainTextEdit* Text1() const { return text1_; }
    uklad_pomocy& uklad() { return uklad_; }
    okno_ukladu& jako_okno_ukladu() { return *this; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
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

    QWidget* kontrolka(int i) const;
    void zmien_rozmiar_klienta(int szerokosc, int wysokosc);
    void obsluz_zmiane_rozmiaru();
    void dopasuj_do_ramki();

    uklad_pomocy uklad_;
    QPlainTextEdit* text1_ = nullptr;
    // The client size that the window has been given, in pixels. The layout reads it rather
    // than the widget's geometry, which a window system may deliver later.
    int klient_szerokosc_ = 0;
    int klient_wysokosc_ = 0;
    // The frame that the outer size last given to the window was reckoned with. A window manager
    // frames the window only once it is shown, so until then the frame counts as none.
    QMargins ramka_ukladu_;
};

}  // namespace kresto
