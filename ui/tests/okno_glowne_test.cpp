// The main window on the offscreen platform over a program folder of the test's own.
#include "ui/okno_glowne.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "tests/support/katalog_tymczasowy.h"
#include "ui/okno_pomocy.h"
#include "ui/tekst_pomocy.h"
#include "ui/tests/odpowiadacz.h"

namespace kresto {
namespace {

using namespace std::chrono_literals;
using testy::cp1250;
using testy::crlf;

// Literals in this file are UTF-8. This turns them into what Qt shows, while cp1250 turns them
// into the program texts that the window port exchanges with the logic.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Gives each test its own folder tree, a real platform, and a window joined to a Form1. Members
// are destroyed in reverse order: the form first, then the window it was built on, and the folder
// last, when nothing uses its files any longer.
class okno_glowne_programu : public ::testing::Test {
protected:
    testy::katalog_tymczasowy kat;
    platforma_systemowa plat;
    std::unique_ptr<okno_glowne> okno;
    std::unique_ptr<Form1> form;

    std::string folder_programu() const { return kat.jako_tekst("program"); }

    void zapisz_ini_i_scenerie() {
        // The building line has seven fields, the include name and six numbers, which is the least
        // that the help text says a line needs to count.
        kat.zapisz("program/kresto.ini",
                   crlf({"[Sciezka dostepu]", kat.jako_tekst("sym"), "[Includy budynkow]", "dom.inc 90 20 10 3 2 1"}));
        kat.zapisz("sym/Scenery/b.scn", crlf({"// b"}));
        // An upper-case extension, so that both the matching and the sorting have to ignore case.
        kat.zapisz("sym/Scenery/A.SCN", crlf({"// a"}));
        kat.zapisz("sym/Scenery/łąka.scn", crlf({"// c"}));  // a UTF-8 name on disk
        kat.zapisz("sym/Scenery/notatki.txt", "x");
        // Contains .scn but does not end with it, so a search for the extension anywhere in the
        // name would let it in.
        kat.zapisz("sym/Scenery/stare.scn.bak", "x");
        kat.zapisz("sym/Scenery/katalog.scn/w.scn", "x");  // a folder is not a file
    }

