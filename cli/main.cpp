// kresto-cli: the lamp insertion run and the include listing without a window, for scripts and
// for many sceneries at once.
#include <algorithm>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cli/argumenty.h"
#include "cli/okno_terminala.h"
#include "cli/sprawdzenie_cli.h"
#include "cli/tekst_terminala.h"
#include "cli/wyjasnienie.h"
#include "listing/przebieg_listy.h"
#include "platform/jezyk.h"
#include "platform/kodowanie.h"
#include "platform/komunikaty.h"
#include "platform/platforma_systemowa.h"
#include "platform/pliki_frontu.h"
#include "platform/tekst.h"
#include "platform/terminal.h"
#include "state/program_state.h"
#include "state/przebieg_latarni.h"
#include "state/start_programu.h"
#include "state/teksty.h"

namespace fs = std::filesystem;

namespace kresto::cli {
namespace {

using komunikaty::klucz;
using komunikaty::tekst;

void zglos(const std::string& tekst) { wypisz_wiersz(stderr, "kresto-cli: " + tekst); }

// Command-line words and messages are UTF-8 on every system; a path's narrow text is not.
fs::path sciezka_z_utf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string utf8_sciezki(const fs::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

// The folder as the program's own texts spell it: Windows-1250 where the name allows it, "\"
// between components, no trailing separator (start-up adds one).
std::string folder_jako_tekst(const std::string& folder) {
    fs::path p = fs::absolute(sciezka_z_utf8(folder)).lexically_normal();
    if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
    std::string tekst = nazwa_programu(utf8_sciezki(p));
    std::replace(tekst.begin(), tekst.end(), '/', '\\');
    if (tekst == "\\") tekst.clear();
    return tekst;
}

// Command-line words are UTF-8; the program's names are Windows-1250, or the bytes of a file
// name that the code page cannot hold (as the folder listing gives them).
std::string nazwa_z_wiersza_polecen(const std::string& utf8) {
    if (auto tekst = utf8_na_cp1250(utf8)) return *tekst;
    return utf8;
}

// The entries of the window's list, found by a NAME in one lookup each: a command line may name
// tens of thousands of sceneries.
class pozycje_listy {
public:
    explicit pozycje_listy(const std::vector<std::string>& lista) {
        for (const auto& pozycja : lista) {
            dokladne_.insert(pozycja);
            // The first in list order, as a walk through the list would find it.
            bez_wielkosci_.emplace(na_male(pozycja), pozycja);
        }
    }
    // The entry that NAME selects: the same spelling first, otherwise the first entry equal to
    // it without regard to case.
    std::optional<std::string> znajdz(const std::string& nazwa) const {
        if (dokladne_.count(nazwa) != 0) return nazwa;
        const auto it = bez_wielkosci_.find(na_male(nazwa));
        if (it == bez_wielkosci_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::unordered_set<std::string> dokladne_;
    std::unordered_map<std::string, std::string> bez_wielkosci_;
};

std::string do_wyswietlenia(const std::string& tekst_programu) {
    return utf8_sciezki(sciezka_systemowa(tekst_programu));
}

// A text of the core for the terminal: the program's texts are Windows-1250, while the causes
// of some failures come as UTF-8 (or plain ASCII, which both read alike).
std::string tekst_do_wyswietlenia(const std::string& tekst) {
    if (utf8_na_cp1250(tekst)) return tekst;
    return cp1250_na_utf8(tekst);
}

// Why start-up left Kresto without a scenery folder, from the message it showed (if any) and
// the file itself.
std::string powod_braku_konfiguracji(platforma& plat, const Form1& form, const okno_terminala& okno, jezyk j) {
    const std::string ini_tekst = form.sciezka_programu + "kresto.ini";
    const std::string ini = skrocona_nazwa(do_wyswietlenia(ini_tekst));
    const std::string& komunikat = okno.ostatni_komunikat();
    // A failure of the system while kresto.ini or the Scenery folder was looked at, with its
    // cause: never taken for a file that is not there.
    if (const Form1::powod& p = form.powod_bledu; !p.przyczyna.empty()) {
        const std::string przyczyna =
            skrocona_nazwa(p.opis_przyczyny ? cp1250_na_utf8(p.opis_przyczyny->tekst_programu(j))
                                            : tekst_do_wyswietlenia(p.przyczyna));
        if (komunikat != teksty::nie_mozna_odczytac_ini()) return tekst(j, klucz::scenery_nie_do_zbadania, {przyczyna});
        if (p.opis_przyczyny && p.opis_przyczyny->k == klucz::brak_pamieci)
            return tekst(j, klucz::ini_brak_pamieci, {ini});
        return tekst(j, klucz::ini_nieczytelny_bo, {ini, przyczyna});
    }
    if (komunikat == teksty::brak_pliku_ini()) return tekst(j, klucz::brak_ini, {ini});
    if (komunikat == teksty::nie_mozna_odczytac_ini()) return tekst(j, klucz::ini_nieczytelny, {ini});
    if (komunikat == teksty::plik_ini_pusty()) {
        return tekst(j, klucz::ini_krotki, {ini, std::to_string(plat.dlugosc_pliku(ini_tekst))});
    }
    if (komunikat == teksty::brak_podkatalogu_scenery()) {
        if (form.sciezka_bez_scenery.find('\0') != std::string::npos) return tekst(j, klucz::ini_nul_w_sciezce, {ini});
        const std::string folder = skrocona_nazwa(do_wyswietlenia(form.sciezka_bez_scenery));
        if (!plat.folder_istnieje(form.sciezka_bez_scenery)) return tekst(j, klucz::brak_folderu_symulatora, {folder});
        return tekst(j, klucz::brak_folderu_scenery, {folder});
    }
    // Only a line that ends in CR (or CR LF) ends a line: a file with LF line ends reads as
    // one line, in which no section can begin and end.
    if (form.cechy_ini.tylko_lf()) return tekst(j, klucz::ini_z_lf, {ini});
    return tekst(j, klucz::ini_bez_sciezki, {ini});
}

// Whether the cause is a failed write, by the system operation that it begins with.
bool blad_zapisu(const std::string& przyczyna) {
    for (const std::string_view operacja : {"write:", "ftruncate:", "close:"})
        if (przyczyna.starts_with(operacja)) return true;
    return false;
}

// Where and why the run failed, as Form1 kept it; a scenery file as the scenery folder holds it,
// any other as the system names it. A file of the program's own that could not be written is
// no file being read.
std::string powod_niepowodzenia(const Form1& form, jezyk j) {
    const Form1::powod& p = form.powod_bledu;
    const std::string przyczyna = skrocona_nazwa(p.opis_przyczyny ? cp1250_na_utf8(p.opis_przyczyny->tekst_programu(j))
                                                                  : tekst_do_wyswietlenia(p.przyczyna));
    if (!p.plik.empty() && !p.plik_scenerii && blad_zapisu(p.przyczyna)) {
        std::string gdzie;
        try {
            gdzie = do_wyswietlenia(p.plik);
        } catch (const blad_wykonania&) {
            gdzie = cp1250_na_utf8(p.plik);
        }
        return tekst(j, klucz::zapis_nie_powiodl_sie, {skrocona_nazwa(gdzie), przyczyna});
    }
    if (!p.plik.empty()) {
        std::string gdzie;
        try {
            if (p.plik_scenerii) {
                const fs::path folder = sciezka_systemowa(form.sciezka_scenerii);
                fs::path plik = sciezka_systemowa(form.sciezka_scenerii + p.plik).lexically_relative(folder);
                if (plik.empty()) plik = sciezka_systemowa(p.plik);
                gdzie = utf8_sciezki(plik);
            } else {
                gdzie = do_wyswietlenia(p.plik);
            }
        } catch (const blad_wykonania&) {
            gdzie = cp1250_na_utf8(p.plik);  // a name that forms no path
        }
        if (p.wiersz > 0)
            return tekst(j, p.w_czytaniu ? klucz::czytanie_przerwane_w_wierszu : klucz::dzialanie_przerwane_w_wierszu,
                         {skrocona_nazwa(gdzie), std::to_string(p.wiersz), przyczyna});
        return tekst(j, p.w_czytaniu ? klucz::czytanie_przerwane_w : klucz::dzialanie_przerwane_w,
                     {skrocona_nazwa(gdzie), przyczyna});
    }
    return tekst(j, p.w_czytaniu ? klucz::czytanie_przerwane : klucz::dzialanie_przerwane, {przyczyna});
}

// The window's status line ends empty; a terminal user still wants to know what came of it.
void podsumuj(zadanie co, const Form1& form, const wyjasnienie_przebiegu& wyjasnienie, jezyk j) {
    const bool latarnie = co == zadanie::latarnie;
    if (latarnie && form.il_budynkow == 0) {
        zglos(tekst(j, klucz::brak_typow_budynkow));
        return;
    }
    // The tally comes first, so that the last line still says what was written.
    if (latarnie) zglos(tekst(j, klucz::budynki, {wyjasnienie.zliczenie(j)}));
    const std::string& wyjscie = latarnie ? form.plik_latarni : form.plik_listy_inc;
    const fs::path plik = sciezka_systemowa(wyjscie);
    const std::optional<std::int64_t> liczba = liczba_wierszy_pliku(plik, wyjscie);
    if (!liczba) {
        zglos(tekst(j, latarnie ? klucz::nie_wstawiono_latarni : klucz::brak_uzywanych_inc));
        return;
    }
    const long long wierszy = *liczba;
    const klucz rodzaj =
        latarnie ? komunikaty::wedlug_liczby(j, wierszy, klucz::wpisy_latarni_1, klucz::wpisy_latarni_2,
                                             klucz::wpisy_latarni_5)
                 : komunikaty::wedlug_liczby(j, wierszy, klucz::pliki_inc_1, klucz::pliki_inc_2, klucz::pliki_inc_5);
    zglos(tekst(j, rodzaj, {std::to_string(wierszy), utf8_sciezki(plik)}));
}

// Ctrl-C, a plain kill and a closed terminal end the run at its next step with every file closed.
void przy_przerwaniu(int sygnal) noexcept { okno_terminala::zazadaj_przerwania(sygnal); }

// The program folder as a program text: the one named, or the program's own; nothing, once
// told why, when the program's own cannot be named in program texts.
std::optional<std::string> folder_przebiegu(const argumenty& arg) {
    if (arg.folder_programu) return folder_jako_tekst(*arg.folder_programu);
    const fs::path sciezka = sciezka_folderu_programu();
    if (!sciezka_wyrazalna(sciezka)) {
        zglos(tekst(arg.jezyk_tekstow, powod_niewyrazalnej(true), {utf8_sciezki(sciezka)}));
        return std::nullopt;
    }
    return tekst_folderu(sciezka);
}

// The sceneries named, as the window's list spells them, each once, in the order given;
// nothing, once each unknown name is told, when a name is not in the list.
std::optional<std::vector<std::string>> wybrane_scenerie(const argumenty& arg, platforma& plat, const Form1& form) {
    const pozycje_listy lista(pliki_scn(plat, form.sciezka_scenerii));
    std::vector<std::string> wybrane;
    std::unordered_set<std::string> juz_wybrane;
    bool nieznane = false;
    for (const auto& nazwa_utf8 : arg.nazwy) {
        const auto pozycja = lista.znajdz(nazwa_z_wiersza_polecen(nazwa_utf8));
        if (!pozycja) {
            const bool ze_sciezka = nazwa_utf8.find_first_of("/\\") != std::string::npos;
            zglos(tekst(arg.jezyk_tekstow,
                        ze_sciezka ? klucz::brak_scenerii_ze_sciezka : klucz::brak_scenerii_w_folderze,
                        {skrocona_nazwa(nazwa_utf8), skrocona_nazwa(do_wyswietlenia(form.sciezka_scenerii))}));
            nieznane = true;
            continue;
        }
        // The window's list holds each file once.
        if (juz_wybrane.insert(*pozycja).second) wybrane.push_back(*pozycja);
    }
    if (nieznane) {
        zglos(tekst(arg.jezyk_tekstow, klucz::nic_nie_uruchomiono));
        return std::nullopt;
    }
    return wybrane;
}

int uruchom(const argumenty& arg) {
    const std::optional<std::string> folder = folder_przebiegu(arg);
    if (!folder) return kod_uzycie;
    const auto tryb = arg.cicho              ? okno_terminala::tryb_statusu::cisza
                      : czy_terminal(stderr) ? okno_terminala::tryb_statusu::wiersz_w_miejscu
                                             : okno_terminala::tryb_statusu::wiersze;

    platforma_systemowa plat;
    okno_terminala okno(*folder, tryb);
    Form1 form(plat, okno);
    // The tool says why in its own words, after the run's messages.
    form.wyjasniaj_konfiguracje = false;

    Form_Load(form);
    const bool sprawdzenie = arg.co == zadanie::sprawdzenie;
    const format_wyniku format = arg.format.value_or(format_wyniku::tekst);
    // No file name holds a NUL byte; the check of the lamp include would meet it as a bare path.
    if (form.includ_latarni.find('\0') != std::string::npos) {
        zglos(tekst(arg.jezyk_tekstow, klucz::ini_nul_w_includzie,
                    {skrocona_nazwa(do_wyswietlenia(form.sciezka_programu + "kresto.ini"))}));
        return kod_blad;
    }
    const std::vector<uwaga> konfiguracja = sprawdz_konfiguracje(form);
    if (!sprawdzenie) ostrzez_przed_przebiegiem(konfiguracja, okno, arg.jezyk_tekstow);
    if (form.sciezka_scenerii.empty()) {
        if (sprawdzenie) wypisz_sprawdzenie(form, konfiguracja, {}, format, okno, true, arg.jezyk_tekstow);
        okno.zakoncz_status();
        zglos(tekst(arg.jezyk_tekstow, klucz::nie_skonfigurowano,
                    {powod_braku_konfiguracji(plat, form, okno, arg.jezyk_tekstow)}));
        return kod_blad;
    }

    std::optional<std::vector<std::string>> z_listy = wybrane_scenerie(arg, plat, form);
    if (!z_listy) return kod_uzycie;
    std::vector<std::string> wybrane = std::move(*z_listy);
    if (sprawdzenie) return wypisz_sprawdzenie(form, konfiguracja, wybrane, format, okno, arg.cicho, arg.jezyk_tekstow);
    // Every file of the explanation exists before the run starts, so that a path that cannot be
    // written stops the program before the run touches its outputs.
    wyjasnienie_przebiegu wyjasnienie;
    if (arg.co == zadanie::latarnie) {
        if (const auto blad = wyjasnienie.otworz(arg, wybrane)) {
            zglos(*blad);
            zglos(tekst(arg.jezyk_tekstow, klucz::nic_nie_uruchomiono));
            return kod_uzycie;
        }
        // The tally of a run without the files is for the summary, which --quiet leaves out.
        if (!arg.cicho || arg.raport || arg.plan) form.opcje.obserwator = wyjasnienie.obserwator();
        form.opcje.pomin_latarnie = arg.zastap_latarnie;
        // A run after the scenery has taken in the lamps of an earlier one doubles them.
        form.opcje.latarnie_w_scenerii =
            [&form, &okno, j = arg.jezyk_tekstow](std::int64_t liczba, const std::string& plik, std::int64_t wiersz) {
                ostrzez_przed_latarniami(form.plik_scenerii, form.includ_latarni, liczba, plik, wiersz, okno, j);
            };
        form.opcje.pierwszy_numer = arg.pierwszy_numer;
    }
    okno.ustaw_pozycje(std::move(wybrane));
    // The run's own reading meets every file: a reading of their own would cost a run a third
    // more time on a large scenery.
    ostrzezenia_lf lf(okno, arg.jezyk_tekstow);
    form.obserwator_plikow = &lf.obserwator();

    przejmij_przerwania(przy_przerwaniu);
    bool przerwano = false;
    try {
        if (arg.co == zadanie::latarnie) {
            Command1_Click(form);
        } else {
            Command2_Click(form);
        }
    } catch (const przerwanie&) {
        plat.zamknij_wszystkie();
        przerwano = true;
    }
    lf.dokoncz();
    okno.zakoncz_status();
    const auto blad_wyjasnienia = wyjasnienie.zakoncz();
    if (blad_wyjasnienia) zglos(*blad_wyjasnienia);
    // The Click events end a run that was interrupted quietly, as they do for a closed window.
    if (przerwano || okno_terminala::przerwanie_zazadane() != 0) {
        zglos(tekst(arg.jezyk_tekstow, klucz::przerwano));
        // As a shell reports a program that the signal ended.
        const int sygnal = okno_terminala::przerwanie_zazadane();
        return 128 + (sygnal != 0 ? sygnal : SIGINT);
    }
    if (okno.byl_blad()) {
        // The window's message says only that a reading failed; a terminal can say where.
        if (!form.powod_bledu.przyczyna.empty()) zglos(powod_niepowodzenia(form, arg.jezyk_tekstow));
        if (!form.powod_bledu.indeks_niepelny.empty())
            zglos(tekst(arg.jezyk_tekstow, klucz::indeks_niepelny,
                        {tekst_do_wyswietlenia(form.powod_bledu.indeks_niepelny)}));
        return kod_blad;
    }
    if (blad_wyjasnienia) return kod_blad;
    if (!arg.cicho) podsumuj(arg.co, form, wyjasnienie, arg.jezyk_tekstow);
    return kod_sukces;
}

int uruchom_i_zglos(const argumenty& arg) {
    const jezyk j = arg.jezyk_tekstow;
    try {
        return uruchom(arg);
    } catch (const std::bad_alloc&) {
        zglos(tekst(j, klucz::brak_pamieci));
        return kod_blad;
    } catch (const blad_wykonania& e) {
        // what() ends at a NUL byte of the file's name.
        const std::string przyczyna = skrocona_nazwa(e.opis() ? cp1250_na_utf8(e.opis()->tekst_programu(j))
                                                              : tekst_do_wyswietlenia(e.przyczyna()));
        if (e.plik().empty()) {
            zglos(przyczyna);
        } else {
            zglos(skrocona_nazwa(cp1250_na_utf8(e.plik())) + ": " + przyczyna);
        }
        return kod_blad;
    } catch (const std::exception& e) {
        zglos(e.what());
        return kod_blad;
    }
}

// What a command prints on stdout is its result, as a file would be: one that did not all
// arrive (a full disk, a pipe without a reader) fails the command, whatever it found. An
// interrupted run keeps its status.
int zakoncz(int kod, jezyk j) {
    const auto blad = zamknij_stdout();
    if (!blad) return kod;
    zglos(tekst(j, klucz::nie_zapisano_stdout, {*blad}));
    return kod <= kod_uzycie ? kod_uzycie : kod;
}

}  // namespace
}  // namespace kresto::cli

int main(int argc, char** argv) {
    using namespace kresto::cli;
    kresto::przygotuj_terminal();
    kresto::zapis_ponad_limit_to_blad();
    const std::vector<std::string> slowa = kresto::argumenty_wiersza_polecen(argc, argv);
    const kresto::jezyk j = kresto::jezyk_uzytkownika();
    const auto wynik = czytaj_argumenty(std::vector<std::string_view>(slowa.begin(), slowa.end()), KRESTO_WERSJA, j);
    if (wynik.koniec) {
        wypisz_surowo(stdout, wynik.wyjscie);
        if (!wynik.blad.empty()) {
            zglos(wynik.blad);
            wypisz_surowo(stderr, kresto::komunikaty::tekst(j, kresto::komunikaty::klucz::sprobuj_pomocy) + "\n");
        }
        return zakoncz(*wynik.koniec, j);
    }
    return zakoncz(uruchom_i_zglos(wynik.arg), j);
}
