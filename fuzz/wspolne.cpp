#include "fuzz/wspolne.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "state/start_programu.h"
#include "state/teksty.h"

namespace kresto::fuzz {

namespace fs = std::filesystem;

// In the system's temporary folder rather than on a memory file system: the index reserves
// 12 MB of zeros for every scenery, which a disk file system keeps as a few unwritten extents
// and a memory one has to fill with pages (measured: the runs were slower there).
srodowisko::srodowisko() : form(plat, okno) {
    plat.przed_odczytem = [this](testy::platforma_testowa& p, std::int64_t) {
        if (odczytow_zegara > 0)
            --odczytow_zegara;
        else
            p.krok = 3601;
        p.czas = std::fmod(p.czas, 86400.0);
    };
    fs::create_directories(katalog.sciezka() / "prog");
    fs::create_directories(katalog.sciezka() / "sim" / "Scenery");
    okno.folder = folder_programu();
    // Once, as the window starts once and then serves many runs.
    Form_Load(form);
}

void srodowisko::nowe_wejscie(bool bez_scenerii) {
    okno = testy::okno_testowe();
    okno.folder = folder_programu();
    plat.bez_awarii();
    plat.bezposrednio = false;
    plat.czas = 43200;
    plat.krok = 0.001;
    odczytow_zegara = 1000000;
    std::error_code ec;
    for (const char* plik : {"latarnie.scm", "lista_inc.txt", "aaa.aaa", "aaa.aab"})
        fs::remove(katalog.sciezka() / "prog" / plik, ec);
    if (!bez_scenerii) return;
    fs::remove_all(katalog.sciezka() / "sim" / "Scenery", ec);
    fs::create_directories(katalog.sciezka() / "sim" / "Scenery");
}

srodowisko& wspolne_srodowisko() {
    // Left to the process's end: the fuzzer never returns from its loop normally.
    static srodowisko* s = new srodowisko();
    return *s;
}

std::vector<std::string_view> podziel(std::string_view dane, std::size_t ile) {
    std::vector<std::string_view> czesci;
    while (czesci.size() + 1 < ile) {
        const auto poz = dane.find("\n--\n");
        if (poz == std::string_view::npos) break;
        czesci.push_back(dane.substr(0, poz));
        dane.remove_prefix(poz + 4);
    }
    czesci.push_back(dane);
    return czesci;
}

namespace {

// A repetition is written and compared in pieces of at least this many bytes, so that a short
// text repeated a million times costs a few large calls rather than a million small ones.
constexpr std::size_t najkrotszy_blok = std::size_t{1} << 17;

// As many whole copies of `bajty` end to end as make a piece (all `razy` when fewer), in a
// buffer that the next call reuses.
std::string_view blok_kopii(std::string_view bajty, std::size_t razy) {
    static std::string blok;
    blok.clear();
    if (bajty.empty() || razy == 0) return blok;
    const std::size_t kopii = std::min(razy, najkrotszy_blok / bajty.size() + 1);
    blok.reserve(kopii * bajty.size());
    blok = bajty;
    for (std::size_t jest = 1; jest < kopii;) {
        const std::size_t dodac = std::min(jest, kopii - jest);
        blok.append(blok, 0, dodac * bajty.size());
        jest += dodac;
    }
    return blok;
}

// The entries below a folder by their path below it ("/" separated, folders end in "/"), each
// file with its length.
template <typename wpis>
std::map<std::string, wpis> lista_drzewa(const fs::path& korzen) {
    std::map<std::string, wpis> wynik;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(korzen, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string nazwa = it->path().lexically_relative(korzen).string();
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            wynik[nazwa + "/"].folder = true;
        } else {
            std::error_code bez_dlugosci;
            const std::uintmax_t dlugosc = it->file_size(bez_dlugosci);
            wynik[nazwa].rozmiar = bez_dlugosci ? ~std::uintmax_t{0} : dlugosc;
        }
    }
    if (ec) std::abort();
    return wynik;
}

// Where the writes go; the only entry of the root.
constexpr std::string_view scenery = "Scenery";

// The name of an entry as the listing spells it, without a trailing "/".
std::string bez_ukosnika(std::string nazwa) {
    while (!nazwa.empty() && nazwa.back() == '/') nazwa.pop_back();
    return nazwa;
}

}  // namespace

