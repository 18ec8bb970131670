// Whole runs of both jobs on a scenery, a configuration and a machine that the bytes choose.
//
// The input is parts cut at "\n--\n":
//   0  words that steer the run: "lamps" and "listing" name the jobs in their order (lamps when
//      none); "awaria N" fails the N-th operation of the platform from the first job on, and
//      with "trwala" every later one too (a full disk); "przerwij N" closes the window at the
//      N-th point where a run lets it handle its events (from 0), and at every later one;
//      "czas C" is the time limit of a lamp (at most an hour), "krok K" how far the clock moves
//      at each reading, "start S" where it starts (near 86400 a walk passes midnight);
//      "wybierz NAME" selects a scenery (otherwise every *.scn file written directly into the
//      scenery folder is selected, in the input's order);
//   1  kresto.ini, to which the simulator folder and the time limit are added at the end;
//   2… one file each: its path below the scenery folder ("/" between folders) on the first line,
//      its bytes after it. A path that ends in "/" makes a folder; one that ends in "|N" repeats
//      the bytes N times (up to 1.25 MB), so that a reading has to refill its buffer and the index
//      has to grow.
// After each job the invariants of a finished run are checked; after the last one, that no
// input file was changed and that no file appeared among them.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "config/odczyt_ini.h"
#include "fuzz/wspolne.h"
#include "listing/przebieg_listy.h"
#include "platform/sciezki.h"
#include "platform/tekst.h"
#include "state/przebieg_latarni.h"
#include "state/teksty.h"

