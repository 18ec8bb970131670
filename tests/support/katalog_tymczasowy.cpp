/*
 * Gives a test a temporary folder of its own, with the means to fill it with fixture files and
 * read them back. Relative fixture names pass through pod, which picks UTF-8 text or raw bytes and
 * adds the long form below a drive, so zapisz, czytaj and istnieje agree on the path of a name.
 * The probes of the file system each lay out such a folder once and keep the answer in a function
 * static for the rest of the process. The destructor removes the folder with its content, so the
 * object must outlive the use of its paths.
 */
#include "tests/support/katalog_tymczasowy.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "platform/kodowanie.h"

namespace kresto::testy {

std::string cp1250(std::string_view utf8) {
    auto wynik = utf8_na_cp1250(utf8);
    if (!wynik) throw std::invalid_argument("not representable in Windows-1250");
    return *wynik;
}

std::string crlf(std::initializer_list<std::string_view> linie) {
    std::string wynik;
    for (auto l : linie) {
        wynik += l;
        wynik += "\r\n";
    }
    return wynik;
}

namespace {

// Tests the shape of the sequences: the lead byte sets a length, and that many bytes less one of
// the form 10xxxxxx must follow. "\xC6ma" fails, as 0xC6 asks for one such byte and 'm' is not
// one, so pod takes the name as raw bytes. Empty text passes.
bool poprawny_utf8(std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
        const auto z = static_cast<unsigned char>(t[i]);
        const std::size_t dl = z < 0x80 ? 1 : (z >> 5) == 6 ? 2 : (z >> 4) == 14 ? 3 : (z >> 3) == 30 ? 4 : 0;
        // Must come before the inner loop, which reads up to t[i + dl - 1].
        if (dl == 0 || i + dl > t.size()) return false;
        for (std::size_t j = 1; j < dl; ++j)
            if ((static_cast<unsigned char>(t[i + j]) >> 6) != 2) return false;
        i += dl;
    }
    return true;
}

}  // namespace

std::filesystem::path dluga_forma(const std::filesystem::path& p) {
    // A path already in the long form has "\" as its second character, not ":", so it is never
    // prefixed twice.
    if (!p.has_root_name() || p.native().size() < 2 || p.native()[1] != ':') return p;
    // += joins the characters as they stand; the / operator would drop the prefix in front of an
    // absolute path.
    return std::filesystem::path(u8"\\\\?\\") += p;
}

std::filesystem::path pod(const std::filesystem::path& folder, std::string_view wzgledna) {
    // The element type decides the reading: char8_t is taken as UTF-8, plain char in the system's
    // own narrow encoding.
    std::filesystem::path w = poprawny_utf8(wzgledna)
                                  ? std::filesystem::path(std::u8string(wzgledna.begin(), wzgledna.end()))
                                  : std::filesystem::path(std::string(wzgledna));
    // Separators are converted before the prefix goes on, because Windows does not turn "/" into
    // "\" in a long-form path.
    return dluga_forma((folder / w).make_preferred());
}

bool dowiazania_folderow_mozliwe() {
    static const bool mozliwe = [] {
        katalog_tymczasowy k;
        std::error_code ec;
        std::filesystem::create_directory(k.sciezka() / "a", ec);
        // A relative target is resolved from the folder that holds the link, so "b" leads to the
        // "a" beside it.
        std::filesystem::create_directory_symlink("a", k.sciezka() / "b", ec);
        return !ec && std::filesystem::is_directory(k.sciezka() / "b", ec);
    }();
    return mozliwe;
}

bool nazwy_bajtowe_mozliwe() {
    static const bool mozliwe = [] {
        // Where names are Unicode the bytes are taken as some code page's letters, and the
        // name on disk is another text.
        const std::string nazwa = "\xC6ma";
        katalog_tymczasowy k;
        // zapisz throws when the system refuses the name, which counts as a "no" just like a name
        // stored as other text.
        try {
            k.zapisz(nazwa, "");
            for (const auto& w : std::filesystem::directory_iterator(k.sciezka())) {
                const auto na_dysku = w.path().filename().u8string();
                if (std::string(na_dysku.begin(), na_dysku.end()) == nazwa) return true;
            }
        } catch (const std::exception&) {}
        return false;
    }();
    return mozliwe;
}

