#include "platform/platforma_systemowa.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <unordered_map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/blokada_pliku.h"
#include "platform/kodowanie.h"
#include "platform/tekst.h"

namespace kresto {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void odmowa(const std::string& co, const std::string& sciezka) {
    throw blad_wykonania(co + ": " + sciezka + ": " + std::strerror(errno));
}

bool czy_plik_zwykly(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool czy_folder(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool istnieje(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// Names of a folder's entries without "." and "..", in byte order; empty when it cannot be read.
std::optional<std::vector<std::string>> wpisy_folderu(const fs::path& folder) {
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (d == nullptr) return std::nullopt;
    std::vector<std::string> nazwy;
    while (dirent* w = ::readdir(d)) {
        if (std::strcmp(w->d_name, ".") == 0 || std::strcmp(w->d_name, "..") == 0) continue;
        nazwy.emplace_back(w->d_name);
    }
    ::closedir(d);
    std::sort(nazwy.begin(), nazwy.end());
    return nazwy;
}

// The entry of `folder` that the program text `skladnik` names, when one exists.
std::optional<std::string> dopasuj_skladnik(const fs::path& folder, const std::string& skladnik) {
    if (istnieje(folder / skladnik)) return skladnik;
    const std::string jako_utf8 = cp1250_na_utf8(skladnik);
    if (jako_utf8 != skladnik && istnieje(folder / jako_utf8)) return jako_utf8;
    auto wpisy = wpisy_folderu(folder);
    if (!wpisy) return std::nullopt;
    for (const auto& nazwa : *wpisy) {
        if (rowne_bez_wielkosci(nazwa, skladnik)) return nazwa;
        if (auto w1250 = utf8_na_cp1250(nazwa); w1250 && rowne_bez_wielkosci(*w1250, skladnik)) return nazwa;
    }
    return std::nullopt;
}

}  // namespace

namespace {

// Folders resolved lately, by their text: a scenery spelled in another case than the disk
// would otherwise list every folder of its path again for each of its thousands of files.
// An entry is trusted only while its folder still exists.
class pamiec_folderow {
public:
    std::optional<fs::path> znajdz(const std::string& tekst) {
        auto it = folderow_.find(tekst);
        if (it == folderow_.end()) return std::nullopt;
        if (!czy_folder(it->second)) {
            folderow_.erase(it);
            return std::nullopt;
        }
        return it->second;
    }
    void zapamietaj(const std::string& tekst, const fs::path& folder) {
        if (folderow_.size() >= 4096) folderow_.clear();
        folderow_.emplace(tekst, folder);
    }

private:
    std::unordered_map<std::string, fs::path> folderow_;
};

pamiec_folderow& pamiec() {
    thread_local pamiec_folderow p;
    return p;
}

}  // namespace

namespace {

// The system path of a folder text ("/" separated, no trailing "/"), through the remembered
// folders: a miss resolves the parent the same way and matches only the last component, so a
// walk down a tree costs one lookup per new folder, not one per component.
fs::path rozwiaz_folder(const std::string& folder) {
    if (folder.empty()) return fs::path();
    if (folder == "/") return fs::path("/");
    if (auto znany = pamiec().znajdz(folder)) return *znany;
    const std::size_t ukosnik = folder.rfind('/');
    std::string rodzic = ukosnik == std::string::npos ? std::string() : folder.substr(0, ukosnik);
    while (rodzic.size() > 1 && rodzic.back() == '/') rodzic.pop_back();
    if (ukosnik == 0) rodzic = "/";
    const std::string skladnik = ukosnik == std::string::npos ? folder : folder.substr(ukosnik + 1);
    fs::path wynik = rozwiaz_folder(rodzic);
    if (skladnik == "." || skladnik == "..") return wynik / skladnik;
    if (auto dopasowany = dopasuj_skladnik(wynik, skladnik))
        wynik /= *dopasowany;
    else
        wynik /= cp1250_na_utf8(skladnik);
    if (czy_folder(wynik)) pamiec().zapamietaj(folder, wynik);
    return wynik;
}

}  // namespace

fs::path sciezka_systemowa(const std::string& tekst) {
    std::string jako = tekst;
    std::replace(jako.begin(), jako.end(), '\\', '/');
    if (jako.empty()) return fs::path();
    std::string bez_konca = jako;
    while (bez_konca.size() > 1 && bez_konca.back() == '/') bez_konca.pop_back();
    // A folder met before costs one check; otherwise the common case: the path exists as
    // spelled, one system call.
    auto znany = pamiec().znajdz(bez_konca);
    if (!znany) {
        // When the folder above was found under another spelling, the path as spelled cannot
        // exist, and the check is skipped.
        const std::size_t ukosnik = bez_konca.rfind('/');
        bool inna_pisownia = false;
        if (ukosnik != std::string::npos && ukosnik > 0) {
            const std::string rodzic = bez_konca.substr(0, ukosnik);
            if (auto r = pamiec().znajdz(rodzic); r && r->native() != rodzic) inna_pisownia = true;
        }
        if (!inna_pisownia && istnieje(jako)) return fs::path(jako);
    }
    fs::path wynik = znany ? *znany : rozwiaz_folder(bez_konca);
    if (bez_konca.size() < jako.size() && wynik != "/") wynik /= "";
    return wynik;
}

std::string nazwa_programu(const std::string& nazwa_systemowa) {
    if (auto w1250 = utf8_na_cp1250(nazwa_systemowa)) return *w1250;
    return nazwa_systemowa;
}

std::string folder_pliku_wykonywalnego() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::string tekst = nazwa_programu(ec ? fs::current_path().string() : exe.parent_path().string());
    std::replace(tekst.begin(), tekst.end(), '/', '\\');
    return tekst;
}

// One open file. Text input and output go through a buffer; a record file is read into memory
// when opened, and the pages written since are put back when it is closed. Anonymous memory
// takes a write for a few cycles, where a page of a shared file mapping costs the file system
// a fault the first time it is written; an index whose records are spread over its whole
// length would otherwise pay for every page it touches.
struct platforma_systemowa::plik {
    enum class tryb { odczyt, zapis, rekordy } rodzaj;
    int fd = -1;
    std::string nazwa;

    // Text input. The buffer is not cleared when it is allocated: most scenery files are far
    // shorter than it, and every byte used is read into it first.
    std::unique_ptr<char[]> bufor;
    std::size_t rozmiar_bufora = 0;
    std::size_t poczatek = 0;
    std::size_t koniec = 0;
    bool eof_systemu = false;

    // Text output.
    std::string wyjscie;

    // Records.
    static constexpr std::size_t strona = 4096;
    std::size_t rozmiar_rekordu = 0;
    unsigned char* mapa = nullptr;
    std::size_t pojemnosc = 0;   // bytes of memory reserved
    std::size_t dlugosc = 0;     // bytes in the file as the program sees it
    std::size_t na_dysku = 0;    // the file's length on disk
    std::vector<std::uint64_t> zmienione;   // one bit per page written since the opening
    bool usuniety = false;                  // deleted from the disk while open

    // The length on disk follows the records in steps, so that the file shows how far it has
    // grown while its bytes are still in memory.
    void wydluz_na_dysku() {
        if (usuniety) return;
        if (::ftruncate(fd, static_cast<off_t>(dlugosc)) != 0) odmowa("ftruncate", nazwa);
        na_dysku = dlugosc;
    }

    void przydziel_bufor(std::size_t rozmiar) {
        bufor.reset(new char[rozmiar]);
        rozmiar_bufora = rozmiar;
    }

    ~plik() { zamknij(); }

    // Refills the input buffer; false at the end of the file.
    bool dolej() {
        if (poczatek == koniec) {
            poczatek = koniec = 0;
        } else if (poczatek > 0) {
            std::memmove(bufor.get(), bufor.get() + poczatek, koniec - poczatek);
            koniec -= poczatek;
            poczatek = 0;
        }
        if (eof_systemu) return false;
        if (koniec == rozmiar_bufora) {
            std::unique_ptr<char[]> wiekszy(new char[rozmiar_bufora * 2]);
            std::memcpy(wiekszy.get(), bufor.get(), koniec);
            bufor = std::move(wiekszy);
            rozmiar_bufora *= 2;
        }
        for (;;) {
            const ssize_t n = ::read(fd, bufor.get() + koniec, rozmiar_bufora - koniec);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) odmowa("read", nazwa);
            if (n == 0) {
                eof_systemu = true;
                return false;
            }
            koniec += static_cast<std::size_t>(n);
            return true;
        }
    }

    void oproznij_wyjscie() {
        std::size_t zapisane = 0;
        while (zapisane < wyjscie.size()) {
            const ssize_t n = ::write(fd, wyjscie.data() + zapisane, wyjscie.size() - zapisane);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) odmowa("write", nazwa);
            zapisane += static_cast<std::size_t>(n);
        }
        wyjscie.clear();
    }

