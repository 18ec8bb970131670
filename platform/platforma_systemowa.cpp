// The files by number over the system calls, the clock, the run lock and the program folder.
#include "platform/platforma_systemowa.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/blokada_pliku.h"
#include "platform/kodowanie.h"
#include "platform/pliki_rekordow.h"
#include "platform/pliki_tekstowe.h"
#include "platform/system.h"

namespace kresto {

namespace fs = std::filesystem;

std::string tekst_folderu(const fs::path& sciezka) {
    // The folder's name in UTF-8 on every system: a narrow path text of Windows is in the
    // system's code page, which may lack its letters.
    const std::u8string utf8 = sciezka.u8string();
    std::string tekst = nazwa_programu(std::string(utf8.begin(), utf8.end()));
    std::replace(tekst.begin(), tekst.end(), '/', '\\');
    return tekst;
}

bool sciezka_wyrazalna(const fs::path& sciezka) {
    const std::u8string utf8 = sciezka.u8string();
    if (fs::path::preferred_separator == '\\') return utf8_na_cp1250(std::string(utf8.begin(), utf8.end())).has_value();
    return utf8.find(u8'\\') == std::u8string::npos;
}

komunikaty::klucz powod_niewyrazalnej(bool domyslny) {
    using komunikaty::klucz;
    if (fs::path::preferred_separator == '\\')
        return domyslny ? klucz::folder_spoza_cp1250_domyslny : klucz::folder_spoza_cp1250;
    return domyslny ? klucz::folder_z_ukosnikiem_domyslny : klucz::folder_z_ukosnikiem;
}

namespace {

fs::path folder_wykonywalnego() {
    const auto exe = detail::plik_wykonywalny();
    return exe ? exe->parent_path() : fs::current_path();
}

}  // namespace

std::string folder_pliku_wykonywalnego() { return tekst_folderu(folder_wykonywalnego()); }

namespace {

// The example kresto.ini of an installed program (PREFIX/share/kresto beside PREFIX/bin, and no
// kresto.ini beside the program); nothing for a portable one.
std::optional<fs::path> przyklad_instalacji(const fs::path& bin) {
    std::error_code ec;
    fs::path przyklad = bin.parent_path() / "share" / "kresto" / "kresto.ini";
    if (bin.filename() != "bin" || fs::exists(bin / "kresto.ini", ec) || !fs::is_regular_file(przyklad, ec))
        return std::nullopt;
    return przyklad;
}

std::optional<std::string> bajty(const fs::path& p) {
    std::ifstream plik(p, std::ios::binary);
    if (!plik) return std::nullopt;
    std::string tresc((std::istreambuf_iterator<char>(plik)), std::istreambuf_iterator<char>());
    if (plik.bad()) return std::nullopt;
    return tresc;
}

}  // namespace

bool konfiguracja_z_przykladu() {
    const auto exe = detail::plik_wykonywalny();
    if (!exe) return false;
    const auto przyklad = przyklad_instalacji(exe->parent_path());
    if (!przyklad) return false;
    const auto wzor = bajty(*przyklad);
    const auto kopia = bajty(sciezka_folderu_programu() / "kresto.ini");
    return wzor && kopia && *wzor == *kopia;
}

fs::path sciezka_folderu_programu() {
    const auto exe = detail::plik_wykonywalny();
    if (!exe) return folder_wykonywalnego();
    std::error_code ec;
    fs::path bin = exe->parent_path();
    const auto przyklad_albo_brak = przyklad_instalacji(bin);
    if (!przyklad_albo_brak) return bin;
    const fs::path& przyklad = *przyklad_albo_brak;
    const auto dane = detail::folder_danych_uzytkownika();
    if (!dane) return bin;
    fs::path folder = *dane / "kresto";
    fs::create_directories(folder, ec);
    // The user's own configuration once made is never replaced; a folder that could not be
    // made leaves the start-up to report the missing kresto.ini.
    if (!fs::exists(folder / "kresto.ini", ec)) fs::copy_file(przyklad, folder / "kresto.ini", ec);
    return folder;
}

std::string folder_programu() { return tekst_folderu(sciezka_folderu_programu()); }

// One open file: its system file and, by its kind, the lines or the records over it.
struct platforma_systemowa::plik {
    enum class tryb { odczyt, zapis, rekordy } rodzaj;
    detail::uchwyt fd = detail::brak_uchwytu;
    std::string nazwa;
    std::optional<detail::wejscie_tekstowe> wejscie;
    std::optional<detail::wyjscie_tekstowe> wyjscie;
    std::optional<detail::plik_rekordow> rekordy;

