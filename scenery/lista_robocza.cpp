// The work list of a scenery walk and the walk itself.
#include "scenery/lista_robocza.h"

#include <array>
#include <new>
#include <optional>

#include "platform/tekst.h"
#include "scenery/normalizacja.h"

namespace kresto {

std::size_t lista_robocza::skrot_bez_wielkosci::operator()(std::string_view s) const noexcept {
    // FNV-1a over the case-folded bytes, so that names differing only in case meet in one bucket.
    std::size_t h = static_cast<std::size_t>(14695981039346656037ull);
    for (char z : s) {
        h ^= na_male(static_cast<unsigned char>(z));
        h *= static_cast<std::size_t>(1099511628211ull);
    }
    return h;
}

bool lista_robocza::rowne_bez_wielkosci_fn::operator()(std::string_view a, std::string_view b) const noexcept {
    return rowne_bez_wielkosci(a, b);
}

lista_robocza::lista_robocza(std::string_view plik_glowny) {
    nazwy_.emplace_back(plik_glowny);
    indeks_.insert(nazwy_.back());
}

bool lista_robocza::zawiera(std::string_view nazwa) const { return indeks_.find(nazwa) != indeks_.end(); }

bool lista_robocza::dodaj(std::string_view nazwa) {
    if (zawiera(nazwa)) return false;
    if (liczba() >= pojemnosc) throw blad_wykonania(komunikaty::klucz::przyczyna_lista_pelna);
    nazwy_.emplace_back(nazwa);
    try {
        indeks_.insert(nazwy_.back());
    } catch (...) {
        nazwy_.pop_back();
        throw;
    }
    return true;
}

const std::string& plik_sceny::normalna() {
    if (!normalna_gotowa_) {
        normalna_.assign(surowa_);
        normalizuj_linie(normalna_);
        normalna_gotowa_ = true;
    }
    return normalna_;
}

const slowa_linii& plik_sceny::slowa() {
    if (!slowa_gotowe_) {
        slowa_surowej_linii(surowa_, bufor_slow_, slowa_);
        slowa_gotowe_ = true;
    }
    return slowa_;
}

void plik_sceny::nowa_paczka() {
    nastepna_ = 0;
    plat_.czytaj_wiersze(numer_, paczka_);
}

bool plik_sceny::przeczytaj_bez_slow_kluczowych() {
    if (nastepna_ == paczka_.liczba) nowa_paczka();
    // The text from the next line to the end of the batch holds every byte of its lines and
    // their line ends, and nothing else.
    const std::size_t od = paczka_.poczatek(nastepna_);
    const std::size_t miejsce = od + slowa_kluczowe::pierwsze_mozliwe(paczka_.tekst.substr(od));
    // The lines that end before the first place where a keyword may stand.
    std::size_t ile = 0;
    while (nastepna_ + ile < paczka_.liczba && paczka_.konce[nastepna_ + ile] <= miejsce) ++ile;
    if (ile == 0) return false;
    if (obserwator_ != nullptr && !obserwator_->wiersze_bez_slow_kluczowych(wiersze_paczki(paczka_, nastepna_, ile)))
        return false;
    nastepna_ += ile;
    cala_ = paczka_.linia(nastepna_ - 1);
    surowa_ = miejsce_.komentarze_na_koncu_wiersza ? bez_komentarza_na_koncu(cala_) : cala_;
    klucze_.reset();
    normalna_gotowa_ = false;
    slowa_gotowe_ = false;
    pokolenie_ += ile;
    miejsce_.wiersz += static_cast<std::int64_t>(ile);
    return true;
}

bool plik_sceny::przeczytaj_liczbe(std::size_t i, double& wartosc) {
    // A number beyond a double throws here, and again at every asking.
    double w = 0;
    const bool jest = liczba_ze_slowa(slowa()[i], w);
    if (i < zapamietanych_liczb) {
        pokolenie_liczby_[i] = pokolenie_;
        jest_liczba_[i] = jest;
        wartosci_[i] = w;
    }
    if (jest) wartosc = w;
    return jest;
}

namespace detail {

bool otworz_w_przejsciu(platforma& plat, const std::string& sciezka_scenerii, const lista_robocza& lista, int pozycja,
                        int numer, plik_sceny& plik, miejsce_czytania& miejsce, obserwator_przejscia* obserwator) {
    const std::string sciezka = pelna_sciezka_scenerii(sciezka_scenerii, lista[pozycja]);
    if (!plik_scenerii_obecny(plat, sciezka)) {
        if (obserwator) obserwator->nieobecny(pozycja, lista[pozycja]);
        return false;
    }
    miejsce.otwarty(lista[pozycja]);
    if (obserwator) obserwator->czytany(pozycja, lista[pozycja]);
    plat.otworz_do_odczytu(numer, sciezka);
    plik.zacznij();
    return true;
}

void zamknij_w_przejsciu(platforma& plat, int numer, plik_sceny& plik, miejsce_czytania& miejsce,
                         obserwator_przejscia* obserwator, bool brak_pamieci) {
    plat.zamknij(numer);
    plik.zacznij();
    miejsce.zamkniety();
    if (obserwator) {
        if (brak_pamieci) obserwator->brak_pamieci();
        obserwator->przeczytany();
    }
}

}  // namespace detail

void obsluz_wpis_include(const slowa_linii& slowa, lista_robocza& lista,
                         const std::function<void(std::string_view nazwa)>& dodany,
                         const std::function<void(const slowa_linii& slowa)>& parametryczny,
                         const std::function<void(std::string_view nazwa)>& powtorzony) {
    switch (rodzaj_wpisu_include(slowa.size())) {
        case rodzaj_include::zwykly: {
            const std::string_view nazwa = slowa[slowo_pliku_include];
            if (lista.dodaj(nazwa)) {
                if (dodany) dodany(nazwa);
            } else if (powtorzony) {
                powtorzony(nazwa);
            }
            break;
        }
        case rodzaj_include::parametryczny:
            if (parametryczny) parametryczny(slowa);
            break;
        case rodzaj_include::pominiety:
            break;
    }
}

void przejdz_include_wszerz(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista, int numer,
                            const std::function<void(const slowa_linii& slowa)>& parametryczny,
                            miejsce_czytania& miejsce, obserwator_przejscia* obserwator) {
    slowa_linii slowa;
    std::string linia;
    const std::function<void(std::string_view)> bez_powiadomienia;
    przejdz_wszerz_slow_kluczowych(
        plat, sciezka_scenerii, lista, numer,
        [&](plik_sceny&, std::string_view surowa) {
            // The raw and the normalised line contain "include" alike: normalising changes no letter.
            if (!czy_wpis_include(surowa)) return;
            slowa_surowej_linii(surowa, linia, slowa);
            obsluz_wpis_include(slowa, lista, bez_powiadomienia, parametryczny);
        },
        miejsce, obserwator, obserwator);
}

namespace {

// Tells which files held no entry, passing the files' events on to the walk's own observer,
// which is told of the lines directly.
class obserwator_wpisow : public obserwator_przejscia {
public:
    obserwator_wpisow(obserwator_przejscia* dalej, const std::function<void(int)>& bez_wpisow)
        : dalej_(dalej), bez_wpisow_(bez_wpisow) {}
    void nieobecny(int pozycja, const std::string& nazwa) override {
        if (dalej_) dalej_->nieobecny(pozycja, nazwa);
    }
    void czytany(int pozycja, const std::string& nazwa) override {
        pozycja_ = pozycja;
        wpisy = false;
        if (dalej_) dalej_->czytany(pozycja, nazwa);
    }
    void brak_pamieci() override {
        if (dalej_) dalej_->brak_pamieci();
    }
    void przeczytany() override {
        if (dalej_) dalej_->przeczytany();
        if (!wpisy) bez_wpisow_(pozycja_);
    }

