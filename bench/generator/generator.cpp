/*
 * Generates a synthetic railway scenery of a chosen size, with its include files and
 * configuration, from a seed. Geometry comes first: lines and stations are laid out, then tracks,
 * buildings and small objects are placed along them and sorted into square tiles. The writing
 * steps then turn each tile into files, counting the bytes, and terrain fills what is left of the
 * requested text size. Index files tie the parts together from tile to region to the main scenery.
 * The steps share the object lists and running counters of one generator, so they work only in the
 * order in which uruchom calls them.
 */
#include "bench/generator/generator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "bench/generator/losowanie.h"
#include "bench/generator/pliki_generatora.h"
#include "platform/kodowanie.h"

namespace kresto::bench {

namespace {

namespace fs = std::filesystem;

// One file's text, built line by line; every line ends in CR LF as on the simulator's system.
class tekst {
public:
    // Appends to the open line only; nothing reaches the file text until koniec is called.
    // Returning the object lets words and numbers be chained.
    tekst& operator<<(std::string_view s) {
        linia_.append(s);
        return *this;
    }
    tekst& operator<<(char c) {
        linia_.push_back(c);
        return *this;
    }
    // A fixed-point number; "-0.00" is written as "0.00".
    tekst& liczba(double v, int miejsca) {
        // The buffer bounds the value: coordinates, angles and lengths fit easily in 64
        // characters, while a huge double in fixed notation would not.
        char bufor[64];
        auto [kon, ec] = std::to_chars(bufor, bufor + sizeof bufor, v, std::chars_format::fixed, miejsca);
        std::string_view s(bufor, static_cast<std::size_t>(kon - bufor));
        // The minus sign goes only if zeros and the point are all that follows it: "-0.00" loses
        // it, "-0.01" keeps it.
        if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("0.", 1) == std::string_view::npos) s.remove_prefix(1);
        linia_.append(s);
        return *this;
    }
    tekst& calkowita(long long v) {
        // A 64-bit number needs at most 20 characters with its sign, so 24 cannot run out.
        char bufor[24];
        auto [kon, ec] = std::to_chars(bufor, bufor + sizeof bufor, v);
        linia_.append(bufor, kon);
        return *this;
    }
    // Ends the line. With `r`, an entry line is sometimes spelt the way hand-edited files are:
    // tabs or semicolons between the words, or an indent. The words stay the same.
    void koniec(losowanie* r = nullptr) {
        // One draw decides the spelling: 3% tabs, 2% semicolons, 3% an indent, half a percent a
        // trailing semicolon, the rest unchanged. Without a stream no draw is made, so lines with
        // a fixed spelling do not shift the later choices.
        if (r != nullptr) {
            const double los = r->ulamek();
            if (los < 0.03) {
                // Replaces each space of the line, so this suits entry lines, whose spaces only
                // separate words.
                std::replace(linia_.begin(), linia_.end(), ' ', '\t');
            } else if (los < 0.05) {
                std::replace(linia_.begin(), linia_.end(), ' ', ';');
            } else if (los < 0.08) {
                linia_.insert(0, los < 0.065 ? "  " : "\t");
            } else if (los < 0.085) {
                linia_.append(" ;");
            }
        }
        // The finished line moves into the text with its line ending, and the line buffer is
        // emptied for the next one.
        tekst_.append(linia_);
        tekst_.append("\r\n");
        linia_.clear();
    }
    void linia(std::string_view s) {
        *this << s;
        koniec();
    }
    // Writes past the open line, straight into the text. It has to be called between lines, or the
    // blank line would land before the words still waiting in linia_.
    void pusta() { tekst_.append("\r\n"); }
    // Whole lines, each with its CR LF.
    void wiersze(std::string_view s) { tekst_.append(s); }
    const std::string& zawartosc() const { return tekst_; }
    // Counts finished lines only. The terrain loop depends on this after each koniec to know how
    // far it has filled the file.
    std::size_t rozmiar() const { return tekst_.size(); }
    bool puste() const { return tekst_.empty(); }

private:
    std::string tekst_;
    std::string linia_;
};

// A whole number with leading zeros up to `szerokosc` digits.
std::string cyfry(long long v, int szerokosc) {
    // The value 7 at width 6 becomes "000007"; a number already wider is kept whole. Expects no
    // negative value, since zeros would go in front of the sign.
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < szerokosc) s.insert(0, static_cast<std::size_t>(szerokosc) - s.size(), '0');
    return s;
}

// A position on the plan. The files put the height between the two numbers, as x, height, y.
struct punkt {
    double x, y;
};

// Building types. The configuration names them with "/" and the scenery sometimes with other
// letter cases; columns 1 to 6 are written as they stand (a few with a sides word that the
// reader stores as "1").
struct typ_budynku {
    // The path serves both the scenery entry and the configuration row, so the two name the same
    // file.
    const char* plik;
    // In order: angle to subtract, length, width, metres from the building, lamps per side and
    // sides, as the heading line of the written configuration lists them.
    const char* kolumny;
    // Weighs the type towards places drawn as town or as open line when buildings are created.
    bool miejski;
    const char* opis;  // UTF-8, for the comment words after the seventh
};

// The number of rows takes part in the draw of a building's type, so adding or removing one
// changes the whole building set that a seed gives, not just the new type's share.
constexpr typ_budynku typy_skonfigurowane[] = {
    {"budynki/mieszkalne/dom_01.inc", "90 12 9 3 2 1", false, "dom parterowy"},
    {"budynki/mieszkalne/dom_02.inc", "0 14 10 3 2 1", false, "dom z poddaszem"},
    {"budynki/mieszkalne/dom_03.inc", "180 10 8 2.5 1 2", false, "dom mały"},
    {"budynki/mieszkalne/dom_04.inc", "270 16 11 3 2 2", false, "bliźniak"},
    {"budynki/mieszkalne/dom_05.inc", "90 9 7 2 1 1", false, "domek letniskowy"},
    {"budynki/kamienice/kamienica_01.inc", "0 24 14 4 3 1", true, "kamienica trzypiętrowa"},
    {"budynki/kamienice/kamienica_02.inc", "90 30 15 4 3 2", true, "kamienica narożna"},
    {"budynki/kamienice/kamienica_03.inc", "270 20 12 3.5 3 1", true, "kamienica wąska"},
    {"budynki/kamienice/kamienica_04.inc", "0 18 12 3 2 2", true, ""},
    {"budynki/bloki/blok_01.inc", "0 60 12 5 4 2", true, "blok czteroklatkowy"},
    {"budynki/bloki/blok_02.inc", "90 48 12 5 4 1", true, "blok trzyklatkowy"},
    {"budynki/kolejowe/dworzec_01.inc", "0 40 16 6 4 2", true, "dworzec"},
    {"budynki/kolejowe/nastawnia_01.inc", "90 10 6 3 1 1", false, "nastawnia"},
    {"budynki/kolejowe/magazyn_01.inc", "0 36 18 4 2 01", false, "magazyn przy bocznicy"},
    {"budynki/przemyslowe/hala_01.inc", "0 50 25 4 3 1", false, "hala"},
    {"budynki/przemyslowe/hala_02.inc", "180 70 30 5 5 2", false, "hala duża"},
    {"budynki/uslugowe/sklep_01.inc", "90 15 10 3 2 1", true, "sklep"},
    {"budynki/uslugowe/szkola_01.inc", "0 45 18 5 3 2", true, "szkoła"},
    {"budynki/uslugowe/kosciol_01.inc", "90 34 16 6 3 2", true, "kościół"},
    {"budynki/uslugowe/poczta_01.inc", "0 20 12 3 2 3", true, "poczta"},
};
constexpr int liczba_typow = sizeof typy_skonfigurowane / sizeof typy_skonfigurowane[0];

