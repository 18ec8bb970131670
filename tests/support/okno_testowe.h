// A window that records what the logic asks of it, for tests of the core without Qt.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "state/okno_programu.h"

namespace kresto::testy {

class okno_testowe : public okno_programu {
public:
    // Set up by the test.
    bool druga_instancja = false;
    std::string folder;                // program folder, "\" separated (see sciezka_programu_dla)
    std::vector<std::string> pozycje;  // entries of File1
    std::vector<bool> zaznaczone;      // selection; missing entries count as not selected
    // When >= 0: the n-th call of obsluz_zdarzenia (from 0) and every later one throws przerwanie.
    int przerwij_po = -1;

    // Recorded.
    bool zakonczony = false;
    std::string folder_File1;
    std::map<kontrolka, bool> wlaczone;
    std::vector<std::string> zdarzenia;  // every call, in order, as short texts
    std::vector<std::string> statusy;    // Label1 texts
    std::vector<std::string> komunikaty;
    bool klepsydra = false;
    int pokazan_pomocy = 0;
    int zamkniec_pomocy = 0;
    int obsluzen_zdarzen = 0;

    bool inna_instancja_dziala() override;
    void zakoncz_program() override;
    std::string folder_programu() override;
    void File1_ustaw_folder(const std::string& f) override;
    int File1_liczba() override;
    std::string File1_pozycja(int i) override;
    bool File1_zaznaczona(int i) override;
    void wlacz(kontrolka k, bool w) override;
    void Label1_ustaw(const std::string& tekst) override;
    void kursor_klepsydra(bool k) override;
    void pokaz_pomoc() override;
    void zamknij_pomoc() override;
    void komunikat(const std::string& tekst) override;
    void obsluz_zdarzenia() override;

    // Selects exactly the named entries (appending any that are missing from pozycje).
    void wybierz(const std::vector<std::string>& nazwy);
};

}  // namespace kresto::testy
