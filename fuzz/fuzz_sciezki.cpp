// The path resolution on a small folder tree that the bytes choose, with names in any case and
// in either code page.
//
// The input is parts cut at "\n--\n": the first lists the tree, one path a line ("/" between
// folders; a path that ends in "/" is a folder, any other a file); each later part is a program
// text to resolve below the tree's folder, by one resolver in turn, so that each text meets what
// the resolver remembers of the texts before it. Every input gets a folder of its own.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fuzz/wspolne.h"
#include "tests/support/katalog_tymczasowy.h"
#include "platform/kodowanie.h"
#include "platform/platforma.h"
#include "platform/sciezki.h"
#include "platform/system.h"
#include "platform/tekst.h"

namespace {

namespace fs = std::filesystem;
using namespace kresto;

bool odmowiona(const std::function<void()>& rozwiaz) {
    try {
        rozwiaz();
    } catch (const blad_wykonania&) {
        return true;
    }
    return false;
}

// Program texts cut at both separators, without empty components.
std::vector<std::string> skladniki(const std::string& tekst) {
    std::vector<std::string> wynik;
    std::string biezacy;
    for (const char z : tekst) {
        if (z == '\\' || z == '/') {
            if (!biezacy.empty()) wynik.push_back(std::move(biezacy));
            biezacy.clear();
        } else {
            biezacy += z;
        }
    }
    if (!biezacy.empty()) wynik.push_back(std::move(biezacy));
    return wynik;
}

// Whether the entry `nazwa` on disk is one that the program text `skladnik` may name: the same
// bytes, the same letters in another case, or the same text in the other code page.
bool pasuje(const std::string& nazwa, const std::string& skladnik) {
    if (nazwa == skladnik || rowne_bez_wielkosci(nazwa, skladnik) || cp1250_na_utf8(skladnik) == nazwa) return true;
    const auto w1250 = utf8_na_cp1250(nazwa);
    return w1250 && rowne_bez_wielkosci(*w1250, skladnik);
}

// Whether the text, in the longest spelling that its resolution can give it (UTF-8), passes the
// system's limits of a path or of a name.
bool za_dluga(const std::string& tekst) {
    if (cp1250_na_utf8(tekst).size() > detail::najdluzsza_sciezka()) return true;
    for (const auto& sk : skladniki(tekst))
        if (cp1250_na_utf8(sk).size() > detail::najdluzsza_nazwa()) return true;
    return false;
}

bool istnieje(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    // No program state here: a heap that holds only the trees keeps the leak checks cheap.
    static testy::katalog_tymczasowy& katalog = *new testy::katalog_tymczasowy();
    static std::uint64_t licznik = 0;
    const fs::path drzewa = katalog.sciezka() / "drzewa";
    std::error_code ec;
    fs::remove_all(drzewa, ec);
    const std::string nazwa_korzenia = std::to_string(licznik++);
    const fs::path korzen = drzewa / nazwa_korzenia;
    fs::create_directories(korzen);
    const std::string tekst_korzenia = katalog.jako_tekst("drzewa\\" + nazwa_korzenia);

    const auto czesci = fuzz::podziel(std::string_view(reinterpret_cast<const char*>(dane), rozmiar), 17);
    std::vector<std::string> pierwsze;  // names directly in the tree's folder
    std::string_view lista = czesci[0];
    for (int n = 0; !lista.empty() && n < 32; ++n) {
        const auto koniec = lista.find('\n');
        const std::string wpis(lista.substr(0, koniec));
        lista = koniec == std::string_view::npos ? std::string_view() : lista.substr(koniec + 1);
        if (wpis.empty() || wpis.size() > 100 || wpis.front() == '/' || wpis.find('\0') != std::string::npos) continue;
        bool w_gore = false;
        for (const auto& sk : fs::path(wpis)) w_gore = w_gore || sk == "." || sk == "..";
        if (w_gore) continue;
        if (wpis.back() == '/')
            fs::create_directories(korzen / wpis, ec);
        else
            try {
                katalog.zapisz("drzewa/" + nazwa_korzenia + "/" + wpis, "x");
            } catch (const std::exception&) {
                continue;
            }
        pierwsze.push_back(fs::path(wpis).begin()->string());
    }

    rozwiazywanie_sciezek swieze;
    for (std::size_t i = 1; i < czesci.size(); ++i) {
        const std::string wzgledny(czesci[i]);
        const std::string tekst = tekst_korzenia + "\\" + wzgledny;
        fs::path wynik;
        try {
            wynik = swieze.sciezka(tekst);
        } catch (const blad_wykonania&) {
            // A text that forms no path is refused every time, whatever is remembered, and only
            // when it holds a NUL or is too long as the system would be given it.
            if (!za_dluga(tekst) && tekst.find('\0') == std::string::npos) std::abort();
            if (!odmowiona([&] { (void)swieze.sciezka(tekst); }) || !odmowiona([&] { (void)sciezka_systemowa(tekst); }))
                std::abort();
            continue;
        }
        // A NUL would cut the text: such a name is never resolved to another, shorter one.
        if (wzgledny.find('\0') != std::string::npos) std::abort();
        // What is remembered never changes the answer.
        if (swieze.sciezka(tekst) != wynik) std::abort();
        if (sciezka_systemowa(tekst) != wynik) std::abort();
        // The exact spelling comes first.
        std::string jak_napisany = tekst;
        for (char& z : jak_napisany)
            if (z == '\\') z = '/';
        if (istnieje(jak_napisany) && wynik != fs::path(jak_napisany)) std::abort();
        // Each component of the answer is one that the text may name, below the tree's folder.
        const auto w_tekscie = skladniki(wzgledny);
        bool kropki = false;
        for (const auto& sk : w_tekscie) kropki = kropki || sk == "." || sk == "..";
        if (kropki) continue;
        const fs::path wzgledna = wynik.lexically_relative(korzen);
        std::vector<std::string> w_wyniku;
        for (const auto& sk : wzgledna)
            if (!sk.empty() && sk != ".") w_wyniku.push_back(sk.string());
        if (w_wyniku.size() != w_tekscie.size()) std::abort();
        for (std::size_t k = 0; k < w_wyniku.size(); ++k) {
            // Beyond the last component that exists, the rest is kept as spelled.
            if (!pasuje(w_wyniku[k], w_tekscie[k])) std::abort();
        }
    }
    // Every entry of the folder can be reached by the name that the program gives it, unless the
    // name holds the program's separator.
    for (const auto& nazwa : pierwsze)
        if (nazwa.find('\\') == std::string::npos &&
            !istnieje(swieze.sciezka(tekst_korzenia + "\\" + nazwa_programu(nazwa))))
            std::abort();
    return 0;
}
