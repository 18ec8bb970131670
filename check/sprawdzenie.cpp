// The scenery check and the look at kresto.ini.
#include "check/sprawdzenie.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/kodowanie.h"
#include "platform/tekst.h"
#include "scenery/lista_robocza.h"
#include "state/program_state.h"

namespace kresto {

namespace {

constexpr int numer_pliku = 1;

bool ma_lf(std::string_view surowa) { return surowa.find('\n') != std::string_view::npos; }

// The failure in words, a program text: in `j` where the program worded its cause, as the system
// said it otherwise. A cause in UTF-8 (the system's words, or a text of the program's own) is
// taken into Windows-1250 here, once, as the file name already is: the finding's whole text is
// converted to UTF-8 when it is written.
std::string slowa_bledu(const std::exception& e, jezyk j) {
    const auto* b = dynamic_cast<const blad_wykonania*>(&e);
    if (b != nullptr && b->opis()) return b->tekst(j);
    const std::string przyczyna = b != nullptr ? b->przyczyna() : std::string(e.what());
    std::string tekst = utf8_na_cp1250(przyczyna).value_or(przyczyna);
    if (b != nullptr && !b->plik().empty()) return b->plik() + ": " + tekst;
    return tekst;
}

// What the walk of one scenery meets, kept by position of the work list.
class przebieg_sprawdzenia : public obserwator_przejscia {
public:
    przebieg_sprawdzenia(Form1& form, const std::string& plik_glowny, jezyk j)
        : f_(form), jezyk_(j), lista_(plik_glowny), lf_([this](uwaga u) { uwagi_.push_back(std::move(u)); }) {
        rodzic_.push_back(0);
        wiersz_nazwy_.push_back(0);
        pozycje_.emplace(na_male(plik_glowny), 1);
    }

    std::vector<uwaga> wykonaj() {
        std::unordered_map<std::string, bool> typy;  // configured include, folded → placed
        for (int r = 1; r <= f_.il_budynkow && r <= Form1::max_typow_budynkow; ++r)
            typy.emplace(na_male(f_.budynki[static_cast<std::size_t>(r)][0]), false);
        zdarzenia_pierwszego_czytania zdarzenia;
        zdarzenia.dodany = [this](std::string_view nazwa) { dodany(nazwa); };
        zdarzenia.powtorzony = [this](std::string_view nazwa) { powtorzony(nazwa); };
        const bool latarnie = !f_.pomijaj_latarnie() && !f_.includ_latarni.empty();
        std::optional<std::size_t> uwaga_latarni;  // its place among the findings
        zdarzenia.parametryczny = [&](const slowa_linii& slowa) {
            const auto typ = typy.find(na_male(slowa[slowo_pliku_include]));
            if (typ != typy.end()) typ->second = true;
            ukryty_komentarzem(slowa);
            if (!latarnie || !czy_include_latarni(slowa[slowo_pliku_include], f_.includ_latarni)) return;
            if (!uwaga_latarni) {
                uwaga u;
                u.rodzaj = rodzaj_uwagi::latarnie_wstawione;
                u.plik = lista_[biezacy_];
                u.wiersz = miejsce_.wiersz;
                u.nazwa = f_.includ_latarni;
                uwaga_latarni = uwagi_.size();
                uwagi_.push_back(std::move(u));
            }
            ++uwagi_[*uwaga_latarni].liczba;
        };
        typy_ = &typy;
        miejsce_.komentarze_na_koncu_wiersza = f_.komentarze_na_koncu_wiersza;
        try {
            przejdz_jak_pierwsze_czytanie(f_.plat, f_.sciezka_scenerii, lista_, numer_pliku, zdarzenia, miejsce_, this);
        } catch (const std::exception& e) {
            f_.plat.zamknij_wszystkie();
            lf_.dokoncz();
            uwagi_.push_back(blad(e));
            // The files not read may place any type: none is called unused.
            return std::move(uwagi_);
        }
        for (int r = 1; r <= f_.il_budynkow && r <= Form1::max_typow_budynkow; ++r) {
            const std::string& nazwa = f_.budynki[static_cast<std::size_t>(r)][0];
            if (typy[na_male(nazwa)]) continue;
            uwaga u;
            u.rodzaj = rodzaj_uwagi::typ_nieuzywany;
            u.plik = "kresto.ini";
            u.nazwa = nazwa;
            u.wiersz_typu = r;
            uwagi_.push_back(std::move(u));
        }
        return std::move(uwagi_);
    }

    void nieobecny(int pozycja, const std::string& nazwa) override {
        lf_.nieobecny(pozycja, nazwa);
        uwagi_.push_back(nazwana(pozycja, rodzaj_uwagi::brak_pliku));
    }

