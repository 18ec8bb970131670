/*
 * Plays the program's window for tests of the core. A test sets the answers beforehand, the logic
 * calls the overrides, and the test then reads what was recorded. Requests that change something,
 * and the question about another instance, leave a text in zdarzenia; queries for the folder and
 * the entries leave none, and obsluz_zdarzenia is just counted. pozycje and zaznaczone are matched
 * by index.
 */
#include "tests/support/okno_testowe.h"

#include <algorithm>

namespace kresto::testy {

bool okno_testowe::inna_instancja_dziala() {
    zdarzenia.push_back("inna_instancja");
    return druga_instancja;
}
void okno_testowe::zakoncz_program() {
    zdarzenia.push_back("zakoncz");
    zakonczony = true;
}
std::string okno_testowe::folder_programu() { return folder; }
void okno_testowe::File1_ustaw_folder(const std::string& f) {
    zdarzenia.push_back("File1_folder " + f);
    folder_File1 = f;
}
int okno_testowe::File1_liczba() { return static_cast<int>(pozycje.size()); }
std::string okno_testowe::File1_pozycja(int i) { return pozycje.at(static_cast<std::size_t>(i)); }
bool okno_testowe::File1_zaznaczona(int i) {
    // An index past the end of zaznaczone reads as not selected, and so does a negative one, which
    // the cast turns into a huge number.
    return static_cast<std::size_t>(i) < zaznaczone.size() && zaznaczone[static_cast<std::size_t>(i)];
}
void okno_testowe::wlacz(kontrolka k, bool w) {
    // Indexed by the value of k, so the names must stay in the order of kontrolka.
    static const char* nazwy[] = {"Command1", "Command2", "File1"};
    zdarzenia.push_back(std::string(w ? "wlacz " : "wylacz ") + nazwy[static_cast<int>(k)]);
    wlaczone[k] = w;
}
void okno_testowe::Label1_ustaw(const std::string& tekst) {
    zdarzenia.push_back("Label1 " + tekst);
    statusy.push_back(tekst);
}
void okno_testowe::kursor_klepsydra(bool k) {
    zdarzenia.push_back(k ? "klepsydra" : "kursor");
    klepsydra = k;
}
void okno_testowe::pokaz_pomoc() {
    zdarzenia.push_back("pomoc");
    ++pokazan_pomocy;
}
void okno_testowe::zamknij_pomoc() {
    zdarzenia.push_back("zamknij_pomoc");
    ++zamkniec_pomocy;
}
void okno_testowe::komunikat(const std::string& tekst) {
    zdarzenia.push_back("komunikat " + tekst);
    komunikaty.push_back(tekst);
}
void okno_testowe::obsluz_zdarzenia() {
    // The call is counted before it may throw: with przerwij_po at 2 the third call throws and
    // leaves obsluzen_zdarzen at 3.
    const int nr = obsluzen_zdarzen++;
    if (przerwij_po >= 0 && nr >= przerwij_po) throw przerwanie{};
}

void okno_testowe::wybierz(const std::vector<std::string>& nazwy) {
    for (const auto& n : nazwy)
        if (std::find(pozycje.begin(), pozycje.end(), n) == pozycje.end()) pozycje.push_back(n);
    // Sized only after the missing names are appended, so that each entry has its flag. An empty
    // nazwy clears the selection.
    zaznaczone.assign(pozycje.size(), false);
    for (std::size_t i = 0; i < pozycje.size(); ++i)
        zaznaczone[i] = std::find(nazwy.begin(), nazwy.end(), pozycje[i]) != nazwy.end();
}

}  // namespace kresto::testy
