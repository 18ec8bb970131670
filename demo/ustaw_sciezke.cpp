// Build step: writes the demo's kresto.ini beside the built programs, with its simulator folder
// line naming the demo folder, so that a freshly built program opens on the demo. An output
// newer than the template is kept.
//   kresto_ustaw_sciezke TEMPLATE SIMULATOR_FOLDER OUTPUT...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/platforma_systemowa.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TEMPLATE SIMULATOR_FOLDER OUTPUT...\n", argv[0]);
        return 2;
    }
    std::ifstream wejscie(argv[1], std::ios::binary);
    std::string ini((std::istreambuf_iterator<char>(wejscie)), std::istreambuf_iterator<char>());
    if (!wejscie && !wejscie.eof()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const std::string naglowek = "[Sciezka dostepu]\r\n";
    const auto poczatek = ini.find(naglowek);
    const auto linia = poczatek == std::string::npos ? poczatek : poczatek + naglowek.size();
    const auto koniec = linia == std::string::npos ? linia : ini.find("\r\n", linia);
    if (koniec == std::string::npos) {
        std::fprintf(stderr, "%s: %s has no simulator folder line\n", argv[0], argv[1]);
        return 1;
    }
    // The file is Windows-1250 like every text of the program; a folder name that the code page
    // cannot hold keeps its bytes, as the program reads such names from the file system.
    ini.replace(linia, koniec - linia, kresto::nazwa_programu(argv[2]));
    for (int i = 3; i < argc; ++i) {
        // The step runs with every build. A file edited since the template last changed is the
        // user's configuration now and is left alone.
        std::error_code ec;
        const auto czas_wyjscia = std::filesystem::last_write_time(argv[i], ec);
        if (!ec && czas_wyjscia >= std::filesystem::last_write_time(argv[1])) continue;
        std::ofstream wyjscie(argv[i], std::ios::binary | std::ios::trunc);
        wyjscie << ini;
        if (!wyjscie.flush()) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[i]);
            return 1;
        }
    }
    return 0;
}
