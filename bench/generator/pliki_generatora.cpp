// What every part of the generator writes with.
#include "bench/generator/pliki_generatora.h"

#include <cstdio>
#include <stdexcept>

#include "platform/kodowanie.h"

namespace kresto::bench {

namespace fs = std::filesystem;

// A failed conversion is a logic_error here because the texts are the program's own literals;
// sciezka_do_ini throws runtime_error, as its path comes from the user.
std::string pl(std::string_view utf8) {
    auto w = utf8_na_cp1250(utf8);
    if (!w) throw std::logic_error("text not representable in Windows-1250");
    return *w;
}

void zapisz_plik(const fs::path& sciezka, std::string_view bajty) {
    // Callers can therefore name a file in a nested folder without preparing the folder first.
    fs::create_directories(sciezka.parent_path());
    std::FILE* f = std::fopen(sciezka.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot create " + sciezka.string());
    const bool dobrze = std::fwrite(bajty.data(), 1, bajty.size(), f) == bajty.size();
    // fclose stands first in the condition so that the file is closed after a short write too.
    if (std::fclose(f) != 0 || !dobrze) throw std::runtime_error("cannot write " + sciezka.string());
}

std::string sciezka_do_ini(const fs::path& folder) {
    auto w = utf8_na_cp1250(fs::absolute(folder).lexically_normal().generic_string());
    if (!w) throw std::runtime_error("the output path cannot be written in Windows-1250");
    std::string s = *w;
    // Normalising keeps a final separator: "/a/b/" stays so and becomes "/a/b" here.
    if (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

std::string sekcje_latarni_ini() {
    return "[Includ latarni]\r\nobiekty/latarnie/latarnia_parkowa.inc\r\n"
           "[Skladnia includu]\r\nn x z y r 0 t\r\n"
           "[Kat doliczany]\r\n90\r\n"
           "[Doliczana wspolrzedna wysokosciowa]\r\n0.15\r\n"
           "[Tekstura]\r\ntekstury/latarnie/latarnia.bmp\r\n";
}

}  // namespace kresto::bench