    // Grows the memory of a record file; what it held stays, the rest reads as zeros.
    void mapuj(std::size_t nowa_pojemnosc) {
        nowa_pojemnosc = (nowa_pojemnosc + strona - 1) / strona * strona;
        void* m;
        if (mapa == nullptr)
            m = ::mmap(nullptr, nowa_pojemnosc, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        else
            m = ::mremap(mapa, pojemnosc, nowa_pojemnosc, MREMAP_MAYMOVE);
        if (m == MAP_FAILED) odmowa("mmap", nazwa);
        mapa = static_cast<unsigned char*>(m);
        pojemnosc = nowa_pojemnosc;
        // Large pages where the system offers them: fewer faults for the same bytes.
        [[maybe_unused]] int r = ::madvise(mapa, pojemnosc, MADV_HUGEPAGE);
        zmienione.resize((pojemnosc / strona + 63) / 64, 0);
    }

    // Reads the file's bytes; the holes that the file system reports are left as the zeros
    // that the memory holds already.
    void wczytaj_rekordy() {
        std::size_t od = 0;
        while (od < dlugosc) {
            std::size_t do_ = dlugosc;
            const off_t dane = ::lseek(fd, static_cast<off_t>(od), SEEK_DATA);
            if (dane < 0 && errno == ENXIO) break;   // nothing but a hole up to the end
            if (dane >= 0) {
                od = std::min(static_cast<std::size_t>(dane), dlugosc);
                const off_t dziura = ::lseek(fd, dane, SEEK_HOLE);
                if (dziura >= 0) do_ = std::min(static_cast<std::size_t>(dziura), dlugosc);
            }
            while (od < do_) {
                const ssize_t n = ::pread(fd, mapa + od, do_ - od, static_cast<off_t>(od));
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) odmowa("read", nazwa);
                if (n == 0) return;   // cut short meanwhile: the rest reads as zeros
                od += static_cast<std::size_t>(n);
            }
        }
    }