// These buildings are placed in the scenery but left out of the configuration, so a reader meets
// building includes that it has no row for.
constexpr const char* typy_inne[] = {
    "budynki/gospodarcze/stodola_01.inc", "budynki/gospodarcze/stodola_02.inc", "budynki/gospodarcze/garaz_01.inc",
    "budynki/gospodarcze/szopa_01.inc",   "budynki/gospodarcze/altana_01.inc",
};
// Bare names: the writer adds the folder and ".inc", and the library step writes an include file
// for each of them.
constexpr const char* drzewa[] = {
    "sosna_1", "sosna_2",  "sosna_3",  "swierk_1", "swierk_2", "dab_1",
    "dab_2",   "brzoza_1", "brzoza_2", "topola_1", "krzew_1",  "krzew_2",
};
// Bare names again, used both as the node name and, with a folder and ".t3d", as the model path.
constexpr const char* male_modele[] = {
    "lawka",      "kosz",    "slupek",   "skrzynka_tel", "hydrant",
    "przystanek", "znak_w4", "znak_w11", "pojemnik",     "lampa_stara",
};
struct rodzaj_innego {
    const char* plik;
    const char* tekstura;  // nullptr: the entry has no texture word
};
constexpr rodzaj_innego inne_includy[] = {
    {"obiekty/ogrodzenia/plot_1.inc", "tekstury/ogrodzenia/siatka.bmp"},
    {"obiekty/ogrodzenia/plot_2.inc", "tekstury/ogrodzenia/sztachety.bmp"},
    {"obiekty/ogrodzenia/mur_1.inc", "tekstury/ogrodzenia/cegla.bmp"},
    {"obiekty/drogi/przejazd_1.inc", nullptr},
    {"obiekty/drogi/parking_1.inc", "tekstury/drogi/asfalt_2.bmp"},
    {"obiekty/male/wiata_1.inc", nullptr},
};

// One straight or slightly bent block of track. End a also decides the tile that the block is
// written in, even when b lies across the border.
struct odcinek_toru {
    punkt a, b;
    // Rail heights at a and b, 0.6 m above the ground and rounded to centimetres.
    double ha, hb;
    double dlugosc;
    double kat;
    double skret;  // change of heading to the next block, degrees
    bool niewidoczny;
    // Selects the station texture and the lower speed when the block is written.
    bool stacyjny;
};
struct obiekt {
    punkt p;
    double h;
    double kat;
    // An index whose table depends on the list holding the object: drzewa, male_modele or
    // inne_includy. Lists with a single kind of object store 0.
    int rodzaj;
};
struct budynek {
    punkt p;
    double h;
    double kat;
    // The negative form keeps both tables in one number: -1 is the first entry of typy_inne and -3
    // the third.
    int typ;  // index into typy_skonfigurowane, or -1 - index into typy_inne
};
// The vectors p and s have equal length and kat has one element fewer, as a heading belongs to the
// block between two vertices. An accepted line has at least one block, which na_linii needs.
struct linia_kolejowa {
    std::vector<punkt> p;     // vertices of the centre line
    std::vector<double> kat;  // heading of the block from p[i] to p[i+1], degrees
    std::vector<double> s;    // distance along the line at p[i]
};
// A station is a stretch of its line: centre s, reaching pol_dlugosci to each side, with tory
// extra tracks beside the two main ones.
struct stacja {
    int linia;
    double s;
    double pol_dlugosci;
    int tory;
};

// Holds the whole scenery in memory until it is written. The lists only grow and the counters only
// rise, so one object serves a single run.
class generator_scenerii {
public:
    // Members are initialised in the order of their declaration, so n_ has to stay declared before
    // szer_. The square is centred on the origin: a side of 10000 gives x0_ = -5000 and, with
    // tiles of 1000, n_ = 10. Two digits are enough up to 100 tiles a side, as the last index is
    // then 99.
    generator_scenerii(const opcje_scenerii& o, const fs::path& folder)
        : o_(o),
          folder_(folder),
          scenery_(folder / "symulator" / "Scenery"),
          x0_(-std::floor(o.bok_obszaru / 2)),
          y0_(-std::floor(o.bok_obszaru / 2)),
          n_(static_cast<int>(std::ceil(o.bok_obszaru / o.bok_kafla))),
          szer_(n_ > 100 ? 3 : 2),
          f_(static_cast<double>(o.bajty_tekstu) / 10'000'000.0) {}

    // Throws on options too small to lay out a scenery. Creating comes before writing, and among
    // the writers the tile objects come first, because they set the shared header text and use up
    // the bytes that terrain must not spend again.
    podsumowanie_scenerii uruchom() {
        if (o_.bok_obszaru < 1000 || o_.bok_kafla < 100 || o_.liczba_budynkow < 0 || o_.bajty_tekstu < 0)
            throw std::runtime_error("bad scenery options");
        podsumowanie_.xmin = x0_;
        podsumowanie_.ymin = y0_;
        podsumowanie_.xmax = x0_ + o_.bok_obszaru;
        podsumowanie_.ymax = y0_ + o_.bok_obszaru;
        if (o_.rozmiar_komorki > 0) {
            // The half kilometre puts the span midway between two whole cell sizes: 20 gives 20500
            // m, which divides back down to 20. Only the corner marker goes out that far; the
            // objects stay in the square, so a span shorter than the square is refused.
            const double zasieg = o_.rozmiar_komorki * 1000.0 + 500.0;
            if (o_.rozmiar_komorki < 10 || zasieg < o_.bok_obszaru)
                throw std::runtime_error("cell size " + std::to_string(o_.rozmiar_komorki) +
                                         " cannot be reached: the objects span " +
                                         std::to_string(static_cast<long long>(o_.bok_obszaru)) + " m");
            podsumowanie_.xmax = x0_ + zasieg;
            podsumowanie_.ymax = y0_ + zasieg;
        }
        // One metre of cell for each full kilometre of span, never below 10: a span of 31600 m
        // gives 31, one of 5000 m still 10.
        podsumowanie_.rozmiar_komorki =
            std::max(10, static_cast<int>(std::floor((podsumowanie_.xmax - podsumowanie_.xmin) / 1000)));

        // Each step opens its own stream by number, so extra draws in one step leave those of the
        // others as they were.
        losowanie r(o_.ziarno, 1);
        tworz_linie(r);
        tworz_tory();
        tworz_budynki();
        tworz_obiekty();
        rozdziel_na_kafle();
        zapisz_obiekty_kafli();
        zapisz_wspolne();
        zapisz_teren_i_spis();
        zapisz_biblioteke();
        zapisz_ini();
        return podsumowanie_;
    }

private:
    // ---- geometry ---------------------------------------------------------------------

    bool w_obszarze(punkt p, double margines) const {
        // The borders count as inside. A positive margin shrinks the square on all four sides.
        return p.x >= x0_ + margines && p.x <= x0_ + o_.bok_obszaru - margines && p.y >= y0_ + margines &&
               p.y <= y0_ + o_.bok_obszaru - margines;
    }
    // Ground height as a sum of three waves, between 87 and 153 m. The terrain writer holds the
    // slopes of this very formula for its normals, so both must change together.
    static double grunt(double x, double y) {
        return 120.0 + 18.0 * sin_det(x / 2900.0) + 11.0 * cos_det(y / 2300.0) + 4.0 * sin_det((x + y) / 700.0);
    }
    // The scale is the number of steps in a unit: 100 rounds to hundredths and 10 to tenths, so
    // 1.26 at scale 10 becomes 1.3.
    static double zaokr(double v, double skala) { return std::nearbyint(v * skala) / skala; }
    static double kat_360(double k) {
        // The remainder keeps the sign of the angle, so -30 stays -30 here and needs the full turn
        // added to become 330; 725 becomes 5 directly.
        k = std::fmod(k, 360.0);
        return k < 0 ? k + 360.0 : k;
    }
    // Point and heading at distance s along a line.
    static punkt na_linii(const linia_kolejowa& l, double s, double& kat) {
        // Finds the first vertex beyond s and steps back one to the block holding it. With
        // vertices at 0, 100 and 220, s = 150 selects block 1 and goes 50 m along it.
        auto it = std::upper_bound(l.s.begin(), l.s.end(), s);
        std::size_t i = it == l.s.begin() ? 0 : static_cast<std::size_t>(it - l.s.begin()) - 1;
        // At the very end of the line the search lands on the last vertex, which starts no block,
        // so the last block is used instead.
        if (i >= l.kat.size()) i = l.kat.size() - 1;
        kat = l.kat[i];
        const double t = s - l.s[i];
        return {l.p[i].x + t * cos_stopni(kat), l.p[i].y + t * sin_stopni(kat)};
    }
    static double dlugosc_bloku(losowanie& r) {
        // Half of the blocks are short, 10 to 40 m, and half long, up to 200 m.
        return r.szansa(0.5) ? r.z_przedzialu(10.0, 40.0) : r.z_przedzialu(40.0, 200.0);
    }

