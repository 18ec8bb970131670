#include "cli/okno_terminala.h"

#include <csignal>
#include <utility>

#include "cli/tekst_terminala.h"
#include "platform/kodowanie.h"
#include "platform/terminal.h"
#include "state/teksty.h"

namespace kresto::cli {

namespace {

volatile std::sig_atomic_t zadanie_przerwania = 0;

// A redraw costs a write to the terminal; a scenery of 100000 lamps would otherwise spend its
// time painting the counter.
constexpr auto odstep_rysowania = std::chrono::milliseconds(33);
// In a log one line per second of the lamp counter is enough to see the run move.
constexpr auto odstep_licznika = std::chrono::seconds(1);

bool jest_licznikiem(const std::string& tekst) {
    const std::string& poczatek = teksty::liczba_latarni();
    return tekst.size() > poczatek.size() && tekst.compare(0, poczatek.size(), poczatek) == 0;
}

// The first `n` characters of UTF-8 text.
std::string poczatek_tekstu(const std::string& utf8, std::size_t n) {
    std::size_t znaki = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (znaki++ == n) return utf8.substr(0, i);
    }
    return utf8;
}

}  // namespace

okno_terminala::okno_terminala(std::string folder_programu, tryb_statusu tryb, std::FILE* wyjscie)
    : folder_programu_(std::move(folder_programu)), tryb_(tryb), wyjscie_(wyjscie) {}

okno_terminala::~okno_terminala() { zakoncz_status(); }

void okno_terminala::zazadaj_przerwania(int sygnal) noexcept { zadanie_przerwania = sygnal; }

int okno_terminala::przerwanie_zazadane() noexcept { return zadanie_przerwania; }

void okno_terminala::ustaw_pozycje(std::vector<std::string> pozycje) { pozycje_ = std::move(pozycje); }

bool okno_terminala::inna_instancja_dziala() { return false; }

void okno_terminala::zakoncz_program() {}

std::string okno_terminala::folder_programu() { return folder_programu_; }

void okno_terminala::File1_ustaw_folder(const std::string& folder) { folder_File1_ = folder; }

int okno_terminala::File1_liczba() { return static_cast<int>(pozycje_.size()); }

std::string okno_terminala::File1_pozycja(int i) {
    if (i < 0 || i >= File1_liczba()) return {};
    return pozycje_[static_cast<std::size_t>(i)];
}

bool okno_terminala::File1_zaznaczona(int i) { return i >= 0 && i < File1_liczba(); }

void okno_terminala::wlacz(kontrolka, bool) {}

void okno_terminala::kursor_klepsydra(bool) {}

void okno_terminala::pokaz_pomoc() {}

void okno_terminala::zamknij_pomoc() {}

void okno_terminala::wypisz_wiersz(const std::string& utf8) { cli::wypisz_wiersz(wyjscie_, utf8); }

void okno_terminala::wyczysc_wiersz_postepu() {
    if (!wiersz_postepu_) return;
    wypisz_surowo(wyjscie_, "\r\033[K");
    wiersz_postepu_ = false;
    pokazany_.clear();
}

void okno_terminala::rysuj() {
    oczekuje_ = false;
    ostatnio_ = zegar::now();
    if (tryb_ == tryb_statusu::wiersze) {
        // A status text names at most one file, which is cut as messages cut names.
        wypisz_wiersz(cp1250_na_utf8(skrocona_nazwa_programu(status_)));
        return;
    }
    if (status_ == pokazany_) return;
    if (status_.empty()) {
        wyczysc_wiersz_postepu();
        return;
    }
    // A line longer than the terminal would wrap, and "\r" returns only to the start of its
    // last row. Every character of a Windows-1250 text, and of an escape, is one column on
    // screen, so cutting characters is exact.
    const std::string tekst = poczatek_tekstu(widoczny(cp1250_na_utf8(status_)), szerokosc_terminala(wyjscie_) - 1);
    wypisz_surowo(wyjscie_, "\r" + tekst + "\033[K");
    pokazany_ = status_;
    wiersz_postepu_ = true;
}

void okno_terminala::Label1_ustaw(const std::string& tekst) {
    switch (tryb_) {
        case tryb_statusu::cisza:
            return;
        case tryb_statusu::wiersz_w_miejscu:
            status_ = tekst;
            oczekuje_ = true;
            if (zegar::now() - ostatnio_ >= odstep_rysowania) rysuj();
            return;
        case tryb_statusu::wiersze:
            if (jest_licznikiem(tekst)) {
                status_ = tekst;
                oczekuje_ = true;
                if (zegar::now() - ostatnio_ >= odstep_licznika) rysuj();
                return;
            }
            // A held-back count is shown before the text that follows it, so the log keeps the
            // final number of lamps.
            if (oczekuje_) rysuj();
            if (tekst.empty()) return;
            status_ = tekst;
            rysuj();
            return;
    }
}

void okno_terminala::zakoncz_status() {
    if (tryb_ == tryb_statusu::cisza) return;
    if (oczekuje_) rysuj();
    if (tryb_ == tryb_statusu::wiersz_w_miejscu && wiersz_postepu_) {
        wypisz_surowo(wyjscie_, "\n");
        wiersz_postepu_ = false;
        pokazany_.clear();
    }
}

void okno_terminala::komunikat(const std::string& tekst) {
    // A configuration that could not be read (out of memory, say) leaves a run without building
    // types, which would otherwise end as if it had nothing to do.
    if (tekst == teksty::wystapil_blad() || tekst == teksty::trwa_inne_dzialanie() ||
        tekst == teksty::katalog_programu_nieczytelny() || tekst == teksty::nie_mozna_odczytac_ini())
        byl_blad_ = true;
    ostatni_komunikat_ = tekst;
    // The status shown so far stays above the message, so the reader sees where it came from.
    zakoncz_status();
    wypisz_wiersz(cp1250_na_utf8(tekst));
}

void okno_terminala::wiersz(const std::string& tekst) {
    zakoncz_status();
    wypisz_wiersz(cp1250_na_utf8(tekst));
}

void okno_terminala::obsluz_zdarzenia() {
    if (tryb_ == tryb_statusu::wiersz_w_miejscu && oczekuje_ && zegar::now() - ostatnio_ >= odstep_rysowania) {
        rysuj();
    }
    if (zadanie_przerwania) throw przerwanie{};
}

}  // namespace kresto::cli
