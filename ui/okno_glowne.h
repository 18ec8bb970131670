// The main window on Qt: the controls of Form1 and the window port that the program logic
// talks to.
#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platforma.h"
#include "state/okno_programu.h"
#include "ui/jedna_instancja.h"
#include "ui/ogranicznik_odswiezania.h"
#include "ui/przebieg_okna.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kresto {

class Form1;
class Frmhelp;

// The program folder that the system names `sciezka`, as a program text; nothing, once a
// message box has said why, when program texts cannot name it (sciezka_wyrazalna).
std::optional<std::string> folder_programu_okna(const std::filesystem::path& sciezka);

class okno_glowne : public QWidget, public okno_programu {
    Q_OBJECT

public:
    // folder: the program folder as a program text ("\" separated), as folder_programu
    // reports it. plat answers the folder listings of File1.
    okno_glowne(platforma& plat, std::string folder, QWidget* parent = nullptr);
    ~okno_glowne() override;

    // The object whose events this window raises; it must outlive the window's use.
    void podlacz(Form1& form);
    // The Load event. Afterwards zakonczony() tells whether the program is to end at once.
    void zaladuj();
    bool zakonczony() const { return zakonczony_; }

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

    // The controls, for the front end's tests.
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }
    QPushButton* Command3() const { return command3_; }
    QListWidget* File1() const { return file1_; }
    QGroupBox* Frame1() const { return frame1_; }
    QLabel* Label1() const { return label1_; }
    // The help window while it is shown, otherwise nothing.
    Frmhelp* pomoc() const { return pomoc_; }

    // Runs work as a Click event of a run does: one at a time, nothing thrown into the event
    // loop, and a close asked for meanwhile carried out once the work has returned.
    void przebieg(const std::function<void()>& praca);

    bool w_przebiegu() const { return przebieg_.trwa(); }
    bool zamkniecie_zadane() const { return przebieg_.zamkniecie_zadane(); }
    // The clock of the repaint limiter (tests drive it by hand).
    void ustaw_zegar(ogranicznik_odswiezania::zegar z) { ogranicznik_.ustaw_zegar(std::move(z)); }
    // Where the single-instance lock lives; by default keyed by the program folder.
    void ustaw_plik_blokady(std::filesystem::path plik);

protected:
    void closeEvent(QCloseEvent* e) override;
    // The window made active again refills File1 (odswiez_File1).
    bool event(QEvent* e) override;

private:
    // File1 shows its folder's *.scn files as they are now, as a file dialog does when the user
    // comes back to it, keeping the selected names selected; never during a run, which goes
    // through the entries, and not when the folder cannot be listed.
    void odswiez_File1();
    // File1 holds these entries, none selected.
    void pokaz_pozycje(std::vector<std::string> nazwy);
    void pomoc_kliknieta();
    void pokaz_status();

    platforma& plat_;
    std::string folder_;
    Form1* form_ = nullptr;
    std::unique_ptr<jedna_instancja> instancja_;

    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QListWidget* file1_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QLabel* label1_ = nullptr;
    Frmhelp* pomoc_ = nullptr;

    std::vector<std::string> pozycje_;  // File1's entries as program texts
    std::string folder_File1_;          // the folder that File1 shows; empty before it is set
    std::string status_;                // the latest text given to Label1
    bool status_nowy_ = false;          // status_ not yet shown
    bool zakonczony_ = false;
    przebieg_okna przebieg_;
    ogranicznik_odswiezania ogranicznik_;
};

}  // namespace kresto
