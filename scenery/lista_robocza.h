// The breadth-first walk over the files of one scenery: the work list of file names and the
// reading of each listed file, shared by the first reading and the include listing.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/platforma.h"
#include "state/miejsce_czytania.h"
#include "scenery/tekst_scenerii.h"

namespace kresto {

// Scenery file names at positions 1 to 65536, each name once; two names are the same when they
// are equal as text regardless of case. Position 1 is the main file.
class lista_robocza {
public:
    static constexpr int pojemnosc = 65536;

    explicit lista_robocza(std::string_view plik_glowny);
    lista_robocza(const lista_robocza&) = delete;
    lista_robocza& operator=(const lista_robocza&) = delete;

    // Appends the name unless the list holds it already; true when appended. A 65537th
    // distinct name throws blad_wykonania and leaves the list as it was.
    bool dodaj(std::string_view nazwa);
    bool zawiera(std::string_view nazwa) const;
    int liczba() const noexcept { return static_cast<int>(nazwy_.size()); }
    // The name at position 1 to liczba().
    const std::string& operator[](int pozycja) const { return nazwy_[static_cast<std::size_t>(pozycja - 1)]; }

private:
    struct skrot_bez_wielkosci {
        std::size_t operator()(std::string_view s) const noexcept;
    };
    struct rowne_bez_wielkosci_fn {
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };

    std::deque<std::string> nazwy_;  // a deque keeps the texts in place for the index's views
    std::unordered_set<std::string_view, skrot_bez_wielkosci, rowne_bez_wielkosci_fn> indeks_;
};

class plik_sceny;

// Lines of a batch that a file handed over, each made into a view only when asked for: most
// of the lines that a walk passes over are only counted.
class wiersze_paczki {
public:
    wiersze_paczki(const platforma::paczka_linii& paczka, std::size_t od, std::size_t ile) noexcept
        : paczka_(paczka), od_(od), ile_(ile) {}
    std::size_t size() const noexcept { return ile_; }
    std::string_view operator[](std::size_t i) const noexcept { return paczka_.linia(od_ + i); }

private:
    const platforma::paczka_linii& paczka_;
    std::size_t od_;
    std::size_t ile_;
};

// What a walk tells besides the lines that it hands on, for a check that says where things
// are; each call does nothing by default.
class obserwator_przejscia {
public:
    virtual ~obserwator_przejscia() = default;
    // The name at this position of the list has no file present; the walk goes on.
    virtual void nieobecny(int /*pozycja*/, const std::string& /*nazwa*/) {}
    // The file of the name at this position is present and is opened next; its lines follow.
    virtual void czytany(int /*pozycja*/, const std::string& /*nazwa*/) {}
    // Every raw line read from the open file, in order: comments and track bodies too.
    virtual void wiersz(std::string_view /*surowa*/) {}
    // The same line with what the file knows of it, for an observer that reads its words as
    // the walk does: what either works out is worked out once. By default wiersz(surowa).
    virtual void wiersz_sceny(plik_sceny& plik);
    // Lines read one after another, as wiersz_sceny would be told of them, in none of which
    // slowa_kluczowe finds a keyword: true when the observer has taken them as it takes such
    // lines one by one, false (the default) when it has taken none and wants them so.
    virtual bool wiersze_bez_slow_kluczowych(const wiersze_paczki& /*linie*/) { return false; }
    // Memory ran out at a line of the open file: the rest of it is skipped; przeczytany follows.
    virtual void brak_pamieci() {}
    // The file is closed after its last line, or after the line at which memory ran out (the
    // rest of it is skipped). A failure that ends the walk comes without it.
    virtual void przeczytany() {}
};

// The scenery file that a walk is reading, open as one file number of the platform; each line
// read is counted in the walk's place, and shown to its observer. Lines come from the platform
// several at a time and are handed out one by one.
class plik_sceny {
public:
    plik_sceny(platforma& plat, int numer, miejsce_czytania& miejsce,
               obserwator_przejscia* obserwator = nullptr) noexcept
        : plat_(plat), numer_(numer), miejsce_(miejsce), obserwator_(obserwator) {}
    // Forgets the lines at hand; for every file opened under the number.
    void zacznij() noexcept {
        paczka_.liczba = 0;
        nastepna_ = 0;
    }
    // Reads the next raw line: a view valid until the next czytaj, a koniec that answers
    // false, or the file's closing. Past the end throws blad_wykonania.
    std::string_view czytaj() {
        if (nastepna_ == paczka_.liczba) nowa_paczka();
        cala_ = paczka_.linia(nastepna_++);
        surowa_ = cala_;
        if (miejsce_.komentarze_na_koncu_wiersza) [[unlikely]]
            surowa_ = bez_komentarza_na_koncu(cala_);
        klucze_.reset();
        normalna_gotowa_ = false;
        slowa_gotowe_ = false;
        ++pokolenie_;
        ++miejsce_.wiersz;
        if (obserwator_) obserwator_->wiersz_sceny(*this);
        return surowa_;
    }
    // True when every line has been read.
    bool koniec() { return nastepna_ == paczka_.liczba && plat_.koniec_pliku(numer_); }
    // Before a czytaj: reads at once the lines that the platform hands over next, where none
    // of them holds a keyword and the observer takes them so (true); they are counted, and
    // the last of them is the line read last. False, with nothing read, when they are to be
    // read one by one.
    bool przeczytaj_bez_slow_kluczowych();

