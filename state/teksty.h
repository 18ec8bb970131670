// The program's own texts (messages, status texts, captions), as Windows-1250 bytes.
#pragma once

#include <string>

namespace kresto::teksty {

const std::string& brak_pliku_ini();            // "Brak pliku kresto.ini"
const std::string& plik_ini_pusty();            // "Plik kresto.ini jest pusty."
const std::string& brak_podkatalogu_scenery();  // "Brak podkatalogu SCENERY."
const std::string& wystapil_blad();             // "Wystąpił błąd. Dalsze działanie prgramu zostało przerwane."
const std::string& pierwsze_czytanie();         // "Pierwsze czytanie scenerii"
const std::string& generowanie_danych();        // "Generowanie danych pomocniczych"
const std::string& drugie_czytanie();           // "Drugie czytanie scenerii + wstawianie latarnii"
const std::string& czytam_plik();               // "Czytam plik: "
const std::string& liczba_latarni();  // "Drugie czytanie scenerii + wstawianie latarnii. Liczba wstawionych latarnii: "
const std::string& wypisywanie_inc();         // "Wypisywanie wszystkich plików *.inc"
const std::string& czytanie_scenerii();       // "Czytanie scenerii"
const std::string& nie_mozna_odczytac_ini();  // "Nie można odczytać pliku kresto.ini"
const std::string& trwa_inne_dzialanie();  // "Inne działanie programu korzysta już z tego katalogu. Spróbuj później."
const std::string&
katalog_programu_nieczytelny();  // "Nie można odczytać katalogu programu: działanie nie może go zarezerwować."
// "Ścieżka katalogu programu zawiera znak \, którego ścieżki programu nie mogą zawierać. Przenieś
// program do katalogu bez tego znaku."
const std::string& katalog_programu_z_ukosnikiem();

// Why kresto.ini configures nothing, and how to mend it: the sentences of the window's one
// message box after a configuration read (Form1::wyjasnij_konfiguracje), each whole.
const std::string& ini_tylko_lf();       // LF line ends only: the file reads as one line
const std::string& ini_w_utf8();         // UTF-8 with Polish letters
const std::string& ini_bez_budynkow();   // no building type
const std::string& ini_do_utworzenia();  // no file: where and how to make one
const std::string& ini_z_przykladu();    // the installed example, its simulator folder missing
const std::string& plik_ini_to();        // "Plik kresto.ini: " before its full path

}  // namespace kresto::teksty
