// The operating-system layer on Win32: the wide-character file API under program texts
// converted from Windows-1250, long paths, file attributes and the local clock.
#include "platform/platforma_systemowa.h"

#include <algorithm>
#include <cstring>
#include <optional>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/blokada_pliku.h"
#include "platform/kodowanie.h"
#include "platform/tekst.h"
#include "platform/sciezki_windows.h"

namespace kresto {

namespace fs = std::filesystem;

namespace {

// The default argument is evaluated at each call, so it picks up the error of the system call that
// has just failed. A caller that makes other system calls in between must save the code first and
// pass it, as wpisy_folderu does.
[[noreturn]] void odmowa(const std::string& co, const std::string& sciezka, DWORD kod = GetLastError()) {
    throw blad_wykonania(co + ": " + sciezka + ": system error " + std::to_string(kod));
}

// Every failure gives nullopt, whether the name is missing or access to it is refused; callers
// cannot tell these apart from the result alone.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> atrybuty(const std::wstring& p) {
    WIN32_FILE_ATTRIBUTE_DATA d{};
    if (!GetFileAttributesExW(p.c_str(), GetFileExInfoStandard, &d)) return std::nullopt;
    return d;
}

bool czy_folder(const std::wstring& p) {
    const auto a = atrybuty(p);
    return a && (a->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Every handle of the program lets others read, write and delete: a file that the program has
// open never stands in the way of another program, and the program's own deletion of an open
// index file works as on other systems.
constexpr DWORD wspoldzielenie = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Throws instead of returning an invalid handle; on success the caller owns the handle and must
// close it. The handle is synchronous, so reads and writes without an explicit offset follow its
// file pointer, which starts at 0.
HANDLE otworz(const std::string& sciezka, DWORD dostep, DWORD sposob) {
    const std::wstring p = sciezka_windows(sciezka);
    HANDLE h = CreateFileW(p.c_str(), dostep, wspoldzielenie, nullptr, sposob, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) odmowa("CreateFileW", sciezka);
    return h;
}

// Sets the length directly, without moving the file pointer, so the positions of later reads and
// writes on this handle are not disturbed.
void ustaw_dlugosc(HANDLE h, std::int64_t dlugosc, const std::string& nazwa) {
    FILE_END_OF_FILE_INFO koniec{};
    koniec.EndOfFile.QuadPart = dlugosc;
    if (!SetFileInformationByHandle(h, FileEndOfFileInfo, &koniec, sizeof koniec)) odmowa("SetEndOfFile", nazwa);
}

// Writes at the absolute offset `od`, whatever the file pointer says, so separate runs of pages
// can be written without seeking.
void zapisz_wszystko(HANDLE h, const unsigned char* dane, std::size_t ile, std::int64_t od, const std::string& nazwa) {
    while (ile > 0) {
        // The 64-bit offset travels in two halves: 0x100001000 becomes Offset 0x1000 and
        // OffsetHigh 1.
        OVERLAPPED miejsce{};
        miejsce.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(od) & 0xFFFFFFFFu);
        miejsce.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(od) >> 32);
        // WriteFile takes a 32-bit count, so a larger block goes out in pieces of at most 1 GiB.
        const DWORD porcja = static_cast<DWORD>(std::min<std::size_t>(ile, 1u << 30));
        DWORD zapisane = 0;
        // A successful write of zero bytes counts as a failure too; otherwise the loop would never
        // end.
        if (!WriteFile(h, dane, porcja, &zapisane, &miejsce) || zapisane == 0) odmowa("WriteFile", nazwa);
        dane += zapisane;
        ile -= zapisane;
        od += zapisane;
    }
}

}  // namespace

fs::path sciezka_systemowa(const std::string& tekst) { return fs::path(sciezka_windows(tekst)); }

// A name that does not fit Windows-1250 comes back unchanged in UTF-8, so the result is not
// certain to be in the program's code page.
std::string nazwa_programu(const std::string& nazwa_systemowa) {
    if (auto w1250 = utf8_na_cp1250(nazwa_systemowa)) return *w1250;
    return nazwa_systemowa;
}