    void czytany(int pozycja, const std::string& nazwa) override {
        lf_.czytany(pozycja, nazwa);
        biezacy_ = pozycja;
        // The main file comes from the scenery folder's own listing, spelled as the disk spells it.
        if (pozycja == 1) return;
        std::string na_dysku;
        const auto jak = f_.plat.pisownia_nazwy(f_.sciezka_scenerii, nazwa, na_dysku);
        if (jak != platforma::pisownia::utf8 && jak != platforma::pisownia::inna_wielkosc_liter) return;
        uwaga u = nazwana(pozycja, jak == platforma::pisownia::utf8 ? rodzaj_uwagi::nazwa_utf8
                                                                    : rodzaj_uwagi::inna_wielkosc_liter);
        u.szczegol = std::move(na_dysku);
        uwagi_.push_back(std::move(u));
    }

    void wiersz(std::string_view surowa) override { lf_.wiersz(surowa); }
    void wiersz_sceny(plik_sceny& plik) override {
        lf_.wiersz(plik.surowa());
        if (typy_ != nullptr && !czy_komentarz(plik.surowa()) && plik.klucze().model()) model(plik.slowa());
    }
    void przeczytany() override { lf_.przeczytany(); }

private:
    void dodany(std::string_view nazwa) {
        rodzic_.push_back(biezacy_);
        wiersz_nazwy_.push_back(miejsce_.wiersz);
        pozycje_.emplace(na_male(nazwa), lista_.liczba());
    }

    // A name met again is a cycle only when it stands above the file that names it, on the
    // chain of first namings that led there; met again from a side branch it is a plain reuse.
    void powtorzony(std::string_view nazwa) {
        const auto znana = pozycje_.find(na_male(nazwa));
        if (znana == pozycje_.end()) return;
        std::vector<int> w_gore;
        for (int p = biezacy_; p != 0; p = rodzic_[static_cast<std::size_t>(p - 1)]) {
            w_gore.push_back(p);
            if (p != znana->second) continue;
            uwaga u;
            u.rodzaj = rodzaj_uwagi::cykl;
            u.plik = lista_[biezacy_];
            u.wiersz = miejsce_.wiersz;
            u.nazwa = std::string(nazwa);
            for (auto it = w_gore.rbegin(); it != w_gore.rend(); ++it) u.lancuch.push_back(lista_[*it]);
            uwagi_.push_back(std::move(u));
            return;
        }
    }

    // A parameter include that is one only through a comment after its words: without the
    // comment it would be a plain include, whose file the walk would read.
    void ukryty_komentarzem(const slowa_linii& slowa) {
        for (std::size_t k = 0; k < slowa.size(); ++k) {
            // The normal form writes every "/" as "\\", the comment's "//" too.
            if (!slowa[k].starts_with("\\\\")) continue;
            if (rodzaj_wpisu_include(k) == rodzaj_include::zwykly) {
                uwaga u;
                u.rodzaj = rodzaj_uwagi::include_z_komentarzem;
                u.plik = lista_[biezacy_];
                u.wiersz = miejsce_.wiersz;
                u.nazwa = std::string(slowa[slowo_pliku_include]);
                uwagi_.push_back(std::move(u));
            }
            return;
        }
    }

    // A model line whose model file (word 10) is a configured building include: the type is
    // likely configured in the wrong table.
    void model(const slowa_linii& slowa) {
        if (slowa.size() <= slowo_pliku_modelu) return;
        // The normal form spells "/" as "\\", as the types' names are kept.
        if (typy_->find(na_male(slowa[slowo_pliku_modelu])) == typy_->end()) return;
        uwaga u;
        u.rodzaj = rodzaj_uwagi::model_budynku;
        u.plik = lista_[biezacy_];
        u.wiersz = miejsce_.wiersz;
        u.nazwa = std::string(slowa[slowo_pliku_modelu]);
        uwagi_.push_back(std::move(u));
    }

    // A finding about the name at `pozycja`, placed at the line that first named it.
    uwaga nazwana(int pozycja, rodzaj_uwagi rodzaj) const {
        uwaga u;
        u.rodzaj = rodzaj;
        const int rodzic = rodzic_[static_cast<std::size_t>(pozycja - 1)];
        if (rodzic != 0) u.plik = lista_[rodzic];
        u.wiersz = wiersz_nazwy_[static_cast<std::size_t>(pozycja - 1)];
        u.nazwa = lista_[pozycja];
        return u;
    }

    // The failure that ended the walk, at the file and line being read.
    uwaga blad(const std::exception& e) {
        uwaga u;
        u.rodzaj = rodzaj_uwagi::blad_czytania;
        if (biezacy_ == 0) {
            u.szczegol = slowa_bledu(e, jezyk_);
            return u;
        }
        u.plik = lista_[biezacy_];
        u.wiersz = miejsce_.wiersz;
        u.nazwa = lista_[biezacy_];
        if (u.wiersz == 0 && czy_pusty()) {
            u.rodzaj = rodzaj_uwagi::pusty_plik;
        } else {
            u.szczegol = slowa_bledu(e, jezyk_);
        }
        return u;
    }

    bool czy_pusty() {
        try {
            return f_.plat.dlugosc_pliku(pelna_sciezka_scenerii(f_.sciezka_scenerii, lista_[biezacy_])) == 0;
        } catch (const std::exception&) {
            return false;
        }
    }

