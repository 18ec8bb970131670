// Text files on a system file: lines read through a buffer that grows for long lines, lines
// written through a buffer, with the line-end rules of the program's texts.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"

namespace kresto::detail {

// Lines of a file opened for reading. A line ends at CR or CR LF; a LF alone stays in the text.
class wejscie_tekstowe {
public:
    // Reads through a buffer of najwiekszy_bufor bytes (more only for a longer line): the one
    // in `zapas`, taken over, when it holds one, so that a reading of thousands of files one
    // after another touches the memory of one buffer; fresh memory costs the system a page
    // fault for each of its pages. A file that grows while it is read is read whole.
    wejscie_tekstowe(uchwyt u, const std::string& nazwa, std::unique_ptr<char[]>& zapas);
    static constexpr std::size_t najwiekszy_bufor = std::size_t{1} << 20;
    // Gives the buffer up into `zapas` for the next file, unless it grew for a long line.
    void oddaj_bufor(std::unique_ptr<char[]>& zapas) noexcept;

    // Reading when the end has been reached throws blad_wykonania.
    void czytaj_linie(std::string& linia);
    // The whole lines that the buffer holds, at most `max_w_paczce`, as a text in it valid
    // until the next reading or refill; when it holds none, one line read as czytaj_linie
    // reads it, into paczka.zapas. Never no line: at the end this throws as czytaj_linie does.
    void czytaj_wiersze(platforma::paczka_linii& paczka);
    static constexpr std::size_t max_w_paczce = 1024;
    // True when every byte of the file has been read.
    bool koniec();

private:
    bool dolej();
    // Makes sure a line's bytes are at hand; at the end of the file throws as a reading does.
    void wiersz_pod_reka();

    uchwyt u_;
    const std::string& nazwa_;
    // Most scenery files fit in the buffer whole. It is not cleared when it is allocated,
    // since every byte used is read into it first.
    std::unique_ptr<char[]> bufor_;
    std::size_t rozmiar_bufora_ = 0;
    std::size_t poczatek_ = 0;
    std::size_t koniec_ = 0;
    bool eof_systemu_ = false;
    bool linie_ = false;  // a line has been read
};

// Lines of a file opened for writing or appending, each followed by CR LF. The file never ends
// in part of a line: when the system takes only part of what is handed to it (a full disk, a
// file size limit), the file is cut back to its last whole line, and that failure is thrown
// again by every later write and flush.
class wyjscie_tekstowe {
public:
    // `dlugosc` is the file's length when it was opened (where appending starts).
    wyjscie_tekstowe(uchwyt u, const std::string& nazwa, std::uint64_t dlugosc)
        : u_(u), nazwa_(nazwa), calych_(dlugosc) {}

    void zapisz_linie(std::string_view tekst);
    // Hands what the buffer holds to the system.
    void oproznij();

private:
    uchwyt u_;
    const std::string& nazwa_;
    std::string bufor_;
    std::uint64_t calych_;  // the file's length up to its last line handed over whole
    std::optional<blad_wykonania> blad_;
};

}  // namespace kresto::detail