namespace {

namespace fs = std::filesystem;
using namespace kresto;

constexpr std::size_t najwiecej_bajtow_pliku = 5 << 18;
// Lamps of one side: each costs a line of output and a status text; beyond this the input is
// about output size, not about the logic.
constexpr double najwiecej_latarni_na_bok = 64;
// Readings of the clock in one input before every reading ends the walk that asks.
constexpr std::int64_t odczytow_zegara = 20000;

struct sterowanie {
    std::vector<char> zadania;  // 'l' lamps, 'i' listing
    std::int64_t awaria = 0;
    bool trwala = false;
    int przerwij = -1;
    double czas = 0.5;
    double krok = 0.01;
    double start = 43200;
    std::vector<std::string> wybrane;
};

double liczba(std::string_view slowo, double domyslna) {
    double w = 0;
    const auto [koniec, blad] = std::from_chars(slowo.data(), slowo.data() + slowo.size(), w);
    (void)koniec;
    return blad == std::errc() && std::isfinite(w) ? w : domyslna;
}

sterowanie czytaj_sterowanie(std::string_view tekst) {
    std::vector<std::string_view> slowa;
    std::size_t i = 0;
    while (i < tekst.size()) {
        const std::size_t od = tekst.find_first_not_of(" \t\r\n", i);
        if (od == std::string_view::npos) break;
        const std::size_t do_ = std::min(tekst.find_first_of(" \t\r\n", od), tekst.size());
        slowa.push_back(tekst.substr(od, do_ - od));
        i = do_;
    }
    sterowanie s;
    for (std::size_t k = 0; k < slowa.size(); ++k) {
        const auto a = slowa[k];
        const bool dalej = k + 1 < slowa.size();
        if (a == "lamps" && s.zadania.size() < 3)
            s.zadania.push_back('l');
        else if (a == "listing" && s.zadania.size() < 3)
            s.zadania.push_back('i');
        else if (a == "awaria" && dalej)
            s.awaria = static_cast<std::int64_t>(std::clamp(liczba(slowa[++k], 0), 0.0, 1e9));
        else if (a == "trwala")
            s.trwala = true;
        else if (a == "przerwij" && dalej)
            s.przerwij = static_cast<int>(std::clamp(liczba(slowa[++k], -1), -1.0, 1e6));
        else if (a == "czas" && dalej)
            s.czas = std::clamp(liczba(slowa[++k], 0.5), -1.0, 3599.0);
        else if (a == "krok" && dalej)
            s.krok = std::clamp(liczba(slowa[++k], 0.01), 1e-6, 1e5);
        else if (a == "start" && dalej)
            s.start = std::clamp(liczba(slowa[++k], 43200), 0.0, 86399.999);
        else if (a == "wybierz" && dalej && s.wybrane.size() < 8)
            s.wybrane.emplace_back(slowa[++k]);
    }
    if (s.zadania.empty()) s.zadania.push_back('l');
    // At most a few hundred tries per lamp, whatever the limit.
    s.krok = std::max(s.krok, s.czas / 256);
    return s;
}

// Paths that stay below the scenery folder.
bool dobra_nazwa(const std::string& nazwa) {
    if (nazwa.empty() || nazwa.size() > 120 || nazwa.front() == '/') return false;
    if (nazwa.find('\0') != std::string::npos) return false;
    for (const auto& skladnik : fs::path(nazwa))
        if (skladnik == "..") return false;
    return true;
}

bool rowne_koncowki(std::string_view tekst, std::string_view koncowka) {
    return tekst.size() >= koncowka.size() &&
           rowne_bez_wielkosci(tekst.substr(tekst.size() - koncowka.size()), koncowka);
}

std::vector<std::string> wiersze(const std::string& bajty) {
    std::vector<std::string> wynik;
    std::size_t od = 0;
    for (std::size_t k = bajty.find("\r\n"); k != std::string::npos; k = bajty.find("\r\n", od)) {
        wynik.push_back(bajty.substr(od, k - od));
        od = k + 2;
    }
    return wynik;
}

// The count of the window's event points before the job now checked, and whether index files
// were there before it.
int zdarzen_przed_zadaniem = 0;
bool indeks_przed_zadaniem = false;
std::int64_t awarii_przed_zadaniem = 0;

bool jest_indeks(const fs::path& prog) {
    std::error_code ec;
    return fs::exists(prog / "aaa.aaa", ec) || fs::exists(prog / "aaa.aab", ec);
}

// Whether the closing of the window ended the job.
bool przerwany(const testy::okno_testowe& okno) {
    return okno.przerwij_po >= 0 && okno.obsluzen_zdarzen > okno.przerwij_po &&
           okno.obsluzen_zdarzen > zdarzen_przed_zadaniem;
}

// A run that failed, or that the closing of the window ended.
bool blad_przebiegu(const testy::okno_testowe& okno) {
    if (przerwany(okno)) return true;
    for (const auto& k : okno.komunikaty)
        if (k == teksty::wystapil_blad() || k == teksty::nie_mozna_odczytac_ini()) return true;
    return false;
}

void sprawdz_latarnie(fuzz::srodowisko& s, const fs::path& prog) {
    const bool blad = blad_przebiegu(s.okno);
    std::size_t liczniki = 0;
    for (const auto& st : s.okno.statusy)
        if (st.starts_with(teksty::liczba_latarni())) ++liczniki;
    std::error_code ec;
    if (fs::exists(prog / "latarnie.scm", ec)) {
        const std::string bajty = testy::czytaj_plik(prog / "latarnie.scm");
        fuzz::sprawdz_cale_wiersze(bajty);
        for (const auto& w : wiersze(bajty))
            if (!w.starts_with("include ") || !w.ends_with("end")) std::abort();
        // Each lamp shows its count, then writes its line; a failure may come between the two.
        const std::size_t n = wiersze(bajty).size();
        if (blad ? n > liczniki : n != liczniki) std::abort();
    } else if (liczniki != 0 && !blad) {
        std::abort();
    }
    // A run that ends well, or that was interrupted, leaves no index behind (unless the system
    // refused to delete it, which only an injected failure of this job can stand for); the
    // index that an earlier failed run kept stays until a second reading makes its own.
    const bool wlasny_indeks =
        !indeks_przed_zadaniem ||
        std::find(s.okno.statusy.begin(), s.okno.statusy.end(), teksty::generowanie_danych()) != s.okno.statusy.end();
    const bool przerwany_bez_awarii = przerwany(s.okno) && s.plat.awarie() == awarii_przed_zadaniem;
    if ((!blad || przerwany_bez_awarii) && wlasny_indeks && jest_indeks(prog)) std::abort();
}

void sprawdz_liste(fuzz::srodowisko& s, const fs::path& prog) {
    if (s.form.il_inc != 0) std::abort();
    std::error_code ec;
    if (!fs::exists(prog / "lista_inc.txt", ec)) return;
    const std::string bajty = testy::czytaj_plik(prog / "lista_inc.txt");
    fuzz::sprawdz_cale_wiersze(bajty);
    auto lista = wiersze(bajty);
    const std::string scenery = s.katalog.jako_tekst("sim") + "\\scenery\\";
    for (const auto& w : lista) {
        // Only *.inc files of the scenery folder that are there.
        if (!rowne_koncowki(w, ".inc")) std::abort();
        if (!fs::is_regular_file(sciezka_systemowa(scenery + w), ec)) std::abort();
    }
    std::sort(lista.begin(), lista.end());
    if (std::adjacent_find(lista.begin(), lista.end()) != lista.end()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    auto& s = fuzz::wspolne_srodowisko();
    const std::string_view bajty_wejscia(reinterpret_cast<const char*>(dane), rozmiar);
    const auto czesci = fuzz::podziel(bajty_wejscia, 40);
    // The scenery files follow from the parts from 2 on alone.
    const std::string_view uklad =
        czesci.size() > 2 ? bajty_wejscia.substr(static_cast<std::size_t>(czesci[2].data() - bajty_wejscia.data()))
                          : std::string_view();
    static fuzz::drzewo_wejscia::uklad poprzedni;
    fuzz::drzewo_wejscia wejscie(s.katalog.sciezka() / "sim", poprzedni, uklad);
    s.nowe_wejscie(false);
    const fs::path prog = s.katalog.sciezka() / "prog";
    const sterowanie st = czytaj_sterowanie(czesci[0]);

    std::string ini(czesci.size() > 1 ? czesci[1] : std::string_view());
    ini += "\r\n[Sciezka dostepu]\r\n" + s.katalog.jako_tekst("sim") + "\r\n[Maksymalny czas]\r\n" +
           std::to_string(st.czas) + "\r\n";
    // The file as the input before left it, which its check found unchanged (or no job read),
    // needs no writing again; the fuzzer often changes an input elsewhere.
    static std::string ini_na_dysku;
    static bool ini_znany = false;
    if (!ini_znany || ini != ini_na_dysku) {
        ini_znany = false;
        s.katalog.zapisz("prog/kresto.ini", ini);
        ini_na_dysku = ini;
        ini_znany = true;
    }

    std::vector<std::string> sceny;
    for (std::size_t i = 2; i < czesci.size(); ++i) {
        const auto koniec_nazwy = czesci[i].find('\n');
        std::string nazwa(czesci[i].substr(0, koniec_nazwy));
        const std::string_view tresc =
            koniec_nazwy == std::string_view::npos ? std::string_view() : czesci[i].substr(koniec_nazwy + 1);
        std::size_t powtorzen = 1;
        if (const auto kreska = nazwa.rfind('|'); kreska != std::string::npos) {
            powtorzen =
                static_cast<std::size_t>(std::clamp(liczba(std::string_view(nazwa).substr(kreska + 1), 1), 1.0, 1e7));
            nazwa.resize(kreska);
        }
        if (!dobra_nazwa(nazwa)) continue;
        if (nazwa.back() == '/') {
            wejscie.folder("Scenery/" + nazwa);
            continue;
        }
        const std::size_t kopii = tresc.empty() ? 0 : std::min(powtorzen, najwiecej_bajtow_pliku / tresc.size());
        // A name that the file system refuses (a file where a folder is needed) makes no file.
        if (!wejscie.zapisz("Scenery/" + nazwa, tresc, kopii)) continue;
        if (nazwa.find('/') == std::string::npos && rowne_koncowki(nazwa, ".scn")) sceny.push_back(nazwa);
    }
    wejscie.spisz();

    // The program's own reading of the configuration tells how much work it asks for; the
    // same file tells the same. Each job reads it again first.
    static std::string ini_ocenione;
    static bool za_duzo_latarni = false;
    if (ini_ocenione.empty() || ini != ini_ocenione) {
        ini_ocenione.clear();
        odczyt_ini(s.form);
        za_duzo_latarni = false;
        for (int r = 1; r <= s.form.il_budynkow; ++r) {
            double latarni = 0;
            try {
                latarni = liczba_z_tekstu(s.form.budynki[static_cast<std::size_t>(r)][5]);
            } catch (const blad_wykonania&) {}
            if (!(latarni <= najwiecej_latarni_na_bok)) za_duzo_latarni = true;
        }
        ini_ocenione = ini;
    }
    if (za_duzo_latarni) return 0;

    s.okno.wybierz(st.wybrane.empty() ? sceny : st.wybrane);
    s.plat.czas = st.start;
    s.plat.krok = st.krok;
    s.odczytow_zegara = odczytow_zegara;
    // Without a failure to arm, the index reaches its files directly, as in the programs; with
    // one, every record access is an operation that may be the one to fail.
    if (st.awaria > 0)
        s.plat.awaria(st.awaria, st.trwala);
    else
        s.plat.bezposrednio = true;
    s.okno.przerwij_po = st.przerwij;
    for (const char zadanie : st.zadania) {
        s.okno.komunikaty.clear();
        s.okno.statusy.clear();
        s.okno.zdarzenia.clear();
        zdarzen_przed_zadaniem = s.okno.obsluzen_zdarzen;
        indeks_przed_zadaniem = jest_indeks(prog);
        awarii_przed_zadaniem = s.plat.awarie();
        if (zadanie == 'l') {
            Command1_Click(s.form);
        } else {
            Command2_Click(s.form);
        }
        fuzz::sprawdz_po_przebiegu(s);
        if (zadanie == 'l')
            sprawdz_latarnie(s, prog);
        else
            sprawdz_liste(s, prog);
    }

    // The sceneries and the configuration are only ever read.
    if (!wejscie.bez_zmian()) std::abort();
    if (testy::czytaj_plik(prog / "kresto.ini") != ini) std::abort();
    // What the window recorded goes with this input: an input whose allocations outlive it
    // makes the fuzzer run it again to look for a leak.
    s.okno = testy::okno_testowe();
    return 0;
}