    // The line read last, as its readers take it (without a trailing comment when the reading
    // drops them), and what they work out of it, each worked out once.
    std::string_view surowa() const noexcept { return surowa_; }
    // The same line as the file holds it, a trailing comment included.
    std::string_view cala() const noexcept { return cala_; }
    const slowa_kluczowe& klucze() {
        if (!klucze_) klucze_.emplace(surowa_);
        return *klucze_;
    }
    // The line normalised, and its words (valid as the line is).
    const std::string& normalna();
    const slowa_linii& slowa();
    // liczba_ze_slowa of word `i` of slowa().
    bool liczba(std::size_t i, double& wartosc) {
        if (i < zapamietanych_liczb && pokolenie_liczby_[i] == pokolenie_) {
            if (!jest_liczba_[i]) return false;
            wartosc = wartosci_[i];
            return true;
        }
        return przeczytaj_liczbe(i, wartosc);
    }

private:
    platforma& plat_;
    int numer_;
    miejsce_czytania& miejsce_;
    obserwator_przejscia* obserwator_;
    platforma::paczka_linii paczka_;
    std::size_t nastepna_ = 0;
    void nowa_paczka();

    std::string_view surowa_;
    std::string_view cala_;
    std::optional<slowa_kluczowe> klucze_;
    std::string normalna_;
    bool normalna_gotowa_ = false;
    slowa_linii slowa_;
    std::string bufor_slow_;  // what the words are views into
    bool slowa_gotowe_ = false;
    bool przeczytaj_liczbe(std::size_t i, double& wartosc);
    // What the first words of the current line read as numbers: an entry holds for the line
    // whose number (pokolenie_) it carries.
    static constexpr std::size_t zapamietanych_liczb = 16;
    std::uint64_t pokolenie_ = 1;
    std::array<std::uint64_t, zapamietanych_liczb> pokolenie_liczby_{};
    std::array<bool, zapamietanych_liczb> jest_liczba_{};
    std::array<double, zapamietanych_liczb> wartosci_{};
};

inline void obserwator_przejscia::wiersz_sceny(plik_sceny& plik) { wiersz(plik.cala()); }

// Reads the files of the list in order, positions 1, 2, ... while the list grows behind them:
// a name whose file is not present is skipped; a present file is opened as file `numer` and read
// to its end (the first line before the end is tested, so an empty file throws), each line that
// is not a comment going to `obsluz`, and closed. Out of string space (brak_miejsca_na_linie)
// while a file is read skips the rest of it: the file is closed and the walk goes on with the next
// position. Any other error leaves the walk at once, the file still open for the caller's
// failure path, and `miejsce` at the file and the line where it happened. A present file without
// any line fails as "the file is empty". An observer, when given, is told of every name
// skipped, file read and line read. The line handler `obsluz(plik_sceny& plik, std::string_view
// surowa)` gets every raw line that is not a comment; it may read further lines of the same
// file (a track block's body) through `plik`.
template <typename Obsluga>
void przejdz_wszerz(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista, int numer,
                    Obsluga&& obsluz, miejsce_czytania& miejsce, obserwator_przejscia* obserwator = nullptr);
// The same, the lines told to `obserwator_wierszy` (none when null) rather than to
// `obserwator`: for an observer of the files that would only hand the lines on.
template <typename Obsluga>
void przejdz_wszerz(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista, int numer,
                    Obsluga&& obsluz, miejsce_czytania& miejsce, obserwator_przejscia* obserwator,
                    obserwator_przejscia* obserwator_wierszy);
// The same for an `obsluz` that does nothing with a line in which slowa_kluczowe finds no
// keyword: runs of such lines, as the platform hands them over together, are read without
// going to it one by one wherever the observer of the lines takes them so.
template <typename Obsluga>
void przejdz_wszerz_slow_kluczowych(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista,
                                    int numer, Obsluga&& obsluz, miejsce_czytania& miejsce,
                                    obserwator_przejscia* obserwator, obserwator_przejscia* obserwator_wierszy);

namespace detail {
// The walk's steps around the lines of one file: whether the file at `pozycja` is present (the
// observer told of it either way) and opened; its closing after its last line or after a line
// too long to hold.
bool otworz_w_przejsciu(platforma& plat, const std::string& sciezka_scenerii, const lista_robocza& lista, int pozycja,
                        int numer, plik_sceny& plik, miejsce_czytania& miejsce, obserwator_przejscia* obserwator);
void zamknij_w_przejsciu(platforma& plat, int numer, plik_sceny& plik, miejsce_czytania& miejsce,
                         obserwator_przejscia* obserwator, bool brak_pamieci);
}  // namespace detail

template <typename Obsluga>
void przejdz_wszerz(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista, int numer,
                    Obsluga&& obsluz, miejsce_czytania& miejsce, obserwator_przejscia* obserwator) {
    przejdz_wszerz(plat, sciezka_scenerii, lista, numer, std::forward<Obsluga>(obsluz), miejsce, obserwator,
                   obserwator);
}

namespace detail {
template <bool bez_slow_kluczowych, typename Obsluga>
void przejdz_wszerz(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista, int numer,
                    Obsluga&& obsluz, miejsce_czytania& miejsce, obserwator_przejscia* obserwator,
                    obserwator_przejscia* obserwator_wierszy) {
    plik_sceny plik(plat, numer, miejsce, obserwator_wierszy);
    for (int pozycja = 1; pozycja <= lista.liczba(); ++pozycja) {
        try {
            if (!detail::otworz_w_przejsciu(plat, sciezka_scenerii, lista, pozycja, numer, plik, miejsce, obserwator))
                continue;
            // Its first line cannot be read either; said so, the failure tells its cause.
            if (plik.koniec()) throw blad_wykonania(komunikaty::klucz::przyczyna_plik_pusty);
            do {
                if constexpr (bez_slow_kluczowych) {
                    if (plik.przeczytaj_bez_slow_kluczowych()) continue;
                }
                const std::string_view linia = plik.czytaj();
                if (czy_komentarz(linia)) continue;
                obsluz(plik, linia);
            } while (!plik.koniec());
            detail::zamknij_w_przejsciu(plat, numer, plik, miejsce, obserwator, false);
        } catch (const brak_miejsca_na_linie&) {
            // Out of string space ends this file only; the walk keeps the names found so far.
            detail::zamknij_w_przejsciu(plat, numer, plik, miejsce, obserwator, true);
        }
    }
}
}  // namespace detail

template <typename Obsluga>
void przejdz_wszerz(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista, int numer,
                    Obsluga&& obsluz, miejsce_czytania& miejsce, obserwator_przejscia* obserwator,
                    obserwator_przejscia* obserwator_wierszy) {
    detail::przejdz_wszerz<false>(plat, sciezka_scenerii, lista, numer, std::forward<Obsluga>(obsluz), miejsce,
                                  obserwator, obserwator_wierszy);
}

template <typename Obsluga>
void przejdz_wszerz_slow_kluczowych(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista,
                                    int numer, Obsluga&& obsluz, miejsce_czytania& miejsce,
                                    obserwator_przejscia* obserwator, obserwator_przejscia* obserwator_wierszy) {
    detail::przejdz_wszerz<true>(plat, sciezka_scenerii, lista, numer, std::forward<Obsluga>(obsluz), miejsce,
                                 obserwator, obserwator_wierszy);
}

// An include entry, already normalised and cut into words: a plain include appends its file name
// to the list (calling `dodany` with the name when it was new, `powtorzony` when the list held
// it already); a parameter include goes to `parametryczny`; a shorter entry does nothing. Any
// callback may be empty.
void obsluz_wpis_include(const slowa_linii& slowa, lista_robocza& lista,
                         const std::function<void(std::string_view nazwa)>& dodany,
                         const std::function<void(const slowa_linii& slowa)>& parametryczny,
                         const std::function<void(std::string_view nazwa)>& powtorzony = {});

// What the first reading's walk meets, for the callers that walk a scenery as it does; any
// member may be empty.
struct zdarzenia_pierwszego_czytania {
    std::function<void(std::string_view nazwa)> dodany;           // as obsluz_wpis_include
    std::function<void(std::string_view nazwa)> powtorzony;       // as obsluz_wpis_include
    std::function<void(const slowa_linii& slowa)> parametryczny;  // before its position is read
    // A parameter include for which this is true is passed over: no parametryczny, no punkt.
    std::function<bool(const slowa_linii& slowa)> pominiety;
    // A position that the extents take: a parameter include's, a track point, a model entry's.
    std::function<void(double x, double y)> punkt;
    // A file read to its end (or to a line too long to hold) in which no line holds an include
    // entry, a track header, a switch's or a road's header or a model entry: a reading of the
    // same text finds nothing in it.
    std::function<void(int pozycja)> bez_wpisow;
};

// The first reading's walk: every line that is not a comment is normalised and tested for an
// include entry, then for a track header (whose block is read to its end, taking its first and
// second points; a header on a file's last line fails) and then for a model entry, on the line
// that is current by then. Failures as przejdz_wszerz.
void przejdz_jak_pierwsze_czytanie(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista,
                                   int numer, const zdarzenia_pierwszego_czytania& zdarzenia, miejsce_czytania& miejsce,
                                   obserwator_przejscia* obserwator = nullptr);

// The include listing's walk: only the lines that contain "include" are normalised and handled
// as include entries; track blocks and model entries are not looked at. `parametryczny` gets
// every parameter include found.
void przejdz_include_wszerz(platforma& plat, const std::string& sciezka_scenerii, lista_robocza& lista, int numer,
                            const std::function<void(const slowa_linii& slowa)>& parametryczny,
                            miejsce_czytania& miejsce, obserwator_przejscia* obserwator = nullptr);

}  // namespace kresto