std::string folder_pliku_wykonywalnego() {
    std::wstring bufor(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, bufor.data(), static_cast<DWORD>(bufor.size()));
        if (n == 0) return {};
        // A path that did not fit makes the call return the full buffer size, so only a smaller
        // count means a complete name. The buffer otherwise doubles, 260 to 520 to 1040
        // characters, until it is large enough.
        if (n < bufor.size()) {
            bufor.resize(n);
            break;
        }
        bufor.resize(bufor.size() * 2);
    }
    return folder_nadrzedny(tekst_programu(bez_przedrostka_dlugiego(bufor)));
}

// One open file. Text input and output go through a buffer; a record file is held in memory
// from its opening, and the pages written since go back to the disk when it is closed.
struct platforma_systemowa::plik {
    enum class tryb { odczyt, zapis, rekordy } rodzaj;
    // An invalid handle marks the file as closed; zamknij and zamknij_uchwyt both rely on it to do
    // their work once.
    HANDLE h = INVALID_HANDLE_VALUE;
    std::string nazwa;

    std::unique_ptr<char[]> bufor;
    std::size_t rozmiar_bufora = 0;
    // The unread bytes of a text input are those from `poczatek` up to, but not including,
    // `koniec`; 0 <= poczatek <= koniec <= rozmiar_bufora holds throughout.
    std::size_t poczatek = 0;
    std::size_t koniec = 0;
    // Stays set once a read has returned nothing, so the system is not asked again, even if the
    // file grows afterwards.
    bool eof_systemu = false;

    // Text accepted by zapisz_linie but not yet handed to the system.
    std::string wyjscie;
    bool dopisywanie = false;

    static constexpr std::size_t strona = 4096;
    std::size_t rozmiar_rekordu = 0;
    std::vector<unsigned char> dane;       // the records as the program sees them
    // The logical length of the record file. It is usually less than dane.size(), which is room
    // reserved in whole pages.
    std::size_t dlugosc = 0;
    // The length last read from or set on the disk; it trails `dlugosc` while records are being
    // added.
    std::size_t na_dysku = 0;
    std::vector<std::uint64_t> zmienione;  // one bit per page written since the opening
    // Set by usun_plik: from then on the records live in memory alone, and nothing more is written
    // or lengthened on disk.
    bool usuniety = false;

    // Destroying the object closes the file, so resetting its slot in pliki_ is all that closing a
    // number takes.
    ~plik() { zamknij(); }

    // Leaves the bytes uninitialised, since a read fills them before use. It does not carry over
    // old contents or reset the positions, so it belongs right after the opening.
    void przydziel_bufor(std::size_t rozmiar) {
        bufor.reset(new char[rozmiar]);
        rozmiar_bufora = rozmiar;
    }

    // Fetches more input behind the unread bytes and tells whether any arrived. The unread bytes
    // move to the front and the buffer may be replaced, so pointers into it do not survive the
    // call.
    bool dolej() {
        if (poczatek == koniec) {
            poczatek = koniec = 0;
        } else if (poczatek > 0) {
            std::memmove(bufor.get(), bufor.get() + poczatek, koniec - poczatek);
            koniec -= poczatek;
            poczatek = 0;
        }
        if (eof_systemu) return false;
        // After the shift a full buffer holds nothing but unread bytes. Without more room the read
        // would ask for 0 bytes, and its count of 0 would pass for the end of the file.
        if (koniec == rozmiar_bufora) {
            std::unique_ptr<char[]> wiekszy(new char[rozmiar_bufora * 2]);
            std::memcpy(wiekszy.get(), bufor.get(), koniec);
            bufor = std::move(wiekszy);
            rozmiar_bufora *= 2;
        }
        DWORD n = 0;
        const DWORD porcja = static_cast<DWORD>(std::min<std::size_t>(rozmiar_bufora - koniec, 1u << 30));
        if (!ReadFile(h, bufor.get() + koniec, porcja, &n, nullptr)) odmowa("ReadFile", nazwa);
        // On a synchronous disk file a successful read of 0 bytes means the end has been reached.
        if (n == 0) {
            eof_systemu = true;
            return false;
        }
        koniec += n;
        return true;
    }

