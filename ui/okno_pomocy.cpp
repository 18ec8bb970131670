// The help window on Qt.
#include "ui/okno_pomocy.h"

#include <QFont>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include "ui/czcionki.h"
#include "ui/ikona.h"
#include "ui/tekst_pomocy.h"
#include "ui/twipy.h"

namespace kresto {

namespace {

// The size as designed, before the Load event gives the window the screen's size.
constexpr int projekt_szerokosc = 7905;
constexpr int projekt_wysokosc = 4905;
constexpr int projekt_Text1[4] = {120, 120, 7695, 4215};

QMargins ramka(const QWidget& okno) {
    const QWindow* w = okno.windowHandle();
    return w ? w->frameMargins() : QMargins();
}

}  // namespace

Frmhelp::Frmhelp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      uklad_(*this) {
    setWindowTitle(QStringLiteral("Pomoc"));
    setWindowIcon(ikona_programu());
    setAttribute(Qt::WA_StaticContents);

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setFont(czcionka_bezszeryfowa(12, false));
    text1_->setPlainText(QString::fromUtf8(tekst_pomocy().data(), static_cast<qsizetype>(tekst_pomocy().size())));
    text1_->setGeometry(na_piksele(projekt_Text1[0]), na_piksele(projekt_Text1[1]), na_piksele(projekt_Text1[2]),
                        na_piksele(projekt_Text1[3]));

    zmien_rozmiar_klienta(na_piksele(projekt_szerokosc), na_piksele(projekt_wysokosc));
    // Without a usable screen the window keeps its designed size.
    try {
        uklad_.Form_Load();
    } catch (const std::exception&) {}
}

Frmhelp::~Frmhelp() = default;

void Frmhelp::zmien_rozmiar_klienta(int szerokosc, int wysokosc) {
    klient_szerokosc_ = szerokosc;
    klient_wysokosc_ = wysokosc;
    // A fixed border: the window system gets no size that the user could drag to.
    setFixedSize(szerokosc, wysokosc);
}

void Frmhelp::obsluz_zmiane_rozmiaru() {
    // No error of the layout may reach the event loop.
    try {
        uklad_.Form_Resize();
    } catch (const std::exception&) {}
}

void Frmhelp::dopasuj_do_ramki() {
    const QMargins m = ramka(*this);
    if (m == ramka_ukladu_) return;
    ramka_ukladu_ = m;
    // The outer size that the layout accepted last (the screen's, from the Load event) was given
    // while the frame was unknown: the client area now makes room for the frame, so that the
    // whole window, title bar and borders included, has that size.
    try {
        const int szerokosc = na_piksele(uklad_.ostatnia_szerokosc) - m.left() - m.right();
        const int wysokosc = na_piksele(uklad_.ostatnia_wysokosc) - m.top() - m.bottom();
        if (szerokosc < 1 || wysokosc < 1) return;
        if (szerokosc == klient_szerokosc_ && wysokosc == klient_wysokosc_) return;
        zmien_rozmiar_klienta(szerokosc, wysokosc);
    } catch (const std::exception&) {
        return;
    }
    obsluz_zmiane_rozmiaru();
}

bool Frmhelp::event(QEvent* e) {
    const bool wynik = QDialog::event(e);
    // The frame is learnt after the window is mapped; the window system then moves the client
    // into it and activates the window.
    switch (e->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::WindowActivate:
            dopasuj_do_ramki();
            break;
        default:
            break;
    }
    return wynik;
}

void Frmhelp::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Sizes that this window set itself were handled when they were set; only a size that the
    // window system imposed is news to the layout.
    if (e->size().width() == klient_szerokosc_ && e->size().height() == klient_wysokosc_) return;
    klient_szerokosc_ = e->size().width();
    klient_wysokosc_ = e->size().height();
    obsluz_zmiane_rozmiaru();
}

float Frmhelp::szerokosc_ekranu() {
    const QScreen* ekran = QGuiApplication::primaryScreen();
    return ekran ? na_twipy(ekran->geometry().width()) : 0;
}

float Frmhelp::wysokosc_ekranu() {
    const QScreen* ekran = QGuiApplication::primaryScreen();
    return ekran ? na_twipy(ekran->geometry().height()) : 0;
}

float Frmhelp::szerokosc() {
    const QMargins m = ramka(*this);
    return na_twipy(klient_szerokosc_ + m.left() + m.right());
}

float Frmhelp::wysokosc() {
    const QMargins m = ramka(*this);
    return na_twipy(klient_wysokosc_ + m.top() + m.bottom());
}

void Frmhelp::ustaw_szerokosc(float w) {
    const QMargins m = ramka(*this);
    const int klient = na_piksele(w) - m.left() - m.right();
    if (klient < 1) throw std::out_of_range("okno bez szerokosci");
    if (klient == klient_szerokosc_) return;
    zmien_rozmiar_klienta(klient, klient_wysokosc_);
    obsluz_zmiane_rozmiaru();
}

void Frmhelp::ustaw_wysokosc(float h) {
    const QMargins m = ramka(*this);
    const int klient = na_piksele(h) - m.top() - m.bottom();
    if (klient < 1) throw std::out_of_range("okno bez wysokosci");
    if (klient == klient_wysokosc_) return;
    zmien_rozmiar_klienta(klient_szerokosc_, klient);
    obsluz_zmiane_rozmiaru();
}

float Frmhelp::szerokosc_klienta() { return na_twipy(klient_szerokosc_); }
float Frmhelp::wysokosc_klienta() { return na_twipy(klient_wysokosc_); }

int Frmhelp::liczba_kontrolek() { return 1; }

QWidget* Frmhelp::kontrolka(int i) const {
    if (i != 0) throw std::out_of_range("brak kontrolki");
    return text1_;
}

std::string Frmhelp::Name(int i) { return kontrolka(i)->objectName().toStdString(); }
float Frmhelp::Left(int i) { return na_twipy(kontrolka(i)->x()); }
float Frmhelp::Top(int i) { return na_twipy(kontrolka(i)->y()); }
float Frmhelp::Width(int i) { return na_twipy(kontrolka(i)->width()); }
float Frmhelp::Height(int i) { return na_twipy(kontrolka(i)->height()); }

void Frmhelp::ustaw_Left(int i, float v) {
    QWidget* k = kontrolka(i);
    k->move(na_piksele(v), k->y());
}

void Frmhelp::ustaw_Top(int i, float v) {
    QWidget* k = kontrolka(i);
    k->move(k->x(), na_piksele(v));
}

// A negative extent is an invalid value, refused rather than silently taken as 0.
void Frmhelp::ustaw_Width(int i, float v) {
    QWidget* k = kontrolka(i);
    const int px = na_piksele(v);
    if (px < 0) throw std::out_of_range("ujemna szerokosc");
    k->resize(px, k->height());
}

void Frmhelp::ustaw_Height(int i, float v) {
    QWidget* k = kontrolka(i);
    const int px = na_piksele(v);
    if (px < 0) throw std::out_of_range("ujemna wysokosc");
    k->resize(k->width(), px);
}

}  // namespace kresto
