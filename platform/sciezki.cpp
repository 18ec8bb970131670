// Path resolution over the system's entry queries: case-insensitive and code-page-blind
// matching of components, with a memory of the folders resolved lately.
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

// The entry of `folder` that the program text `skladnik` names, when one exists.
std::optional<std::string> dopasuj_skladnik(const fs::path& folder, const std::string& skladnik) {
    if (detail::istnieje_wpis(folder / skladnik)) return skladnik;
    const std::string jako_utf8 = cp1250_na_utf8(skladnik);
    if (jako_utf8 != skladnik && detail::istnieje_wpis(folder / jako_utf8)) return jako_utf8;
    auto wpisy = detail::nazwy_wpisow(folder);
    if (!wpisy) return std::nullopt;
    std::sort(wpisy->begin(), wpisy->end());
    for (const auto& nazwa : *wpisy) {
        if (rowne_bez_wielkosci(nazwa, skladnik)) return nazwa;
        if (auto w1250 = utf8_na_cp1250(nazwa); w1250 && rowne_bez_wielkosci(*w1250, skladnik)) return nazwa;
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> rozwiazywanie_sciezek::znany_folder(const std::string& tekst) {
    auto it = folderow_.find(tekst);
    if (it == folderow_.end()) return std::nullopt;
    if (!czy_folder(it->second)) {
        folderow_.erase(it);
        return std::nullopt;
    }
    return it->second;
}

void rozwiazywanie_sciezek::zapamietaj(const std::string& tekst, const fs::path& folder) {
    if (folderow_.size() >= 4096) folderow_.clear();
    folderow_.emplace(tekst, folder);
}

// The system path of a folder text ("/" separated, no trailing "/"), through the remembered
// folders: a miss resolves the parent the same way and matches only the last component, so a
// walk down a tree costs one lookup per new folder, not one per component.
fs::path rozwiazywanie_sciezek::rozwiaz_folder(const std::string& folder) {
    if (folder.empty()) return fs::path();
    if (folder == "/") return fs::path("/");
    if (auto znany = znany_folder(folder)) return *znany;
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
    if (czy_folder(wynik)) zapamietaj(folder, wynik);
    return wynik;
}

namespace {

// The system would cut the text at a NUL byte and refuse a path or a name beyond its limits;
// either way the file named is not the one the text names.
void sprawdz_ze_mozliwa(const std::string& tekst, const fs::path& wynik) {
    if (tekst.find('\0') != std::string::npos)
        throw blad_wykonania(tekst, "the name holds a NUL byte, so it forms no valid path");
    if (wynik.native().size() > detail::najdluzsza_sciezka())
        throw blad_wykonania(tekst, "the path is longer than the system allows (" +
                                        std::to_string(detail::najdluzsza_sciezka()) + " bytes)");
    for (const auto& skladnik : wynik)
        if (skladnik.native().size() > detail::najdluzsza_nazwa())
            throw blad_wykonania(tekst, "a name in the path is longer than the system allows (" +
                                            std::to_string(detail::najdluzsza_nazwa()) + " bytes)");
}

}  // namespace

fs::path rozwiazywanie_sciezek::sciezka(const std::string& tekst) {
    fs::path wynik = rozwiaz(tekst);
    sprawdz_ze_mozliwa(tekst, wynik);
    return wynik;
}

fs::path rozwiazywanie_sciezek::rozwiaz(const std::string& tekst) {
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
        bool inna_pisownia = false;
        if (ukosnik != std::string::npos && ukosnik > 0) {
            const std::string rodzic = bez_konca.substr(0, ukosnik);
            if (auto r = znany_folder(rodzic); r && r->native() != rodzic) inna_pisownia = true;
        }
        if (!inna_pisownia && detail::istnieje_wpis(jako)) return fs::path(jako);
    }
    fs::path wynik = znany ? *znany : rozwiaz_folder(bez_konca);
    if (bez_konca.size() < jako.size() && wynik != "/") wynik /= "";
    return wynik;
}

fs::path sciezka_systemowa(const std::string& tekst) {
    rozwiazywanie_sciezek r;
    return r.sciezka(tekst);
}

std::string nazwa_programu(const std::string& nazwa_systemowa) {
    if (auto w1250 = utf8_na_cp1250(nazwa_systemowa)) return *w1250;
    return nazwa_systemowa;
}

}  // namespace kresto