    plik(tryb r, detail::uchwyt u, std::string n) : rodzaj(r), fd(u), nazwa(std::move(n)) {}
    plik(const plik&) = delete;
    plik& operator=(const plik&) = delete;

    // Hands what is buffered to the system and closes the file, once. The first failure is
    // thrown when asked for, after the file has been closed all the same.
    void zamknij(bool zglos) {
        if (fd == detail::brak_uchwytu) return;
        std::optional<blad_wykonania> blad;
        if (wyjscie) {
            try {
                wyjscie->oproznij();
            } catch (const blad_wykonania& e) {
                blad = e;
            }
        }
        if (rekordy && !rekordy->zamknij() && !blad)
            blad = blad_wykonania(nazwa, "write: " + detail::przyczyna_systemowa());
        const detail::uchwyt u = fd;
        fd = detail::brak_uchwytu;
        try {
            detail::zamknij_plik(u, nazwa);
        } catch (const blad_wykonania& e) {
            if (!blad) blad = e;
        }
        if (blad && zglos) throw *blad;
    }

    // What could not be written is lost, as on any failed write. Keeping the failure needs
    // memory, which may be what ran out; a destructor must not throw either way.
    ~plik() {
        try {
            zamknij(false);
        } catch (...) {}
    }
};

platforma_systemowa::platforma_systemowa(std::size_t pamiec_rekordow) : pamiec_rekordow_(pamiec_rekordow) {}
platforma_systemowa::~platforma_systemowa() { zamknij_wszystkie(); }

platforma_systemowa::plik& platforma_systemowa::otwarty(int numer) {
    if (numer < 1 || numer > najwyzszy_numer_pliku || !pliki_[static_cast<std::size_t>(numer)])
        throw blad_wykonania(komunikaty::klucz::przyczyna_numer_nieotwarty, {std::to_string(numer)});
    return *pliki_[static_cast<std::size_t>(numer)];
}

namespace {

void sprawdz_wolny(const std::array<std::unique_ptr<platforma_systemowa::plik>, 5>& pliki, int numer) {
    if (numer < 1 || numer > platforma::najwyzszy_numer_pliku)
        throw blad_wykonania(komunikaty::klucz::przyczyna_zly_numer, {std::to_string(numer)});
    if (pliki[static_cast<std::size_t>(numer)])
        throw blad_wykonania(komunikaty::klucz::przyczyna_numer_otwarty, {std::to_string(numer)});
}

}  // namespace

void platforma_systemowa::otworz(int numer, const std::string& sciezka, detail::otwarcie jak,
                                 std::size_t rozmiar_rekordu) {
    sprawdz_wolny(pliki_, numer);
    try {
        const auto rodzaj = jak == detail::otwarcie::odczyt    ? plik::tryb::odczyt
                            : jak == detail::otwarcie::rekordy ? plik::tryb::rekordy
                                                               : plik::tryb::zapis;
        auto f = std::make_unique<plik>(rodzaj, detail::brak_uchwytu, sciezka);
        // The file that the last question found opens at the path found then, without a
        // second resolution; should that fail (the file is gone or renamed since), the name is
        // resolved and opened as any other.
        const bool sprawdzony = jak == detail::otwarcie::odczyt && !sprawdzony_.empty() && sciezka == sprawdzony_;
        sprawdzony_.clear();
        // Only the first opening of the file just made.
        const bool same_zera = jak == detail::otwarcie::rekordy && !zera_.empty() && sciezka == zera_;
        if (jak != detail::otwarcie::odczyt && (jak != detail::otwarcie::rekordy || sciezka == zera_)) zera_.clear();
        detail::uchwyt u = detail::brak_uchwytu;
        if (sprawdzony) {
            try {
                u = detail::otworz_plik(sprawdzona_sciezka_, jak, sciezka);
            } catch (const blad_wykonania&) {}
        }
        if (u == detail::brak_uchwytu) u = detail::otworz_plik(systemowa(sciezka), jak, sciezka);
        f->fd = u;
        switch (jak) {
            case detail::otwarcie::odczyt:
                f->wejscie.emplace(u, f->nazwa, zapas_bufora_);
                break;
            case detail::otwarcie::zapis:
                f->wyjscie.emplace(u, f->nazwa, 0);
                break;
            case detail::otwarcie::dopisanie:
                f->wyjscie.emplace(u, f->nazwa, detail::dlugosc(u, f->nazwa));
                break;
            case detail::otwarcie::rekordy:
                f->rekordy.emplace(u, f->nazwa, rozmiar_rekordu, pamiec_rekordow_, same_zera);
                break;
        }
        pliki_[static_cast<std::size_t>(numer)] = std::move(f);
    } catch (const std::bad_alloc&) {
        // No line is being held yet: this is no "out of string space" but a failure to open.
        throw blad_wykonania(sciezka, komunikaty::klucz::przyczyna_otwarcie_brak_pamieci);
    }
}

void platforma_systemowa::otworz_do_odczytu(int numer, const std::string& sciezka) {
    otworz(numer, sciezka, detail::otwarcie::odczyt, 0);
}

void platforma_systemowa::otworz_do_zapisu(int numer, const std::string& sciezka) {
    otworz(numer, sciezka, detail::otwarcie::zapis, 0);
}

void platforma_systemowa::otworz_do_dopisania(int numer, const std::string& sciezka) {
    otworz(numer, sciezka, detail::otwarcie::dopisanie, 0);
}

void platforma_systemowa::otworz_rekordy(int numer, const std::string& sciezka, std::size_t rozmiar_rekordu) {
    if (rozmiar_rekordu == 0) throw blad_wykonania(komunikaty::klucz::przyczyna_rekord_zerowy);
    otworz(numer, sciezka, detail::otwarcie::rekordy, rozmiar_rekordu);
}

void platforma_systemowa::zamknij_wszystkie() noexcept {
    for (auto& f : pliki_) f.reset();
}

void platforma_systemowa::zamknij_wszystkie_sprawdzajac() {
    std::optional<blad_wykonania> blad;
    for (auto& f : pliki_) {
        if (!f) continue;
        try {
            f->zamknij(true);
        } catch (const blad_wykonania& e) {
            if (!blad) blad = e;
        }
        f.reset();
    }
    if (blad) throw *blad;
}

void platforma_systemowa::zamknij(int numer) noexcept {
    if (numer < 1 || numer > najwyzszy_numer_pliku) return;
    std::unique_ptr<plik>& f = pliki_[static_cast<std::size_t>(numer)];
    // A reading opens thousands of files one after another, each in the buffer of the last.
    if (f && f->wejscie) f->wejscie->oddaj_bufor(zapas_bufora_);
    f.reset();
}

void platforma_systemowa::zamknij_sprawdzajac(int numer) {
    if (numer < 1 || numer > najwyzszy_numer_pliku) return;
    std::unique_ptr<plik> f = std::move(pliki_[static_cast<std::size_t>(numer)]);
    if (f) f->zamknij(true);
}

int platforma_systemowa::liczba_otwartych() const noexcept {
    return static_cast<int>(std::count_if(pliki_.begin(), pliki_.end(), [](const auto& f) { return f != nullptr; }));
}

void platforma_systemowa::czytaj_linie(int numer, std::string& linia) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::odczyt) throw blad_wykonania(komunikaty::klucz::przyczyna_nie_do_odczytu, {f.nazwa});
    try {
        f.wejscie->czytaj_linie(linia);
    } catch (const std::bad_alloc&) {
        // Holding the line, or the buffer that grows to the line's length, is all that needs
        // memory here.
        throw brak_miejsca_na_linie();
    }
}