    void oproznij_wyjscie() {
        if (wyjscie.empty()) return;
        if (dopisywanie) {
            // Appending: every write goes to the end as the file is now.
            LARGE_INTEGER zero{};
            // OPEN_ALWAYS leaves the file pointer at 0, so without this move the first flush would
            // overwrite the start of the existing text.
            if (!SetFilePointerEx(h, zero, nullptr, FILE_END)) odmowa("SetFilePointerEx", nazwa);
        }
        const auto* p = reinterpret_cast<const unsigned char*>(wyjscie.data());
        std::size_t ile = wyjscie.size();
        while (ile > 0) {
            DWORD zapisane = 0;
            const DWORD porcja = static_cast<DWORD>(std::min<std::size_t>(ile, 1u << 30));
            if (!WriteFile(h, p, porcja, &zapisane, nullptr) || zapisane == 0) odmowa("WriteFile", nazwa);
            p += zapisane;
            ile -= zapisane;
        }
        wyjscie.clear();
    }

    // Grows the memory to at least `bajty`, at least doubling it so that adding records one by one
    // stays cheap, and rounds up to whole pages. A first request of 1048577 bytes gives 257 pages,
    // or 1052672 bytes, and (257 + 63) / 64 = 5 words of page bits. The new bytes are zero and the
    // new bits clear, so a gap between records reads as zeros and is not taken for a change.
    void rezerwuj(std::size_t bajty) {
        if (bajty <= dane.size()) return;
        const std::size_t nowy = (std::max(bajty, dane.size() * 2) + strona - 1) / strona * strona;
        dane.resize(nowy, 0);
        zmienione.resize((nowy / strona + 63) / 64, 0);
    }

    // Only the length changes here; the contents of the changed pages still wait in memory for the
    // closing. After a deletion there is no handle left, so the call does nothing.
    void wydluz_na_dysku() {
        if (usuniety) return;
        ustaw_dlugosc(h, static_cast<std::int64_t>(dlugosc), nazwa);
        na_dysku = dlugosc;
    }

    // Expects `dlugosc` to be set, `dane` to be reserved to at least that size and the file
    // pointer to be still at 0, as they are right after the opening.
    void wczytaj_rekordy() {
        std::size_t od = 0;
        while (od < dlugosc) {
            DWORD n = 0;
            const DWORD porcja = static_cast<DWORD>(std::min<std::size_t>(dlugosc - od, 1u << 30));
            if (!ReadFile(h, dane.data() + od, porcja, &n, nullptr)) odmowa("ReadFile", nazwa);
            if (n == 0) return;   // cut short meanwhile: the rest reads as zeros
            od += n;
        }
    }

    // Marks every page touched by the bytes from `od` up to, but not including, `do_`. Record 41
    // of 100 bytes covers 4000 to 4100, so pages 0 and 1 are marked. The range must not be empty,
    // or do_ - 1 could wrap; the refusal of record size 0 ensures that.
    void zaznacz_zmiane(std::size_t od, std::size_t do_) noexcept {
        for (std::size_t s = od / strona; s <= (do_ - 1) / strona; ++s) zmienione[s / 64] |= std::uint64_t{1} << (s % 64);
    }

    // Writes back the changed pages alone, joining neighbours into one write, and then fixes the
    // file's length.
    void zapisz_rekordy() noexcept {
        const std::size_t stron = (dlugosc + strona - 1) / strona;
        try {
            std::size_t s = 0;
            while (s < stron) {
                if (!(zmienione[s / 64] >> (s % 64) & 1)) {
                    ++s;
                    continue;
                }
                // `k` runs to the first unchanged page after `s`, so pages s to k - 1 form one
                // run.
                std::size_t k = s;
                while (k < stron && (zmienione[k / 64] >> (k % 64) & 1)) ++k;
                const std::size_t od = s * strona;
                // The last page may reach past the records: with a length of 10000, a run ending
                // at page 3 stops at 10000 and not at 12288.
                const std::size_t do_ = std::min(k * strona, dlugosc);
                zapisz_wszystko(h, dane.data() + od, do_ - od, static_cast<std::int64_t>(od), nazwa);
                s = k;
            }
            // Pages skipped as unchanged, such as a gap before a far record, are not written, so
            // the length is set explicitly to match what the program sees.
            ustaw_dlugosc(h, static_cast<std::int64_t>(dlugosc), nazwa);
        } catch (...) {
            // Closing cannot report, as for text output.
        }
    }

