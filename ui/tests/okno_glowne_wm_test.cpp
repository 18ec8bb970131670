// The main window on a real X display with a window manager: what it asks of the window
// manager's frame (a fixed dialog frame: close only) and what the window manager then offers.
#include "ui/okno_glowne.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/platforma_systemowa.h"
#include "tests/support/katalog_tymczasowy.h"

namespace kresto {
namespace {

// One property of a window as xprop prints it, after its "=" (or its whole line).
QString wlasciwosc(WId okno, const char* nazwa) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(okno), QString::fromLatin1(nazwa)});
    if (!xprop.waitForFinished(10000)) return {};
    const QString wyjscie = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    const auto rowna = wyjscie.indexOf(QLatin1Char('='));
    return rowna < 0 ? wyjscie : wyjscie.mid(rowna + 1).trimmed();
}

TEST(okno_glowne_pod_menedzerem_okien, asks_for_a_close_button_only_and_no_size_but_its_own) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X display only";
    testy::katalog_tymczasowy kat;
    platforma_systemowa plat;
    okno_glowne okno(plat, kat.jako_tekst());
    okno.ustaw_plik_blokady(kat.sciezka() / "blokada");
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    ASSERT_TRUE(QTest::qWaitFor([&] { return okno.windowHandle()->frameMargins().top() > 0; }, 5000))
        << "no window manager frames the window";
    const WId id = okno.winId();

    // Motif hints: flags, functions, decorations. Neither a minimise nor a maximise is asked for.
    const QStringList mwm = wlasciwosc(id, "_MOTIF_WM_HINTS").split(QLatin1Char(','));
    ASSERT_GE(mwm.size(), 3) << wlasciwosc(id, "_MOTIF_WM_HINTS").toStdString();
    bool dobrze = false;
    const unsigned funkcje = mwm[1].trimmed().toUInt(&dobrze, 16);
    ASSERT_TRUE(dobrze);
    const unsigned dekoracje = mwm[2].trimmed().toUInt(&dobrze, 16);
    ASSERT_TRUE(dobrze);
    constexpr unsigned funkcja_minimalizacji = 0x8, funkcja_maksymalizacji = 0x10, funkcja_zamkniecia = 0x20;
    constexpr unsigned przycisk_minimalizacji = 0x20, przycisk_maksymalizacji = 0x40;
    EXPECT_EQ(funkcje & (funkcja_minimalizacji | funkcja_maksymalizacji), 0u);
    EXPECT_NE(funkcje & funkcja_zamkniecia, 0u);
    EXPECT_EQ(dekoracje & (przycisk_minimalizacji | przycisk_maksymalizacji), 0u);

    // One size, which the window manager keeps: it offers neither a resize nor a maximise.
    const QString rozmiar = QStringLiteral("%1 by %2").arg(okno.width()).arg(okno.height());
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(id), QStringLiteral("WM_NORMAL_HINTS")});
    ASSERT_TRUE(xprop.waitForFinished(10000));
    const QString wskazowki = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    EXPECT_TRUE(wskazowki.contains(QStringLiteral("minimum size: ") + rozmiar)) << wskazowki.toStdString();
    EXPECT_TRUE(wskazowki.contains(QStringLiteral("maximum size: ") + rozmiar)) << wskazowki.toStdString();
    const QString dozwolone = wlasciwosc(id, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(dozwolone.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << dozwolone.toStdString();
    EXPECT_FALSE(dozwolone.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE"))) << dozwolone.toStdString();
    EXPECT_FALSE(dozwolone.contains(QStringLiteral("_NET_WM_ACTION_RESIZE"))) << dozwolone.toStdString();
}

}  // namespace
}  // namespace kresto