void platforma_systemowa::czytaj_wiersze(int numer, paczka_linii& paczka) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::odczyt) throw blad_wykonania(komunikaty::klucz::przyczyna_nie_do_odczytu, {f.nazwa});
    try {
        f.wejscie->czytaj_wiersze(paczka);
    } catch (const std::bad_alloc&) {
        throw brak_miejsca_na_linie();
    }
}

bool platforma_systemowa::koniec_pliku(int numer) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::odczyt) throw blad_wykonania(komunikaty::klucz::przyczyna_nie_do_odczytu, {f.nazwa});
    return f.wejscie->koniec();
}

void platforma_systemowa::zapisz_linie(int numer, std::string_view tekst) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::zapis) throw blad_wykonania(komunikaty::klucz::przyczyna_nie_do_zapisu, {f.nazwa});
    f.wyjscie->zapisz_linie(tekst);
}

void platforma_systemowa::czytaj_rekord(int numer, std::int64_t numer_rekordu, void* bufor) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::rekordy) throw blad_wykonania(komunikaty::klucz::przyczyna_nie_rekordy, {f.nazwa});
    if (numer_rekordu < 1)
        throw blad_wykonania(komunikaty::klucz::przyczyna_zly_rekord, {std::to_string(numer_rekordu)});
    f.rekordy->czytaj(numer_rekordu, bufor);
}