    void zamknij_uchwyt() noexcept {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
    }

    void zamknij() noexcept {
        // Also the way out for a record file deleted while open, whose handle usun_plik has
        // already closed.
        if (h == INVALID_HANDLE_VALUE) return;
        try {
            if (rodzaj == tryb::zapis) oproznij_wyjscie();
        } catch (...) {
            // Closing cannot report; the data that could not be written is lost as on any
            // failed write.
        }
        // The pages must go out before the handle is closed, as they exist nowhere else until
        // then.
        if (rodzaj == tryb::rekordy && !usuniety) zapisz_rekordy();
        zamknij_uchwyt();
    }
};

// Defined here rather than in the header because the unique_ptr members need the complete type of
// `plik` to destroy it.
platforma_systemowa::platforma_systemowa() = default;
platforma_systemowa::~platforma_systemowa() { zamknij_wszystkie(); }

// Counts the operations and throws when the chosen one comes up. Callers run it after checking the
// file number and before touching the system or the file's data, so an injected failure leaves the
// open files as they were.
void platforma_systemowa::operacja() {
    ++operacje_;
    if (awaria_ > 0 && operacje_ == awaria_) throw blad_wykonania("injected failure of operation " + std::to_string(operacje_));
}

// Counts from now: after 10 operations, n = 3 sets the mark to 13 and the third operation from
// here fails. The failure comes once, because the counter then moves past the mark. Zero or a
// negative n switches it off.
void platforma_systemowa::awaria_operacji(std::int64_t n) noexcept { awaria_ = n > 0 ? operacje_ + n : 0; }

std::int64_t platforma_systemowa::liczba_operacji() const noexcept { return operacje_; }

// The reference is valid only until that number is closed, since closing destroys the object.
platforma_systemowa::plik& platforma_systemowa::otwarty(int numer) {
    if (numer < 1 || numer > najwyzszy_numer_pliku || !pliki_[static_cast<std::size_t>(numer)])
        throw blad_wykonania("file number not open: " + std::to_string(numer));
    return *pliki_[static_cast<std::size_t>(numer)];
}

namespace {

// The array has the length of pliki_, one more than the highest number, so that a file number is
// its own index; slot 0 stays empty.
void sprawdz_wolny(const std::array<std::unique_ptr<platforma_systemowa::plik>, 5>& pliki, int numer) {
    if (numer < 1 || numer > platforma::najwyzszy_numer_pliku)
        throw blad_wykonania("bad file number: " + std::to_string(numer));
    if (pliki[static_cast<std::size_t>(numer)]) throw blad_wykonania("file number already open: " + std::to_string(numer));
}

}  // namespace

// The file enters the table as the last step. If anything before that throws, the local object
// closes whatever was opened and the number stays free; the other openings follow the same order.
void platforma_systemowa::otworz_do_odczytu(int numer, const std::string& sciezka) {
    sprawdz_wolny(pliki_, numer);
    operacja();
    auto f = std::make_unique<plik>();
    f->rodzaj = plik::tryb::odczyt;
    f->h = otworz(sciezka, GENERIC_READ, OPEN_EXISTING);
    f->nazwa = sciezka;
    f->przydziel_bufor(1 << 20);
    pliki_[static_cast<std::size_t>(numer)] = std::move(f);
}

void platforma_systemowa::otworz_do_zapisu(int numer, const std::string& sciezka) {
    sprawdz_wolny(pliki_, numer);
    operacja();
    auto f = std::make_unique<plik>();
    f->rodzaj = plik::tryb::zapis;
    // CREATE_ALWAYS empties an existing file at once, before the first line is written.
    f->h = otworz(sciezka, GENERIC_WRITE, CREATE_ALWAYS);
    f->nazwa = sciezka;
    pliki_[static_cast<std::size_t>(numer)] = std::move(f);
}