    void zaznacz_zmiane(std::size_t od, std::size_t do_) noexcept {
        for (std::size_t s = od / strona; s <= (do_ - 1) / strona; ++s) zmienione[s / 64] |= std::uint64_t{1} << (s % 64);
    }

    // Writes back the runs of changed pages, then sets the file's length.
    void zapisz_rekordy() noexcept {
        const std::size_t stron = (dlugosc + strona - 1) / strona;
        std::size_t s = 0;
        while (s < stron) {
            if (!(zmienione[s / 64] >> (s % 64) & 1)) {
                ++s;
                continue;
            }
            std::size_t k = s;
            while (k < stron && (zmienione[k / 64] >> (k % 64) & 1)) ++k;
            const std::size_t od = s * strona;
            const std::size_t do_ = std::min(k * strona, dlugosc);
            for (std::size_t zapisane = od; zapisane < do_;) {
                const ssize_t n = ::pwrite(fd, mapa + zapisane, do_ - zapisane, static_cast<off_t>(zapisane));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return;   // closing cannot report, as for text output
                zapisane += static_cast<std::size_t>(n);
            }
            s = k;
        }
        [[maybe_unused]] int r = ::ftruncate(fd, static_cast<off_t>(dlugosc));
    }

    void zamknij() noexcept {
        if (fd < 0) return;
        try {
            if (rodzaj == tryb::zapis) oproznij_wyjscie();
        } catch (...) {
            // Closing cannot report; the data that could not be written is lost as on any
            // failed write.
        }
        if (mapa != nullptr) {
            if (!usuniety) zapisz_rekordy();
            ::munmap(mapa, pojemnosc);
            mapa = nullptr;
        }
        ::close(fd);
        fd = -1;
    }
};

platforma_systemowa::platforma_systemowa() = default;
platforma_systemowa::~platforma_systemowa() { zamknij_wszystkie(); }

void platforma_systemowa::operacja() {
    ++operacje_;
    if (awaria_ > 0 && operacje_ == awaria_) {
        errno = EIO;
        throw blad_wykonania("injected failure of operation " + std::to_string(operacje_));
    }
}

void platforma_systemowa::awaria_operacji(std::int64_t n) noexcept {
    awaria_ = n > 0 ? operacje_ + n : 0;
}

