// The help window on a real X display with a window manager, which adds a frame that only
// becomes known once the window is shown: the whole window, frame included, takes the screen.
#include "ui/okno_pomocy.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace kresto {
namespace {

TEST(Frmhelp_pod_menedzerem_okien, cale_okno_z_ramka_ma_rozmiar_ekranu) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X display only";
    const QRect ekran = QGuiApplication::primaryScreen()->geometry();
    Frmhelp okno;
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    // The window manager frames the window after it is mapped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return okno.windowHandle()->frameMargins().top() > 0; }, 5000))
        << "no window manager frames the window";
    // Sizes and places settle through a few events of the window system.
    (void)QTest::qWaitFor([&] { return okno.frameGeometry().size() == ekran.size(); }, 5000);
    QTest::qWait(200);

    const QMargins ramka = okno.windowHandle()->frameMargins();
    EXPECT_EQ(okno.frameGeometry().size(), ekran.size());
    EXPECT_EQ(okno.size(), ekran.size().shrunkBy(ramka));
    EXPECT_TRUE(ekran.contains(okno.frameGeometry()))
        << "frame " << okno.frameGeometry().x() << "," << okno.frameGeometry().y();
    EXPECT_EQ(okno.Text1()->geometry(), QRect(QPoint(0, 0), okno.size()));
    // The bottom scroll bar is on the screen.
    const QScrollBar* pasek = okno.Text1()->horizontalScrollBar();
    const QRect na_ekranie(pasek->mapToGlobal(QPoint(0, 0)), pasek->size());
    EXPECT_TRUE(pasek->isVisible());
    EXPECT_TRUE(ekran.contains(na_ekranie)) << na_ekranie.y() << "+" << na_ekranie.height();
    EXPECT_EQ(okno.uklad().ostatnia_szerokosc, ekran.width() * 15.0f);
    EXPECT_EQ(okno.uklad().ostatnia_wysokosc, ekran.height() * 15.0f);
}

}  // namespace
}  // namespace kresto
