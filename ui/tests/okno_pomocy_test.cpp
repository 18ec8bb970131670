// The help window on Qt: screen-sized at load, its text box over the whole client area at
// every size the window system gives it.
#include "ui/okno_pomocy.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace kresto {
namespace {

TEST(Frmhelp, loaded_full_screen_and_follows_the_size) {
    Frmhelp okno;
    const QSize ekran = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(okno.size(), ekran);
    EXPECT_EQ(okno.Text1()->geometry(), QRect(QPoint(0, 0), ekran));
    EXPECT_EQ(okno.uklad().uklad_kontrolek[0], (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(okno.uklad().ostatnia_szerokosc, ekran.width() * 15.0f);
    EXPECT_EQ(okno.uklad().ostatnia_wysokosc, ekran.height() * 15.0f);
    EXPECT_EQ(okno.Text1()->objectName(), QStringLiteral("Text1"));
    EXPECT_FALSE(okno.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(okno.windowFlags() & Qt::WindowMaximizeButtonHint);

    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    EXPECT_EQ(okno.Text1()->geometry(), QRect(QPoint(0, 0), okno.size()));
    // Once shown, the window is framed: the whole window, not its client area, has the screen's size.
    EXPECT_EQ(okno.frameGeometry().size(), ekran);

    // A size imposed from outside goes through the same rules.
    okno.setFixedSize(300, 200);
    QTest::qWait(20);
    EXPECT_EQ(okno.size(), QSize(300, 200));
    EXPECT_EQ(okno.Text1()->geometry(), QRect(0, 0, 300, 200));
    // The outer size counts the frame that the window system reports.
    EXPECT_EQ(okno.uklad().ostatnia_szerokosc, okno.frameGeometry().width() * 15.0f);
    const int ramka = okno.frameGeometry().width() - okno.width();

    // Through the layout's own window interface, in twips.
    okno_ukladu& u = okno.jako_okno_ukladu();
    u.ustaw_szerokosc(6000);
    EXPECT_EQ(okno.width(), 400 - ramka);
    EXPECT_EQ(okno.Text1()->width(), 400 - ramka);
    EXPECT_EQ(u.szerokosc(), 6000);
    EXPECT_THROW(u.ustaw_szerokosc(0), std::exception) << "a window without width is refused";
    EXPECT_EQ(okno.width(), 400 - ramka);
    EXPECT_THROW(u.ustaw_Width(0, -15), std::exception);
    EXPECT_EQ(okno.Text1()->width(), 400 - ramka);
}

}  // namespace
}  // namespace kresto
