// Path resolution on POSIX, over the system's entry queries: case-insensitive and
// code-page-blind matching of components, with a memory of the folders resolved lately.
#include "platform/sciezki.h"

#include <algorithm>

#include "platform/kodowanie.h"
#include "platform/platforma.h"
#include "platform/system.h"
#include "platform/tekst.h"

namespace kresto {

namespace fs = std::filesystem;

namespace {

bool czy_folder(const fs::path& p) { return detail::rodzaj(p) == detail::rodzaj_wpisu::folder; }

// Names kept over all listings before they are dropped: some tens of MB.
constexpr std::size_t najwiecej_nazw_w_listach = std::size_t{1} << 20;

void wypelnij(std::vector<std::string>& wpisy, std::unordered_map<std::string, std::string>& po_nazwie) {
    std::sort(wpisy.begin(), wpisy.end());
    po_nazwie.clear();
    po_nazwie.reserve(wpisy.size());
    // The first in byte order wins, whichever of its two forms it matches by.
    for (auto& nazwa : wpisy) {
        if (auto w1250 = utf8_na_cp1250(nazwa); w1250 && *w1250 != nazwa) po_nazwie.emplace(na_male(*w1250), nazwa);
        po_nazwie.emplace(na_male(nazwa), std::move(nazwa));
    }
}

}  // namespace

// The listing of a folder: the kept one while the folder's stamp has not moved (or, kept
// without a stamp, for its short time), else read now; kept under the folder's stamp when it
// was the same before and after the reading, otherwise for a short time.
const rozwiazywanie_sciezek::lista_folderu* rozwiazywanie_sciezek::lista(const fs::path& folder) {
    const std::optional<std::string> przed = detail::znacznik_folderu(folder);
    const double poczatek = zegar_();
    auto it = list_.find(folder.native());
    if (it != list_.end()) {
        const lista_folderu& l = it->second;
        if (l.znacznik.empty() ? poczatek < l.wazna_do : przed && *przed == l.znacznik) return &it->second;
        nazw_w_listach_ -= l.po_nazwie.size();
        list_.erase(it);
    }
    auto wpisy = detail::nazwy_wpisow(folder);
    if (!wpisy) return nullptr;
    lista_folderu nowa;
    wypelnij(*wpisy, nowa.po_nazwie);
    const std::optional<std::string> po = detail::znacznik_folderu(folder);
    if (!przed || !po || *przed != *po) {
        // A reading of the folder costs then at most a fifth of the time of the lookups.
        const double koniec = zegar_();
        nowa.wazna_do = koniec + std::max(najkrotsze_trzymanie_listy, 4 * (koniec - poczatek));
    } else {
        nowa.znacznik = *po;
    }
    if (nazw_w_listach_ + nowa.po_nazwie.size() > najwiecej_nazw_w_listach) {
        list_.clear();
        nazw_w_listach_ = 0;
    }
    nazw_w_listach_ += nowa.po_nazwie.size();
    return &list_.insert_or_assign(folder.native(), std::move(nowa)).first->second;
}

// The entry of `folder` that the program text `skladnik` names, when one exists, and what it
// leads to when that was learnt on the way.
std::optional<std::string> rozwiazywanie_sciezek::dopasuj_skladnik(const fs::path& folder, const std::string& skladnik,
                                                                   std::optional<detail::rodzaj_wpisu>& rodzaj) {
    // Asked through links first: for a name that is there, the answer tells its kind too.
    const auto jest = [&](const std::string& nazwa) {
        const fs::path p = folder / nazwa;
        const detail::rodzaj_wpisu r = detail::rodzaj(p);
        if (r != detail::rodzaj_wpisu::brak) {
            rodzaj = r;
            return true;
        }
        if (!detail::istnieje_wpis(p)) return false;
        rodzaj = detail::rodzaj_wpisu::brak;  // a link that leads nowhere
        return true;
    };
    if (jest(skladnik)) return skladnik;
    const std::string jako_utf8 = cp1250_na_utf8(skladnik);
    if (jako_utf8 != skladnik && jest(jako_utf8)) return jako_utf8;
    for (bool pierwszy_raz = true;; pierwszy_raz = false) {
        const lista_folderu* l = lista(folder);
        if (l == nullptr) return std::nullopt;
        const auto it = l->po_nazwie.find(na_male(skladnik));
        if (it == l->po_nazwie.end()) return std::nullopt;
        // A name of a short-lived listing that has gone since (renamed, say) shows that the
        // folder changed: it is read again at once.
        if (!l->znacznik.empty() || !pierwszy_raz || jest(it->second)) return it->second;
        const auto kept = list_.find(folder.native());
        nazw_w_listach_ -= kept->second.po_nazwie.size();
        list_.erase(kept);
    }
}

// `folder / skladnik` resolved: the matching entry, or the component as spelled.
fs::path rozwiazywanie_sciezek::w_folderze(const fs::path& folder, const std::string& tekst,
                                           const std::string& skladnik, std::optional<detail::rodzaj_wpisu>& rodzaj) {
    fs::path wynik = folder;
    if (skladnik == "." || skladnik == "..") return wynik / skladnik;
    if (auto dopasowany = dopasuj_skladnik(folder, skladnik, rodzaj))
        wynik /= *dopasowany;
    else
        wynik /= cp1250_na_utf8(skladnik);
    if (!rodzaj) rodzaj = detail::rodzaj(wynik);
    if (*rodzaj == detail::rodzaj_wpisu::folder) zapamietaj(tekst, wynik);
    return wynik;
}

std::optional<fs::path> rozwiazywanie_sciezek::znany_folder(const std::string& tekst) {
    auto it = folderow_.find(tekst);
    if (it == folderow_.end()) return std::nullopt;
    if (!czy_folder(it->second)) {
        folderow_.erase(it);
        return std::nullopt;
    }
    return it->second;
}

bool rozwiazywanie_sciezek::przodek_w_innej_pisowni(const std::string& folder) const {
    for (std::size_t ukosnik = folder.rfind('/'); ukosnik != std::string::npos && ukosnik > 0;
         ukosnik = folder.rfind('/', ukosnik - 1)) {
        const std::string przodek = folder.substr(0, ukosnik);
        if (auto it = folderow_.find(przodek); it != folderow_.end()) return it->second.native() != przodek;
    }
    return false;
}

void rozwiazywanie_sciezek::zapamietaj(const std::string& tekst, const fs::path& folder) {
    if (folderow_.size() >= 4096) folderow_.clear();
    folderow_.emplace(tekst, folder);
}

// The system path of a folder text ("/" separated, no trailing "/"), through the remembered
// folders: a miss resolves the parent the same way and matches only the last component, so a
// walk down a tree costs one lookup per new folder, not one per component.
fs::path rozwiazywanie_sciezek::rozwiaz_folder(const std::string& folder) {
    std::optional<detail::rodzaj_wpisu> rodzaj;
    return rozwiaz_folder(folder, rodzaj);
}

fs::path rozwiazywanie_sciezek::rozwiaz_folder(const std::string& folder, std::optional<detail::rodzaj_wpisu>& rodzaj) {
    // Up to the nearest folder remembered (or the top), then down one component at a time,
    // without recursion: a text of thousands of components needs no stack for each. Every
    // text on the way is a beginning of `folder`, kept as its length.
    struct krok {
        std::size_t dlugosc;       // of the text of this folder
        std::size_t od_skladnika;  // where its last component begins
    };
    std::vector<krok> kroki;
    fs::path wynik;
    bool znany = false;
    for (std::size_t dlugosc = folder.size();;) {
        if (dlugosc == 0) break;
        const std::string tekst = folder.substr(0, dlugosc);
        if (tekst == "/") {
            wynik = fs::path("/");
            break;
        }
        if (auto z = znany_folder(tekst)) {
            wynik = *z;
            znany = true;
            break;
        }
        const std::size_t ukosnik = tekst.rfind('/');
        kroki.push_back({dlugosc, ukosnik == std::string::npos ? 0 : ukosnik + 1});
        if (ukosnik == std::string::npos) {
            dlugosc = 0;
        } else if (ukosnik == 0) {
            dlugosc = 1;
        } else {
            dlugosc = ukosnik;
            while (dlugosc > 1 && folder[dlugosc - 1] == '/') --dlugosc;
        }
    }
    if (kroki.empty()) {
        if (znany) rodzaj = detail::rodzaj_wpisu::folder;
        return wynik;
    }
    for (std::size_t i = kroki.size(); i-- > 0;) {
        const krok& k = kroki[i];
        std::optional<detail::rodzaj_wpisu> r;
        wynik = w_folderze(wynik, folder.substr(0, k.dlugosc),
                           folder.substr(k.od_skladnika, k.dlugosc - k.od_skladnika), r);
        if (i == 0) rodzaj = r;
    }
    return wynik;
}

namespace {

// The system would cut the text at a NUL byte and refuse a path or a name beyond its limits;
// either way the file named is not the one the text names.
void sprawdz_ze_mozliwa(const std::string& tekst, const fs::path& wynik) {
    if (tekst.find('\0') != std::string::npos) throw blad_wykonania(tekst, komunikaty::klucz::przyczyna_nul);
    if (wynik.native().size() > detail::najdluzsza_sciezka())
        throw blad_wykonania(tekst, komunikaty::klucz::przyczyna_sciezka_za_dluga,
                             {std::to_string(detail::najdluzsza_sciezka())});
    for (const auto& skladnik : wynik)
        if (skladnik.native().size() > detail::najdluzsza_nazwa())
            throw blad_wykonania(tekst, komunikaty::klucz::przyczyna_nazwa_za_dluga,
                                 {std::to_string(detail::najdluzsza_nazwa())});
}

}  // namespace

fs::path rozwiazywanie_sciezek::sciezka(const std::string& tekst) {
    std::optional<detail::rodzaj_wpisu> rodzaj;
    return sciezka(tekst, rodzaj);
}

std::pair<fs::path, detail::rodzaj_wpisu> rozwiazywanie_sciezek::sciezka_i_rodzaj(const std::string& tekst) {
    std::optional<detail::rodzaj_wpisu> rodzaj;
    fs::path p = sciezka(tekst, rodzaj);
    try {
        if (!rodzaj) rodzaj = detail::rodzaj(p);
    } catch (const detail::blad_zapytania& e) {
        throw detail::blad_zapytania(tekst, e.przyczyna());
    }
    return {std::move(p), *rodzaj};
}

fs::path rozwiazywanie_sciezek::sciezka(const std::string& tekst, std::optional<detail::rodzaj_wpisu>& rodzaj) {
    fs::path wynik;
    try {
        wynik = rozwiaz(tekst, rodzaj);
    } catch (const detail::blad_zapytania& e) {
        // Told of the name that the program asked about, whichever folder on its way failed.
        throw detail::blad_zapytania(tekst, e.przyczyna());
    }
    sprawdz_ze_mozliwa(tekst, wynik);
    return wynik;
}

fs::path rozwiazywanie_sciezek::rozwiaz(const std::string& tekst, std::optional<detail::rodzaj_wpisu>& rodzaj) {
    if (tekst.find('\0') != std::string::npos) return fs::path();
    std::string jako = tekst;
    std::replace(jako.begin(), jako.end(), '\\', '/');
    if (jako.empty()) return fs::path();
    std::string bez_konca = jako;
    while (bez_konca.size() > 1 && bez_konca.back() == '/') bez_konca.pop_back();
    // A folder met before costs one check; otherwise the common case: the path exists as
    // spelled, one system call.
    auto znany = znany_folder(bez_konca);
    if (!znany) {
        // When the folder above was found under another spelling, the path as spelled cannot
        // exist, and the check is skipped.
        const std::size_t ukosnik = bez_konca.rfind('/');
        std::optional<fs::path> inna_pisownia;
        std::string rodzic;
        bool przodek_inaczej = false;
        if (ukosnik != std::string::npos && ukosnik > 0) {
            rodzic = bez_konca.substr(0, ukosnik);
            // Taken without a check: an entry found in it shows that it is still there, and
            // only a miss asks whether the folder itself went away.
            if (auto it = folderow_.find(rodzic); it != folderow_.end()) {
                if (it->second.native() != rodzic) inna_pisownia = it->second;
            } else if (!folderow_.empty()) {
                // The same holds for a folder further up: a scenery's new folders are met below
                // folders already found.
                przodek_inaczej = przodek_w_innej_pisowni(rodzic);
            }
        }
        if (inna_pisownia) {
            if (bez_konca.size() == jako.size() && ukosnik + 1 < bez_konca.size()) {
                std::optional<detail::rodzaj_wpisu> r;
                fs::path wynik = w_folderze(*inna_pisownia, bez_konca, bez_konca.substr(ukosnik + 1), r);
                if (*r != detail::rodzaj_wpisu::brak || czy_folder(*inna_pisownia)) {
                    rodzaj = r;
                    return wynik;
                }
            } else if (czy_folder(*inna_pisownia)) {
                return rozwiaz_folder(bez_konca) / "";
            }
            // The folder went away: the path is resolved again from its top.
            folderow_.erase(rodzic);
            inna_pisownia.reset();
        }
        if (!inna_pisownia && !przodek_inaczej) {
            // Through links first, which tells the kind of what is there; then the link itself.
            if (const detail::rodzaj_wpisu r = detail::rodzaj(jako); r != detail::rodzaj_wpisu::brak) {
                rodzaj = r;
                return fs::path(jako);
            }
            if (detail::istnieje_wpis(jako)) {
                rodzaj = detail::rodzaj_wpisu::brak;
                return fs::path(jako);
            }
        }
    }
    // The kind learnt on the way holds for the text without a trailing "/" only.
    std::optional<detail::rodzaj_wpisu> po_drodze;
    fs::path wynik = znany ? *znany : rozwiaz_folder(bez_konca, po_drodze);
    if (bez_konca.size() < jako.size()) {
        if (wynik != "/") wynik /= "";
    } else {
        rodzaj = znany ? detail::rodzaj_wpisu::folder : po_drodze;
    }
    return wynik;
}

// The names on disk of the components below the folder, as the resolution found them.
platforma::pisownia rozwiazywanie_sciezek::pisownia(const std::string& folder, const std::string& nazwa,
                                                    std::string& na_dysku) {
    using pisownia = platforma::pisownia;
    std::string baza = sciezka(folder).native();
    const std::string cala = sciezka(folder + nazwa).native();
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

}  // namespace kresto