bool wielkosc_liter_rozrozniana() {
    static const bool rozrozniana = [] {
        katalog_tymczasowy k;
        k.zapisz("a", "");
        return !k.istnieje("A");
    }();
    return rozrozniana;
}

katalog_tymczasowy::katalog_tymczasowy() {
    // Shared by all objects of the process, and atomic so that threads draw different numbers; the
    // process id keeps apart test programs running at once.
    static std::atomic<int> licznik{0};
    const auto baza = std::filesystem::temp_directory_path();
    for (;;) {
        auto kandydat = baza / ("kresto-test-" + std::to_string(::getpid()) + "-" + std::to_string(licznik++));
        // Returns false for a folder that already exists, such as one left by an earlier process
        // with the same id; the loop then tries the next number. Other failures throw.
        if (std::filesystem::create_directory(kandydat)) {
            sciezka_ = kandydat;
            break;
        }
    }
}

katalog_tymczasowy::~katalog_tymczasowy() {
    // Errors of the file-system calls go to ec, so a failed cleanup leaves a folder behind instead
    // of throwing out of the destructor.
    std::error_code ec;
    const auto caly = dluga_forma(sciezka_);
    // Tests may leave read-only folders behind; give write access back before removing.
    for (auto it = std::filesystem::recursive_directory_iterator(caly, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Links are passed over because permissions follows them and would change the target.
        // Access is added before the iterator moves on, since that step is what opens the folder.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    // The loop visits just what lies below the folder, so the folder itself needs its own call.
    std::filesystem::permissions(caly, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(caly, ec);
}

std::string katalog_tymczasowy::jako_tekst() const {
    std::string t = sciezka_.string();
    for (char& c : t)
        if (c == '/') c = '\\';
    return t;
}

std::string katalog_tymczasowy::jako_tekst(std::string_view wzgledna) const {
    std::string t = jako_tekst() + "\\" + std::string(wzgledna);
    for (char& c : t)
        if (c == '/') c = '\\';
    return t;
}

void katalog_tymczasowy::zapisz(std::string_view wzgledna, std::string_view bajty) const {
    const auto p = pod(sciezka_, wzgledna);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream plik(p, std::ios::binary | std::ios::trunc);
    plik.write(bajty.data(), static_cast<std::streamsize>(bajty.size()));
    // A failed open also leaves the stream in a failed state, and write then does nothing, so this
    // check covers both.
    if (!plik) throw std::runtime_error("cannot write " + std::string(wzgledna));
}

std::string katalog_tymczasowy::czytaj(std::string_view wzgledna) const { return czytaj_plik(pod(sciezka_, wzgledna)); }

bool katalog_tymczasowy::istnieje(std::string_view wzgledna) const {
    return std::filesystem::exists(pod(sciezka_, wzgledna));
}

std::string czytaj_plik(const std::filesystem::path& p) {
    std::ifstream plik(p, std::ios::binary);
    if (!plik) throw std::runtime_error("cannot read a file");
    // Straight into the result, without a stream's copy of it: the fuzz targets read every
    // input and output of each run.
    std::string wynik;
    std::error_code ec;
    // The size serves just to reserve memory; if it cannot be had, the loop still reads the whole
    // file.
    const auto dlugosc = std::filesystem::file_size(p, ec);
    if (!ec) wynik.reserve(static_cast<std::size_t>(dlugosc));
    char blok[1 << 16];
    while (plik) {
        plik.read(blok, sizeof blok);
        // The last block is usually short and sets the fail state, yet its bytes count: 100000
        // bytes arrive as 65536 and then 34464, and only then does the loop end.
        wynik.append(blok, static_cast<std::size_t>(plik.gcount()));
    }
    // The end of the file sets eofbit and failbit but not badbit, so only a real read error
    // throws.
    if (plik.bad()) throw std::runtime_error("cannot read a file");
    return wynik;
}

}  // namespace kresto::testy