std::int64_t platforma_systemowa::liczba_operacji() const noexcept { return operacje_; }

platforma_systemowa::plik& platforma_systemowa::otwarty(int numer) {
    if (numer < 1 || numer > najwyzszy_numer_pliku || !pliki_[static_cast<std::size_t>(numer)])
        throw blad_wykonania("file number not open: " + std::to_string(numer));
    return *pliki_[static_cast<std::size_t>(numer)];
}

namespace {

// Records of the two sizes that the index uses are copied by inline moves rather than a library
// call: they go one at a time, millions of them.
inline void kopiuj_rekord(void* cel, const void* zrodlo, std::size_t ile) noexcept {
    if (ile == 12) std::memcpy(cel, zrodlo, 12);
    else if (ile == 41) std::memcpy(cel, zrodlo, 41);
    else std::memcpy(cel, zrodlo, ile);
}

void sprawdz_wolny(const std::array<std::unique_ptr<platforma_systemowa::plik>, 5>& pliki, int numer) {
    if (numer < 1 || numer > platforma::najwyzszy_numer_pliku)
        throw blad_wykonania("bad file number: " + std::to_string(numer));
    if (pliki[static_cast<std::size_t>(numer)]) throw blad_wykonania("file number already open: " + std::to_string(numer));
}

}  // namespace

void platforma_systemowa::otworz_do_odczytu(int numer, const std::string& sciezka) {
    sprawdz_wolny(pliki_, numer);
    operacja();
    const fs::path p = sciezka_systemowa(sciezka);
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) odmowa("open", sciezka);
    auto f = std::make_unique<plik>();
    f->rodzaj = plik::tryb::odczyt;
    f->fd = fd;
    f->nazwa = sciezka;
    f->przydziel_bufor(1 << 20);
    pliki_[static_cast<std::size_t>(numer)] = std::move(f);
}

namespace {

int otworz_wyjscie(const std::string& sciezka, int flagi) {
    const fs::path p = sciezka_systemowa(sciezka);
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flagi, 0666);
    if (fd < 0) odmowa("open", sciezka);
    return fd;
}

}  // namespace

void platforma_systemowa::otworz_do_zapisu(int numer, const std::string& sciezka) {
    sprawdz_wolny(pliki_, numer);
    operacja();
    auto f = std::make_unique<plik>();
    f->rodzaj = plik::tryb::zapis;
    f->fd = otworz_wyjscie(sciezka, O_TRUNC);
    f->nazwa = sciezka;
    pliki_[static_cast<std::size_t>(numer)] = std::move(f);
}

void platforma_systemowa::otworz_do_dopisania(int numer, const std::string& sciezka) {
    sprawdz_wolny(pliki_, numer);
    operacja();
    auto f = std::make_unique<plik>();
    f->rodzaj = plik::tryb::zapis;
    f->fd = otworz_wyjscie(sciezka, O_APPEND);
    f->nazwa = sciezka;
    pliki_[static_cast<std::size_t>(numer)] = std::move(f);
}

void platforma_systemowa::otworz_rekordy(int numer, const std::string& sciezka, std::size_t rozmiar_rekordu) {
    sprawdz_wolny(pliki_, numer);
    if (rozmiar_rekordu == 0) throw blad_wykonania("record size 0");
    operacja();
    const fs::path p = sciezka_systemowa(sciezka);
    const int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) odmowa("open", sciezka);
    auto f = std::make_unique<plik>();
    f->rodzaj = plik::tryb::rekordy;
    f->fd = fd;
    f->nazwa = sciezka;
    f->rozmiar_rekordu = rozmiar_rekordu;
    struct stat st {};
    if (::fstat(fd, &st) != 0) odmowa("fstat", sciezka);
    f->dlugosc = static_cast<std::size_t>(st.st_size);
    f->na_dysku = f->dlugosc;
    f->mapuj(std::max<std::size_t>(f->dlugosc, 1 << 20));
    // The bytes that the file holds get their memory at once, in large pages where the
    // system has them, rather than a page at a time wherever a record is first touched.
    if (f->dlugosc > 0) {
        [[maybe_unused]] int r = ::madvise(f->mapa, (f->dlugosc + plik::strona - 1) / plik::strona * plik::strona,
                                           MADV_POPULATE_WRITE);
    }
    f->wczytaj_rekordy();
    pliki_[static_cast<std::size_t>(numer)] = std::move(f);
}

