// The worst cases: small sceneries whose cost lies in one part of the program (the walk of lamps
// past rows of obstacles, missing names in a large folder, many scenery names), each with its
// kresto.ini.
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/generator/generator.h"
#include "bench/generator/losowanie.h"
#include "bench/generator/pliki_generatora.h"

namespace kresto::bench {

namespace {

namespace fs = std::filesystem;

// Lines end in CR LF, numbers are written with a fixed count of decimals.
class plik_tekstu {
public:
    plik_tekstu& operator<<(const std::string& s) {
        t_ += s;
        return *this;
    }
    plik_tekstu& operator<<(const char* s) {
        t_ += s;
        return *this;
    }
    plik_tekstu& liczba(double v, int miejsca = 2) {
        char b[64];
        std::snprintf(b, sizeof b, "%.*f", miejsca, v);
        t_ += b;
        return *this;
    }
    void koniec() { t_ += "\r\n"; }
    void linia(const std::string& s) {
        t_ += s;
        koniec();
    }
    const std::string& zawartosc() const { return t_; }

private:
    std::string t_;
};

struct ustawienia_ini {
    double min_odleglosc;
    double max_czas;
    std::vector<std::string> typy;  // the lines of [Includy budynkow]
};

void zapisz_ini(const fs::path& folder, const ustawienia_ini& u) {
    plik_tekstu t;
    t.linia(pl("// Konfiguracja przypadku skrajnego (wygenerowana)"));
    t.linia("[Sciezka dostepu]");
    t.linia(sciezka_do_ini(folder / "symulator"));
    t.linia("[Uwzgledniany obszar scenerii]");
    t.linia("-100000 100000 -100000 100000");
    t << sekcje_latarni_ini();
    t.linia("[Minimalna odleglosc latarnia inne obiekty]");
    t.liczba(u.min_odleglosc, 1).koniec();
    t.linia("[Maksymalny czas]");
    t.liczba(u.max_czas, 0).koniec();
    t.linia("[Includy budynkow]");
    for (const auto& typ : u.typy) t.linia(typ);
    zapisz_plik(folder / "kresto.ini", t.zawartosc());
}

// A straight visible track from (x1, y1) to (x2, y2).
void tor(plik_tekstu& t, int numer, double x1, double y1, double x2, double y2) {
    t << "node -1 0 tor_" << std::to_string(numer) << " track normal ";
    t.liczba(std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1))) << " 1.435 0.25 0.3 25 0 flat vis";
    t.koniec();
    t.linia("tory/szyna.bmp");
    t.liczba(x1) << " 0 ";
    t.liczba(y1) << " 0.0";
    t.koniec();
    t.linia("0 0 0");
    t.linia("0 0 0");
    t.liczba(x2) << " 0 ";
    t.liczba(y2) << " 0.0 0";
    t.koniec();
    t.linia("velocity 120");
    t.linia("endtrack");
}

void model(plik_tekstu& t, int numer, double x, double y) {
    t << "node -1 0 slup_" << std::to_string(numer) << " model ";
    t.liczba(x) << " 0 ";
    t.liczba(y) << " 0 obiekty/slup.t3d none";
    t.koniec();
}

void budynek(plik_tekstu& t, const std::string& plik, double x, double y, double kat) {
    t << "include " << plik << " ";
    t.liczba(x) << " 0 ";
    t.liczba(y) << " ";
    t.liczba(kat, 1) << " end";
    t.koniec();
}

std::string naglowek() { return pl("// Przypadek skrajny do pomiarów (wygenerowany)"); }

// The track and the posts of a building 40 x 10 m centred at (1000, 1000), rotation 30, two
// metres from it: a row of 100 posts along each of its lamp lines, from the start of the line
// to twice its length, so that every lamp walks the row.
void tor_i_slupy_stosu(plik_tekstu& t) {
    constexpr int slupy_na_bok = 100;
    constexpr double x = 1000, y = 1000, kat = 30;
    constexpr double L = 20, W = 6;  // half of 40 m; (10 m + 2 m) / 2
    const double s = sin_stopni(kat), c = cos_stopni(kat);
    tor(t, 1, x + 50 * s - 300 * c, y + 50 * c + 300 * s, x + 50 * s + 300 * c, y + 50 * c - 300 * s);
    int numer = 0;
    for (int bok = 0; bok < 2; ++bok) {
        // Side 1 starts at C + L u + W v and runs along -u, side 2 at C - L u - W v along u,
        // with u = (c, -s), v = (s, c); the posts stand 0.3 m outside the line.
        const double znak = bok == 0 ? 1 : -1;
        const double px = x + znak * (L * c + W * s), py = y + znak * (-L * s + W * c);
        for (int i = 0; i < slupy_na_bok; ++i) {
            const double d = 0.9 * i;
            model(t, ++numer, px - znak * d * c + znak * 0.3 * s, py + znak * d * s + znak * 0.3 * c);
        }
    }
}

