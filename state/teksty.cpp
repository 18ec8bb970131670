#include "state/teksty.h"

#include "platform/kodowanie.h"

namespace kresto::teksty {
namespace {

// Sources are UTF-8; every program text is kept as Windows-1250 bytes.
std::string z_utf8(const char* tekst) { return utf8_na_cp1250(tekst).value(); }

}  // namespace

#define KRESTO_TEKST(nazwa, tresc)                        \
    const std::string& nazwa() {                          \
        static const std::string wartosc = z_utf8(tresc); \
        return wartosc;                                   \
    }

KRESTO_TEKST(brak_pliku_ini, "Brak pliku kresto.ini")
KRESTO_TEKST(plik_ini_pusty, "Plik kresto.ini jest pusty.")
KRESTO_TEKST(brak_podkatalogu_scenery, "Brak podkatalogu SCENERY.")
KRESTO_TEKST(wystapil_blad, "Wystąpił błąd. Dalsze działanie prgramu zostało przerwane.")
KRESTO_TEKST(pierwsze_czytanie, "Pierwsze czytanie scenerii")
KRESTO_TEKST(generowanie_danych, "Generowanie danych pomocniczych")
KRESTO_TEKST(drugie_czytanie, "Drugie czytanie scenerii + wstawianie latarnii")
KRESTO_TEKST(czytam_plik, "Czytam plik: ")
KRESTO_TEKST(liczba_latarni, "Drugie czytanie scenerii + wstawianie latarnii. Liczba wstawionych latarnii: ")
KRESTO_TEKST(wypisywanie_inc, "Wypisywanie wszystkich plików *.inc")
KRESTO_TEKST(czytanie_scenerii, "Czytanie scenerii")
KRESTO_TEKST(nie_mozna_odczytac_ini, "Nie można odczytać pliku kresto.ini")
KRESTO_TEKST(trwa_inne_dzialanie, "Inne działanie programu korzysta już z tego katalogu. Spróbuj później.")
KRESTO_TEKST(katalog_programu_nieczytelny, "Nie można odczytać katalogu programu: działanie nie może go zarezerwować.")
KRESTO_TEKST(katalog_programu_z_ukosnikiem,
             "Ścieżka katalogu programu zawiera znak \\, którego ścieżki programu nie mogą zawierać. "
             "Przenieś program do katalogu bez tego znaku.")

#undef KRESTO_TEKST

}  // namespace kresto::teksty
