#include "tests/support/katalog_tymczasowy.h"

#include <atomic>
#include <fstream>
#include <sstream>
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

katalog_tymczasowy::katalog_tymczasowy() {
    static std::atomic<int> licznik{0};
    const auto baza = std::filesystem::temp_directory_path();
    for (;;) {
        auto kandydat = baza / ("kresto-test-" + std::to_string(::getpid()) + "-" + std::to_string(licznik++));
        if (std::filesystem::create_directory(kandydat)) {
            sciezka_ = kandydat;
            break;
        }
    }
}

katalog_tymczasowy::~katalog_tymczasowy() {
    std::error_code ec;
    // Tests may leave read-only folders behind; give write access back before removing.
    for (auto it = std::filesystem::recursive_directory_iterator(sciezka_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    std::filesystem::permissions(sciezka_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(sciezka_, ec);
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
    const auto p = sciezka_ / std::filesystem::path(std::string(wzgledna));
    std::filesystem::create_directories(p.parent_path());
    std::ofstream plik(p, std::ios::binary | std::ios::trunc);
    plik.write(bajty.data(), static_cast<std::streamsize>(bajty.size()));
    if (!plik) throw std::runtime_error("cannot write " + p.string());
}

std::string katalog_tymczasowy::czytaj(std::string_view wzgledna) const {
    return czytaj_plik(sciezka_ / std::filesystem::path(std::string(wzgledna)));
}

bool katalog_tymczasowy::istnieje(std::string_view wzgledna) const {
    return std::filesystem::exists(sciezka_ / std::filesystem::path(std::string(wzgledna)));
}

std::string czytaj_plik(const std::filesystem::path& p) {
    std::ifstream plik(p, std::ios::binary);
    if (!plik) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream s;
    s << plik.rdbuf();
    return s.str();
}

}  // namespace kresto::testy