    bool wpisy = false;  // the open file has shown a line with an entry

private:
    obserwator_przejscia* dalej_;
    const std::function<void(int)>& bez_wpisow_;
    int pozycja_ = 0;
};

}  // namespace

void przejdz_jak_pierwsze_czytanie(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista,
                                   int numer, const zdarzenia_pierwszego_czytania& zdarzenia, miejsce_czytania& miejsce,
                                   obserwator_przejscia* obserwator) {
    std::optional<obserwator_wpisow> wpisy;
    // The lines go to the walk's own observer directly: the files' one only hands them on.
    obserwator_przejscia* const obserwator_wierszy = obserwator;
    if (zdarzenia.bez_wpisow) {
        wpisy.emplace(obserwator, zdarzenia.bez_wpisow);
        obserwator = &*wpisy;
    }
    std::array<double, 4> wartosci{};
    // The file whose line is handled: its words and numbers are read once for every reader.
    plik_sceny* biezacy = nullptr;
    const auto liczba = [&](std::size_t i, double& w) { return biezacy->liczba(i, w); };
    const std::function<void(const slowa_linii&)> parametryczny = [&](const slowa_linii& s) {
        if (zdarzenia.pominiety && zdarzenia.pominiety(s)) return;
        if (zdarzenia.parametryczny) zdarzenia.parametryczny(s);
        if (skanuj_parametry_include(s.size(), 3, wartosci, liczba) && zdarzenia.punkt)
            zdarzenia.punkt(wartosci[0], wartosci[2]);
    };
    auto punkt = [&](double x, double y) {
        if (zdarzenia.punkt) zdarzenia.punkt(x, y);
    };

    przejdz_wszerz_slow_kluczowych(
        plat, sciezka_scenerii, lista, numer,
        [&](plik_sceny& plik, std::string_view) {
            biezacy = &plik;
            // The keywords are looked for in the raw line, which holds them exactly when the
            // normalised one does; most lines hold none and need no normalising.
            slowa_kluczowe klucze = plik.klucze();
            if (!klucze.include() && !klucze.naglowek_toru() && !klucze.model()) {
                // A switch or a road gives this walk nothing, but the placement may take its
                // axis: its file is no file without entries.
                if (wpisy && klucze.naglowek_krzywej()) wpisy->wpisy = true;
                return;
            }
            if (wpisy) wpisy->wpisy = true;
            if (klucze.include())
                obsluz_wpis_include(plik.slowa(), lista, zdarzenia.dodany, parametryczny, zdarzenia.powtorzony);
            if (klucze.naglowek_toru()) {
                numeracja_bloku_toru numeracja(klucze);
                if (plik.koniec()) throw blad_wykonania(komunikaty::klucz::przyczyna_tor_w_ostatnim_wierszu);
                // The block's lines replace the header as the current line, for the model test below.
                // A body line is numbered from its raw text and normalised where its words are read.
                do {
                    const std::string_view biezaca = plik.czytaj();
                    const int numer_wiersza = numeracja.nastepna_surowa(biezaca);
                    klucze = plik.klucze();
                    if (klucze.koniec_toru()) break;
                    if (numer_wiersza == numeracja_bloku_toru::pierwszy_punkt ||
                        numer_wiersza == numeracja_bloku_toru::drugi_punkt) {
                        double x = 0;
                        double y = 0;
                        if (punkt_toru_liczbowy(plik.slowa(), x, y, liczba)) punkt(x, y);
                    }
                } while (!plik.koniec());
                // The loop ends at "endtrack" or at the end of the file, where the line still holds.
            }
            if (klucze.model()) {
                double x = 0;
                double y = 0;
                if (wspolrzedne_modelu(plik.slowa().size(), x, y,
                                       [&](std::size_t i) { return wartosc_slowa(plik.slowa(), i, liczba); }))
                    punkt(x, y);
            }
        },
        miejsce, obserwator, obserwator_wierszy);
}

}  // namespace kresto