// 2000 buildings of one type in one place with one rotation and the posts of
// tor_i_slupy_stosu: every building's obstacles are all the others.
std::string stos(const fs::path& folder) {
    zapisz_ini(folder, {2.5, 5, {"budynki/stos.inc 0 40 10 2 10 2"}});
    plik_tekstu t;
    t.linia(naglowek());
    tor_i_slupy_stosu(t);
    for (int i = 0; i < 2000; ++i) budynek(t, "budynki\\stos.inc", 1000, 1000, 30);
    zapisz_plik(folder / "symulator" / "Scenery" / "stos.scn", t.zawartosc());
    return "stacked: 2000 buildings 40 x 10 m in one place, rotation 30, 10 lamps per side on 2 sides, "
           "100 posts along each lamp line, least distance 2.5";
}

// 4000 buildings of one type with one rotation, scattered over a spot of 1 m by 0.4 m, with
// the posts of tor_i_slupy_stosu and a least distance of 50 m: every building's obstacles
// are the thousands of others' points, all of them distinct and each within the least
// distance of its lamps.
std::string plama(const fs::path& folder) {
    zapisz_ini(folder, {50, 5, {"budynki/plama.inc 0 40 10 2 10 2"}});
    plik_tekstu t;
    t.linia(naglowek());
    tor_i_slupy_stosu(t);
    for (int i = 0; i < 4000; ++i)
        budynek(t, "budynki\\plama.inc", 1000 + 0.01 * (i % 100), 1000 + 0.01 * (i / 100), 30);
    zapisz_plik(folder / "symulator" / "Scenery" / "plama.scn", t.zawartosc());
    return "spot: 4000 buildings 40 x 10 m scattered over 1 x 0.4 m, rotation 30, 10 lamps per side on 2 sides, "
           "100 posts along each lamp line, least distance 50";
}

// One building 20 m long with 2000 lamps on each side: each lamp walks past every lamp
// placed before it on its side.
std::string rzad(const fs::path& folder) {
    zapisz_ini(folder, {4, 5, {"budynki/rzad.inc 0 20 8 2 2000 2"}});
    plik_tekstu t;
    t.linia(naglowek());
    tor(t, 1, 0, 560, 1000, 560);
    budynek(t, "budynki\\rzad.inc", 500, 500, 0);
    zapisz_plik(folder / "symulator" / "Scenery" / "rzad.scn", t.zawartosc());
    return "row: one building 20 x 8 m, 2000 lamps per side on 2 sides, least distance 4";
}

// 2000 plain includes of files that are missing from a folder of 40000 files.
std::string brak(const fs::path& folder) {
    const fs::path scenery = folder / "symulator" / "Scenery";
    zapisz_ini(folder, {2.5, 5, {"budynki/dom.inc 0 12 8 2 2 2"}});
    const std::string tresc = pl("// część wspólna") + "\r\n";
    char nazwa[64];
    for (int i = 0; i < 40000; ++i) {
        std::snprintf(nazwa, sizeof nazwa, "obiekt_%05d.inc", i);
        zapisz_plik(scenery / "wiele" / nazwa, tresc);
    }
    zapisz_plik(scenery / "budynki" / "dom.inc", pl("// budynek") + "\r\n");
    plik_tekstu t;
    t.linia(naglowek());
    tor(t, 1, 0, 150, 200, 150);
    budynek(t, "budynki\\dom.inc", 100, 100, 0);
    for (int i = 0; i < 2000; ++i) {
        std::snprintf(nazwa, sizeof nazwa, "include wiele\\brak_%04d.scm end", i);
        t.linia(nazwa);
    }
    zapisz_plik(scenery / "brak.scn", t.zawartosc());
    return "missing: 2000 plain includes of missing files in a folder of 40000 files";
}

// 40000 scenery main files, each a comment line, and their names in nazwy.txt beside
// kresto.ini, for one call with all of them.
std::string nazwy(const fs::path& folder) {
    const fs::path scenery = folder / "symulator" / "Scenery";
    zapisz_ini(folder, {2.5, 5, {"budynki/dom.inc 0 12 8 2 2 2"}});
    const std::string tresc = pl("// pusta sceneria") + "\r\n";
    std::string lista;
    char nazwa[64];
    for (int i = 0; i < 40000; ++i) {
        std::snprintf(nazwa, sizeof nazwa, "s_%05d.scn", i);
        zapisz_plik(scenery / nazwa, tresc);
        lista += nazwa;
        lista += '\n';
    }
    zapisz_plik(folder / "nazwy.txt", lista);
    return "names: 40000 scenery files of one comment line, all of them named on one command line";
}

}  // namespace

const std::vector<std::string>& przypadki_skrajne() {
    static const std::vector<std::string> nazwy_przypadkow{"stos", "plama", "rzad", "brak", "nazwy"};
    return nazwy_przypadkow;
}

std::string generuj_przypadek(const std::string& nazwa, const fs::path& folder) {
    if (nazwa == "stos") return stos(folder);
    if (nazwa == "plama") return plama(folder);
    if (nazwa == "rzad") return rzad(folder);
    if (nazwa == "brak") return brak(folder);
    if (nazwa == "nazwy") return nazwy(folder);
    throw std::runtime_error("unknown case " + nazwa);
}

}  // namespace kresto::bench
