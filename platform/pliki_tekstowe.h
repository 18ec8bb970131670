// Text files on a system file: lines read through a buffer that grows for long lines, lines
// written through a buffer, with the line-end rules of the program's texts.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system.h"

namespace kresto::detail {

// Lines of a file opened for reading. A line ends at CR or CR LF; a LF alone stays in the text.
class wejscie_tekstowe {
public:
    wejscie_tekstowe(uchwyt u, const std::string& nazwa);

    // Reading when the end has been reached throws blad_wykonania.
    void czytaj_linie(std::string& linia);
    // True when every byte of the file has been read.
    bool koniec();

private:
    bool dolej();

    uchwyt u_;
    const std::string& nazwa_;
    // The buffer is not cleared when it is allocated: most scenery files are far shorter than
    // it, and every byte used is read into it first.
    std::unique_ptr<char[]> bufor_;
    std::size_t rozmiar_bufora_ = 0;
    std::size_t poczatek_ = 0;
    std::size_t koniec_ = 0;
    bool eof_systemu_ = false;
};

// Lines of a file opened for writing or appending, each followed by CR LF.
class wyjscie_tekstowe {
public:
    wyjscie_tekstowe(uchwyt u, const std::string& nazwa) : u_(u), nazwa_(nazwa) {}

    void zapisz_linie(std::string_view tekst);
    // Hands what the buffer holds to the system.
    void oproznij();

private:
    uchwyt u_;
    const std::string& nazwa_;
    std::string bufor_;
};

}  // namespace kresto::detail