void platforma_systemowa::zamknij_wszystkie() noexcept {
    for (auto& f : pliki_) f.reset();
}

void platforma_systemowa::zamknij(int numer) noexcept {
    if (numer >= 1 && numer <= najwyzszy_numer_pliku) pliki_[static_cast<std::size_t>(numer)].reset();
}

int platforma_systemowa::liczba_otwartych() const noexcept {
    return static_cast<int>(std::count_if(pliki_.begin(), pliki_.end(), [](const auto& f) { return f != nullptr; }));
}

void platforma_systemowa::czytaj_linie(int numer, std::string& linia) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::odczyt) throw blad_wykonania("file not open for reading: " + f.nazwa);
    operacja();
    linia.clear();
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
        linia.append(od, f.koniec - f.poczatek);
        f.poczatek = f.koniec;
        if (!f.dolej()) return;
    }
}

bool platforma_systemowa::koniec_pliku(int numer) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::odczyt) throw blad_wykonania("file not open for reading: " + f.nazwa);
    return f.poczatek == f.koniec && !f.dolej();
}

void platforma_systemowa::zapisz_linie(int numer, std::string_view tekst) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::zapis) throw blad_wykonania("file not open for writing: " + f.nazwa);
    operacja();
    f.wyjscie.append(tekst);
    f.wyjscie.append("\r\n");
    if (f.wyjscie.size() >= (1 << 16)) f.oproznij_wyjscie();
}

void platforma_systemowa::czytaj_rekord(int numer, std::int64_t numer_rekordu, void* bufor) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::rekordy) throw blad_wykonania("not a record file: " + f.nazwa);
    if (numer_rekordu < 1) throw blad_wykonania("bad record number: " + std::to_string(numer_rekordu));
    operacja();
    const std::size_t od = static_cast<std::size_t>(numer_rekordu - 1) * f.rozmiar_rekordu;
    // Beyond the end of the file a record reads as zero bytes.
    if (od >= f.dlugosc) {
        std::memset(bufor, 0, f.rozmiar_rekordu);
        return;
    }
    const std::size_t ile = std::min(f.rozmiar_rekordu, f.dlugosc - od);
    kopiuj_rekord(bufor, f.mapa + od, ile);
    if (ile < f.rozmiar_rekordu) std::memset(static_cast<char*>(bufor) + ile, 0, f.rozmiar_rekordu - ile);
}

void platforma_systemowa::zapisz_rekord(int numer, std::int64_t numer_rekordu, const void* bufor) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::rekordy) throw blad_wykonania("not a record file: " + f.nazwa);
    if (numer_rekordu < 1) throw blad_wykonania("bad record number: " + std::to_string(numer_rekordu));
    operacja();
    const std::size_t od = static_cast<std::size_t>(numer_rekordu - 1) * f.rozmiar_rekordu;
    const std::size_t do_ = od + f.rozmiar_rekordu;
    if (do_ > f.pojemnosc) f.mapuj(std::max(do_, f.pojemnosc * 2));
    kopiuj_rekord(f.mapa + od, bufor, f.rozmiar_rekordu);
    f.zaznacz_zmiane(od, do_);
    // Records skipped over read as zeros, as in a sparse file.
    f.dlugosc = std::max(f.dlugosc, do_);
    if (f.dlugosc >= f.na_dysku + (std::size_t{1} << 20)) f.wydluz_na_dysku();
}

void platforma_systemowa::utworz_plik_zer(const std::string& sciezka, std::int64_t liczba_bajtow) {
    operacja();
    const int fd = otworz_wyjscie(sciezka, O_TRUNC);
    // The blocks are reserved now, so that a full disk shows here rather than later: by the
    // file system when it can (its reserved blocks read as zeros), by writing zeros otherwise.
    if (liczba_bajtow > 0 && ::fallocate(fd, 0, 0, static_cast<off_t>(liczba_bajtow)) == 0) {
        if (::close(fd) != 0) odmowa("close", sciezka);
        return;
    }
    std::vector<char> zera(1 << 20, 0);
    std::int64_t zostalo = liczba_bajtow;
    while (zostalo > 0) {
        const std::size_t ile = static_cast<std::size_t>(std::min<std::int64_t>(zostalo, static_cast<std::int64_t>(zera.size())));
        const ssize_t n = ::write(fd, zera.data(), ile);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            errno = e;
            odmowa("write", sciezka);
        }
        zostalo -= n;
    }
    if (::close(fd) != 0) odmowa("close", sciezka);
}