void platforma_systemowa::otworz_do_dopisania(int numer, const std::string& sciezka) {
    sprawdz_wolny(pliki_, numer);
    operacja();
    auto f = std::make_unique<plik>();
    f->rodzaj = plik::tryb::zapis;
    // OPEN_ALWAYS keeps the existing text and creates the file if it is missing.
    f->h = otworz(sciezka, GENERIC_WRITE, OPEN_ALWAYS);
    f->dopisywanie = true;
    f->nazwa = sciezka;
    pliki_[static_cast<std::size_t>(numer)] = std::move(f);
}

// Loads the whole file, so later record reads need no disk access and opening a large file costs
// its full size in memory.
void platforma_systemowa::otworz_rekordy(int numer, const std::string& sciezka, std::size_t rozmiar_rekordu) {
    sprawdz_wolny(pliki_, numer);
    if (rozmiar_rekordu == 0) throw blad_wykonania("record size 0");
    operacja();
    auto f = std::make_unique<plik>();
    f->rodzaj = plik::tryb::rekordy;
    f->h = otworz(sciezka, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    f->nazwa = sciezka;
    f->rozmiar_rekordu = rozmiar_rekordu;
    LARGE_INTEGER rozmiar{};
    if (!GetFileSizeEx(f->h, &rozmiar)) odmowa("GetFileSizeEx", sciezka);
    f->dlugosc = static_cast<std::size_t>(rozmiar.QuadPart);
    f->na_dysku = f->dlugosc;
    // The order matters: the length decides how much is reserved, and the reading fills the
    // reserved memory. At least 1 MiB is reserved, so a new file does not regrow with its first
    // records.
    f->rezerwuj(std::max<std::size_t>(f->dlugosc, 1 << 20));
    f->wczytaj_rekordy();
    pliki_[static_cast<std::size_t>(numer)] = std::move(f);
}

void platforma_systemowa::zamknij_wszystkie() noexcept {
    for (auto& f : pliki_) f.reset();
}

// A number that is out of range or not open is ignored. Failures of the final write do not reach
// the caller.
void platforma_systemowa::zamknij(int numer) noexcept {
    if (numer >= 1 && numer <= najwyzszy_numer_pliku) pliki_[static_cast<std::size_t>(numer)].reset();
}

int platforma_systemowa::liczba_otwartych() const noexcept {
    return static_cast<int>(std::count_if(pliki_.begin(), pliki_.end(), [](const auto& f) { return f != nullptr; }));
}

// A line ends at a CR, with or without a LF after it; a LF on its own is part of the text.
// "AB\nC\r\nD" gives "AB\nC" and then "D".
void platforma_systemowa::czytaj_linie(int numer, std::string& linia) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::odczyt) throw blad_wykonania("file not open for reading: " + f.nazwa);
    operacja();
    linia.clear();
    // Only a call that finds nothing left fails; an empty line still has its CR and is returned as
    // empty text.
    if (f.poczatek == f.koniec && !f.dolej()) throw blad_wykonania("input past end of file: " + f.nazwa);
    for (;;) {
        const char* od = f.bufor.get() + f.poczatek;
        const void* cr = std::memchr(od, '\r', f.koniec - f.poczatek);
        if (cr != nullptr) {
            const std::size_t dl = static_cast<std::size_t>(static_cast<const char*>(cr) - od);
            linia.append(od, dl);
            f.poczatek += dl + 1;
            // A LF right after the CR belongs to the line end, even across a refill.
            if (f.poczatek == f.koniec) f.dolej();
            if (f.poczatek < f.koniec && f.bufor[f.poczatek] == '\n') ++f.poczatek;
            return;
        }
        // No CR in the buffer: the piece is kept in `linia` and the buffer given up, so a line may
        // be longer than the buffer.
        linia.append(od, f.koniec - f.poczatek);
        f.poczatek = f.koniec;
        // The file ended without a CR, and what has been gathered is its last line.
        if (!f.dolej()) return;
    }
}

