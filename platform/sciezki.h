// Path resolution: the file-system path that a program text names, on a file system that may
// tell case apart and may spell names in UTF-8.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace kresto {

// Resolves program texts to system paths. "\" separates components; a component that does not
// exist as spelled matches an existing entry without regard to case (exact spelling first,
// otherwise the first match in byte order), and a Windows-1250 name also matches an entry whose
// UTF-8 name is the same text. Components that match nothing are kept as spelled (converted to
// UTF-8 when they hold 8-bit letters), so that a file can be created there.
//
// The folders resolved lately are remembered by their text: a scenery spelled in another case
// than the disk would otherwise list every folder of its path again for each of its thousands
// of files. An entry is trusted only while its folder still exists. Each object has its own
// memory; one object is not for several threads at once.
class rozwiazywanie_sciezek {
public:
    // A text that cannot form a valid path (it holds a NUL byte, or the path or one of its
    // names is longer than the system takes) throws blad_wykonania: such a name is a file
    // that cannot be opened, never another, shorter one.
    std::filesystem::path sciezka(const std::string& tekst);

private:
    std::filesystem::path rozwiaz(const std::string& tekst);
    std::filesystem::path rozwiaz_folder(const std::string& folder);
    std::optional<std::filesystem::path> znany_folder(const std::string& tekst);
    void zapamietaj(const std::string& tekst, const std::filesystem::path& folder);

    std::unordered_map<std::string, std::filesystem::path> folderow_;
};

// The same without remembering anything between calls, for the few paths of a front end.
std::filesystem::path sciezka_systemowa(const std::string& tekst);

// A file-system name as a program text: Windows-1250 when the UTF-8 name can be written so,
// otherwise its bytes.
std::string nazwa_programu(const std::string& nazwa_systemowa);

}  // namespace kresto
