// Folder listings: the subfolders and files of a folder as program texts, in the order of the
// program's case-insensitive comparison, with the identities that keep a walk from looping.
#include <algorithm>

#include "platform/platforma_systemowa.h"
#include "platform/system.h"
#include "platform/tekst.h"

namespace kresto {

namespace {

// Lists a folder either whole in one read, or as subfolders or files alone, with one read for each
// call. Both ways turn system names into program texts before sorting, so the order is that of the
// names the program sees. Subfolders then get the folder's path in front, while files stay bare
// names.
bool mniejszy(const std::string& a, const std::string& b) { return porownaj_bez_wielkosci(a, b) < 0; }

// Drops every trailing "\", so that joining adds exactly one, but leaves a text that is only "\"
// as it is.
std::string bez_ukosnika(const std::string& folder) {
    std::string baza = folder;
    while (baza.size() > 1 && baza.back() == '\\') baza.pop_back();
    return baza;
}

}  // namespace

void platforma_systemowa::czytaj_folder(const std::string& folder, zawartosc_folderu& z) {
    z.podfoldery.clear();
    z.tozsamosci.clear();
    z.pliki.clear();
    // Name and identity are sorted as one item, because the caller matches podfoldery[i] with
    // tozsamosci[i]; sorting the names alone would pair folders with the wrong identities.
    struct podfolder {
        std::string nazwa;
        std::string tozsamosc;
    };
    std::vector<podfolder> foldery;
    // Entries that are neither file nor folder are left out. If this read throws, z is already
    // empty and holds nothing of an earlier folder.
    for (auto& w : detail::wpisy_folderu(systemowa(folder), folder)) {
        if (w.rodzaj == detail::rodzaj_wpisu::plik)
            z.pliki.push_back(nazwa_programu(w.nazwa));
        else if (w.rodzaj == detail::rodzaj_wpisu::folder)
            foldery.push_back({nazwa_programu(w.nazwa), std::move(w.tozsamosc)});
    }
    std::sort(z.pliki.begin(), z.pliki.end(), mniejszy);
    std::sort(foldery.begin(), foldery.end(),
              [](const podfolder& a, const podfolder& b) { return mniejszy(a.nazwa, b.nazwa); });
    const std::string baza = bez_ukosnika(folder);
    for (auto& f : foldery) {
        z.podfoldery.push_back(baza + "\\" + f.nazwa);
        z.tozsamosci.push_back(std::move(f.tozsamosc));
    }
}

namespace {

std::vector<std::string> wpisy_rodzaju(const std::filesystem::path& p, const std::string& folder,
                                       detail::rodzaj_wpisu rodzaj) {
    std::vector<std::string> wynik;
    for (const auto& w : detail::wpisy_folderu(p, folder))
        if (w.rodzaj == rodzaj) wynik.push_back(nazwa_programu(w.nazwa));
    std::sort(wynik.begin(), wynik.end(), mniejszy);
    return wynik;
}

}  // namespace

std::vector<std::string> platforma_systemowa::podfoldery(const std::string& folder) {
    const std::string przedrostek = bez_ukosnika(folder) + "\\";
    auto nazwy = wpisy_rodzaju(systemowa(folder), folder, detail::rodzaj_wpisu::folder);
    // The prefix goes on after sorting, so names alone decide the order, as in czytaj_folder.
    for (auto& n : nazwy) n.insert(0, przedrostek);
    return nazwy;
}

std::vector<std::string> platforma_systemowa::pliki(const std::string& folder) {
    return wpisy_rodzaju(systemowa(folder), folder, detail::rodzaj_wpisu::plik);
}

std::string platforma_systemowa::tozsamosc_folderu(const std::string& folder) {
    try {
        // Only blad_wykonania becomes the empty "cannot tell" answer; other exceptions, such as
        // std::bad_alloc, still reach the caller.
        return detail::tozsamosc_folderu(systemowa(folder));
    } catch (const blad_wykonania&) {
        return {};  // no folder can be there
    }
}

}  // namespace kresto
