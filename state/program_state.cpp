// Form1's members and the operations that every procedure shares: the failure path of a
// reading, the status line, the locks of a run.
#include "state/program_state.h"

#include <algorithm>
#include <new>

#include "platform/kodowanie.h"
#include "platform/tekst.h"
#include "state/teksty.h"

namespace kresto {

Form1::Form1(platforma& p, okno_programu& o)
    : plat(p),
      okno(o),
      budynki(max_typow_budynkow + 1),
      lista_plikow(max_plikow + 1),
      lista_inc(max_inc + 1),
      modele_budynkow(max_typow_budynkow + 1) {}

void Form1::pokaz_status(const std::string& tekst) {
    okno.Label1_ustaw(tekst);
    okno.obsluz_zdarzenia();
}

void Form1::czytanie(const std::function<void()>& praca) {
    powod_bledu = powod{};
    czytane.zamkniety();
    czytane.komentarze_na_koncu_wiersza = komentarze_na_koncu_wiersza;
    try {
        praca();
    } catch (const przerwanie&) {
        plat.zamknij_wszystkie();
        czytane.zamkniety();
        throw;
    } catch (const std::exception& e) {
        blad = -1;
        plat.zamknij_wszystkie();
        zapamietaj_powod(e);
        powod_bledu.w_czytaniu = true;
        czytane.zamkniety();
    }
}

void Form1::zapamietaj_powod(const std::exception& e) {
    powod_bledu = powod{};
    // Out of memory here too leaves only the cause untold; the failure itself stands.
    try {
        const auto* b = dynamic_cast<const blad_wykonania*>(&e);
        if (b != nullptr && !b->plik().empty() && b->plik() != sciezka_scenerii + czytane.plik) {
            // The failing operation names a file of its own: a program file, or one it could not open.
            const std::string& p = b->plik();
            const bool w_scenerii = !sciezka_scenerii.empty() && p.size() > sciezka_scenerii.size() &&
                                    p.compare(0, sciezka_scenerii.size(), sciezka_scenerii) == 0;
            powod_bledu.plik = w_scenerii ? p.substr(sciezka_scenerii.size()) : p;
            powod_bledu.plik_scenerii = w_scenerii;
        } else {
            powod_bledu.plik = czytane.plik;
            powod_bledu.wiersz = czytane.wiersz;
        }
        if (b != nullptr) {
            powod_bledu.przyczyna = b->przyczyna();
            powod_bledu.opis_przyczyny = b->opis();
        } else if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) {
            powod_bledu.przyczyna = "out of memory";
            powod_bledu.opis_przyczyny = komunikaty::opis{komunikaty::klucz::brak_pamieci, {}};
        } else {
            powod_bledu.przyczyna = e.what();
        }
    } catch (const std::bad_alloc&) {}
}

void Form1::oproznij_liste_plikow() { lista_plikow.oproznij(); }

Form1::blokada_przebiegu::blokada_przebiegu(Form1& f) : f_(f), wziete_(false) {
    f_.powod_bledu = powod{};
    try {
        wziete_ = f_.plat.zajmij_folder(f_.sciezka_programu);
    } catch (const blad_wykonania& e) {
        // Nobody else holds the folder: it cannot be opened, and that is what is said.
        f_.zapamietaj_powod(e);
        f_.okno.komunikat(teksty::katalog_programu_nieczytelny());
        return;
    }
    if (!wziete_) f_.okno.komunikat(teksty::trwa_inne_dzialanie());
}

Form1::blokada_przebiegu::~blokada_przebiegu() {
    if (wziete_) f_.plat.zwolnij_folder();
}

Form1::blokada_okna::blokada_okna(okno_programu& okno, bool czysc_status) : okno_(okno), czysc_status_(czysc_status) {
    okno_.kursor_klepsydra(true);
    okno_.wlacz(kontrolka::Command1, false);
    okno_.wlacz(kontrolka::Command2, false);
    okno_.wlacz(kontrolka::File1, false);
}

Form1::blokada_okna::~blokada_okna() {
    okno_.kursor_klepsydra(false);
    okno_.wlacz(kontrolka::Command1, true);
    okno_.wlacz(kontrolka::Command2, true);
    okno_.wlacz(kontrolka::File1, true);
    if (czysc_status_) okno_.Label1_ustaw(std::string());
}

void cechy_pliku_ini::dodaj(std::string_view surowa) {
    ++wierszy;
    if (pierwszy_lf == 0 && surowa.find('\n') != std::string_view::npos) pierwszy_lf = wierszy;
    if (pierwszy_8_bit == 0 &&
        std::any_of(surowa.begin(), surowa.end(), [](char z) { return static_cast<unsigned char>(z) >= 0x80; }))
        pierwszy_8_bit = wierszy;
    // No letter spans a line end: CR and LF are single bytes in UTF-8 too.
    if (poprawne_utf8 && !czy_utf8(surowa)) poprawne_utf8 = false;
}

void Form1::wyjasnij_konfiguracje(bool budynki_potrzebne) {
    // A configuration that failed with a cause has had its own message.
    if (!wyjasniaj_konfiguracje || !powod_bledu.przyczyna.empty()) return;
    const std::string sciezka = sciezka_programu + "kresto.ini";
    std::vector<const std::string*> zdania;
    if (cechy_ini.przeczytany) {
        // A file of one line configures nothing, and that line ending is the whole of why.
        if (cechy_ini.tylko_lf()) zdania.push_back(&teksty::ini_tylko_lf());
        if (cechy_ini.w_utf8()) zdania.push_back(&teksty::ini_w_utf8());
        if (budynki_potrzebne && il_budynkow == 0 && !cechy_ini.tylko_lf())
            zdania.push_back(&teksty::ini_bez_budynkow());
        try {
            if (ini_z_przykladu && !sciezka_bez_scenery.empty() && !plat.folder_istnieje(sciezka_bez_scenery))
                zdania.push_back(&teksty::ini_z_przykladu());
        } catch (const std::exception&) {
            // A folder the system cannot tell about is not said to be missing.
        }
    } else if (cechy_ini.brak) {
        zdania.push_back(&teksty::ini_do_utworzenia());
    } else if (cechy_ini.za_krotki && budynki_potrzebne) {
        zdania.push_back(&teksty::ini_bez_budynkow());
    }
    if (zdania.empty()) return;
    std::string tekst;
    for (const std::string* zdanie : zdania) tekst += *zdanie + "\n\n";
    tekst += teksty::plik_ini_to() + plat.sciezka_do_pokazania(sciezka);
    okno.komunikat(tekst);
}

void Form1::dopisz_podkatalog_scenerii() {
    if (sciezka_scenerii.empty()) return;
    if (sciezka_scenerii.back() != '\\') sciezka_scenerii += '\\';
    sciezka_scenerii += "scenery\\";
}

}  // namespace kresto