bool platforma_systemowa::koniec_pliku(int numer) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::odczyt) throw blad_wykonania("file not open for reading: " + f.nazwa);
    // May read the next block to find out; those bytes stay in the buffer for the next
    // czytaj_linie, so asking loses nothing.
    return f.poczatek == f.koniec && !f.dolej();
}

void platforma_systemowa::zapisz_linie(int numer, std::string_view tekst) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::zapis) throw blad_wykonania("file not open for writing: " + f.nazwa);
    operacja();
    f.wyjscie.append(tekst);
    f.wyjscie.append("\r\n");
    // Lines gather to 64 KiB before they are written, so a full disk may show only at a later line
    // than the one that did not fit. The remainder goes out at the closing.
    if (f.wyjscie.size() >= (1 << 16)) f.oproznij_wyjscie();
}

void platforma_systemowa::czytaj_rekord(int numer, std::int64_t numer_rekordu, void* bufor) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::rekordy) throw blad_wykonania("not a record file: " + f.nazwa);
    if (numer_rekordu < 1) throw blad_wykonania("bad record number: " + std::to_string(numer_rekordu));
    operacja();
    // Record numbers start at 1: record 3 of 128 bytes begins at byte 256.
    const std::size_t od = static_cast<std::size_t>(numer_rekordu - 1) * f.rozmiar_rekordu;
    // Beyond the end of the file a record reads as zero bytes.
    if (od >= f.dlugosc) {
        std::memset(bufor, 0, f.rozmiar_rekordu);
        return;
    }
    // A record cut by the end of the file is completed with zeros: with a length of 300, record 3
    // of 128 bytes gets 44 bytes from the file and 84 zeros.
    const std::size_t ile = std::min(f.rozmiar_rekordu, f.dlugosc - od);
    std::memcpy(bufor, f.dane.data() + od, ile);
    if (ile < f.rozmiar_rekordu) std::memset(static_cast<char*>(bufor) + ile, 0, f.rozmiar_rekordu - ile);
}

void platforma_systemowa::zapisz_rekord(int numer, std::int64_t numer_rekordu, const void* bufor) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::rekordy) throw blad_wykonania("not a record file: " + f.nazwa);
    if (numer_rekordu < 1) throw blad_wykonania("bad record number: " + std::to_string(numer_rekordu));
    operacja();
    const std::size_t od = static_cast<std::size_t>(numer_rekordu - 1) * f.rozmiar_rekordu;
    const std::size_t do_ = od + f.rozmiar_rekordu;
    // Must come before the copy and the marking, since both the record's bytes and its page bits
    // may lie beyond what is reserved so far.
    f.rezerwuj(do_);
    std::memcpy(f.dane.data() + od, bufor, f.rozmiar_rekordu);
    f.zaznacz_zmiane(od, do_);
    f.dlugosc = std::max(f.dlugosc, do_);
    // The length on disk follows in steps, so that a full disk shows during the run.
    if (f.dlugosc >= f.na_dysku + (std::size_t{1} << 20)) f.wydluz_na_dysku();
}

void platforma_systemowa::utworz_plik_zer(const std::string& sciezka, std::int64_t liczba_bajtow) {
    operacja();
    HANDLE h = otworz(sciezka, GENERIC_WRITE, CREATE_ALWAYS);
    // The file system gives the new length as zeros and reserves it now, so that a full disk
    // shows here.
    try {
        if (liczba_bajtow > 0) ustaw_dlugosc(h, liczba_bajtow, sciezka);
    } catch (...) {
        // The handle is a plain value with no owner to release it, so it is closed here before the
        // failure goes on; the file itself stays on disk.
        CloseHandle(h);
        throw;
    }
    if (!CloseHandle(h)) odmowa("CloseHandle", sciezka);
}

std::int64_t platforma_systemowa::dlugosc_pliku(const std::string& sciezka) {
    operacja();
    for (const auto& f : pliki_) {
        if (f && f->nazwa == sciezka) {
            // The length in memory counts, as records added since the last step are not yet in the
            // length on disk.
            if (f->rodzaj == plik::tryb::rekordy) return static_cast<std::int64_t>(f->dlugosc);
            // Pending lines go to the file first, so that the length read below includes them.
            if (f->rodzaj == plik::tryb::zapis) f->oproznij_wyjscie();
        }
    }
    const auto a = atrybuty(sciezka_windows(sciezka));
    if (!a) odmowa("GetFileAttributesExW", sciezka);
    // The size comes in two 32-bit halves: a high part of 1 and a low part of 0 make 4294967296.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(a->nFileSizeHigh) << 32) | a->nFileSizeLow);
}

