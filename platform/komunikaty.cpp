// The table of texts in both languages, and the filling in of their arguments.
#include "platform/komunikaty.h"

#include <array>

#include "platform/kodowanie.h"

namespace kresto::komunikaty {

namespace {

// Turns a key and a language into text. The table is built from the same list as the keys, so a
// key's number is its row. The UTF-8 path fills the row as it stands; the program-text path,
// shared with opis, first converts it to Windows-1250. Plural choice is separate and yields only a
// key.
struct wpis {
    std::string_view angielski;
    std::string_view polski;
};

constexpr std::array tablica{
#define KRESTO_KOMUNIKAT(nazwa, angielski, polski) wpis{angielski, polski},
#include "platform/komunikaty.def"
#undef KRESTO_KOMUNIKAT
};

template <class lista>
std::string wypelnij(std::string_view wzor, const lista& argumenty) {
    std::string wynik;
    wynik.reserve(wzor.size());
    for (std::size_t i = 0; i < wzor.size();) {
        if (wzor[i] == '{') {
            std::size_t k = i + 1;
            std::size_t n = 0;
            while (k < wzor.size() && wzor[k] >= '0' && wzor[k] <= '9' && n < 100) n = n * 10 + (wzor[k++] - '0');
            // Copied arguments are not scanned again, so a "{1}" inside one stays text. With two
            // arguments, "{2}" is replaced, while "{0}", "{3}" and "{}" are copied character by
            // character.
            if (k > i + 1 && k < wzor.size() && wzor[k] == '}' && n >= 1 && n <= argumenty.size()) {
                wynik += *(argumenty.begin() + static_cast<std::ptrdiff_t>(n - 1));
                i = k + 1;
                continue;
            }
        }
        wynik += wzor[i++];
    }
    return wynik;
}

template <class lista>
std::string w_cp1250(jezyk j, klucz k, const lista& argumenty) {
    // The table's texts are held to Windows-1250 by its tests; a text that is not still reads.
    const std::string_view w = wzor(k, j);
    // Only the pattern is converted, and before filling: the arguments are Windows-1250 already
    // and would not survive being read as UTF-8.
    const auto cp1250 = utf8_na_cp1250(w);
    return wypelnij(cp1250 ? std::string_view(*cp1250) : w, argumenty);
}

}  // namespace

const std::size_t liczba_kluczy = tablica.size();

std::string_view wzor(klucz k, jezyk j) {
    const wpis& w = tablica[static_cast<std::size_t>(k)];
    return j == jezyk::polski ? w.polski : w.angielski;
}

std::string tekst(jezyk j, klucz k, std::initializer_list<std::string_view> argumenty) {
    return wypelnij(wzor(k, j), argumenty);
}

std::string tekst_programu(jezyk j, klucz k, std::initializer_list<std::string_view> argumenty) {
    return w_cp1250(j, k, argumenty);
}

std::string opis::tekst_programu(jezyk j) const { return w_cp1250(j, k, argumenty); }

klucz wedlug_liczby(jezyk j, std::int64_t n, klucz jeden, klucz kilka, klucz wiele) {
    if (n == 1) return jeden;
    if (j == jezyk::angielski) return wiele;
    const std::int64_t jednosci = n % 10, dziesiatki = n % 100;
    // In Polish 22 gives 2 and 22, so kilka; 12 gives 2 and 12, so wiele, as do 0, 5 and 21.
    if (jednosci >= 2 && jednosci <= 4 && (dziesiatki < 12 || dziesiatki > 14)) return kilka;
    return wiele;
}

}  // namespace kresto::komunikaty