std::int64_t platforma_systemowa::dlugosc_pliku(const std::string& sciezka) {
    operacja();
    // An open record or output file is longer than the disk shows until it is closed.
    for (const auto& f : pliki_) {
        if (f && f->nazwa == sciezka) {
            if (f->rodzaj == plik::tryb::rekordy) return static_cast<std::int64_t>(f->dlugosc);
            if (f->rodzaj == plik::tryb::zapis) f->oproznij_wyjscie();
        }
    }
    struct stat st {};
    const fs::path p = sciezka_systemowa(sciezka);
    if (::stat(p.c_str(), &st) != 0) odmowa("stat", sciezka);
    return static_cast<std::int64_t>(st.st_size);
}

void platforma_systemowa::usun_plik(const std::string& sciezka) {
    operacja();
    const fs::path p = sciezka_systemowa(sciezka);
    if (czy_folder(p)) {
        errno = EISDIR;
        odmowa("unlink", sciezka);
    }
    // A record file deleted while open is not written back: nobody can read it any more. Up
    // to its deletion it shows its real length.
    plik* rekordy = nullptr;
    for (const auto& f : pliki_)
        if (f && f->rodzaj == plik::tryb::rekordy && f->nazwa == sciezka) rekordy = f.get();
    if (rekordy != nullptr && rekordy->na_dysku != rekordy->dlugosc) rekordy->wydluz_na_dysku();
    if (::unlink(p.c_str()) != 0) odmowa("unlink", sciezka);
    if (rekordy != nullptr) rekordy->usuniety = true;
}

bool platforma_systemowa::plik_istnieje(const std::string& sciezka) {
    return czy_plik_zwykly(sciezka_systemowa(sciezka));
}

bool platforma_systemowa::folder_istnieje(const std::string& sciezka) {
    return czy_folder(sciezka_systemowa(sciezka));
}

// Judged on the components that the resolution chose, so that the answer agrees with the file
// that a reading opens. When the two resolutions cannot be lined up, nothing is claimed.
platforma::pisownia platforma_systemowa::pisownia_nazwy(const std::string& folder, const std::string& nazwa,
                                                       std::string& na_dysku) {
    na_dysku = nazwa;
    if (!plik_istnieje(folder + nazwa)) return pisownia::brak;
    std::string baza = sciezka_systemowa(folder).native();
    const std::string cala = sciezka_systemowa(folder + nazwa).native();
    if (!baza.empty() && baza.back() != '/') baza += '/';
    if (baza.empty() || cala.compare(0, baza.size(), baza) != 0) return pisownia::dokladna;
    pisownia wynik = pisownia::dokladna;
    std::string znalezione;
    for (std::size_t i = 0, j = baza.size();;) {
        const std::size_t ki = std::min(nazwa.find('\\', i), nazwa.size());
        const std::size_t kj = std::min(cala.find('/', j), cala.size());
        const std::string skladnik = nazwa.substr(i, ki - i);
        const std::string na_dysku_skladnik = cala.substr(j, kj - j);
        if (na_dysku_skladnik != skladnik)
            wynik = na_dysku_skladnik == cp1250_na_utf8(skladnik) ? std::max(wynik, pisownia::utf8)
                                                                 : pisownia::inna_wielkosc_liter;
        znalezione += nazwa_programu(na_dysku_skladnik);
        if (ki == nazwa.size() || kj == cala.size()) {
            if (ki != nazwa.size() || kj != cala.size()) return pisownia::dokladna;
            break;
        }
        znalezione += '\\';
        i = ki + 1;
        j = kj + 1;
    }
    na_dysku = std::move(znalezione);
    return wynik;
}

namespace {

std::vector<std::string> wpisy_rodzaju(const std::string& folder, bool foldery) {
    const fs::path p = sciezka_systemowa(folder);
    DIR* d = ::opendir(p.empty() ? "." : p.c_str());
    if (d == nullptr) odmowa("opendir", folder);
    std::vector<std::string> wynik;
    errno = 0;
    while (dirent* w = ::readdir(d)) {
        if (std::strcmp(w->d_name, ".") == 0 || std::strcmp(w->d_name, "..") == 0) continue;
        bool pasuje;
        if (w->d_type == DT_DIR || w->d_type == DT_REG) {
            pasuje = foldery == (w->d_type == DT_DIR);
        } else {
            // Links and file systems that do not tell the kind: ask, following links.
            struct stat st {};
            if (::fstatat(::dirfd(d), w->d_name, &st, 0) != 0) continue;
            pasuje = foldery ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
        }
        if (pasuje) wynik.push_back(nazwa_programu(w->d_name));
    }
    ::closedir(d);
    std::sort(wynik.begin(), wynik.end(),
              [](const std::string& a, const std::string& b) { return porownaj_bez_wielkosci(a, b) < 0; });
    return wynik;
}

}  // namespace