void platforma_systemowa::usun_plik(const std::string& sciezka) {
    operacja();
    const std::wstring p = sciezka_windows(sciezka);
    // The code is given explicitly because no system call has failed at this point, so the
    // thread's last error would be unrelated.
    if (czy_folder(p)) odmowa("DeleteFileW", sciezka, ERROR_ACCESS_DENIED);
    // A record file deleted while open is not written back: nobody can read it any more. Its
    // handle goes first, so that the name is free at once; the records stay in memory for the
    // rest of the run.
    plik* rekordy = nullptr;
    for (const auto& f : pliki_)
        if (f && f->rodzaj == plik::tryb::rekordy && f->nazwa == sciezka) rekordy = f.get();
    // Done while the handle is still open, and before the file is marked as deleted, which would
    // turn the lengthening into a no-op.
    if (rekordy != nullptr && rekordy->na_dysku != rekordy->dlugosc) rekordy->wydluz_na_dysku();
    if (rekordy != nullptr) {
        // The mark is what lets zapisz_rekord go on after the deletion: its growth steps then skip
        // the disk instead of using a closed handle.
        rekordy->usuniety = true;
        rekordy->zamknij_uchwyt();
    }
    if (!DeleteFileW(p.c_str())) odmowa("DeleteFileW", sciezka);
}