void platforma_systemowa::zapisz_rekord(int numer, std::int64_t numer_rekordu, const void* bufor) {
    plik& f = otwarty(numer);
    if (f.rodzaj != plik::tryb::rekordy) throw blad_wykonania(komunikaty::klucz::przyczyna_nie_rekordy, {f.nazwa});
    if (numer_rekordu < 1)
        throw blad_wykonania(komunikaty::klucz::przyczyna_zly_rekord, {std::to_string(numer_rekordu)});
    f.rekordy->zapisz(numer_rekordu, bufor);
}

detail::plik_rekordow* platforma_systemowa::rekordy_bezposrednio(int numer) noexcept {
    if (numer < 1 || numer > najwyzszy_numer_pliku) return nullptr;
    const auto& f = pliki_[static_cast<std::size_t>(numer)];
    if (!f || f->rodzaj != plik::tryb::rekordy) return nullptr;
    return &*f->rekordy;
}

void platforma_systemowa::oddaj_wolna_pamiec() noexcept { detail::oddaj_wolna_pamiec_sterty(); }

void platforma_systemowa::utworz_plik_zer(const std::string& sciezka, std::int64_t liczba_bajtow) {
    sprawdzony_.clear();
    zera_.clear();
    const detail::uchwyt u = detail::otworz_plik(systemowa(sciezka), detail::otwarcie::zapis, sciezka);
    // The blocks are reserved now, so that a full disk shows here rather than later: by the
    // file system when it can (its reserved blocks read as zeros), by writing zeros otherwise.
    // An empty file needs neither.
    if (liczba_bajtow > 0 && !detail::zarezerwuj(u, static_cast<std::uint64_t>(liczba_bajtow))) {
        try {
            const std::vector<char> zera(static_cast<std::size_t>(std::min<std::int64_t>(liczba_bajtow, 1 << 20)), 0);
            std::int64_t zostalo = liczba_bajtow;
            while (zostalo > 0) {
                const std::size_t ile =
                    static_cast<std::size_t>(std::min<std::int64_t>(zostalo, static_cast<std::int64_t>(zera.size())));
                detail::zapisz(u, zera.data(), ile, sciezka);
                zostalo -= static_cast<std::int64_t>(ile);
            }
        } catch (...) {
            detail::porzuc_plik(u);
            throw;
        }
    }
    detail::zamknij_plik(u, sciezka);
    // A record file open now, whatever name it was opened under, could write its pages into
    // the new one at its close.
    if (std::none_of(pliki_.begin(), pliki_.end(), [](const auto& f) { return f && f->rodzaj == plik::tryb::rekordy; }))
        zera_ = sciezka;
}