    void tworz_linie(losowanie& r) {
        // Six lines for a side of 10 km, growing with the side and never fewer than two. Attempts
        // are limited to twenty per wanted line, so an area where few lines fit yields fewer
        // instead of looping forever.
        const int ile = std::max(2, static_cast<int>(std::lround(6.0 * o_.bok_obszaru / 10'000.0)));
        const double bok = o_.bok_obszaru;
        for (int n = 0, proby = 0; n < ile && proby < ile * 20; ++proby) {
            linia_kolejowa l;
            const int krawedz = r.ponizej(4);
            const double wzdluz = r.z_przedzialu(0.1, 0.9) * bok;
            punkt p;
            double kat;
            // A line starts 2 m inside a random edge and heads inwards: 90 degrees is up from the
            // lower edge, 180 left from the right one. The turn of up to 35 degrees added below
            // still points it into the square.
            switch (krawedz) {
                case 0:
                    p = {x0_ + wzdluz, y0_ + 2};
                    kat = 90;
                    break;
                case 1:
                    p = {x0_ + bok - 2, y0_ + wzdluz};
                    kat = 180;
                    break;
                case 2:
                    p = {x0_ + wzdluz, y0_ + bok - 2};
                    kat = 270;
                    break;
                default:
                    p = {x0_ + 2, y0_ + wzdluz};
                    kat = 0;
                    break;
            }
            kat += r.z_przedzialu(-35.0, 35.0);
            double s = 0;
            l.p.push_back(p);
            l.s.push_back(0);
            for (;;) {
                const double d = dlugosc_bloku(r);
                const punkt q{p.x + d * cos_stopni(kat), p.y + d * sin_stopni(kat)};
                // Ends the line at the first block that would come within 5 m of the edge, or once
                // it is longer than one and a half sides, which stops a line that keeps circling
                // inside. Nothing has been stored for this block yet, so the vectors stay in step.
                if (!w_obszarze(q, 5) || s > 1.5 * bok) break;
                l.kat.push_back(kat);
                s += d;
                l.p.push_back(q);
                l.s.push_back(s);
                p = q;
                // The turn grows with the length of the block just laid, so bends are equally
                // sharp on short and long blocks: a draw of 1 turns 1.2 degrees over 100 m.
                kat += r.dzwon() * 1.2 * d / 100.0;
            }
            // Drops lines too short to be useful, under 2000 m or a third of a small side. The
            // attempt is spent but n does not rise.
            if (s < std::min(2000.0, bok / 3)) continue;
            linie_.push_back(std::move(l));
            ++n;
        }
        if (linie_.empty()) throw std::runtime_error("no railway line fits the area");
        for (int li = 0; li < static_cast<int>(linie_.size()); ++li) {
            const double dl = linie_[li].s.back();
            // Stations follow one another at 2.5 to 4 km, the last centre at least 400 m before
            // the end, so a short line may get none. The braces evaluate left to right, which
            // fixes the order of the two draws.
            for (double s = r.z_przedzialu(800.0, 2500.0); s < dl - 400; s += r.z_przedzialu(2500.0, 4000.0))
                stacje_.push_back({li, s, r.z_przedzialu(400.0, 900.0), 3 + r.ponizej(8)});
        }
    }

    // Every object stays inside the square, so that the extents are the square's (or the markers').
    void dodaj_tor(punkt a, punkt b, double kat, double skret, bool stacyjny, bool niewidoczny) {
        // A block with either end outside is left out whole, not cut.
        if (!w_obszarze(a, 0.5) || !w_obszarze(b, 0.5)) return;
        const double dl = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        tory_.push_back({a, b, zaokr(grunt(a.x, a.y) + 0.6, 100), zaokr(grunt(b.x, b.y) + 0.6, 100), dl, kat, skret,
                         niewidoczny, stacyjny});
    }

    void tworz_tory() {
        losowanie r(o_.ziarno, 2);
        for (const auto& l : linie_) {
            for (std::size_t i = 0; i + 1 < l.p.size(); ++i) {
                const double k = l.kat[i];
                // Unit vector to the left of the heading: for heading 0 it is (0, 1). A positive
                // offset therefore lies left and a negative one right.
                const punkt nrm{-sin_stopni(k), cos_stopni(k)};
                // The last block has no successor and counts as straight.
                const double skret = i + 1 < l.kat.size() ? l.kat[i + 1] - k : 0.0;
                // Two main tracks, 4.5 m apart around the centre line.
                for (double o : {-2.25, 2.25}) {
                    dodaj_tor({l.p[i].x + o * nrm.x, l.p[i].y + o * nrm.y},
                              {l.p[i + 1].x + o * nrm.x, l.p[i + 1].y + o * nrm.y}, k, skret, false, false);
                    // Catenary masts beside every other block of the main tracks.
                    if (i % 2 == 0) {
                        // The mast stands 3.2 m outside its track: offset 2.25 becomes 5.45, and
                        // -2.25 becomes -5.45.
                        const double ob = o + (o < 0 ? -3.2 : 3.2);
                        const punkt m{l.p[i].x + ob * nrm.x, l.p[i].y + ob * nrm.y};
                        if (w_obszarze(m, 0.5))
                            slupy_.push_back({m, zaokr(grunt(m.x, m.y), 100), zaokr(kat_360(k), 10), 0});
                    }
                }
            }
        }
        // Station tracks: shorter blocks (switch areas) beside the main ones.
        for (const auto& st : stacje_) {
            const auto& l = linie_[static_cast<std::size_t>(st.linia)];
            const double od = st.s - st.pol_dlugosci, doo = st.s + st.pol_dlugosci;
            for (int t = 0; t < st.tory; ++t) {
                // Tracks alternate sides and move outwards in pairs: 6.75, -6.75, 11.25, -11.25.
                // The first is 4.5 m from the main track, and t / 2 must stay a whole division for
                // the pairs to form.
                const double o = (t % 2 == 0 ? 1 : -1) * (6.75 + 4.5 * (t / 2));
                for (std::size_t i = 0; i + 1 < l.p.size(); ++i) {
                    // The part of this block that lies within the station. For blocks outside it
                    // the difference is negative, so the length test skips them together with
                    // leftovers under 10 m.
                    const double a = std::max(l.s[i], od), b = std::min(l.s[i + 1], doo);
                    if (b - a < 10) continue;
                    const double k = l.kat[i];
                    const punkt nrm{-sin_stopni(k), cos_stopni(k)};
                    // Splits the part into equal pieces of at least 35 m where its length allows:
                    // 100 m gives two of 50 m, 30 m stays one.
                    const int czesci = std::max(1, static_cast<int>((b - a) / 35));
                    for (int c = 0; c < czesci; ++c) {
                        const double ta = a - l.s[i] + (b - a) * c / czesci;
                        const double tb = a - l.s[i] + (b - a) * (c + 1) / czesci;
                        const punkt pa{l.p[i].x + ta * cos_stopni(k) + o * nrm.x,
                                       l.p[i].y + ta * sin_stopni(k) + o * nrm.y};
                        const punkt pb{l.p[i].x + tb * cos_stopni(k) + o * nrm.x,
                                       l.p[i].y + tb * sin_stopni(k) + o * nrm.y};
                        // Pieces of one block share its heading, so they have no bend. The
                        // visibility draw is made before the call, even for a piece that is then
                        // dropped for lying outside.
                        dodaj_tor(pa, pb, k, 0.0, true, r.szansa(0.03));
                    }
                }
            }
        }
    }

    // A place beside a line: in a town around a station or anywhere along the line.
    punkt przy_torze(losowanie& r, bool miasto, double od, double do_, double& kat) {
        // Tries up to a hundred places and returns the first one at least 20 m inside the square,
        // with the heading of the track in kat. A town needs a station, so without any the whole
        // line is used. If every try fails, the place and heading are drawn freely, so the caller
        // always gets a usable answer.
        for (int proba = 0; proba < 100; ++proba) {
            const linia_kolejowa* l;
            double s;
            if (miasto && !stacje_.empty()) {
                const auto& st = stacje_[static_cast<std::size_t>(r.ponizej(static_cast<int>(stacje_.size())))];
                l = &linie_[static_cast<std::size_t>(st.linia)];
                // Gathers places around the centre of the station; the clamp below brings back
                // those that fall beyond an end of the line.
                s = st.s + r.dzwon() * 350.0;
            } else {
                l = &linie_[static_cast<std::size_t>(r.ponizej(static_cast<int>(linie_.size())))];
                s = r.z_przedzialu(0.0, l->s.back());
            }
            s = std::clamp(s, 0.0, l->s.back());
            const punkt p = na_linii(*l, s, kat);
            // A distance between the two limits, with an even chance for either side of the track.
            const double d = r.z_przedzialu(od, do_) * (r.szansa(0.5) ? 1 : -1);
            const punkt q{p.x - d * sin_stopni(kat), p.y + d * cos_stopni(kat)};
            if (w_obszarze(q, 20)) return q;
        }
        kat = r.z_przedzialu(0.0, 360.0);
        return {x0_ + r.z_przedzialu(20.0, o_.bok_obszaru - 20), y0_ + r.z_przedzialu(20.0, o_.bok_obszaru - 20)};
    }

    void tworz_budynki() {
        losowanie r(o_.ziarno, 3);
        // Two unconfigured buildings are added for each five configured ones, on top of the
        // requested number: 1000 gives 400 more.
        const int inne = o_.liczba_budynkow * 2 / 5;
        for (int i = 0; i < o_.liczba_budynkow + inne; ++i) {
            const bool skonfigurowany = i < o_.liczba_budynkow;
            const bool miasto = r.szansa(0.65);
            double kat;
            const punkt p = przy_torze(r, miasto, miasto ? 35.0 : 15.0, miasto ? 400.0 : 150.0, kat);
            int typ;
            if (skonfigurowany) {
                // A type that does not suit the place is drawn again four times in five. With 11
                // of the 20 types urban, about one town building in seven still ends up with a
                // type from outside, 0.09 of 0.64.
                do typ = r.ponizej(liczba_typow);
                while (typy_skonfigurowane[typ].miejski != miasto && r.szansa(0.8));
            } else {
                typ = -1 - r.ponizej(static_cast<int>(std::size(typy_inne)));
            }
            // Models turn the opposite way to the heading, hence the minus. A random quarter turn
            // picks the side facing the track, and a small deviation keeps rows from being
            // perfectly straight.
            const double obrot = kat_360(-kat + 90.0 * r.ponizej(4) + r.dzwon() * 4.0);
            budynki_.push_back({p, zaokr(grunt(p.x, p.y), 100), zaokr(obrot, 10), typ});
        }
        // Configured and other buildings stand mixed in the files, as authors place them.
        for (std::size_t i = budynki_.size(); i > 1; --i)
            std::swap(budynki_[i - 1], budynki_[static_cast<std::size_t>(r.ponizej(static_cast<int>(i)))]);
    }

    void tworz_obiekty() {
        losowanie r(o_.ziarno, 4);
        // Trees in woods and copses, half of them along the lines.
        const long long ile_drzew = std::llround(25'000 * f_);
        // Counts attempts, not trees: one falling outside the square still uses up its number, so
        // the loop ends and the total may be a little lower than ile_drzew.
        for (long long zrobione = 0; zrobione < ile_drzew;) {
            double kat;
            const punkt c =
                r.szansa(0.5) ? przy_torze(r, false, 40.0, 900.0, kat)
                              : punkt{x0_ + r.z_przedzialu(0, o_.bok_obszaru), y0_ + r.z_przedzialu(0, o_.bok_obszaru)};
            const double promien = r.z_przedzialu(60.0, 350.0);
            // A copse has 30 to 299 trees, and the last one is cut to what remains.
            const int w_kepie = std::min<long long>(30 + r.ponizej(270), ile_drzew - zrobione);
            const int rodzaj0 = r.ponizej(static_cast<int>(std::size(drzewa)));
            for (int k = 0; k < w_kepie; ++k, ++zrobione) {
                // The square root spreads the trees evenly over the disc; a plain fraction would
                // crowd them at the centre.
                const double a = r.z_przedzialu(0, 360), d = promien * std::sqrt(r.ulamek());
                const punkt p{c.x + d * cos_stopni(a), c.y + d * sin_stopni(a)};
                if (!w_obszarze(p, 1)) continue;
                // Seven in ten trees take the main species of the copse, the others any species,
                // which may be the same one.
                const int rodzaj = r.szansa(0.7) ? rodzaj0 : r.ponizej(static_cast<int>(std::size(drzewa)));
                drzewa_.push_back({p, zaokr(grunt(p.x, p.y), 10), static_cast<double>(r.ponizej(360)), rodzaj});
            }
        }
        // Small models: near buildings and along the lines.
        const long long ile_modeli = std::llround(4000 * f_);
        for (long long i = 0; i < ile_modeli; ++i) {
            punkt p;
            double kat;
            // Half of the models stand 6 to 40 m around a random building and take over its
            // rotation; the other half go beside a track.
            if (r.szansa(0.5) && !budynki_.empty()) {
                const auto& b = budynki_[static_cast<std::size_t>(r.ponizej(static_cast<int>(budynki_.size())))];
                const double a = r.z_przedzialu(0, 360), d = r.z_przedzialu(6.0, 40.0);
                p = {b.p.x + d * cos_stopni(a), b.p.y + d * sin_stopni(a)};
                kat = b.kat;
            } else {
                p = przy_torze(r, r.szansa(0.5), 5.0, 60.0, kat);
            }
            if (!w_obszarze(p, 1)) continue;
            modele_.push_back({p, zaokr(grunt(p.x, p.y), 100), zaokr(kat_360(kat), 10),
                               r.ponizej(static_cast<int>(std::size(male_modele)))});
        }
        // Fences, crossings, shelters: parameter includes, some with a texture word first.
        const long long ile_innych = std::llround(3000 * f_);
        for (long long i = 0; i < ile_innych; ++i) {
            double kat;
            punkt p;
            // Three in five stand by a building. With no buildings all of them go beside a track.
            if (r.szansa(0.6) && !budynki_.empty()) {
                const auto& b = budynki_[static_cast<std::size_t>(r.ponizej(static_cast<int>(budynki_.size())))];
                const double a = r.z_przedzialu(0, 360), d = r.z_przedzialu(8.0, 30.0);
                p = {b.p.x + d * cos_stopni(a), b.p.y + d * sin_stopni(a)};
                kat = b.kat;
            } else {
                p = przy_torze(r, false, 8.0, 40.0, kat);
            }
            if (!w_obszarze(p, 1)) continue;
            inne_.push_back({p, zaokr(grunt(p.x, p.y), 100), zaokr(kat_360(kat), 10),
                             r.ponizej(static_cast<int>(std::size(inne_includy)))});
        }
        // Platform edges: entries with three numbers only (a position, no rotation).
        for (const auto& st : stacje_) {
            double kat;
            const punkt p = na_linii(linie_[static_cast<std::size_t>(st.linia)], st.s, kat);
            // One edge on the outer side of each main track, at the centre of the station.
            // Rotation stays 0 because the entry does not write it.
            for (double o : {-4.5, 4.5}) {
                const punkt q{p.x - o * sin_stopni(kat), p.y + o * cos_stopni(kat)};
                if (w_obszarze(q, 0.5)) perony_.push_back({q, zaokr(grunt(q.x, q.y), 100), 0, 0});
            }
            // Signals at both ends of the station, in the shared file.
            for (double ds : {-1.0, 1.0}) {
                double k2;
                const auto& l = linie_[static_cast<std::size_t>(st.linia)];
                // The signals stand 50 m beyond the ends of the station tracks, held to the line's
                // own ends when the station lies close to one. The far pair is turned by 180
                // degrees.
                const punkt s = na_linii(l, std::clamp(st.s + ds * (st.pol_dlugosci + 50), 0.0, l.s.back()), k2);
                for (double o : {-5.5, 5.5}) {
                    const punkt q{s.x - o * sin_stopni(k2), s.y + o * cos_stopni(k2)};
                    if (w_obszarze(q, 0.5))
                        sygnaly_.push_back(
                            {q, zaokr(grunt(q.x, q.y), 100), zaokr(kat_360(k2 + (ds < 0 ? 0 : 180)), 10), 0});
                }
            }
        }
        // Kilometre posts every kilometre of every line.
        for (const auto& l : linie_) {
            // Starts at distance 0, so each line has a post at its beginning, 6 m left of the
            // centre line.
            for (double s = 0; s < l.s.back(); s += 1000) {
                double kat;
                const punkt p = na_linii(l, s, kat);
                const punkt q{p.x - 6.0 * sin_stopni(kat), p.y + 6.0 * cos_stopni(kat)};
                if (w_obszarze(q, 1))
                    slupki_km_.push_back({q, zaokr(grunt(q.x, q.y), 100), zaokr(kat_360(kat), 10), 0});
            }
        }
    }

    // ---- tiles ------------------------------------------------------------------------

    struct kafel {
        // Indices into the generator's lists, not copies. The lists must not be reordered after
        // the tiles are filled.
        std::vector<int> tory, slupy, drzewa, modele, inne, perony, budynki;
        std::vector<std::string> pliki;  // its parts, in the order its main file includes them
    };

    int kafel_punktu(punkt p) const {
        // Clamping puts a point on the far edge into the last tile: with 10 tiles from -5000, x =
        // 5000 works out as 10 and becomes 9. Numbering goes row by row, so k / n_ is the row and
        // k % n_ the column.
        const int ix = std::clamp(static_cast<int>(std::floor((p.x - x0_) / o_.bok_kafla)), 0, n_ - 1);
        const int iy = std::clamp(static_cast<int>(std::floor((p.y - y0_) / o_.bok_kafla)), 0, n_ - 1);
        return iy * n_ + ix;
    }

    void rozdziel_na_kafle() {
        kafle_.resize(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_));
        // Each object goes into exactly one tile and keeps the order of its list there.
        for (int i = 0; i < static_cast<int>(tory_.size()); ++i) kafle_[kafel_punktu(tory_[i].a)].tory.push_back(i);
        for (int i = 0; i < static_cast<int>(slupy_.size()); ++i) kafle_[kafel_punktu(slupy_[i].p)].slupy.push_back(i);
        for (int i = 0; i < static_cast<int>(drzewa_.size()); ++i)
            kafle_[kafel_punktu(drzewa_[i].p)].drzewa.push_back(i);
        for (int i = 0; i < static_cast<int>(modele_.size()); ++i)
            kafle_[kafel_punktu(modele_[i].p)].modele.push_back(i);
        for (int i = 0; i < static_cast<int>(inne_.size()); ++i) kafle_[kafel_punktu(inne_[i].p)].inne.push_back(i);
        for (int i = 0; i < static_cast<int>(perony_.size()); ++i)
            kafle_[kafel_punktu(perony_[i].p)].perony.push_back(i);
        for (int i = 0; i < static_cast<int>(budynki_.size()); ++i)
            kafle_[kafel_punktu(budynki_[i].p)].budynki.push_back(i);
    }

    // With n_ = 10, tile 23 is "k02_03" and lies in "bench/r02/k02_03/". The index files and the
    // terrain node names are built from the same text.
    std::string nazwa_kafla(int k) const { return "k" + cyfry(k / n_, szer_) + "_" + cyfry(k % n_, szer_); }
    std::string folder_regionu(int wiersz) const { return "bench/r" + cyfry(wiersz, szer_) + "/"; }
    std::string folder_kafla(int k) const { return folder_regionu(k / n_) + nazwa_kafla(k) + "/"; }

    // Scenery text has to be written through here, because the byte count decides how much terrain
    // is added. The include library and the configuration bypass it and are not counted.
    void zapisz_scenerie(const std::string& nazwa, const tekst& t) {
        zapisz_plik(scenery_ / nazwa, t.zawartosc());
        podsumowanie_.bajty_tekstu += static_cast<std::int64_t>(t.rozmiar());
        ++podsumowanie_.pliki_scenerii;
    }

    void naglowek(tekst& t, std::string_view tresc) {
        t.linia("//------------------------------------------------------------------------");
        t << "// " << tresc;
        t.koniec();
        t.linia(naglowek_generatora_);
        t.linia("//------------------------------------------------------------------------");
    }

    // A plain include, written in the ways that hand-made files have them.
    static void wpis_zwykly(tekst& t, losowanie& r, std::string nazwa) {
        // One draw covers three habits that never meet in one entry: below 0.1 backslashes, from
        // there to 0.2 an extra word before "end", above 0.97 a capital letter.
        const double los = r.ulamek();
        if (los < 0.1) std::replace(nazwa.begin(), nazwa.end(), '/', '\\');
        t << (los > 0.97 ? "Include " : "include ") << nazwa << (los > 0.1 && los < 0.2 ? " 0 end" : " end");
        t.koniec(&r);
    }

    void zapisz_tor(tekst& t, losowanie& r, const odcinek_toru& o) {
        // Numbers run on across all tiles, starting at 1, so a track name occurs once in the
        // scenery and tor_000001 is the first one written.
        ++numer_toru_;
        t << "node -1 0 tor_";
        t << cyfry(numer_toru_, 6) << " track normal ";
        t.liczba(o.dlugosc, 2) << " 1.435 0.25 0.3 25 0 flat " << (o.niewidoczny ? "unvis" : "vis");
        t.koniec(&r);
        // A texture line belongs to visible track only; after "unvis" the points follow at once.
        if (!o.niewidoczny) {
            t << (o.stacyjny ? tekstura_stacyjna_ : tekstura_szlakowa_);
            t.koniec();
        }
        if (r.szansa(0.04)) t.pusta();
        t.liczba(o.a.x, 2) << ' ';
        t.liczba(o.ha, 2) << ' ';
        t.liczba(o.a.y, 2) << " 0.0";
        t.koniec();
        // A bend over 0.3 degrees gets two control vectors a third of the length long: one forward
        // along the heading, one backward along the next heading. For 90 m, heading 0 and a bend
        // of 2 degrees they are 30 0 0 and -29.982 0 -1.047. Flatter blocks get zeros and count as
        // straight.
        if (std::fabs(o.skret) > 0.3) {
            const double d = o.dlugosc / 3;
            t.liczba(d * cos_stopni(o.kat), 3) << " 0 ";
            t.liczba(d * sin_stopni(o.kat), 3);
            t.koniec();
            t.liczba(-d * cos_stopni(o.kat + o.skret), 3) << " 0 ";
            t.liczba(-d * sin_stopni(o.kat + o.skret), 3);
            t.koniec();
        } else {
            t.linia("0 0 0");
            t.linia("0 0 0");
        }
        t.liczba(o.b.x, 2) << ' ';
        t.liczba(o.hb, 2) << ' ';
        t.liczba(o.b.y, 2) << " 0.0 ";
        // Radius from length and angle, 57.3 being the degrees in one radian: 100 m bent by 2
        // degrees gives 2865.0. Zero stands for straight track.
        t.liczba(std::fabs(o.skret) > 0.3 ? o.dlugosc * 57.3 / std::fabs(o.skret) : 0.0, 1);
        t.koniec();
        t.linia(o.stacyjny ? "velocity 40" : "velocity 120");
        t.linia("endtrack");
        ++podsumowanie_.odcinki_torow;
    }

    // With `wykomentowany`, the entry is written as a comment line (an object taken out).
    void zapisz_model(tekst& t, losowanie& r, std::string_view nazwa, long long numer, const obiekt& m,
                      std::string_view plik, int zasieg, bool wykomentowany = false) {
        if (wykomentowany) t << "//";
        t << "node " << std::to_string(zasieg) << " 0 " << nazwa << '_';
        t << cyfry(numer, 6) << " model ";
        t.liczba(m.p.x, 2) << ' ';
        t.liczba(m.h, 2) << ' ';
        t.liczba(m.p.y, 2) << ' ';
        t.liczba(m.kat, 1) << ' ' << plik << " none";
        // A commented-out entry keeps its plain spelling, draws nothing and is not counted among
        // the models.
        if (wykomentowany) {
            t.koniec();
            return;
        }
        t.koniec(&r);
        ++podsumowanie_.modele;
    }

    void zapisz_budynek(tekst& t, losowanie& r, const budynek& b) {
        std::string plik = b.typ >= 0 ? typy_skonfigurowane[b.typ].plik : typy_inne[-1 - b.typ];
        if (r.szansa(0.05)) {
            // Another letter case than the configuration's: the program compares without case.
            bool poczatek = true;
            // Capitals go to the start and to letters right after "/" or "_":
            // "budynki/mieszkalne/dom_01.inc" becomes "Budynki/Mieszkalne/Dom_01.inc".
            for (char& c : plik) {
                if (poczatek && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                poczatek = c == '/' || c == '_';
            }
        }
        t << (r.szansa(0.02) ? "INCLUDE " : "include ") << plik << ' ';
        // One building in five has a texture word before the coordinates, so a reader cannot take
        // the numbers from fixed word positions.
        if (r.szansa(0.2)) t << "tekstury/elewacje/tynk_" << std::to_string(1 + r.ponizej(6)) << ".bmp ";
        t.liczba(b.p.x, 2) << ' ';
        t.liczba(b.h, 2) << ' ';
        t.liczba(b.p.y, 2) << ' ';
        t.liczba(b.kat, 1) << " end";
        t.koniec(&r);
        ++(b.typ >= 0 ? podsumowanie_.budynki_skonfigurowane : podsumowanie_.budynki_inne);
        ++podsumowanie_.includy_parametryczne;
    }

    void zapisz_obiekty_kafli() {
        // Set before the first file is written and used by every later header, including those of
        // the steps that follow.
        naglowek_generatora_ = pl("// Plik wygenerowany przez generator scenerii testowych – nie edytować ręcznie");
        tekstura_szlakowa_ = "tekstury/tory/szyna_s49.bmp 4 tekstury/tory/podsypka_tluczen.bmp 0.2 0.5 1.1";
        tekstura_stacyjna_ = pl("tekstury/tory/szyna_s42.bmp 4 tekstury/tory/podsypka_żwir.bmp 0.2 0.5 1.1");
        const std::string kom_tor = pl("// tor stacyjny – rozjazdy i tory dodatkowe");
        const std::string kom_stary = pl("//include budynki/gospodarcze/stodola_01.inc 10 0 20 0 end   (rozebrana)");

        for (int k = 0; k < static_cast<int>(kafle_.size()); ++k) {
            kafel& kf = kafle_[static_cast<std::size_t>(k)];
            // The tile number is part of the stream, so the random choices in one tile do not
            // depend on how much its neighbours contain. Only the running track and model numbers
            // carry over.
            losowanie r(o_.ziarno, 10, static_cast<std::uint64_t>(k));
            const std::string folder = folder_kafla(k);
            const std::string opis = nazwa_kafla(k);

            if (!kf.tory.empty()) {
                tekst t;
                naglowek(t, pl("Tory kafla " + opis + ": szlak i stacje"));
                for (std::size_t i = 0; i < kf.tory.size(); ++i) {
                    const auto& o = tory_[static_cast<std::size_t>(kf.tory[i])];
                    if (i % 40 == 0) {
                        // A decorative distance that rises by 0.1 per block, whatever the real
                        // lengths: the second mark, at block 40, reads 4.000.
                        t << "// km ";
                        t.liczba(static_cast<double>(i) * 0.1, 3);
                        t.koniec();
                    }
                    if (o.stacyjny && r.szansa(0.05)) t.linia(kom_tor);
                    zapisz_tor(t, r, o);
                }
                if (r.szansa(0.3)) {
                    // A track taken out of use, commented out line by line.
                    t.linia("//node -1 0 tor_stary track normal 50.00 1.435 0.25 0.3 25 0 flat vis");
                    t.linia("//tekstury/tory/szyna_s49.bmp 4 tekstury/tory/podsypka_tluczen.bmp 0.2 0.5 1.1");
                    t.linia("//0 0 0 0.0");
                    t.linia("//0 0 0");
                    t.linia("//0 0 0");
                    t.linia("//50 0 0 0.0 0");
                    t.linia("//endtrack");
                }
                // The path is noted as the file is written, and the tile's main file later
                // includes the parts in this order.
                kf.pliki.push_back(folder + "tory.scm");
                zapisz_scenerie(kf.pliki.back(), t);
            }
            if (!kf.slupy.empty()) {
                tekst t;
                naglowek(t, pl("Trakcja: słupy wzdłuż torów głównych"));
                // Masts and small models share one running number, so the numbers of either kind
                // have gaps within a tile.
                for (int i : kf.slupy)
                    zapisz_model(t, r, "slup", ++numer_modelu_, slupy_[static_cast<std::size_t>(i)],
                                 "obiekty/trakcja/slup_b.t3d", 1000);
                kf.pliki.push_back(folder + "trakcja.inc");
                zapisz_scenerie(kf.pliki.back(), t);
            }
            if (!kf.drzewa.empty()) {
                tekst t;
                naglowek(t, pl("Roślinność: lasy, zagajniki, pojedyncze drzewa"));
                for (std::size_t i = 0; i < kf.drzewa.size(); ++i) {
                    const auto& d = drzewa_[static_cast<std::size_t>(kf.drzewa[i])];
                    if (i % 200 == 0) t.linia(pl("// kępa drzew"));
                    t << "include obiekty/drzewa/" << drzewa[d.rodzaj] << ".inc ";
                    t.liczba(d.p.x, 1) << ' ';
                    t.liczba(d.h, 1) << ' ';
                    t.liczba(d.p.y, 1) << ' ';
                    t.calkowita(static_cast<long long>(d.kat));
                    // A quarter of the trees carry a scale from 0.80 to 1.20, so entries with four
                    // and five numbers are mixed in one file.
                    if (r.szansa(0.25)) {
                        t << ' ';
                        t.liczba(0.8 + 0.4 * r.ulamek(), 2);  // scale: a fifth number, past the four read
                    }
                    t << " end";
                    t.koniec(&r);
                    ++podsumowanie_.includy_parametryczne;
                }
                kf.pliki.push_back(folder + "roslinnosc.inc");
                zapisz_scenerie(kf.pliki.back(), t);
            }
            if (!kf.modele.empty() || !kf.inne.empty() || !kf.perony.empty()) {
                tekst t;
                naglowek(t, pl("Obiekty drobne: ławki, znaki, ogrodzenia, perony"));
                for (int i : kf.modele) {
                    const auto& m = modele_[static_cast<std::size_t>(i)];
                    const std::string plik = std::string("obiekty/male/") + male_modele[m.rodzaj] + ".t3d";
                    // One model in a hundred is written as a comment. Its running number is used
                    // up all the same.
                    zapisz_model(t, r, male_modele[m.rodzaj], ++numer_modelu_, m, plik, 300, r.szansa(0.01));
                }
                for (int i : kf.inne) {
                    const auto& m = inne_[static_cast<std::size_t>(i)];
                    const auto& rodzaj = inne_includy[m.rodzaj];
                    t << "include " << rodzaj.plik << ' ';
                    if (rodzaj.tekstura != nullptr) t << rodzaj.tekstura << ' ';
                    t.liczba(m.p.x, 2) << ' ';
                    t.liczba(m.h, 2) << ' ';
                    t.liczba(m.p.y, 2) << ' ';
                    t.liczba(m.kat, 1) << ' ';
                    // The fifth number, 5 to 40, is drawn while writing and is not kept in the
                    // object.
                    t.liczba(r.z_przedzialu(5.0, 40.0), 1) << " end";
                    t.koniec(&r);
                    ++podsumowanie_.includy_parametryczne;
                }
                for (int i : kf.perony) {
                    const auto& m = perony_[static_cast<std::size_t>(i)];
                    t << "include obiekty/perony/krawedz_1.inc ";
                    t.liczba(m.p.x, 2) << ' ';
                    t.liczba(m.h, 2) << ' ';
                    t.liczba(m.p.y, 2) << " end";
                    t.koniec(&r);
                    ++podsumowanie_.includy_parametryczne;
                }
                kf.pliki.push_back(folder + "obiekty.scm");
                zapisz_scenerie(kf.pliki.back(), t);
            }
            if (!kf.budynki.empty()) {
                tekst t;
                naglowek(t, pl("Zabudowa przy torach: domy, kamienice, hale"));
                for (std::size_t i = 0; i < kf.budynki.size(); ++i) {
                    if (i % 25 == 0) t.linia(pl("// budynki ustawione równolegle do toru"));
                    if (r.szansa(0.01)) t.linia(kom_stary);
                    zapisz_budynek(t, r, budynki_[static_cast<std::size_t>(kf.budynki[i])]);
                }
                kf.pliki.push_back(folder + "zabudowa.scm");
                zapisz_scenerie(kf.pliki.back(), t);
            }
        }
    }

    void zapisz_wspolne() {
        // Signals and kilometre posts are drawn from one stream, signals first. Both belong to the
        // whole scenery and not to a tile, and each list numbers its entries from 1.
        losowanie r(o_.ziarno, 5);
        {
            tekst t;
            naglowek(t, pl("Sygnalizacja wszystkich stacji (dołączana z kilku miejsc)"));
            for (std::size_t i = 0; i < sygnaly_.size(); ++i)
                zapisz_model(t, r, "semafor", static_cast<long long>(i + 1), sygnaly_[i],
                             "obiekty/sygnalizacja/semafor_2k.t3d", 2000);
            t.linia("// koniec sygnalizacji");
            zapisz_scenerie("bench/wspolne/sygnalizacja.scm", t);
        }
        {
            tekst t;
            naglowek(t, pl("Słupki kilometrowe linii"));
            for (std::size_t i = 0; i < slupki_km_.size(); ++i)
                zapisz_model(t, r, "km", static_cast<long long>(i + 1), slupki_km_[i], "obiekty/male/slupek_km.t3d",
                             300);
            t.linia("// koniec");
            zapisz_scenerie("bench/wspolne/oznakowanie.inc", t);
        }
    }

    // Adds blocks of triangles until the text reaches the wanted size. The size is tested before
    // each triangle, so the file ends at most one triangle and its closing line over the limit,
    // and a block is always closed.
    void zapisz_teren(tekst& t, losowanie& r, int k, int czesc, std::size_t do_rozmiaru) {
        const double kx = x0_ + (k % n_) * o_.bok_kafla, ky = y0_ + (k / n_) * o_.bok_kafla;
        constexpr double oczko = 20.0;
        // A tile of 1000 m has 50 cells a side. The first cell is drawn, so the partial cover of a
        // tile does not always begin in its corner.
        const int w_boku = std::max(1, static_cast<int>(o_.bok_kafla / oczko));
        int komorka = r.ponizej(w_boku * w_boku);
        int blok = 0;
        while (t.rozmiar() < do_rozmiaru) {
            t << "node -1 0 teren_" << nazwa_kafla(k).substr(1) << '_' << std::to_string(czesc) << '_'
              << std::to_string(++blok) << " triangles trawa";
            t.koniec();
            t << "tekstury/teren/trawa_" << std::to_string(1 + r.ponizej(4)) << ".bmp";
            t.koniec();
            for (int trojkat = 0; trojkat < 200 && t.rozmiar() < do_rozmiaru; ++trojkat) {
                // Two triangles share each cell, so a full block of 200 covers 100 cells and the
                // next block starts 100 further on. The remainder wraps round to the first cell
                // when the tile is full, after which cells repeat.
                const int c = (komorka + trojkat / 2) % (w_boku * w_boku);
                const double cx = kx + (c % w_boku) * oczko, cy = ky + (c / w_boku) * oczko;
                // The two halves of a cell, split along the diagonal from (1, 0) to (0, 1).
                const double rogi[2][3][2] = {{{0, 0}, {0, 1}, {1, 0}}, {{1, 0}, {0, 1}, {1, 1}}};
                for (const auto& rog : rogi[trojkat % 2]) {
                    const double x = cx + rog[0] * oczko, y = cy + rog[1] * oczko;
                    // Slopes of the ground formula along x and y, term by term. The constant
                    // height drops out, and the wave over x + y adds the same amount to both.
                    const double dx = 18.0 / 2900.0 * cos_det(x / 2900.0) + 4.0 / 700.0 * cos_det((x + y) / 700.0);
                    const double dy = -11.0 / 2300.0 * sin_det(y / 2300.0) + 4.0 / 700.0 * cos_det((x + y) / 700.0);
                    // Length of the vector (-dx, 1, -dy). Dividing by it gives the unit normal,
                    // written like the points with the upward part in the middle.
                    const double d = std::sqrt(dx * dx + 1.0 + dy * dy);
                    t.liczba(x, 2) << ' ';
                    t.liczba(grunt(x, y), 2) << ' ';
                    t.liczba(y, 2) << ' ';
                    t.liczba(-dx / d, 3) << ' ';
                    t.liczba(1.0 / d, 3) << ' ';
                    t.liczba(-dy / d, 3) << ' ';
                    // A cell takes half of the texture each way, and the parity terms shift by the
                    // other half.
                    t.liczba(rog[0] * 0.5 + (c % 2) * 0.5, 2) << ' ';
                    t.liczba(rog[1] * 0.5 + (c / w_boku % 2) * 0.5, 2) << " end";
                    t.koniec();
                }
            }
            komorka += 100;
            t.linia("endtri");
        }
    }

    void zapisz_teren_i_spis() {
        const std::int64_t kafle = static_cast<std::int64_t>(kafle_.size());
        // Set aside for the files still to come: 700 bytes per tile index, 300 per region and 6000
        // for the main file. With 10 by 10 tiles that is 79000 bytes.
        const std::int64_t zapas = kafle * 700 + n_ * 300 + 6000;
        // What the objects and the reserve leave of the requested size is shared equally between
        // the tiles. If they already exceed it, no terrain is written and the scenery comes out
        // larger than asked.
        const std::int64_t na_teren = std::max<std::int64_t>(0, o_.bajty_tekstu - podsumowanie_.bajty_tekstu - zapas);
        const std::size_t na_kafel = static_cast<std::size_t>(na_teren / std::max<std::int64_t>(1, kafle));
        constexpr std::size_t najwiekszy_plik = 256 * 1024;

        std::vector<std::vector<int>> w_wierszu(static_cast<std::size_t>(n_));
        for (int k = 0; k < static_cast<int>(kafle_.size()); ++k) {
            kafel& kf = kafle_[static_cast<std::size_t>(k)];
            losowanie r(o_.ziarno, 11, static_cast<std::uint64_t>(k));
            const std::string folder = folder_kafla(k);
            // Under 2000 bytes per tile the terrain is left out altogether.
            if (na_kafel >= 2000) {
                // Rounds up, so that no part is planned above 256 KiB: 600000 bytes make three
                // parts of 200000.
                const std::size_t czesci = (na_kafel + najwiekszy_plik - 1) / najwiekszy_plik;
                std::vector<std::string> teren;
                for (std::size_t c = 1; c <= czesci; ++c) {
                    tekst t;
                    naglowek(t, pl("Teren: siatka trójkątów, część " + std::to_string(c)));
                    zapisz_teren(t, r, k, static_cast<int>(c), na_kafel / czesci);
                    teren.push_back(folder + "teren_" + std::to_string(c) + ".scm");
                    zapisz_scenerie(teren.back(), t);
                }
                // Terrain first, as a scenery editor exports it.
                kf.pliki.insert(kf.pliki.begin(), teren.begin(), teren.end());
            }
            // An empty tile gets no main file and stays out of its region, so no index names a
            // file that was never written.
            if (kf.pliki.empty()) continue;
            tekst t;
            naglowek(t, pl("Kafel " + nazwa_kafla(k) + " – spis części"));
            for (const auto& p : kf.pliki) wpis_zwykly(t, r, p);
            w_wierszu[static_cast<std::size_t>(k / n_)].push_back(k);
            zapisz_scenerie(folder + nazwa_kafla(k) + ".scm", t);
        }

        losowanie r(o_.ziarno, 12);
        std::vector<std::string> regiony;
        for (int w = 0; w < n_; ++w) {
            // A row whose tiles are all empty gets no region file either.
            if (w_wierszu[static_cast<std::size_t>(w)].empty()) continue;
            tekst t;
            naglowek(t, pl("Region – pas kafli nr " + std::to_string(w)));
            if (w == 0) wpis_zwykly(t, r, "bench/wspolne/sygnalizacja.scm");  // read once: already listed
            for (int k : w_wierszu[static_cast<std::size_t>(w)])
                wpis_zwykly(t, r, folder_kafla(k) + nazwa_kafla(k) + ".scm");
            regiony.push_back(folder_regionu(w) + "region.scm");
            zapisz_scenerie(regiony.back(), t);
        }

        tekst t;
        naglowek(t, pl("Sceneria testowa: plik główny"));
        t.linia(pl("// Ustawienia ogólne"));
        t.linia("atmo 0.55 0.60 0.70 1200 2500 0.60 0.65 0.70 endatmo");
        t.linia("time 10:30 4:20 20:10 endtime");
        t.linia("light -1 -1 1 0.6 0.6 0.6 0.8 0.8 0.8 0.4 0.4 0.4 endlight");
        t.linia("FirstInit");
        t.linia("");
        t.linia(pl("// Wspólne pliki"));
        // The shared files come before the regions, so the signals are already listed when the
        // first region names them again.
        wpis_zwykly(t, r, "bench/wspolne/sygnalizacja.scm");
        wpis_zwykly(t, r, "bench/wspolne/oznakowanie.inc");
        t.linia(pl("// Stary plik, usunięty z dysku: pomijany"));
        // This file is never written, so reading the scenery has to cope with a missing include.
        wpis_zwykly(t, r, "bench/stare/usuniete_tory.scm");
        t.linia("//include bench/stare/objazd.scm end");
        t.linia(pl("// Regiony"));
        for (const auto& reg : regiony) wpis_zwykly(t, r, reg);
        t.linia("");
        t.linia(pl("// Punkty osnowy (wyznaczają zasięg scenerii)"));
        // The two markers stand at opposite corners and fix the extents exactly. With a requested
        // cell size the second one lies outside the square of the objects, which is how the larger
        // span comes about.
        const obiekt osnowa1{{podsumowanie_.xmin, podsumowanie_.ymin},
                             zaokr(grunt(podsumowanie_.xmin, podsumowanie_.ymin), 100),
                             0,
                             0};
        const obiekt osnowa2{{podsumowanie_.xmax, podsumowanie_.ymax},
                             zaokr(grunt(podsumowanie_.xmax, podsumowanie_.ymax), 100),
                             0,
                             0};
        zapisz_model(t, r, "punkt_osnowy", 1, osnowa1, "obiekty/male/slupek.t3d", 10000);
        zapisz_model(t, r, "punkt_osnowy", 2, osnowa2, "obiekty/male/slupek.t3d", 10000);
        t.linia("");
        t.linia(pl("// Skład na pierwszym torze"));
        // The train stands on the first track written; zapisz_tor starts its numbers at 1 with the
        // same six digits.
        t.linia("trainset rozklad_01 tor_000001 0.0 20.0");
        t.linia("node -1 0 ezt_01 dynamic kolej/ezt ezt_01 ezt 0 headdriver 0 enddynamic");
        t.linia("endtrainset");
        t.linia("// koniec");
        zapisz_scenerie("bench.scn", t);
    }

    // The files that the parameter includes name; never read as scenery text.
    void zapisz_biblioteke() {
        auto wzor = [&](const std::string& plik, std::string_view opis) {
            tekst t;
            t << "// " << opis;
            t.koniec();
            // Cuts the last four characters, so each name passed in has to end in ".inc".
            std::string model = plik.substr(0, plik.size() - 4) + ".t3d";
            t << "node -1 0 obiekt model (p1) (p2) (p3) (p4) " << model << " none";
            t.koniec();
            // Written directly, so these files do not count as scenery text or scenery files.
            zapisz_plik(scenery_ / plik, t.zawartosc());
        };
        for (const auto& typ : typy_skonfigurowane) wzor(typ.plik, pl(typ.opis));
        for (const char* typ : typy_inne) wzor(typ, "budynek gospodarczy");
        for (const char* d : drzewa) wzor(std::string("obiekty/drzewa/") + d + ".inc", "drzewo");
        for (const auto& i : inne_includy) wzor(i.plik, pl("obiekt drobny"));
        wzor("obiekty/perony/krawedz_1.inc", pl("krawędź peronu"));
        wzor("obiekty/latarnie/latarnia_parkowa.inc",
             pl("latarnia parkowa: (p1) nazwa, (p2) x, (p3) wysokość, (p4) y"));
    }

    void zapisz_ini() {
        tekst t;
        t.linia(pl("// Konfiguracja programu do scenerii testowej (wygenerowana)"));
        t.linia("[Sciezka dostepu]");
        t.linia(sciezka_do_ini(folder_ / "symulator"));
        t.linia("");
        t.linia("[Uwzgledniany obszar scenerii]");
        // The square widened by one metre a side, so that rounded coordinates on its edge still
        // fall inside: a side of 10000 gives -5001 5001 -5001 5001. The order is both x limits,
        // then both y limits.
        t.liczba(x0_ - 1, 0) << ' ';
        t.liczba(x0_ + o_.bok_obszaru + 1, 0) << ' ';
        t.liczba(y0_ - 1, 0) << ' ';
        t.liczba(y0_ + o_.bok_obszaru + 1, 0);
        t.koniec();
        t.wiersze(sekcje_latarni_ini());
        t.linia("[Minimalna odleglosc latarnia inne obiekty]");
        t.linia("2.5");
        t.linia("[Maksymalny czas]");
        t.linia("5");
        t.linia("[Uwagi]");
        t.linia(pl("nieznana sekcja: jej wiersze są pomijane"));
        t.linia("[Includy budynkow]");
        t.linia(pl("// plik; kąt odliczany; długość; szerokość; metry od budynku; latarnie na bok; strony"));
        for (const auto& typ : typy_skonfigurowane) {
            t << typ.plik << ' ' << typ.kolumny;
            // A type without a description gets no eighth word and no trailing space.
            if (*typ.opis != '\0') t << ' ' << pl(typ.opis);
            t.koniec();
        }
        // A row with only two of the six number columns, for a file that is not in the scenery.
        t.linia("budynki/stare/ruina.inc 0 10");
        zapisz_plik(folder_ / "kresto.ini", t.zawartosc());
    }

    const opcje_scenerii o_;
    const fs::path folder_;
    const fs::path scenery_;
    const double x0_, y0_;
    const int n_;     // tiles per side
    const int szer_;  // digits of a tile's row and column in names
    const double f_;  // text size against S

    std::vector<linia_kolejowa> linie_;
    std::vector<stacja> stacje_;
    std::vector<odcinek_toru> tory_;
    std::vector<obiekt> slupy_, drzewa_, modele_, inne_, perony_, sygnaly_, slupki_km_;
    std::vector<budynek> budynki_;
    std::vector<kafel> kafle_;
    // Raised before use, so the first number written is 1.
    long long numer_toru_ = 0;
    long long numer_modelu_ = 0;
    std::string naglowek_generatora_, tekstura_szlakowa_, tekstura_stacyjna_;
    podsumowanie_scenerii podsumowanie_;
};

}  // namespace

// Accepts either letter case and sets only the text size, building count, area side and tile side;
// the seed and the cell size stay as the caller had them. For an unknown letter it returns false
// and leaves the options untouched.
bool opcje_rozmiaru(char rozmiar, opcje_scenerii& o) {
    switch (rozmiar) {
        case 'S':
        case 's':
            o.bajty_tekstu = 10'000'000;
            o.liczba_budynkow = 1000;
            o.bok_obszaru = 10'000;
            o.bok_kafla = 1000;
            return true;
        case 'M':
        case 'm':
            o.bajty_tekstu = 100'000'000;
            o.liczba_budynkow = 10'000;
            // Ten times the area of S, as 31.6 squared is about 1000 square km. With ten times the
            // buildings, the density stays the same.
            o.bok_obszaru = 31'600;
            o.bok_kafla = 1000;
            return true;
        case 'L':
        case 'l':
            o.bajty_tekstu = 1'000'000'000;
            o.liczba_budynkow = 50'000;
            // A hundred times the area and text of S but fifty times the buildings, so they stand
            // half as densely. The wider tiles keep the count at 50 by 50.
            o.bok_obszaru = 100'000;
            o.bok_kafla = 2000;
            return true;
        default:
            return false;
    }
}

podsumowanie_scenerii generuj_scenerie(const opcje_scenerii& opcje, const fs::path& folder) {
    // A fresh generator for each call, so that no lists or numbers carry over from an earlier
    // scenery.
    return generator_scenerii(opcje, folder).uruchom();
}

}  // namespace kresto::bench