bool platforma_systemowa::plik_istnieje(const std::string& sciezka) {
    // A hidden or system file is not there for the program, as a folder is not.
    const auto a = atrybuty(sciezka_windows(sciezka));
    return a && (a->dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

bool platforma_systemowa::folder_istnieje(const std::string& sciezka) { return czy_folder(sciezka_windows(sciezka)); }

namespace {

struct wpis {
    // The bare name as a program text, without the folder.
    std::string nazwa;
    bool folder;
};

// The entries of a folder without "." and ".."; throws when it cannot be listed.
std::vector<wpis> wpisy_folderu(const std::string& folder) {
    std::string wzor = folder;
    // "A" and "A\" both give the pattern "A\*".
    if (!wzor.empty() && wzor.back() != '\\') wzor += '\\';
    wzor += '*';
    WIN32_FIND_DATAW d{};
    // FindExInfoBasic leaves out the short 8.3 names, which are not used here, and the large fetch
    // reduces the number of trips to the file system for big folders.
    HANDLE h = FindFirstFileExW(sciezka_windows(wzor).c_str(), FindExInfoBasic, &d, FindExSearchNameMatch, nullptr,
                                FIND_FIRST_EX_LARGE_FETCH);
    std::vector<wpis> wynik;
    if (h == INVALID_HANDLE_VALUE) {
        // Saved before czy_folder, whose own system call may replace the last error.
        const DWORD kod = GetLastError();
        // The root of a drive has no "." entry: an empty one lists nothing.
        if (kod == ERROR_FILE_NOT_FOUND && czy_folder(sciezka_windows(folder))) return wynik;
        odmowa("FindFirstFileExW", folder, kod);
    }
    do {
        if (std::wcscmp(d.cFileName, L".") == 0 || std::wcscmp(d.cFileName, L"..") == 0) continue;
        // Hidden and system files are listed as well, although plik_istnieje does not admit them.
        wynik.push_back({tekst_programu(d.cFileName), (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileW(h, &d));
    // The loop ends both at the last entry and on a failure; the code tells them apart and must be
    // read before FindClose can change it.
    const DWORD kod = GetLastError();
    FindClose(h);
    if (kod != ERROR_NO_MORE_FILES) odmowa("FindNextFileW", folder, kod);
    return wynik;
}

// Serves std::sort, which is not stable: names that compare as equal come in no fixed order.
bool mniejszy(const std::string& a, const std::string& b) { return porownaj_bez_wielkosci(a, b) < 0; }

// Drops trailing backslashes so that joining adds exactly one: "C:\" becomes "C:", and with a
// subfolder "A" the path is "C:\A".
std::string baza_folderu(const std::string& folder) {
    std::string baza = folder;
    while (baza.size() > 1 && baza.back() == '\\') baza.pop_back();
    return baza;
}

}  // namespace

// Builds the text from the volume serial number and the file index, so two paths that lead to the
// same folder, for instance through a junction, give the same text. A folder that cannot be opened
// or queried, or a name that is a file, gives an empty text.
std::string platforma_systemowa::tozsamosc_folderu(const std::string& folder) {
    // Access 0 asks for the attributes alone, so no right to read the contents is needed; the
    // backup flag is required to open a folder at all.
    HANDLE h = CreateFileW(sciezka_windows(folder).c_str(), 0, wspoldzielenie, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION i{};
    const bool jest = GetFileInformationByHandle(h, &i) && (i.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(h);
    if (!jest) return {};
    return std::to_string(i.dwVolumeSerialNumber) + ':' +
           std::to_string((static_cast<std::uint64_t>(i.nFileIndexHigh) << 32) | i.nFileIndexLow);
}

// Fills one result from a single listing. `podfoldery` and `tozsamosci` run in parallel, the
// identity at each index belonging to the folder at that index. The folders are given as paths,
// the files as bare names. The old contents go first, so a failed listing leaves the result empty.
void platforma_systemowa::czytaj_folder(const std::string& folder, zawartosc_folderu& z) {
    operacja();
    z.podfoldery.clear();
    z.tozsamosci.clear();
    z.pliki.clear();
    std::vector<std::string> foldery;
    for (auto& w : wpisy_folderu(folder)) (w.folder ? foldery : z.pliki).push_back(std::move(w.nazwa));
    std::sort(z.pliki.begin(), z.pliki.end(), mniejszy);
    std::sort(foldery.begin(), foldery.end(), mniejszy);
    const std::string baza = baza_folderu(folder);
    for (const auto& f : foldery) {
        z.podfoldery.push_back(baza + "\\" + f);
        // An identity may be empty when the folder cannot be opened; it is stored all the same to
        // keep the two lists in step.
        z.tozsamosci.push_back(tozsamosc_folderu(z.podfoldery.back()));
    }
}

std::vector<std::string> platforma_systemowa::podfoldery(const std::string& folder) {
    operacja();
    std::vector<std::string> wynik;
    for (auto& w : wpisy_folderu(folder))
        if (w.folder) wynik.push_back(std::move(w.nazwa));
    // Sorted by bare name, before the common folder is put in front.
    std::sort(wynik.begin(), wynik.end(), mniejszy);
    const std::string baza = baza_folderu(folder);
    for (auto& n : wynik) n = baza + "\\" + n;
    return wynik;
}

// Gives bare names, whereas podfoldery gives paths.
std::vector<std::string> platforma_systemowa::pliki(const std::string& folder) {
    operacja();
    std::vector<std::string> wynik;
    for (auto& w : wpisy_folderu(folder))
        if (!w.folder) wynik.push_back(std::move(w.nazwa));
    std::sort(wynik.begin(), wynik.end(), mniejszy);
    return wynik;
}

// Local time with milliseconds: 12:30:15.250 gives 45015.25. The value falls back to 0 at midnight
// and moves with every change of the local clock, so a difference of two readings can be negative.
double platforma_systemowa::sekundy_od_polnocy() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond + t.wMilliseconds / 1000.0;
}

bool platforma_systemowa::zajmij_folder(const std::string& folder) {
    // A lock already held answers for every folder: the argument is not compared, and another
    // folder needs zwolnij_folder first.
    if (blokada_) return true;
    blokada_ = blokada_pliku::zajmij_folder(sciezka_systemowa(folder));
    // A null result means that the lock was not obtained, and the next call tries again.
    return blokada_ != nullptr;
}

void platforma_systemowa::zwolnij_folder() noexcept { blokada_.reset(); }

}  // namespace kresto