drzewo_wejscia::drzewo_wejscia(fs::path korzen, uklad& poprzedni, std::string_view bajty)
    : korzen_(std::move(korzen)), uklad_(poprzedni) {
    na_miejscu_ = uklad_.znany && bajty == uklad_.bajty;
    // Known again once the stock is taken: an input that ended on the way leaves it unknown.
    uklad_.znany = false;
    if (na_miejscu_) return;
    uklad_.bajty = bajty;
    uklad_.wyniki.clear();
    for (const auto& [nazwa, w] : lista_drzewa<wpis>(korzen_)) stare_[bez_ukosnika(nazwa)] = w.folder;
    const std::string folder_scenerii(scenery);
    zrob_miejsce(folder_scenerii, true);
    std::error_code ec;
    fs::create_directories(korzen_ / folder_scenerii, ec);
    uzyte(folder_scenerii);
}

void drzewo_wejscia::zrob_miejsce(const std::string& klucz, bool folder) {
    std::error_code ec;
    // Above the entry (and for a folder, at it) only folders: a file left there goes.
    const auto bez_pliku = [&](const std::string& nazwa) {
        const auto it = stare_.find(nazwa);
        if (it == stare_.end() || it->second || uzyte_.contains(nazwa)) return;
        fs::remove(korzen_ / nazwa, ec);
        stare_.erase(it);
    };
    for (std::size_t i = klucz.find('/'); i != std::string::npos; i = klucz.find('/', i + 1))
        bez_pliku(klucz.substr(0, i));
    if (folder) {
        bez_pliku(klucz);
        return;
    }
    // A file where a folder was left: the folder goes, with what it holds.
    const auto it = stare_.find(klucz);
    if (it == stare_.end() || !it->second || uzyte_.contains(klucz)) return;
    fs::remove_all(korzen_ / klucz, ec);
    zapomnij(it);
}

void drzewo_wejscia::zapomnij(std::map<std::string, bool>::iterator it) {
    const std::string pod = it->first + "/";
    auto j = stare_.lower_bound(pod);
    while (j != stare_.end() && j->first.starts_with(pod)) j = stare_.erase(j);
    stare_.erase(it);
}

void drzewo_wejscia::uzyte(const std::string& klucz) {
    for (std::size_t i = klucz.find('/'); i != std::string::npos; i = klucz.find('/', i + 1))
        uzyte_.insert(klucz.substr(0, i));
    uzyte_.insert(klucz);
}

bool drzewo_wejscia::zapisz(std::string_view wzgledna, std::string_view bajty, std::size_t razy) {
    // The name as the listing of the tree spells it.
    const std::string klucz = fs::path(std::string(wzgledna)).lexically_normal().string();
    zapisane_.erase(klucz);
    if (na_miejscu_) {
        // The same writes in the same order as the last time.
        if (zapisow_ >= uklad_.wyniki.size()) std::abort();
        if (!uklad_.wyniki[zapisow_++]) return false;
        zapisane_[klucz] = {bajty, razy};
        return true;
    }
    const std::string nazwa = bez_ukosnika(klucz);
    zrob_miejsce(nazwa, false);
    const bool wynik = [&] {
        try {
            const fs::path p = testy::pod(korzen_, wzgledna);
            fs::create_directories(p.parent_path());
            std::ofstream plik(p, std::ios::binary | std::ios::trunc);
            const std::string_view blok = blok_kopii(bajty, razy);
            const std::size_t w_bloku = bajty.empty() ? 1 : blok.size() / bajty.size();
            for (std::size_t zostalo = bajty.empty() ? 0 : razy; zostalo > 0;) {
                const std::size_t kopii = std::min(zostalo, w_bloku);
                plik.write(blok.data(), static_cast<std::streamsize>(kopii * bajty.size()));
                zostalo -= kopii;
            }
            plik.close();
            return !plik.fail();
        } catch (const std::exception&) {
            return false;
        }
    }();
    uzyte(nazwa);
    uklad_.wyniki.push_back(wynik);
    if (wynik) zapisane_[klucz] = {bajty, razy};
    return wynik;
}

void drzewo_wejscia::folder(std::string_view wzgledna) {
    if (na_miejscu_) return;
    const std::string nazwa = bez_ukosnika(fs::path(std::string(wzgledna)).lexically_normal().string());
    zrob_miejsce(nazwa, true);
    std::error_code ec;
    fs::create_directories(testy::pod(korzen_, wzgledna), ec);
    uzyte(nazwa);
}

