// What the program logic needs of its window: the operations of the main window, its controls,
// the message box and the program environment. The Qt window and the command-line front end
// each implement it; tests use a recording fake.
#pragma once

#include <string>

namespace kresto {

// The controls that a run locks and unlocks.
enum class kontrolka { Command1, Command2, File1 };

// Thrown from okno_programu::obsluz_zdarzenia when the user has asked the window to close
// during a run. A reading lets it pass after closing every open file; the Click event that
// started the run restores the window and returns without a message.
struct przerwanie {};

// All texts crossing this interface are program texts: 8-bit Windows-1250 bytes.
class okno_programu {
public:
    virtual ~okno_programu() = default;

    // Program environment.
    virtual bool inna_instancja_dziala() = 0;
    virtual void zakoncz_program() = 0;
    // The folder that holds the executable, with "\" as separator, as the system reports it.
    virtual std::string folder_programu() = 0;

    // File list File1 (pattern "*.scn" fixed).
    virtual void File1_ustaw_folder(const std::string& folder) = 0;
    virtual int File1_liczba() = 0;
    virtual std::string File1_pozycja(int i) = 0;
    virtual bool File1_zaznaczona(int i) = 0;

    virtual void wlacz(kontrolka k, bool wlaczona) = 0;
    virtual void Label1_ustaw(const std::string& tekst) = 0;
    // true: hourglass; false: the default pointer.
    virtual void kursor_klepsydra(bool klepsydra) = 0;

    // Shows the help window modally; returns when it has been closed.
    virtual void pokaz_pomoc() = 0;
    virtual void zamknij_pomoc() = 0;

    // A message box with one OK button, no icon and the caption "Kresto"; returns when closed.
    virtual void komunikat(const std::string& tekst) = 0;

    // Lets the window process its pending events. Throws przerwanie when a close was asked for.
    virtual void obsluz_zdarzenia() = 0;
};

}  // namespace kresto
