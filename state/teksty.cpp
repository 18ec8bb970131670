/*
 * Holds the Polish texts shown to the user, such as the failure message and the explanations of a
 * kresto.ini that configures nothing, each behind a function returning a reference to one constant
 * string. The literals are written in UTF-8 and converted on a text's first use to Windows-1250,
 * the encoding that okno_programu takes; later calls return the same string. As these strings live
 * until the program ends, a caller may keep their addresses, as wyjasnij_konfiguracje does while
 * it gathers its sentences.
 */
#include "state/teksty.h"

#include "platform/kodowanie.h"

namespace kresto::teksty {
namespace {

// Sources are UTF-8; every program text is kept as Windows-1250 bytes.
std::string z_utf8(const char* tekst) { return utf8_na_cp1250(tekst).value(); }

}  // namespace

// The first call converts the text, and the language lets just one thread initialise the local
// static. value() needs a conversion that succeeded, so a text may use only characters that
// Windows-1250 has: the "ł" of "Wystąpił" goes from the bytes C5 82 to the single byte B3.
#define KRESTO_TEKST(nazwa, tresc)                        \
    const std::string& nazwa() {                          \
        static const std::string wartosc = z_utf8(tresc); \
        return wartosc;                                   \
    }

// Adjacent literals join into one text, and commas inside the quotes do not split the macro's
// arguments. The closing space of plik_ini_to counts, since wyjasnij_konfiguracje appends the path
// straight after it.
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

KRESTO_TEKST(ini_tylko_lf,
             "Wiersze pliku kresto.ini kończą się samym znakiem LF (tak zapisuje je edytor z Linuksa), więc program "
             "czyta cały plik jako jeden wiersz i nie znajduje w nim żadnej sekcji. Zapisz plik z końcami wierszy "
             "CR LF (jak w Windows), na przykład poleceniem unix2dos kresto.ini.")
KRESTO_TEKST(ini_w_utf8,
             "Plik kresto.ini jest zapisany w kodowaniu UTF-8, a program czyta go w kodowaniu Windows-1250, więc "
             "nazwy z polskimi literami nie pasują do żadnego pliku scenerii. Zapisz plik w kodowaniu Windows-1250, "
             "na przykład poleceniem iconv -f UTF-8 -t CP1250 kresto.ini > kresto.ini.new, i zastąp nim stary plik.")
KRESTO_TEKST(ini_bez_budynkow,
             "Plik kresto.ini nie podaje żadnego typu budynku, więc „Działaj” nie wstawi żadnej latarni. Dopisz "
             "sekcję [Includy budynkow], a pod nią po jednym typie budynku w wierszu: include budynku, kąt "
             "odliczany, długość, szerokość, metry od budynku, liczbę latarni na bok i liczbę stron (1 lub 2).")
KRESTO_TEKST(ini_do_utworzenia,
             "Utwórz plik kresto.ini w katalogu programu, w kodowaniu Windows-1250 i z końcami wierszy CR LF, "
             "z sekcjami [Sciezka dostepu] i [Includy budynkow].")
KRESTO_TEKST(ini_z_przykladu,
             "To jest przykładowy plik kresto.ini, a katalog symulatora, który podaje, nie istnieje. Wpisz w sekcji "
             "[Sciezka dostepu] katalog główny swojego symulatora (ten, w którym leży katalog Scenery) i uruchom "
             "program ponownie.")
KRESTO_TEKST(plik_ini_to, "Plik kresto.ini: ")

#undef KRESTO_TEKST

}  // namespace kresto::teksty
