// The window port of kresto-cli: the file list holds the sceneries named on the command line,
// the status line and the messages go to stderr in UTF-8.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "state/okno_programu.h"

namespace kresto::cli {

class okno_terminala : public okno_programu {
public:
    enum class tryb_statusu {
        wiersz_w_miejscu,  // one line rewritten with "\r" (stderr is a terminal)
        wiersze,           // one plain line per status text
        cisza,             // --quiet
    };

    okno_terminala(std::string folder_programu, tryb_statusu tryb, std::FILE* wyjscie = stderr);
    ~okno_terminala() override;
    okno_terminala(const okno_terminala&) = delete;
    okno_terminala& operator=(const okno_terminala&) = delete;

    // The entries of File1, all selected, in this order.
    void ustaw_pozycje(std::vector<std::string> pozycje);
    const std::string& folder_File1() const { return folder_File1_; }

    // Whether the program showed its run's error message, refused the run (another one holds
    // the program folder, or it cannot be read), or could not read kresto.ini.
    bool byl_blad() const { return byl_blad_; }
    // The last message shown (program text), empty when none was.
    const std::string& ostatni_komunikat() const { return ostatni_komunikat_; }

    // Called from a signal handler: the next event point ends the run as a closed window would.
    static void zazadaj_przerwania(int sygnal) noexcept;
    // The signal that asked for it, or 0.
    static int przerwanie_zazadane() noexcept;

    // Shows the latest status text now and ends the progress line, so that what follows on
    // stderr starts on a line of its own.
    void zakoncz_status();

    // A program text as a line of its own, after the status shown so far: the output of the
    // tool's own reports, which may carry any text of a scenery.
    void wiersz(const std::string& tekst);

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
    void obsluz_zdarzenia() override;

private:
    using zegar = std::chrono::steady_clock;

    void rysuj();
    void wypisz_wiersz(const std::string& utf8);
    void wyczysc_wiersz_postepu();

    std::string folder_programu_;
    tryb_statusu tryb_;
    std::FILE* wyjscie_;
    std::vector<std::string> pozycje_;
    std::string folder_File1_;
    bool byl_blad_ = false;
    std::string ostatni_komunikat_;

    std::string status_;           // latest Label1 text (program text)
    std::string pokazany_;         // what the screen shows now (program text)
    bool oczekuje_ = false;        // status_ not yet shown
    bool wiersz_postepu_ = false;  // the progress line holds text (terminal)
    zegar::time_point ostatnio_{};
};

}  // namespace kresto::cli