void drzewo_wejscia::spisz() {
    // What the input before left and these writes did not make goes; a folder that holds
    // nothing of this input holds nothing of it below either.
    std::error_code ec;
    for (auto it = stare_.begin(); it != stare_.end();) {
        if (uzyte_.contains(it->first)) {
            ++it;
            continue;
        }
        fs::remove_all(korzen_ / it->first, ec);
        const std::string nazwa = it->first;
        zapomnij(it);
        it = stare_.upper_bound(nazwa);
    }
    // Whatever was written, the tree is now what these writes make: a run that changes it ends
    // the fuzzer at the check.
    uklad_.znany = true;
    spis_ = lista_drzewa<wpis>(korzen_);
    for (auto& [nazwa, w] : spis_) {
        if (w.folder) continue;
        const auto it = zapisane_.find(nazwa);
        if (it != zapisane_.end() && it->second.bajty.size() * it->second.razy == w.rozmiar) {
            w.znana = it->second;
            w.z_zapisu = true;
        } else {
            w.przeczytana = testy::czytaj_plik(korzen_ / nazwa);
        }
    }
}

bool drzewo_wejscia::bez_zmian() const {
    const auto teraz = lista_drzewa<wpis>(korzen_);
    if (teraz.size() != spis_.size()) return false;
    for (auto a = teraz.begin(), b = spis_.begin(); a != teraz.end(); ++a, ++b) {
        if (a->first != b->first || a->second.folder != b->second.folder || a->second.rozmiar != b->second.rozmiar)
            return false;
        if (!b->second.folder && !rowny(korzen_ / a->first, b->second)) return false;
    }
    return true;
}

bool drzewo_wejscia::rowny(const fs::path& p, const wpis& w) const {
    if (!w.z_zapisu) return testy::czytaj_plik(p) == w.przeczytana;
    std::ifstream plik(p, std::ios::binary);
    if (!plik) return false;
    const std::string_view blok = blok_kopii(w.znana.bajty, w.znana.razy);
    const std::size_t okres = w.znana.bajty.size();
    static char bufor[1 << 16];
    std::uintmax_t przeczytane = 0;
    std::size_t faza = 0;  // the place within one copy of the file's next byte
    while (plik) {
        plik.read(bufor, sizeof bufor);
        const auto n = static_cast<std::size_t>(plik.gcount());
        przeczytane += n;
        if (przeczytane > w.rozmiar) return false;
        for (std::size_t i = 0; i < n;) {
            const std::size_t ile = std::min(n - i, blok.size() - faza);
            if (std::memcmp(bufor + i, blok.data() + faza, ile) != 0) return false;
            i += ile;
            faza = (faza + ile) % okres;
        }
    }
    return !plik.bad() && przeczytane == w.rozmiar;
}

void sprawdz_cale_wiersze(const std::string& bajty) {
    if (!bajty.empty() && !bajty.ends_with("\r\n")) std::abort();
    for (std::size_t i = bajty.find('\r'); i != std::string::npos; i = bajty.find('\r', i + 1))
        if (i + 1 >= bajty.size() || bajty[i + 1] != '\n') std::abort();
}

void sprawdz_po_przebiegu(srodowisko& s) {
    if (s.plat.liczba_otwartych() != 0) std::abort();
    if (s.form.blad != 0) std::abort();
    if (s.okno.klepsydra) std::abort();
    for (const auto& [k, wlaczona] : s.okno.wlaczone)
        if (!wlaczona) std::abort();
    int bledow = 0;
    for (const auto& k : s.okno.komunikaty) {
        if (k == teksty::wystapil_blad()) {
            ++bledow;
        } else if (k != teksty::nie_mozna_odczytac_ini() && k != teksty::brak_pliku_ini() &&
                   k != teksty::plik_ini_pusty() && k != teksty::brak_podkatalogu_scenery() &&
                   // What the window adds of a kresto.ini that configures nothing ends with the
                   // file's path.
                   k.find(teksty::plik_ini_to()) == std::string::npos) {
            std::abort();
        }
    }
    // One message for one failed run.
    if (bledow > 1) std::abort();
}

}  // namespace kresto::fuzz