std::int64_t platforma_systemowa::dlugosc_pliku(const std::string& sciezka) {
    // An open record or output file is longer than the disk shows until it is closed.
    for (const auto& f : pliki_) {
        if (f && f->nazwa == sciezka) {
            if (f->rodzaj == plik::tryb::rekordy) return f->rekordy->dlugosc();
            if (f->rodzaj == plik::tryb::zapis) f->wyjscie->oproznij();
        }
    }
    return static_cast<std::int64_t>(detail::dlugosc(systemowa(sciezka), sciezka));
}

void platforma_systemowa::usun_plik(const std::string& sciezka) {
    sprawdzony_.clear();
    zera_.clear();
    const fs::path p = systemowa(sciezka);
    // A record file deleted while open is not written back: nobody can read it any more. Up
    // to its deletion it shows its real length.
    plik* rekordy = nullptr;
    for (const auto& f : pliki_)
        if (f && f->rodzaj == plik::tryb::rekordy && f->nazwa == sciezka) rekordy = f.get();
    if (rekordy != nullptr) rekordy->rekordy->przed_usunieciem();
    detail::usun(p, sciezka);
    if (rekordy != nullptr) rekordy->rekordy->po_usunieciu();
}

void platforma_systemowa::zachowaj_kopie(const std::string& plik, const std::string& kopia) {
    sprawdzony_.clear();
    zera_.clear();
    const fs::path z = systemowa(plik);
    std::optional<std::uint64_t> dlugosc;
    try {
        dlugosc = detail::dlugosc_wlasnego(z, plik);
    } catch (const blad_wykonania&) {
        // Not a file of the program's own: kept it is not, and the opening that would empty it
        // refuses it with its own cause.
        return;
    }
    if (!dlugosc || *dlugosc == 0) return;
    const fs::path na = systemowa(kopia);
    // The rename would replace a link rather than write through it; it is refused all the same,
    // as every other opening of a program's file refuses one.
    detail::dlugosc_wlasnego(na, kopia);
    detail::przemianuj(z, na, plik);
}

bool platforma_systemowa::plik_istnieje(const std::string& sciezka) {
    sprawdzony_.clear();
    auto [p, rodzaj] = sciezki_.sciezka_i_rodzaj(sciezka);
    const bool jest = rodzaj == detail::rodzaj_wpisu::plik && !detail::ukryty_lub_systemowy(p);
    // A reading asks for each scenery file whether it is there and then opens it.
    if (jest) {
        sprawdzony_ = sciezka;
        sprawdzona_sciezka_ = std::move(p);
    }
    return jest;
}

bool platforma_systemowa::folder_istnieje(const std::string& sciezka) {
    try {
        return sciezki_.sciezka_i_rodzaj(sciezka).second == detail::rodzaj_wpisu::folder;
    } catch (const detail::blad_zapytania&) {
        throw;
    } catch (const blad_wykonania&) {
        return false;
    }
}

// Judged on the components that the resolution chose, so that the answer agrees with the file
// that a reading opens. When the two resolutions cannot be lined up, nothing is claimed.
platforma::pisownia platforma_systemowa::pisownia_nazwy(const std::string& folder, const std::string& nazwa,
                                                        std::string& na_dysku) {
    na_dysku = nazwa;
    if (!plik_istnieje(folder + nazwa)) return pisownia::brak;
    return sciezki_.pisownia(folder, nazwa, na_dysku);
}

double platforma_systemowa::sekundy_od_polnocy() { return detail::sekundy_od_polnocy(); }

std::string platforma_systemowa::sciezka_do_pokazania(const std::string& sciezka) {
    try {
        const std::u8string utf8 = systemowa(sciezka).u8string();
        return nazwa_programu(std::string(utf8.begin(), utf8.end()));
    } catch (const blad_wykonania&) {
        return sciezka;  // a name that forms no path is shown as the program spells it
    }
}

bool platforma_systemowa::zajmij_folder(const std::string& folder) {
    if (blokada_) return true;
    // The folder itself carries the lock, so no lock file is left behind in it.
    blokada_ = blokada_pliku::zajmij_folder(systemowa(folder), folder);
    return blokada_ != nullptr;
}

void platforma_systemowa::zwolnij_folder() noexcept { blokada_.reset(); }

}  // namespace kresto
