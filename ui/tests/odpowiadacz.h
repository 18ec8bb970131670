// Answers the modal windows that open while it lives: each is handed to a check, then closed
// (a message box by its OK button, any other dialog by rejecting it).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

namespace kresto::testy {

class odpowiadacz {
public:
    explicit odpowiadacz(std::function<void(QWidget*)> sprawdz = {}) : sprawdz_(std::move(sprawdz)) {
        zegar_.setInterval(5);
        QObject::connect(&zegar_, &QTimer::timeout, [this] { odpowiedz(); });
        zegar_.start();
    }

    // The texts of the message boxes answered so far, in order.
    std::vector<QString> komunikaty;
    int okien = 0;

private:
    void odpowiedz() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        ++okien;
        if (sprawdz_) sprawdz_(w);
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            komunikaty.push_back(box->text());
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        } else {
            w->close();
        }
    }

    std::function<void(QWidget*)> sprawdz_;
    QTimer zegar_;
};

}  // namespace kresto::testy