    // A window over the test's folder, with its lock in the test's folder unless told otherwise.
    void utworz(bool wlasna_blokada = true) {
        okno = std::make_unique<okno_glowne>(plat, folder_programu());
        // Set before zaladuj, where a second instance is found out. With false the window keeps
        // its default lock, which depends on the program folder alone, as the instance test needs.
        if (wlasna_blokada) okno->ustaw_plik_blokady(kat.sciezka() / "blokada");
        // Form1 takes the window by reference, so the window has to exist first; podlacz then
        // closes the circle by giving the window the object that its events go to.
        form = std::make_unique<Form1>(plat, *okno);
        okno->podlacz(*form);
    }
};

TEST_F(okno_glowne_programu, ready_shows_the_sceneries_and_the_controls_in_place) {
    zapisz_ini_i_scenerie();
    // Has to live before zaladuj: a message box at start-up runs its own event loop and would wait
    // for a user who is not there. Here it also proves that no box appeared.
    testy::odpowiadacz odp;
    utworz();
    okno->zaladuj();
    ASSERT_FALSE(okno->zakonczony());
    okno->show();
    EXPECT_TRUE(odp.komunikaty.empty());

    EXPECT_EQ(okno->windowTitle(), u("Program do wstawiania latarni w sceneriach"));
    // The program's own icon, drawn for it and built in: not the window system's default.
    ASSERT_FALSE(okno->windowIcon().isNull());
    EXPECT_EQ(okno->windowIcon().pixmap(64, 64).size(), QSize(64, 64));
    // Minimum and maximum being equal is what makes the size fixed.
    EXPECT_EQ(okno->minimumSize(), QSize(475, 404));
    EXPECT_EQ(okno->maximumSize(), QSize(475, 404));
    EXPECT_FALSE(okno->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(okno->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Places are relative to the parent. Command2 sits in Frame1 at (168, 288), which is (16 +
    // 168, 8 + 288) = (184, 296) in the window, level with Command1. File1 and Command1 lie within
    // the frame's area but are children of the window itself.
    struct {
        QWidget* w;
        QWidget* rodzic;
        QRect miejsce;
    } const kontrolki[] = {
        {okno->Command3(), okno.get(), {384, 8, 73, 33}},        {okno->Command1(), okno.get(), {24, 296, 97, 25}},
        {okno->File1(), okno.get(), {40, 32, 241, 253}},         {okno->Frame1(), okno.get(), {16, 8, 337, 329}},
        {okno->Command2(), okno->Frame1(), {168, 288, 129, 33}}, {okno->Label1(), okno.get(), {16, 352, 441, 33}},
    };
    for (const auto& k : kontrolki) {
        SCOPED_TRACE(k.w->objectName().toStdString());
        EXPECT_EQ(k.w->geometry(), k.miejsce);
        EXPECT_EQ(k.w->parentWidget(), k.rodzic);
        EXPECT_TRUE(k.w->isEnabled());
    }
    EXPECT_EQ(okno->Command3()->text(), u("POMOC"));
    EXPECT_TRUE(okno->Command3()->font().bold());
    EXPECT_FALSE(okno->Command1()->font().bold());
    EXPECT_EQ(okno->Command1()->text(), u("Działaj"));
    EXPECT_EQ(okno->Command2()->text(), u("Wypisz używane *.inc"));
    EXPECT_EQ(okno->Frame1()->title(), u("Wybierz scenerię do dodawania lamp"));
    EXPECT_TRUE(okno->Label1()->wordWrap());
    EXPECT_TRUE(okno->Label1()->text().isEmpty());

    // Only files matching *.scn, sorted without regard to case, none selected; the entries are
    // program texts in Windows-1250 while the list shows them as letters.
    ASSERT_EQ(okno->File1_liczba(), 3);
    // An ASSERT, because item() returns null beyond the end and the lines below use its result
    // directly.
    ASSERT_EQ(okno->File1()->count(), 3);
    EXPECT_EQ(okno->File1()->item(0)->text(), u("A.SCN"));
    EXPECT_EQ(okno->File1()->item(1)->text(), u("b.scn"));
    EXPECT_EQ(okno->File1()->item(2)->text(), u("łąka.scn"));
    // The same name in two forms: eight letters in the list, and eight bytes in Windows-1250,
    // where UTF-8 would take ten because ł and ą need two each.
    EXPECT_EQ(okno->File1_pozycja(2), cp1250("łąka.scn"));
    EXPECT_EQ(okno->File1()->selectedItems().size(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(okno->File1_zaznaczona(i));
    EXPECT_EQ(okno->File1()->selectionMode(), QAbstractItemView::SingleSelection);

    okno->File1()->item(1)->setSelected(true);
    okno->File1()->item(2)->setSelected(true);
    EXPECT_FALSE(okno->File1_zaznaczona(1)) << "one entry at a time";
    EXPECT_TRUE(okno->File1_zaznaczona(2));
    // Index 3 is one past the last entry. It is answered with false and an empty text instead of
    // failing.
    EXPECT_FALSE(okno->File1_zaznaczona(3));
    EXPECT_EQ(okno->File1_pozycja(3), "");
}

TEST_F(okno_glowne_programu, without_configuration_a_message_and_disabled_controls) {
    int zle_okna = 0;
    // The check sees each box while it is still open, since its caption, icon and buttons are gone
    // once it is answered. It only counts the wrong ones; the test body judges the count after
    // start-up.
    testy::odpowiadacz odp([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || box->windowTitle() != u("Kresto") || box->icon() != QMessageBox::NoIcon ||
            box->buttons().size() != 1 || !box->button(QMessageBox::Ok))
            ++zle_okna;
    });
    utworz();
    okno->zaladuj();
    ASSERT_FALSE(okno->zakonczony());
    okno->show();

    // The message names the file by its system path, not by the program text that folder_programu
    // gives.
    const QString ini = QString::fromStdString((kat.sciezka() / "program" / "kresto.ini").string());
    ASSERT_EQ(odp.komunikaty.size(), 2u);
    EXPECT_EQ(odp.komunikaty[0], u("Brak pliku kresto.ini"));
    EXPECT_EQ(odp.komunikaty[1], u("Utwórz plik kresto.ini w katalogu programu, w kodowaniu Windows-1250 i z końcami "
                                   "wierszy CR LF, z sekcjami [Sciezka dostepu] i [Includy budynkow].\n\n"
                                   "Plik kresto.ini: ") +
                                     ini);
    EXPECT_EQ(zle_okna, 0) << "caption Kresto, no icon, one OK button";
    EXPECT_FALSE(okno->Command1()->isEnabled());
    EXPECT_FALSE(okno->Command2()->isEnabled());
    EXPECT_FALSE(okno->File1()->isEnabled());
    // Help has to stay within reach, as it explains how to write the missing file.
    EXPECT_TRUE(okno->Command3()->isEnabled());
    EXPECT_EQ(okno->File1_liczba(), 0);
}

// A kresto.ini saved by a Linux editor: the window says why nothing is configured, in Polish,
// and its layout stays as it is.
TEST_F(okno_glowne_programu, a_kresto_ini_that_configures_nothing_is_explained) {
    const std::string sym = kat.jako_tekst("sym");
    kat.zapisz("sym/Scenery/b.scn", crlf({"// b"}));
    const QString ini = QString::fromStdString((kat.sciezka() / "program" / "kresto.ini").string());
    // `gotowe` tells whether Command1 ends up enabled. Only the LF file leaves the program without
    // a usable scenery folder; the other two get their explanation and can still be worked with.
    const struct {
        const char* nazwa;
        std::string tresc;
        QString poczatek;  // how the explanation begins
        bool gotowe;
    } przypadki[] = {
        {"LF line ends only", "[Sciezka dostepu]\n" + sym + "\n[Includy budynkow]\ndom.inc 90 20 10 3 2 1\n",
         u("Wiersze pliku kresto.ini kończą się samym znakiem LF"), false},
        {"UTF-8",
         crlf({"// Ściany budynków", "[Sciezka dostepu]", sym, "[Includy budynkow]", "dom.inc 90 20 10 3 2 1"}),
         u("Plik kresto.ini jest zapisany w kodowaniu UTF-8"), true},
        {"no building type", crlf({"[Sciezka dostepu]", sym}), u("Plik kresto.ini nie podaje żadnego typu budynku"),
         true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        kat.zapisz("program/kresto.ini", p.tresc);
        // A new responder for each case, so its count of messages starts at none.
        testy::odpowiadacz odp;
        utworz();
        okno->zaladuj();
        okno->show();
        ASSERT_EQ(odp.komunikaty.size(), 1u);
        EXPECT_TRUE(odp.komunikaty[0].startsWith(p.poczatek)) << odp.komunikaty[0].toStdString();
        EXPECT_TRUE(odp.komunikaty[0].endsWith(u("\n\nPlik kresto.ini: ") + ini));
        EXPECT_EQ(okno->Command1()->isEnabled(), p.gotowe);
        // The five direct children are Command1, Command3, File1, Frame1 and Label1. Command2
        // belongs to Frame1 and is not counted.
        EXPECT_EQ(okno->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 5) << "no new control";
        // The window goes before the form that its events are sent to, and its hold on the lock
        // file goes with it before the next case starts.
        okno.reset();
        form.reset();
    }
}

TEST_F(okno_glowne_programu, a_program_folder_with_a_backslash_in_its_name_is_refused_with_a_message) {
    testy::odpowiadacz odp;
    // On this system a backslash is an ordinary character in a file name, so this is one folder
    // called X\Y. As a program text it would read as two folders, hence the refusal.
    const std::filesystem::path z_ukosnikiem = kat.sciezka() / "X\\Y";
    EXPECT_FALSE(folder_programu_okna(z_ukosnikiem));
    ASSERT_EQ(odp.komunikaty.size(), 1u);
    EXPECT_EQ(odp.komunikaty[0], u("Ścieżka katalogu programu zawiera znak \\, którego ścieżki programu nie mogą "
                                   "zawierać. Przenieś program do katalogu bez tego znaku.\n\n") +
                                     QString::fromStdString(z_ukosnikiem.string()));

    // Comparing the optional with a string holds only if it has a value and that value is equal.
    EXPECT_EQ(folder_programu_okna(kat.sciezka() / "program"), folder_programu());
    EXPECT_EQ(odp.komunikaty.size(), 1u) << "a folder without one is taken as it is";
}

TEST_F(okno_glowne_programu, second_instance_ends_without_window_or_message) {
    testy::odpowiadacz odp;
    // The default lock is wanted here: both windows derive it from the same folder and so meet at
    // the same file.
    utworz(false);
    okno->zaladuj();
    ASSERT_FALSE(okno->zakonczony());
    ASSERT_EQ(odp.komunikaty.size(), 2u);  // the first one has no kresto.ini

    // Both windows live in one process, so the lock has to keep two holders apart even there, not
    // just two processes.
    okno_glowne drugie(plat, folder_programu());
    Form1 drugi_form(plat, drugie);
    drugie.podlacz(drugi_form);
    drugie.zaladuj();
    EXPECT_TRUE(drugie.zakonczony());
    EXPECT_FALSE(drugie.isVisible());
    EXPECT_EQ(odp.komunikaty.size(), 2u) << "the second instance shows nothing";

    // Another program folder is another program.
    okno_glowne inne(plat, kat.jako_tekst("inny"));
    EXPECT_FALSE(inne.inna_instancja_dziala());

    // The lock goes with the window that held it.
    okno.reset();
    okno_glowne trzecie(plat, folder_programu());
    EXPECT_FALSE(trzecie.inna_instancja_dziala());
    EXPECT_FALSE(trzecie.inna_instancja_dziala()) << "asking again while holding it";

    // The default lock files lie outside the test's temporary folder, so they are not cleared away
    // with it.
    std::filesystem::remove(sciezka_blokady_instancji(folder_programu()));
    std::filesystem::remove(sciezka_blokady_instancji(kat.jako_tekst("inny")));
}

// Without a runtime folder the lock lives in a folder of the user's own below the shared one;
// a name that someone else has taken there leaves the window without a lock, never without a
// window.
TEST_F(okno_glowne_programu, without_a_runtime_folder_the_lock_lives_only_in_a_folder_of_the_users_own) {
    namespace fs = std::filesystem;
    const char* dotad = std::getenv("XDG_RUNTIME_DIR");
    // Copied before the variable is removed, because the pointer from getenv need not stay valid
    // after that. Later `dotad` is only compared with null.
    const std::string runtime = dotad ? dotad : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    // The name expected below the shared folder. The cases put different things in its place
    // before the lock path is asked for.
    const fs::path wlasny = kat.sciezka() / ("kresto-" + std::to_string(::getuid()));
    // symlink_status looks at the link itself, so the mode of a link's target cannot pass for that
    // of the folder.
    const auto tryb = [](const fs::path& p) { return fs::symlink_status(p).permissions() & fs::perms::mask; };

    struct przypadek {
        const char* nazwa;
        std::function<void()> przygotuj;
        bool blokada;  // whether the lock is taken there
    };
    const std::vector<przypadek> przypadki = {
        {"missing: made 0700", [] {}, true},
        {"the user's own",
         [&] {
             fs::create_directory(wlasny);
             // create_directory leaves the mode to the process's umask, so it is set explicitly to
             // 0700.
             fs::permissions(wlasny, fs::perms::owner_all);
         },
         true},
        {"open to everybody",
         [&] {
             fs::create_directory(wlasny);
             fs::permissions(wlasny, fs::perms::all);
         },
         false},
        {"readable by the group",
         [&] {
             fs::create_directory(wlasny);
             fs::permissions(wlasny, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
         },
         false},
        {"a link to a folder of the user's own",
         [&] {
             fs::create_directory(kat.sciezka() / "gdzie_indziej");
             // The target would be acceptable by itself, so it is the link alone that causes the
             // refusal.
             fs::permissions(kat.sciezka() / "gdzie_indziej", fs::perms::owner_all);
             fs::create_directory_symlink(kat.sciezka() / "gdzie_indziej", wlasny);
         },
         false},
        {"a file", [&] { kat.zapisz(wlasny.filename().string(), "x"); }, false},
        {"another user's",
         [&] {
             fs::create_directory(wlasny);
             fs::permissions(wlasny, fs::perms::owner_all);
             // Only root can give a folder away. For anyone else it stays the user's own and the
             // lock is taken there, which is why the expected result depends on getuid().
             if (::getuid() == 0) {
                 ASSERT_EQ(::chown(wlasny.c_str(), 65534, 65534), 0);
             }
         },
         ::getuid() != 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // remove_all deletes a link without following it, so the link's target from an earlier
        // case is removed separately.
        fs::remove_all(wlasny);
        fs::remove_all(kat.sciezka() / "gdzie_indziej");
        p.przygotuj();
        // Where nothing exists there is no mode to read, so a placeholder is kept. That occurs
        // only in the first case, which takes the lock and does not compare modes.
        const auto przed =
            fs::symlink_status(wlasny).type() == fs::file_type::not_found ? fs::perms::unknown : tryb(wlasny);
        // The second argument puts the test's folder in the place of the shared one, so each case
        // is confined to it.
        const fs::path plik = sciezka_blokady_instancji(folder_programu(), kat.sciezka());
        if (p.blokada) {
            ASSERT_EQ(plik.parent_path(), wlasny);
            EXPECT_EQ(tryb(wlasny), fs::perms::owner_all);
            // Two holders of one path: the first gets the lock by asking, and the second then
            // finds it taken.
            jedna_instancja pierwsza(plik), druga(plik);
            EXPECT_FALSE(pierwsza.inna_dziala());
            EXPECT_TRUE(druga.inna_dziala());
        } else {
            // An empty path is the answer for no lock at all. With it jedna_instancja reports no
            // other instance, so the program still starts, only without the single-instance check.
            EXPECT_TRUE(plik.empty()) << plik;
            EXPECT_EQ(tryb(wlasny), przed) << "a folder that is not the user's own is left as it is";
            // Nothing may have been put into a refused folder. Links and plain files are let
            // through, as they are not folders to look into.
            EXPECT_TRUE(fs::is_symlink(wlasny) || !fs::is_directory(wlasny) || fs::is_empty(wlasny));
            // The window starts.
            EXPECT_FALSE(jedna_instancja(plik).inna_dziala());
            okno_glowne w(plat, folder_programu());
            w.ustaw_plik_blokady(plik);
            EXPECT_FALSE(w.inna_instancja_dziala());
        }
    }
    fs::remove_all(wlasny);
    // The environment belongs to the whole process and later tests read it too. A variable that
    // was not set before stays unset.
    if (dotad) ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

TEST_F(okno_glowne_programu, help_is_modal_then_closing_ends) {
    QString blad;
    // Runs from the responder's timer while the help is open. It notes the first property that is
    // wrong in `blad`, and the test body judges it after the window has closed.
    testy::odpowiadacz odp([&](QWidget* w) {
        if (qobject_cast<QMessageBox*>(w)) return;
        auto* pomoc = qobject_cast<Frmhelp*>(w);
        if (!pomoc) {
            blad = "not the help window";
            return;
        }
        const QPlainTextEdit* t = pomoc->Text1();
        const QSize ekran = QGuiApplication::primaryScreen()->geometry().size();
        if (okno->pomoc() != pomoc)
            blad = "not the window's help";
        else if (pomoc->windowModality() != Qt::ApplicationModal)
            blad = "not modal to the program";
        else if (pomoc->windowTitle() != u("Pomoc"))
            blad = "caption";
        else if (pomoc->windowIcon().isNull())
            blad = "no icon";
        else if (pomoc->frameGeometry().size() != ekran)
            blad = "the whole window is not the screen's size";
        else if (t->geometry() != QRect(QPoint(0, 0), pomoc->size()))
            blad = "Text1 does not fill the window";
        else if (!t->isReadOnly() || t->lineWrapMode() != QPlainTextEdit::NoWrap)
            blad = "Text1 settings";
        else if (t->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOn ||
                 t->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn)
            blad = "scroll bars";
        else if (t->font().pointSizeF() != 12)
            blad = "font size";
        else if (t->toPlainText() != QString::fromStdString(tekst_pomocy()))
            blad = "text";
        else if (!(t->textInteractionFlags() & Qt::TextSelectableByMouse))
            blad = "not selectable";
    });
    utworz();
    okno->zaladuj();  // not configured: POMOC works all the same
    okno->show();
    // The help is modal, so click() returns only once the responder has rejected it. That is why
    // pomoc() is null again right afterwards.
    okno->Command3()->click();
    EXPECT_EQ(odp.okien, 3);  // the two messages of start-up, then the help
    EXPECT_TRUE(blad.isEmpty()) << blad.toStdString();
    EXPECT_EQ(okno->pomoc(), nullptr);

    EXPECT_TRUE(okno->close());
    EXPECT_FALSE(okno->isVisible());
}

// A clock moved by hand, for the repaint limiter.
struct zegar_reczny {
    std::chrono::steady_clock::time_point teraz = std::chrono::steady_clock::time_point{} + 1h;
    // The function refers to this object instead of copying the time, so moving `teraz` takes
    // effect at once. It may be called only while the object lives.
    ogranicznik_odswiezania::zegar funkcja() {
        return [this] { return teraz; };
    }
};

TEST_F(okno_glowne_programu, a_run_repaints_at_most_once_per_interval_and_always_its_last_text) {
    zapisz_ini_i_scenerie();
    utworz();
    okno->zaladuj();
    okno->show();
    zegar_reczny z;
    okno->ustaw_zegar(z.funkcja());

    okno->Label1_ustaw("poza przebiegiem");
    EXPECT_EQ(okno->Label1()->text(), u("poza przebiegiem")) << "outside a run the label follows at once";

    bool zagniezdzony = false;
    okno->przebieg([&] {
        EXPECT_TRUE(okno->w_przebiegu());
        okno->kursor_klepsydra(true);
        EXPECT_EQ(okno->cursor().shape(), Qt::WaitCursor);
        // The hourglass has to show over the child controls as well, not just over the bare
        // window.
        EXPECT_EQ(okno->Command3()->cursor().shape(), Qt::WaitCursor);

        okno->Label1_ustaw(cp1250("Pierwsze czytanie scenerii"));
        okno->obsluz_zdarzenia();
        EXPECT_EQ(okno->Label1()->text(), u("Pierwsze czytanie scenerii"));

        bool obsluzone = false;
        // A timer of 0 ms fires the next time events are processed, so the flag tells whether
        // obsluz_zdarzenia did so or returned early.
        QTimer::singleShot(0, okno.get(), [&] { obsluzone = true; });
        okno->Label1_ustaw(cp1250("Czytam plik: łąka.scn"));
        z.teraz += 10ms;
        okno->obsluz_zdarzenia();
        EXPECT_EQ(okno->Label1()->text(), u("Pierwsze czytanie scenerii")) << "too soon to repaint";
        EXPECT_FALSE(obsluzone) << "too soon to process events";

        // 10 + 23 = 33 ms since the last repaint. The waiting text and the waiting timer are both
        // dealt with in this one call.
        z.teraz += 23ms;
        okno->obsluz_zdarzenia();
        EXPECT_EQ(okno->Label1()->text(), u("Czytam plik: łąka.scn"));
        EXPECT_TRUE(obsluzone);

        okno->Label1_ustaw("ostatni");
        z.teraz += 1ms;
        okno->obsluz_zdarzenia();
        EXPECT_NE(okno->Label1()->text(), u("ostatni"));

        // Started from within a run, this returns without calling the work, so `zagniezdzony`
        // stays false.
        okno->przebieg([&] { zagniezdzony = true; });
        okno->kursor_klepsydra(false);
    });
    EXPECT_FALSE(zagniezdzony) << "one run at a time";
    EXPECT_FALSE(okno->w_przebiegu());
    EXPECT_EQ(okno->Label1()->text(), u("ostatni")) << "the latest text shows when the run returns";
    EXPECT_EQ(okno->cursor().shape(), Qt::ArrowCursor);
}

// A scenery saved while the window is open shows up when the user comes back to the window, as in
// a file dialog; the selected name stays selected, and a run sees the list as it is shown.
TEST_F(okno_glowne_programu, coming_back_to_the_window_refills_the_list_but_never_during_a_run) {
    zapisz_ini_i_scenerie();
    testy::odpowiadacz odp;
    utworz();
    okno->zaladuj();
    okno->show();
    const auto aktywuj = [&] {
        // sendEvent delivers directly, so the list has been refilled, or left alone, by the time
        // it returns.
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(okno.get(), &e);
    };
    const auto lista = [&] {
        std::vector<std::string> w;
        for (int i = 0; i < okno->File1()->count(); ++i) w.push_back(okno->File1()->item(i)->text().toStdString());
        // Each look at the list also checks that the widget and File1_pozycja agree entry by
        // entry, because a run reads the second while the user sees the first.
        EXPECT_EQ(static_cast<int>(w.size()), okno->File1_liczba());
        for (int i = 0; i < okno->File1_liczba(); ++i) EXPECT_EQ(cp1250(w[i]), okno->File1_pozycja(i));
        return w;
    };
    okno->File1()->item(1)->setSelected(true);  // b.scn
    kat.zapisz("sym/Scenery/a_nowa.scn", crlf({"// new"}));
    kat.zapisz("sym/Scenery/Aa.scn", crlf({"// new"}));

    // During a run the list stays as the run took it.
    okno->przebieg([&] {
        aktywuj();
        // Five matching files are on disk by now, but the run still counts the three it started
        // with, so its indexes keep their meaning.
        EXPECT_EQ(okno->File1_liczba(), 3);
    });
    aktywuj();
    // The order is that of small letters: after the shared a, '.' comes before '_' and '_' before
    // 'a'. Compared as capitals, Aa.scn would come before a_nowa.scn.
    EXPECT_EQ(lista(), (std::vector<std::string>{"A.SCN", "a_nowa.scn", "Aa.scn", "b.scn", "łąka.scn"}));
    // b.scn has moved from index 1 to 3 and the selection has moved with it, since it is kept by
    // name and not by position.
    EXPECT_TRUE(okno->File1_zaznaczona(3));
    EXPECT_EQ(okno->File1()->selectedItems().size(), 1);

    // A selected file that is gone leaves nothing selected.
    std::filesystem::remove(kat.sciezka() / "sym/Scenery/b.scn");
    aktywuj();
    EXPECT_EQ(lista(), (std::vector<std::string>{"A.SCN", "a_nowa.scn", "Aa.scn", "łąka.scn"}));
    EXPECT_EQ(okno->File1()->selectedItems().size(), 0);
    EXPECT_TRUE(odp.komunikaty.empty());
}

TEST_F(okno_glowne_programu, closing_during_a_run_interrupts_it_and_closes_after) {
    zapisz_ini_i_scenerie();
    utworz();
    okno->zaladuj();
    okno->show();
    zegar_reczny z;
    okno->ustaw_zegar(z.funkcja());

    bool przerwane = false;
    bool widoczne_w_trakcie = false;
    bool kolejne_tez_przerywa = false;
    okno->przebieg([&] {
        okno->Label1_ustaw("praca");
        okno->obsluz_zdarzenia();
        // The close box is pressed while the run works; the request arrives with the events.
        QTimer::singleShot(0, okno.get(), [&] { okno->close(); });
        // More than the interval, so the next call really processes events and meets the close
        // request. Without the step the limiter would hold it back.
        z.teraz += 40ms;
        try {
            okno->obsluz_zdarzenia();
        } catch (const przerwanie&) {
            przerwane = true;
            widoczne_w_trakcie = okno->isVisible();
            try {
                // The clock has not moved since the last call, yet this one throws as well: a
                // requested close does not wait for the limiter.
                okno->obsluz_zdarzenia();
            } catch (const przerwanie&) {
                kolejne_tez_przerywa = true;
            }
            // Passed on so that the exception reaches przebieg_okna::wykonaj, which ends the run
            // quietly and reports that the window is to close now.
            throw;
        }
        ADD_FAILURE() << "the run went on after the close";
    });
    EXPECT_TRUE(przerwane);
    EXPECT_TRUE(widoczne_w_trakcie) << "the window closes only after the run has returned";
    EXPECT_TRUE(kolejne_tez_przerywa);
    EXPECT_TRUE(okno->zamkniecie_zadane());
    EXPECT_FALSE(okno->isVisible());
}

TEST_F(okno_glowne_programu, closing_during_the_lamp_run_ends_without_a_message) {
    zapisz_ini_i_scenerie();
    testy::odpowiadacz odp;
    utworz();
    okno->zaladuj();
    okno->show();
    ASSERT_TRUE(odp.komunikaty.empty());
    okno->File1()->item(1)->setSelected(true);

    // The close box is pressed as the run starts; the run meets it at its first status text.
    QTimer::singleShot(0, okno.get(), [&] { okno->close(); });
    // The whole run happens inside click(). The timer set above cannot fire until the run itself
    // processes events.
    okno->Command1()->click();

    EXPECT_FALSE(okno->isVisible());
    EXPECT_TRUE(odp.komunikaty.empty()) << "a close is not a failure";
    // The exception leaves through the run's open files, so a count of zero shows that each was
    // closed on the way out.
    EXPECT_EQ(plat.liczba_otwartych(), 0);
    EXPECT_EQ(okno->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(okno->Command1()->isEnabled());
    // The first status text is still there, so the run got no further than its first event point.
    EXPECT_EQ(okno->Label1()->text(), u("Pierwsze czytanie scenerii"));
}

}  // namespace
}  // namespace kresto
