// Path resolution: the file-system path that a program text names, on a file system that may
// tell case apart and may spell names in UTF-8.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/system.h"

namespace kresto {

// Resolves program texts to system paths. On Win32 (sciezki_windows.cpp) the text is only
// converted to UTF-16, since the file system matches names without regard to case. Elsewhere
// (sciezki_posix.cpp): "\" separates components; a component that does not
// exist as spelled matches an existing entry without regard to case (exact spelling first,
// otherwise the first match in byte order), and a Windows-1250 name also matches an entry whose
// UTF-8 name is the same text. Components that match nothing are kept as spelled (converted to
// UTF-8 when they hold 8-bit letters), so that a file can be created there.
//
// The folders resolved lately are remembered by their text: a scenery spelled in another case
// than the disk would otherwise list every folder of its path again for each of its thousands
// of files. An entry is trusted only while its folder still exists.
//
// The listings of the folders in which a component was matched without regard to case are
// kept too, with every name they do not hold: a scenery that names thousands of missing files
// in a folder of tens of thousands would otherwise read and sort that folder again for each
// name. A kept listing serves only while the folder's stamp (detail::znacznik_folderu) is the
// one it was read under: any entry added, removed or renamed there since, by the program (its
// outputs, its index files) or by anybody else, makes the folder be read again. A folder that
// changed too lately for its stamp to tell (or changed while it was read, or whose system gives
// no stamp) keeps its listing for a short time only, by the object's clock: at least
// najkrotsze_trzymanie_listy seconds, and four times as long as the reading took, so that a
// scenery that names thousands of missing files in a folder just made does not read it again
// for each name, while a name added there later is seen once that time is over.
//
// Each object has its own memory; one object is not for several threads at once.
class rozwiazywanie_sciezek {
public:
    static constexpr double najkrotsze_trzymanie_listy = 0.05;

    rozwiazywanie_sciezek();
    // The clock that times the short-lived listings: seconds from any start, never going back
    // (by default the system's steady clock). For tests, which move it.
    void ustaw_zegar(std::function<double()> zegar) { zegar_ = std::move(zegar); }

    // A text that cannot form a valid path (it holds a NUL byte, or the path or one of its
    // names is longer than the system takes) throws blad_wykonania: such a name is a file
    // that cannot be opened, never another, shorter one.
    std::filesystem::path sciezka(const std::string& tekst);
    // The path and what it leads to (through links), often learnt while resolving it.
    std::pair<std::filesystem::path, detail::rodzaj_wpisu> sciezka_i_rodzaj(const std::string& tekst);
    // How the present file `nazwa` below `folder` was found (platforma::pisownia_nazwy), and
    // its name on disk below the folder as a program text in `na_dysku`.
    platforma::pisownia pisownia(const std::string& folder, const std::string& nazwa, std::string& na_dysku);

private:
    // A folder's names by their case-folded form (and by the folded Windows-1250 form of a
    // UTF-8 name): the first such name in byte order.
    struct lista_folderu {
        std::string znacznik;  // empty: kept for a short time only
        double wazna_do = 0;   // for such a listing, by zegar_
        std::unordered_map<std::string, std::string> po_nazwie;
    };

    std::filesystem::path sciezka(const std::string& tekst, std::optional<detail::rodzaj_wpisu>& rodzaj);
    std::filesystem::path rozwiaz(const std::string& tekst, std::optional<detail::rodzaj_wpisu>& rodzaj);
    std::filesystem::path rozwiaz_folder(const std::string& folder);
    // The same, with what the last component leads to when that was learnt on the way.
    std::filesystem::path rozwiaz_folder(const std::string& folder, std::optional<detail::rodzaj_wpisu>& rodzaj);
    std::filesystem::path w_folderze(const std::filesystem::path& folder, const std::string& tekst,
                                     const std::string& skladnik, std::optional<detail::rodzaj_wpisu>& rodzaj);
    std::optional<std::filesystem::path> znany_folder(const std::string& tekst);
    void zapamietaj(const std::string& tekst, const std::filesystem::path& folder);
    // Whether the nearest folder above `folder` that is remembered was found under another
    // spelling, so that a path below it cannot exist as spelled.
    bool przodek_w_innej_pisowni(const std::string& folder) const;
    std::optional<std::string> dopasuj_skladnik(const std::filesystem::path& folder, const std::string& skladnik,
                                                std::optional<detail::rodzaj_wpisu>& rodzaj);
    const lista_folderu* lista(const std::filesystem::path& folder);

    std::unordered_map<std::string, std::filesystem::path> folderow_;
    std::unordered_map<std::string, lista_folderu> list_;
    std::size_t nazw_w_listach_ = 0;
    std::function<double()> zegar_;
};

// The same without remembering anything between calls, for the few paths of a front end.
std::filesystem::path sciezka_systemowa(const std::string& tekst);

// A file-system name as a program text: Windows-1250 when the UTF-8 name can be written so,
// otherwise its bytes.
std::string nazwa_programu(const std::string& nazwa_systemowa);

}  // namespace kresto