    Form1& f_;
    jezyk jezyk_;
    lista_robocza lista_;
    miejsce_czytania miejsce_;  // the file being read and its line
    wykrywacz_lf lf_;
    // By position - 1: the position of the file whose line first named it (0 for the main
    // file), and that line.
    std::vector<int> rodzic_;
    std::vector<std::int64_t> wiersz_nazwy_;
    std::unordered_map<std::string, int> pozycje_;  // folded name → position
    int biezacy_ = 0;
    std::vector<uwaga> uwagi_;
    // The configured includes (folded), while the walk runs.
    const std::unordered_map<std::string, bool>* typy_ = nullptr;
};

}  // namespace

std::vector<uwaga> sprawdz_konfiguracje(Form1& form) {
    std::vector<uwaga> uwagi;
    platforma& plat = form.plat;
    const std::string sciezka = form.sciezka_programu + "kresto.ini";
    try {
        if (plat.plik_istnieje(sciezka)) {
            // Read here too: a file too short for the configuration reader is still looked at.
            plat.otworz_do_odczytu(numer_pliku, sciezka);
            cechy_pliku_ini cechy;
            std::vector<std::string> linie;
            do {
                std::string& linia = linie.emplace_back();
                plat.czytaj_linie(numer_pliku, linia);
                cechy.dodaj(linia);
            } while (!plat.koniec_pliku(numer_pliku));
            plat.zamknij(numer_pliku);
            if (cechy.w_utf8()) {
                uwaga u;
                u.rodzaj = rodzaj_uwagi::ini_utf8;
                u.plik = "kresto.ini";
                u.wiersz = cechy.pierwszy_8_bit;
                uwagi.push_back(std::move(u));
            }
            if (cechy.pierwszy_lf != 0) {
                uwaga u;
                u.rodzaj = rodzaj_uwagi::ini_lf;
                u.plik = "kresto.ini";
                u.wiersz = cechy.pierwszy_lf;
                u.caly_plik = cechy.wierszy == 1;
                uwagi.push_back(std::move(u));
            }
            // A file that reads as one line says all there is to say above.
            if (cechy.pierwszy_lf == 0 || cechy.wierszy > 1)
                for (uwaga& u : sprawdz_wiersze_ini(linie)) uwagi.push_back(std::move(u));
        }
    } catch (const std::exception&) {
        plat.zamknij_wszystkie();
    }

    if (!form.sciezka_scenerii.empty() && !form.includ_latarni.empty()) {
        // The lamp lines name it as configured; a scenery reader takes "/" as "\".
        std::string nazwa = form.includ_latarni;
        std::replace(nazwa.begin(), nazwa.end(), '/', '\\');
        std::string na_dysku;
        const auto jak = plat.pisownia_nazwy(form.sciezka_scenerii, nazwa, na_dysku);
        if (jak != platforma::pisownia::dokladna) {
            uwaga u;
            u.rodzaj = jak == platforma::pisownia::brak   ? rodzaj_uwagi::brak_latarni
                       : jak == platforma::pisownia::utf8 ? rodzaj_uwagi::nazwa_utf8
                                                          : rodzaj_uwagi::inna_wielkosc_liter;
            u.plik = "kresto.ini";
            u.nazwa = form.includ_latarni;
            if (jak != platforma::pisownia::brak) u.szczegol = std::move(na_dysku);
            uwagi.push_back(std::move(u));
        }
    }
    return uwagi;
}

std::vector<uwaga> sprawdz_scenerie(Form1& form, const std::string& plik_glowny, jezyk j) {
    return przebieg_sprawdzenia(form, plik_glowny, j).wykonaj();
}

void wykrywacz_lf::nieobecny(int, const std::string&) { dokoncz(); }

void wykrywacz_lf::czytany(int, const std::string& nazwa) {
    dokoncz();
    plik_ = nazwa;
    wiersze_ = 0;
    pierwszy_lf_ = 0;
}

void wykrywacz_lf::wiersz(std::string_view surowa) {
    ++wiersze_;
    if (pierwszy_lf_ == 0 && (wiersze_ == 1 || !tylko_pierwszy_) && ma_lf(surowa)) pierwszy_lf_ = wiersze_;
}

bool wykrywacz_lf::wiersze_bez_slow_kluczowych(const wiersze_paczki& linie) {
    if (tylko_pierwszy_ && wiersze_ > 0) {
        wiersze_ += static_cast<std::int64_t>(linie.size());
        return true;
    }
    for (std::size_t i = 0; i < linie.size(); ++i) wiersz(linie[i]);
    return true;
}

void wykrywacz_lf::przeczytany() { dokoncz(); }

void wykrywacz_lf::dokoncz() {
    if (plik_.empty()) return;
    if (pierwszy_lf_ != 0) {
        uwaga u;
        u.rodzaj = rodzaj_uwagi::wiersze_lf;
        u.plik = plik_;
        u.wiersz = pierwszy_lf_;
        u.nazwa = plik_;
        // A file without a CR reads as its one first line.
        u.caly_plik = wiersze_ == 1 && pierwszy_lf_ == 1;
        zglos_(std::move(u));
    }
    plik_.clear();
}

}  // namespace kresto
