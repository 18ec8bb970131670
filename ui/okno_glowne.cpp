// The main window on Qt.
#include "ui/okno_glowne.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <set>

#include "listing/przebieg_listy.h"
#include "platform/kodowanie.h"
#include "platform/platforma_systemowa.h"
#include "state/program_state.h"
#include "state/przebieg_latarni.h"
#include "state/start_programu.h"
#include "state/teksty.h"
#include "ui/czcionki.h"
#include "ui/ikona.h"
#include "ui/okno_pomocy.h"
#include "ui/twipy.h"

namespace kresto {

namespace {

QString na_ekran(const std::string& tekst_programu) {
    const std::string utf8 = cp1250_na_utf8(tekst_programu);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Places a control by its designed place in twips.
void umiesc(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(na_piksele(left), na_piksele(top), na_piksele(width), na_piksele(height));
}

}  // namespace

std::optional<std::string> folder_programu_okna(const std::filesystem::path& sciezka) {
    if (sciezka_wyrazalna(sciezka)) return tekst_folderu(sciezka);
    const std::u8string utf8 = sciezka.u8string();
    QMessageBox okno(QMessageBox::NoIcon, QStringLiteral("Kresto"),
                     na_ekran(teksty::katalog_programu_z_ukosnikiem()) + QStringLiteral("\n\n") +
                         QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                                           static_cast<qsizetype>(utf8.size())),
                     QMessageBox::Ok);
    okno.setTextFormat(Qt::PlainText);
    okno.exec();
    return std::nullopt;
}

okno_glowne::okno_glowne(platforma& plat, std::string folder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      plat_(plat),
      folder_(std::move(folder)),
      instancja_(std::make_unique<jedna_instancja>(sciezka_blokady_instancji(folder_))) {
    setWindowTitle(QStringLiteral("Program do wstawiania latarni w sceneriach"));
    setWindowIcon(ikona_programu());
    setFixedSize(na_piksele(7125), na_piksele(6060));
    setFont(czcionka_bezszeryfowa(8.25, false));

    // Creation order is stacking order: File1 and Command1 lie over the frame's area and must
    // stay above it.
    frame1_ = new QGroupBox(QStringLiteral("Wybierz scenerię do dodawania lamp"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    umiesc(frame1_, 240, 120, 5055, 4935);

    command2_ = new QPushButton(QStringLiteral("Wypisz używane *.inc"), frame1_);
    command2_->setObjectName(QStringLiteral("Command2"));
    umiesc(command2_, 2520, 4320, 1935, 495);
    command2_->setEnabled(false);

    file1_ = new QListWidget(this);
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->setSelectionMode(QAbstractItemView::SingleSelection);
    umiesc(file1_, 600, 480, 3615, 3795);
    file1_->setEnabled(false);

    command1_ = new QPushButton(QStringLiteral("Działaj"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    umiesc(command1_, 360, 4440, 1455, 375);
    command1_->setEnabled(false);

    command3_ = new QPushButton(QStringLiteral("POMOC"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->setFont(czcionka_bezszeryfowa(8.25, true));
    umiesc(command3_, 5760, 120, 1095, 495);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1_->setTextFormat(Qt::PlainText);
    umiesc(label1_, 240, 5280, 6615, 495);

    connect(command1_, &QPushButton::clicked, this, [this] {
        if (form_) przebieg([this] { Command1_Click(*form_); });
    });
    connect(command2_, &QPushButton::clicked, this, [this] {
        if (form_) przebieg([this] { Command2_Click(*form_); });
    });
    connect(command3_, &QPushButton::clicked, this, [this] { pomoc_kliknieta(); });
}

okno_glowne::~okno_glowne() = default;

void okno_glowne::podlacz(Form1& form) { form_ = &form; }

void okno_glowne::ustaw_plik_blokady(std::filesystem::path plik) {
    instancja_ = std::make_unique<jedna_instancja>(std::move(plik));
}

void okno_glowne::zaladuj() {
    if (!form_) return;
    try {
        Form_Load(*form_);
    } catch (const std::exception&) {
        // A start-up that could not finish leaves the window as far as it got.
    }
    pokaz_status();
}

bool okno_glowne::inna_instancja_dziala() { return instancja_->inna_dziala(); }

void okno_glowne::zakoncz_program() {
    zakonczony_ = true;
    hide();
    // At start-up no event loop runs yet and the caller returns from main; asking a loop that
    // does not exist to quit would make the next one return at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

std::string okno_glowne::folder_programu() { return folder_; }

void okno_glowne::File1_ustaw_folder(const std::string& folder) {
    folder_File1_ = folder;
    std::vector<std::string> nazwy;
    try {
        nazwy = pliki_scn(plat_, folder);
    } catch (const std::exception&) {
        // A folder that cannot be listed shows no files.
    }
    pokaz_pozycje(std::move(nazwy));
}

void okno_glowne::pokaz_pozycje(std::vector<std::string> nazwy) {
    pozycje_ = std::move(nazwy);
    file1_->clear();
    for (const auto& nazwa : pozycje_) file1_->addItem(na_ekran(nazwa));
    file1_->clearSelection();
}

void okno_glowne::odswiez_File1() {
    if (folder_File1_.empty() || przebieg_.trwa()) return;
    std::vector<std::string> nazwy;
    try {
        nazwy = pliki_scn(plat_, folder_File1_);
    } catch (const std::exception&) {
        return;
    }
    if (nazwy == pozycje_) return;
    std::set<std::string> wybrane;
    for (int i = 0; i < File1_liczba(); ++i)
        if (File1_zaznaczona(i)) wybrane.insert(pozycje_[static_cast<std::size_t>(i)]);
    pokaz_pozycje(std::move(nazwy));
    for (int i = 0; i < File1_liczba(); ++i) {
        if (wybrane.count(pozycje_[static_cast<std::size_t>(i)]) == 0) continue;
        QListWidgetItem* pozycja = file1_->item(i);
        file1_->setCurrentItem(pozycja);
        file1_->scrollToItem(pozycja);
    }
}

bool okno_glowne::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) odswiez_File1();
    return QWidget::event(e);
}

int okno_glowne::File1_liczba() { return static_cast<int>(pozycje_.size()); }

std::string okno_glowne::File1_pozycja(int i) {
    if (i < 0 || i >= File1_liczba()) return {};
    return pozycje_[static_cast<std::size_t>(i)];
}

bool okno_glowne::File1_zaznaczona(int i) {
    const QListWidgetItem* pozycja = file1_->item(i);
    return pozycja && pozycja->isSelected();
}

void okno_glowne::wlacz(kontrolka k, bool wlaczona) {
    switch (k) {
        case kontrolka::Command1:
            command1_->setEnabled(wlaczona);
            break;
        case kontrolka::Command2:
            command2_->setEnabled(wlaczona);
            break;
        case kontrolka::File1:
            file1_->setEnabled(wlaczona);
            break;
    }
}

void okno_glowne::Label1_ustaw(const std::string& tekst) {
    status_ = tekst;
    status_nowy_ = true;
    // Inside a run the label follows when the window is next let to repaint.
    if (!przebieg_.trwa()) pokaz_status();
}

void okno_glowne::pokaz_status() {
    if (!status_nowy_) return;
    status_nowy_ = false;
    label1_->setText(na_ekran(status_));
}

// The pointer of the main window and its controls only: the help window and the message boxes
// that a run may open keep their own.
void okno_glowne::kursor_klepsydra(bool klepsydra) {
    if (klepsydra)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void okno_glowne::pokaz_pomoc() {
    // No owner: the help window is modal to the whole program.
    Frmhelp okno;
    pomoc_ = &okno;
    okno.exec();
    pomoc_ = nullptr;
}

void okno_glowne::zamknij_pomoc() {
    if (pomoc_) pomoc_->reject();
}

void okno_glowne::komunikat(const std::string& tekst) {
    QMessageBox okno(QMessageBox::NoIcon, QStringLiteral("Kresto"), na_ekran(tekst), QMessageBox::Ok, this);
    okno.setTextFormat(Qt::PlainText);
    okno.exec();
}

void okno_glowne::obsluz_zdarzenia() {
    przebieg_.sprawdz_zamkniecie();
    if (!ogranicznik_.czy_odswiezyc()) return;
    pokaz_status();
    QCoreApplication::processEvents();
    przebieg_.sprawdz_zamkniecie();
}

void okno_glowne::przebieg(const std::function<void()>& praca) {
    if (przebieg_.trwa()) return;
    ogranicznik_.od_nowa();
    // Nothing may unwind through the event loop.
    const bool zamknac = przebieg_.wykonaj(praca, [this] { kursor_klepsydra(false); });
    pokaz_status();
    if (zamknac) close();
}

void okno_glowne::pomoc_kliknieta() {
    if (!form_) return;
    try {
        Command3_Click(*form_);
    } catch (...) {}
}

void okno_glowne::closeEvent(QCloseEvent* e) {
    if (przebieg_.trwa()) {
        // The run is on the stack below this event: it stops at its next event point, and the
        // window closes once its Click event has returned.
        przebieg_.zadaj_zamkniecia();
        e->ignore();
        return;
    }
    if (form_) {
        try {
            Form_QueryUnload(*form_);
        } catch (...) {}
    }
    e->accept();
}

}  // namespace kresto