void platforma_systemowa::czytaj_folder(const std::string& folder, zawartosc_folderu& z) {
    operacja();
    z.podfoldery.clear();
    z.tozsamosci.clear();
    z.pliki.clear();
    const fs::path p = sciezka_systemowa(folder);
    DIR* d = ::opendir(p.empty() ? "." : p.c_str());
    if (d == nullptr) odmowa("opendir", folder);
    struct stat st_folderu {};
    if (::fstat(::dirfd(d), &st_folderu) != 0) {
        ::closedir(d);
        odmowa("fstat", folder);
    }
    struct podfolder {
        std::string nazwa;
        std::string tozsamosc;
    };
    std::vector<podfolder> foldery;
    while (dirent* w = ::readdir(d)) {
        if (std::strcmp(w->d_name, ".") == 0 || std::strcmp(w->d_name, "..") == 0) continue;
        if (w->d_type == DT_REG) {
            z.pliki.push_back(nazwa_programu(w->d_name));
        } else if (w->d_type == DT_DIR) {
            // A plain folder is on the device of its parent, unless it is a mount point; its
            // entry's inode number is then the covered one, which is still unique enough for
            // telling folders apart.
            foldery.push_back({nazwa_programu(w->d_name), std::to_string(st_folderu.st_dev) + ':' + std::to_string(w->d_ino)});
        } else {
            struct stat st {};
            if (::fstatat(::dirfd(d), w->d_name, &st, 0) != 0) continue;
            if (S_ISREG(st.st_mode))
                z.pliki.push_back(nazwa_programu(w->d_name));
            else if (S_ISDIR(st.st_mode))
                foldery.push_back({nazwa_programu(w->d_name), std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino)});
        }
    }
    ::closedir(d);
    const auto mniejszy = [](const std::string& a, const std::string& b) { return porownaj_bez_wielkosci(a, b) < 0; };
    std::sort(z.pliki.begin(), z.pliki.end(), mniejszy);
    std::sort(foldery.begin(), foldery.end(), [&](const podfolder& a, const podfolder& b) { return mniejszy(a.nazwa, b.nazwa); });
    std::string baza = folder;
    while (baza.size() > 1 && baza.back() == '\\') baza.pop_back();
    for (auto& f : foldery) {
        z.podfoldery.push_back(baza + "\\" + f.nazwa);
        z.tozsamosci.push_back(std::move(f.tozsamosc));
    }
}

std::vector<std::string> platforma_systemowa::podfoldery(const std::string& folder) {
    operacja();
    std::string baza = folder;
    while (baza.size() > 1 && baza.back() == '\\') baza.pop_back();
    auto nazwy = wpisy_rodzaju(folder, true);
    for (auto& n : nazwy) n = baza + "\\" + n;
    return nazwy;
}

std::vector<std::string> platforma_systemowa::pliki(const std::string& folder) {
    operacja();
    return wpisy_rodzaju(folder, false);
}

std::string platforma_systemowa::tozsamosc_folderu(const std::string& folder) {
    struct stat st {};
    if (::stat(sciezka_systemowa(folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino);
}

double platforma_systemowa::sekundy_od_polnocy() {
    timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm lokalny {};
    const std::time_t teraz = ts.tv_sec;
    ::localtime_r(&teraz, &lokalny);
    return lokalny.tm_hour * 3600.0 + lokalny.tm_min * 60.0 + lokalny.tm_sec + ts.tv_nsec / 1e9;
}

bool platforma_systemowa::zajmij_folder(const std::string& folder) {
    if (blokada_) return true;
    // The folder itself carries the lock, so no lock file is left behind in it.
    blokada_ = blokada_pliku::zajmij_folder(sciezka_systemowa(folder));
    return blokada_ != nullptr;
}

void platforma_systemowa::zwolnij_folder() noexcept { blokada_.reset(); }

}  // namespace kresto
