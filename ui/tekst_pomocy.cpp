// The help text, in UTF-8, one entry per line.
#include "ui/tekst_pomocy.h"

#include <iterator>

namespace kresto {

namespace {

// The last, empty entry is the blank line that ends the text.
constexpr std::string_view linie[] = {
    "Program służy do automatycznego wstawiania latarni w  sceneriach wzdłuż boku budynku lub po obydwu",
    "jego stronach. Dla każdego typu includu budynku można ustawić liczbę latarni wstawianych wzdłuż boku",
    "oraz to, czy latarnie mają stanąć po jednej stronie budynku, czy po obu stronach.",
    "",
    "Instrukcja:",
    "",
    "I. Czynności przygotowawcze",
    "1) Wgrać pliki kresto.exe i kresto.ini do jakiegoś katalogu.",
    "2) Wymagane jest, aby w ustawieniach systemowych w panelu sterowania, separator dziesiętny był",
    "ustawiony na kropkę, jak również w pliku kresto.ini",
    "3) Przygotować plik konfiguracyjny kresto.ini - opis w punkcie III",
    "4) Uruchomić program",
    "",
    "II. Funkcje programu:",
    "1) Funkcja główna - wstawianie latarni wzdłuż boków budynków:",
    "a) Wybrać scenerię",
    "b) Nacisnąć przycisk Działaj",
    "c) Plik wynikowy będzie w katalogu, w którym wgrany jest program i nosi nazwę latarnie.scm",
    "Plik ten można dołączyć do scenerii jako jej część tematyczną (wpisem include w pliku scenerii)",
    "albo skopiować jego zawartość do istniejącego pliku scenerii.",
    "d) Uwaga: jeśli kilka klonów scenerii korzysta z tych samych części tematycznych, a plik z latarniami",
    "zostanie dołączony do każdego z nich, latarnie mogą pojawić się podwójnie. W takim przypadku",
    "latarnie wstawiamy tylko raz, w jednej wspólnej części.",
    "e) Wstawianie jest automatyczne, dlatego rozmieszczenie latarni nie w każdym miejscu scenerii",
    "musi być trafione. Warto obejrzeć wynik i w razie potrzeby poprawić pojedyncze latarnie ręcznie.",
    "2) Funkcja dodatkowa - wypisanie plików *.inc używanych przez scenerię (przydaje się do ustalenia,",
    "jakich includów budynków używa sceneria, aby wpisać je w pliku konfiguracyjnym):",
    "a) Wybrać z listy scenerię",
    "b) Nacisnąć przycisk Wypisz używane *.inc",
    "c) Plik wynikowy jest w katalogu, którym wgrany jest program i nosi nazwę lista_inc.txt",
    "Każdy używany plik *.inc jest w nim wypisany w osobnej linii, ze ścieżką względną od katalogu scenerii.",
    "",
    "III. Przygotowanie pliku konfiguracyjnego (sekcje):",
    "1) [Sciezka dostepu] - tu wpisujemy ścieżkę do głównego katalogu symulatora, czyli katalogu,",
    "w którym znajduje się podkatalog Scenery, np. C:\\Symulator",
    "Podkatalog scenery program dopisuje sam, a lista w oknie programu pokazuje znajdujące się w nim",
    "pliki *.scn. Jeśli podkatalogu nie ma, program wyświetli komunikat Brak podkatalogu SCENERY.",
    "Lista scenerii w oknie pokazuje katalog ustalony przy starcie, dlatego po zmianie ścieżki należy",
    "uruchomić program ponownie. Pozostałe sekcje są odczytywane przy każdym naciśnięciu przycisku",
    "Działaj lub Wypisz używane *.inc, więc ich zmiany działają od razu.",
    "2) [Uwzgledniany obszar scenerii] - tu wpisujemy cztery liczby oddzielone spacjami: xod xdo yod ydo,",
    "czyli zakres współrzędnych X i Y, w którym program wstawia latarnie. Pozwala to ograniczyć",
    "wstawianie do wybranej części scenerii. Dla całej scenerii wpisujemy:",
    "-1000000 1000000 -1000000 1000000 , co będzie oznaczało zakres dla osi X i Y od -1 mln do 1 mln.",
    "Dla części scenerii odczytujemy współrzędne X i Y w pobliżu tego obszaru w widoku terenu",
    "edytora scenerii albo po uruchomieniu scenerii w symulatorze, a następnie od odczytanych",
    "współrzędnych odejmujemy i dodajemy do nich około 1000.",
    "Przykładowo, odczytane współrzędne to X=-4500, Y=8000 więc zakres będzie -5500 -3500 7000 9000.",
    "3) [Includ latarni] - tu wpisujemy includ latarni",
    "4) [Skladnia includu] - tu wpisujemy składnię wpisu latarni, w której parametry oznaczamy literami:",
    "a) n - indywidualna nazwa latarni, którą program generuje dla każdej latarni",
    "b) t - tekstura",
    "c) x - współrzędna X",
    "d) z - współrzędna Z",
    "e) y - współrzędna Y",
    "f) r -  rotacja wg osi Z",
    "g) 0 - cyfra zero, wpisywana w miejscu rotacji wg osi X i Y, jeśli wpis latarni ich wymaga",
    "(program tych rotacji nie wylicza)",
    "Przykładowo: n x z y r 0 0 t",
    "W zależności od zastosowanego typu includu latarni, nie wszystkie parametry muszą być wykorzystane.",
    "Podobnie z kolejnością - można dowolnie kolejnością żąglować.",
    "5) [Kat doliczany] - wartość doliczana do wyliczonej przez program rotacji latarni, tak, aby latarnia",
    "była zwrócona względem budynku w odpowiednią stronę.",
    "Najczęściej jest to 0, 90, -90 lub 180, zależnie od tego, jak zbudowany jest model latarni.",
    "6) [Doliczana wspolrzedna wysokosciowa] - wartość doliczana do współrzędnej wysokościowej latarni.",
    "Latarnie otrzymują wysokość budynku, przy którym stoją. Jeśli budynek stoi nieco poniżej terenu,",
    "plama światła latarni nocą może zniknąć pod ziemią; niewielka wartość, np. 0.2, temu zapobiega.",
    "Jeśli nic nie trzeba doliczać, wpisujemy 0.",
    "7) [Tekstura] - wpisujemy teksturę wpisu latarni, jeśli jest taka potrzeba",
    "8) [Minimalna odleglosc latarnia inne obiekty] - najmniejsza dopuszczalna odległość wstawianej",
    "latarni od innych obiektów scenerii. Program ma mechanizm antykolizyjny: latarnię, która dotyka",
    "jakiegoś obiektu, przesuwa wzdłuż boku budynku tak długo, aż przestanie go dotykać.",
    "Wartość podajemy w metrach, np. 2.",
    "9) [Maksymalny czas] - czas w sekundach, po którym program rezygnuje z przesuwania latarni, która",
    "cały czas dotyka jakiegoś obiektu; pozostałe latarnie tego boku budynku są wtedy pomijane.",
    "Każde pozytywne wstawienie latarni, powoduje",
    "odliczanie czasu od początku.",
    "Przykładowo 5. Im większa wartość, tym dłużej program szuka wolnego miejsca dla latarni.",
    "10) [Includy budynkow] - tu wpisujemy includy budynków, każdy w osobnej linii, z parametrami",
    "oddzielonymi spacjami, np.: budynki/dom1.inc 90 20 10 3 2 1",
    "Linie, w których jest mniej niż siedem parametrów, program pomija. Linie zaczynające się od //",
    "są w całym pliku traktowane jako komentarz.",
    "a) Includ budynku - tak jak jest wpisany w scenerii",
    "b) Kąt odliczany - ustalamy go na scenerii testowej z torami ułożonymi wzdłuż osi X, obracając",
    "budynek tak długo, aż jego dłuższy bok będzie biegł wzdłuż torów.",
    "Na ogół są to kąty 90, -90, 180 stopni. Po ustaleniu tej wartości, tę wartość wpisujemy w tym parametrze.",
    "c) Długość budynku - w metrach, wystarczy wartość przybliżona",
    "d) Szerokość budynku - również wystarczy wartość przybliżona",
    "e) Metry od budynku - ile metrów od frontu budynku mają stać latarnie.",
    "Parametry d i e się sumują.",
    "f) Liczba latarni na bok budynku: 1 - latarnia stanie na środku boku, 2 - na końcach boku,",
    "więcej - latarnie zostaną rozstawione równomiernie wzdłuż boku",
    "g) Strony budynku: 1 - latarnie tylko po jednej stronie, 2 - po obu stronach. Przy jednej stronie",
    "program wybiera stronę widoczną od najbliższego toru, tak aby budynek nie zasłaniał latarni.",
    "",
};

}  // namespace

// The text is put together on the first call, and later calls return the same string. Frmhelp's
// constructor calls this twice in one expression, once for data() and once for size(). Both
// answers have to come from one object, which holds because a reference to the single static
// string is returned and not a fresh copy. The reference stays good until the program's static
// objects are destroyed, so a caller may keep it instead of copying the text.
const std::string& tekst_pomocy() {
    // A static inside the function is initialised when control first reaches it, so a program that
    // does not open the help never builds the text. The language makes other threads wait while
    // the first one runs the initialiser. If the building throws, for instance for want of memory,
    // the string counts as not initialised and the next call starts over. Being const, it cannot
    // be changed by one caller under another.
    static const std::string tekst = [] {
        // The lambda gives the loop a mutable string to work on while the static that receives the
        // result stays const. It needs no capture, since `linie` lives at namespace scope.
        std::string t;
        // The bound is taken from the array itself, so entries can be added or removed without a
        // count to keep in step. Empty entries are counted like the others, which is how blank
        // lines get into the text.
        for (std::size_t i = 0; i < std::size(linie); ++i) {
            // The separator goes in front of each entry but the first, so the text has no leading
            // line end. The entries "a", "", "b", "" would give "a\n\nb\n": the empty one in the
            // middle becomes a blank line, and the empty last one adds only its separator. Without
            // that last entry the text would stop right after its final words, against what the
            // header promises.
            if (i > 0) t += '\n';
            // The bytes are appended unchanged, so UTF-8 in the table is UTF-8 in the result, as
            // QString::fromUtf8 in the help window expects. Escapes are resolved in the literal
            // already: the doubled backslash in the sample path is a single one in the text. A
            // line end written inside an entry would split it into two lines.
            t += linie[i];
        }
        // The local string is moved or built in place as the static's value, so the long text is
        // not copied again here.
        return t;
    }();
    return tekst;
}

}  // namespace kresto
