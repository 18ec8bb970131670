
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "platform/blokada_pliku.h"
#include "platform/platforma_systemowa.h"
#include "platform/pliki_rekordow.h"
#include "tests/support/katalog_tymczasowy.h"

namespace kresto {
namespace {

using testy::cp1250;
using testy::katalog_tymczasowy;

// A file's lines read one at a time, or several at a time (the two must agree).
enum class odczyt { po_jednej, paczkami };

std::vector<std::string> wszystkie_linie(platforma& p, int nr, odczyt jak = odczyt::po_jednej) {
    std::vector<std::string> linie;
    std::string l;
    platforma::paczka_linii paczka;
    while (!p.koniec_pliku(nr)) {
        if (jak == odczyt::po_jednej) {
            p.czytaj_linie(nr, l);
            linie.push_back(l);
        } else {
            p.czytaj_wiersze(nr, paczka);
            EXPECT_GT(paczka.liczba, 0u);
            for (std::size_t i = 0; i < paczka.liczba; ++i) linie.emplace_back(paczka.linia(i));
        }
    }
    return linie;
}

TEST(platforma_systemowa, lines_end_at_cr_or_crlf_only) {
    katalog_tymczasowy k;
    struct przypadek {
        const char* tresc;
        std::vector<std::string> linie;
    };
    const przypadek przypadki[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a\nb\n"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"x\r\r\n", {"x", ""}},
        {"\r\r\r\r\r\r\r\r\r\ry", {"", "", "", "", "", "", "", "", "", "", "y"}},
    };
    platforma_systemowa p;
    for (const odczyt jak : {odczyt::po_jednej, odczyt::paczkami}) {
        for (const auto& c : przypadki) {
            k.zapisz("f.txt", c.tresc);
            p.otworz_do_odczytu(4, k.jako_tekst("f.txt"));
            EXPECT_EQ(wszystkie_linie(p, 4, jak), c.linie) << c.tresc;
            std::string l;
            EXPECT_THROW(p.czytaj_linie(4, l), blad_wykonania);
            platforma::paczka_linii paczka;
            EXPECT_THROW(p.czytaj_wiersze(4, paczka), blad_wykonania);
            p.zamknij_wszystkie();
        }
    }
}

TEST(platforma_systemowa, crlf_split_across_the_read_buffer_is_one_line_end) {
    katalog_tymczasowy k;
    std::string dluga((1 << 20) - 1, 'x');
    k.zapisz("f.txt", dluga + "\r\nnext\r\n");
    platforma_systemowa p;
    for (const odczyt jak : {odczyt::po_jednej, odczyt::paczkami}) {
        p.otworz_do_odczytu(1, k.jako_tekst("f.txt"));
        const auto linie = wszystkie_linie(p, 1, jak);
        ASSERT_EQ(linie.size(), 2u);
        EXPECT_EQ(linie[0], dluga);
        EXPECT_EQ(linie[1], "next");
        p.zamknij_wszystkie();
    }
}

// Lines of every length and line end, over several buffer refills: read several at a time,
// they are the lines that the line-end rule cuts, wherever a refill falls.
TEST(platforma_systemowa, lines_read_several_at_a_time_are_the_lines_of_the_file) {
    katalog_tymczasowy k;
    std::mt19937 los(7);
    std::string tresc;
    std::vector<std::string> oczekiwane;
    const char* konce[] = {"\r\n", "\r", "\r\n", "\r\r\n"};
    while (tresc.size() < 3u * (1 << 20)) {
        std::string linia(los() % 3 == 0 ? los() % 4 : los() % 300, 'a');
        for (char& z : linia) z = static_cast<char>('a' + los() % 26);
        // A LF alone stays in the line (at its start it would follow a CR: part of a line end).
        if (linia.size() > 1 && los() % 10 == 0) linia[1 + los() % (linia.size() - 1)] = '\n';
        const char* koniec = konce[los() % 4];
        tresc += linia;
        tresc += koniec;
        oczekiwane.push_back(linia);
        if (std::strcmp(koniec, "\r\r\n") == 0) oczekiwane.emplace_back();
    }
    tresc += "last";
    oczekiwane.emplace_back("last");
    k.zapisz("f.txt", tresc);
    platforma_systemowa p;
    p.otworz_do_odczytu(2, k.jako_tekst("f.txt"));
    const auto linie = wszystkie_linie(p, 2, odczyt::paczkami);
    ASSERT_EQ(linie.size(), oczekiwane.size());
    for (std::size_t i = 0; i < linie.size(); ++i) ASSERT_EQ(linie[i], oczekiwane[i]) << "line " << i;
}

TEST(platforma_systemowa, writes_and_appends_with_crlf) {
    katalog_tymczasowy k;
    platforma_systemowa p;
    const auto plik = k.jako_tekst("out.scm");
    p.otworz_do_zapisu(1, plik);
    p.zapisz_linie(1, "one");
    p.zamknij_wszystkie();
    p.otworz_do_dopisania(3, plik);
    p.zapisz_linie(3, "two");
    EXPECT_EQ(p.dlugosc_pliku(plik), 10);
    p.zamknij_wszystkie();
    EXPECT_EQ(k.czytaj("out.scm"), "one\r\ntwo\r\n");
    p.otworz_do_zapisu(1, plik);
    p.zamknij_wszystkie();
    EXPECT_EQ(p.dlugosc_pliku(plik), 0);
    p.usun_plik(plik);
    EXPECT_FALSE(k.istnieje("out.scm"));
    EXPECT_THROW(p.usun_plik(plik), blad_wykonania);
    EXPECT_THROW(p.dlugosc_pliku(plik), blad_wykonania);
}

TEST(platforma_systemowa, file_numbers_are_checked_and_closed_at_once) {
    katalog_tymczasowy k;
    k.zapisz("a.txt", "a\r\n");
    platforma_systemowa p;
    p.otworz_do_odczytu(1, k.jako_tekst("a.txt"));
    EXPECT_THROW(p.otworz_do_odczytu(1, k.jako_tekst("a.txt")), blad_wykonania);
    EXPECT_THROW(p.otworz_do_odczytu(5, k.jako_tekst("a.txt")), blad_wykonania);
    EXPECT_THROW(p.otworz_do_odczytu(2, k.jako_tekst("missing.txt")), blad_wykonania);
    p.otworz_do_zapisu(2, k.jako_tekst("b.txt"));
    EXPECT_EQ(p.liczba_otwartych(), 2);
    p.zamknij_wszystkie();
    EXPECT_EQ(p.liczba_otwartych(), 0);
    std::string l;
    EXPECT_THROW(p.czytaj_linie(1, l), blad_wykonania);
}

TEST(platforma_systemowa, records_by_number_land_on_disk_when_closed) {
    katalog_tymczasowy k;
    platforma_systemowa p;
    const auto plik = k.jako_tekst("aaa.aab");
    p.utworz_plik_zer(plik, 12 * 3);
    p.otworz_rekordy(2, plik, 12);
    unsigned char rekord[12];
    for (int i = 0; i < 12; ++i) rekord[i] = static_cast<unsigned char>(i + 1);
    p.zapisz_rekord(2, 2, rekord);
    p.zapisz_rekord(2, 5, rekord);  // beyond the end: the file grows, record 4 reads as zeros
    unsigned char wczytany[12];
    p.czytaj_rekord(2, 4, wczytany);
    EXPECT_EQ(std::memcmp(wczytany, std::string(12, '\0').data(), 12), 0);
    p.czytaj_rekord(2, 2, wczytany);
    EXPECT_EQ(std::memcmp(wczytany, rekord, 12), 0);
    EXPECT_EQ(p.dlugosc_pliku(plik), 60);
    p.zamknij_wszystkie();
    const std::string dysk = k.czytaj("aaa.aab");
    ASSERT_EQ(dysk.size(), 60u);
    EXPECT_EQ(dysk.substr(0, 12), std::string(12, '\0'));
    EXPECT_EQ(std::memcmp(dysk.data() + 12, rekord, 12), 0);
    EXPECT_EQ(std::memcmp(dysk.data() + 48, rekord, 12), 0);
    // Reopened, the records are still there.
    p.otworz_rekordy(2, plik, 12);
    p.czytaj_rekord(2, 5, wczytany);
    EXPECT_EQ(std::memcmp(wczytany, rekord, 12), 0);
}

// A large file with data far apart and reserved zeros between: what is read, what is
// written back and what grows, against the same bytes kept beside it.
TEST(platforma_systemowa, records_spread_over_a_large_file_round_trip) {
    katalog_tymczasowy k;
    platforma_systemowa p;
    const auto plik = k.jako_tekst("aaa.aab");
    std::string wzor(12 * 1000000, '\0');
    p.utworz_plik_zer(plik, static_cast<std::int64_t>(wzor.size()));
    p.otworz_rekordy(2, plik, 12);
    auto zapisz = [&](std::int64_t n, unsigned char z) {
        unsigned char rekord[12];
        std::memset(rekord, z, 12);
        p.zapisz_rekord(2, n, rekord);
        if (wzor.size() < static_cast<std::size_t>(n) * 12) wzor.resize(static_cast<std::size_t>(n) * 12, '\0');
        std::memset(wzor.data() + (n - 1) * 12, z, 12);
    };
    for (std::int64_t n : {1, 341, 342, 500000, 999999, 1000000}) zapisz(n, static_cast<unsigned char>(n % 250 + 1));
    zapisz(1300000, 7);  // beyond the end, past a gap
    p.zamknij_wszystkie();
    EXPECT_EQ(k.czytaj("aaa.aab"), wzor);

    // Opened again: the bytes on disk read back, one record changes, the rest stays.
    p.otworz_rekordy(2, plik, 12);
    for (std::int64_t n : {1, 342, 500000, 1300000, 1299999}) {
        unsigned char wczytany[12];
        p.czytaj_rekord(2, n, wczytany);
        EXPECT_EQ(std::memcmp(wczytany, wzor.data() + (n - 1) * 12, 12), 0) << n;
    }
    zapisz(700000, 9);
    p.zamknij_wszystkie();
    EXPECT_EQ(k.czytaj("aaa.aab"), wzor);

    // Deleted while open: still usable by number, and gone for good once closed.
    p.otworz_rekordy(2, plik, 12);
    zapisz(5, 3);
    p.usun_plik(plik);
    unsigned char wczytany[12];
    p.czytaj_rekord(2, 5, wczytany);
    EXPECT_EQ(wczytany[0], 3);
    zapisz(2000000, 4);
    p.zamknij_wszystkie();
    EXPECT_FALSE(k.istnieje("aaa.aab"));
}

// With room for two pages only, every access past them evicts one: records that straddle two
// pages, pages written back and read again, a file that grows while most of it is on disk.
TEST(platforma_systemowa, records_beyond_the_page_memory_go_through_the_disk) {
    katalog_tymczasowy k;
    platforma_systemowa p(2 * 65536);
    const auto plik = k.jako_tekst("aaa.aaa");
    p.otworz_rekordy(1, plik, 41);
    std::string wzor;
    std::uint32_t los = 12345;
    auto nastepny = [&los] { return los = los * 1103515245u + 12345u; };
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t n = 1 + nastepny() % 60000;  // about 2.4 MB: 37 pages
        unsigned char rekord[41];
        for (auto& b : rekord) b = static_cast<unsigned char>(nastepny() >> 24);
        if (nastepny() % 3 == 0) {
            unsigned char wczytany[41];
            p.czytaj_rekord(1, n, wczytany);
            std::string oczekiwany(41, '\0');
            if (wzor.size() >= static_cast<std::size_t>(n) * 41) oczekiwany = wzor.substr((n - 1) * 41, 41);
            ASSERT_EQ(std::string(reinterpret_cast<char*>(wczytany), 41), oczekiwany) << "record " << n;
        } else {
            p.zapisz_rekord(1, n, rekord);
            if (wzor.size() < static_cast<std::size_t>(n) * 41) wzor.resize(static_cast<std::size_t>(n) * 41, '\0');
            std::memcpy(wzor.data() + (n - 1) * 41, rekord, 41);
        }
    }
    EXPECT_EQ(p.dlugosc_pliku(plik), static_cast<std::int64_t>(wzor.size()));
    p.zamknij_wszystkie_sprawdzajac();
    EXPECT_EQ(k.czytaj("aaa.aaa"), wzor);
}

// A file of zeros just made is not read page by page; but a page of it that was written back
// and left the memory is read again from the disk, and what was never written stays zeros.
TEST(platforma_systemowa, a_file_of_zeros_gives_back_what_was_written_to_it) {
    katalog_tymczasowy k;
    platforma_systemowa p(2 * 65536);
    const auto plik = k.jako_tekst("aaa.aab");
    std::string wzor(6 * 65536, '\0');
    p.utworz_plik_zer(plik, static_cast<std::int64_t>(wzor.size()));
    p.otworz_rekordy(2, plik, 12);
    const std::int64_t rekordow = static_cast<std::int64_t>(wzor.size() / 12);
    std::uint32_t los = 777;
    auto nastepny = [&los] { return los = los * 1103515245u + 12345u; };
    for (int i = 0; i < 5000; ++i) {
        const std::int64_t n = 1 + nastepny() % rekordow;
        if (nastepny() % 2 == 0) {
            char wczytany[12];
            p.czytaj_rekord(2, n, wczytany);
            ASSERT_EQ(std::string(wczytany, 12), wzor.substr(static_cast<std::size_t>(n - 1) * 12, 12)) << n;
        } else {
            char rekord[12];
            for (auto& b : rekord) b = static_cast<char>(1 + (nastepny() >> 24) % 255);
            p.zapisz_rekord(2, n, rekord);
            std::memcpy(wzor.data() + (n - 1) * 12, rekord, 12);
        }
    }
    p.zamknij_wszystkie_sprawdzajac();
    EXPECT_EQ(k.czytaj("aaa.aab"), wzor);
}

// A file several times the page memory read from end to end, twice, with records changed on
// the way: what a run reads back is what it wrote, in memory and on disk.
TEST(platforma_systemowa, records_read_in_order_beyond_the_page_memory) {
    katalog_tymczasowy k;
    platforma_systemowa p(4 * 65536);
    const auto plik = k.jako_tekst("aaa.aaa");
    p.otworz_rekordy(1, plik, 41);
    constexpr std::int64_t liczba = 16000;  // about 10 pages
    std::string wzor(static_cast<std::size_t>(liczba) * 41, '\0');
    auto rekord_nr = [](std::int64_t n, int przebieg) {
        std::string r(41, '\0');
        for (int i = 0; i < 41; ++i) r[static_cast<std::size_t>(i)] = static_cast<char>(n * 7 + i + przebieg * 13);
        return r;
    };
    for (std::int64_t n = 1; n <= liczba; ++n) {
        const std::string r = rekord_nr(n, 0);
        p.zapisz_rekord(1, n, r.data());
        wzor.replace(static_cast<std::size_t>(n - 1) * 41, 41, r);
    }
    for (int przebieg = 1; przebieg <= 2; ++przebieg) {
        SCOPED_TRACE(przebieg);
        for (std::int64_t n = 1; n <= liczba; ++n) {
            char wczytany[41];
            p.czytaj_rekord(1, n, wczytany);
            ASSERT_EQ(std::string(wczytany, 41), wzor.substr(static_cast<std::size_t>(n - 1) * 41, 41)) << n;
            if (n % 97 == 0) {
                const std::string r = rekord_nr(n, przebieg);
                p.zapisz_rekord(1, n, r.data());
                wzor.replace(static_cast<std::size_t>(n - 1) * 41, 41, r);
            }
        }
    }
    p.zamknij_wszystkie_sprawdzajac();
    EXPECT_EQ(k.czytaj("aaa.aaa"), wzor);
}

// The bound of a record file changed while it is open: lowered below the pages it holds, every
// change is on disk at once; raised, the file is held whole again. What is read is what was
// written, in memory and on disk.
TEST(platforma_systemowa, the_page_memory_of_an_open_record_file_changes) {
    katalog_tymczasowy k;
    platforma_systemowa p(8 * 65536);
    const auto plik = k.jako_tekst("aaa.aaa");
    p.otworz_rekordy(1, plik, 41);
    detail::plik_rekordow* const r = p.rekordy_bezposrednio(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->pamiec(), std::size_t{8 * 65536});
    constexpr std::int64_t liczba = 9000;  // about 5.6 pages
    std::string wzor(static_cast<std::size_t>(liczba) * 41, '\0');
    auto zapisz = [&](std::int64_t n, int przebieg) {
        std::string rekord(41, '\0');
        for (int i = 0; i < 41; ++i) rekord[static_cast<std::size_t>(i)] = static_cast<char>(n * 5 + i + przebieg * 31);
        p.zapisz_rekord(1, n, rekord.data());
        wzor.replace(static_cast<std::size_t>(n - 1) * 41, 41, rekord);
    };
    auto przeczytaj_i_zmien = [&](int przebieg) {
        for (std::int64_t n = 1; n <= liczba; ++n) {
            char wczytany[41];
            p.czytaj_rekord(1, n, wczytany);
            ASSERT_EQ(std::string(wczytany, 41), wzor.substr(static_cast<std::size_t>(n - 1) * 41, 41)) << n;
            if (n % 89 == przebieg) zapisz(n, przebieg);
        }
    };
    for (std::int64_t n = 1; n <= liczba; ++n) zapisz(n, 0);
    // Held in memory whole: none of it is on disk yet.
    EXPECT_EQ(k.czytaj("aaa.aaa").find_first_not_of('\0'), std::string::npos);
    r->ustaw_pamiec(2 * 65536);
    EXPECT_EQ(r->pamiec(), std::size_t{2 * 65536});
    EXPECT_EQ(k.czytaj("aaa.aaa"), wzor);
    przeczytaj_i_zmien(1);
    r->ustaw_pamiec(64 * 65536);
    przeczytaj_i_zmien(2);
    przeczytaj_i_zmien(3);
    // At least two pages, whatever is asked.
    r->ustaw_pamiec(0);
    EXPECT_EQ(r->pamiec(), std::size_t{2 * 65536});
    przeczytaj_i_zmien(4);
    p.zamknij_wszystkie_sprawdzajac();
    EXPECT_EQ(k.czytaj("aaa.aaa"), wzor);
}

TEST(platforma_systemowa, folder_listings_give_program_texts) {
    katalog_tymczasowy k;
    k.zapisz("s/b.inc", "");
    k.zapisz("s/A.INC", "");
    k.zapisz("s/Łąka.inc", "");
    k.zapisz("s/sub2/x.inc", "");
    k.zapisz("s/Sub1/y.inc", "");
    platforma_systemowa p;
    const auto folder = k.jako_tekst("S");
    EXPECT_EQ(p.pliki(folder), (std::vector<std::string>{"A.INC", "b.inc", cp1250("Łąka.inc")}));
    EXPECT_EQ(p.podfoldery(folder), (std::vector<std::string>{folder + "\\Sub1", folder + "\\sub2"}));
    EXPECT_EQ(p.podfoldery(folder + "\\"), (std::vector<std::string>{folder + "\\Sub1", folder + "\\sub2"}));
    EXPECT_THROW(p.pliki(k.jako_tekst("none")), blad_wykonania);
}

TEST(blokada_pliku, one_holder_at_a_time) {
    katalog_tymczasowy k;
    const auto plik = k.sciezka() / "lock";
    auto pierwsza = blokada_pliku::zajmij(plik);
    ASSERT_NE(pierwsza, nullptr);
    EXPECT_EQ(blokada_pliku::zajmij(plik), nullptr);
    pierwsza.reset();
    EXPECT_NE(blokada_pliku::zajmij(plik), nullptr);
}

TEST(sekundy_od_polnocy, lies_within_a_day) {
    platforma_systemowa p;
    const double t = p.sekundy_od_polnocy();
    EXPECT_GE(t, 0.0);
    EXPECT_LT(t, 86401.0);
}

// The whole seconds are worked out once a second: across the change of a second the readings
// still run on with the local clock.
TEST(sekundy_od_polnocy, follows_the_local_clock_across_a_second) {
    platforma_systemowa p;
    const double poczatek = p.sekundy_od_polnocy();
    if (poczatek < 2 || poczatek > 86397) GTEST_SKIP() << "too near midnight";
    double poprzedni = poczatek;
    const auto do_kiedy = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::floor(poprzedni) == std::floor(poczatek) && std::chrono::steady_clock::now() < do_kiedy) {
        const double t = p.sekundy_od_polnocy();
        ASSERT_GE(t, poprzedni);
        poprzedni = t;
    }
    ASSERT_GT(std::floor(poprzedni), std::floor(poczatek));
    const std::time_t teraz = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm lokalny = *std::localtime(&teraz);
    const double wedlug_zegara = lokalny.tm_hour * 3600.0 + lokalny.tm_min * 60.0 + lokalny.tm_sec;
    const double po = p.sekundy_od_polnocy();
    EXPECT_LE(std::floor(poprzedni), wedlug_zegara);
    EXPECT_GE(std::floor(po), wedlug_zegara);
}

}  // namespace
}  // namespace kresto

namespace kresto {
namespace {

TEST(platforma_systemowa, one_run_at_a_time_per_folder) {
    testy::katalog_tymczasowy k;
    platforma_systemowa pierwsza, druga;
    ASSERT_TRUE(pierwsza.zajmij_folder(k.jako_tekst()));
    EXPECT_FALSE(druga.zajmij_folder(k.jako_tekst()));
    pierwsza.zwolnij_folder();
    EXPECT_TRUE(druga.zajmij_folder(k.jako_tekst()));
    EXPECT_TRUE(std::filesystem::is_empty(k.sciezka()));
}

}  // namespace
}  // namespace kresto

namespace kresto {
namespace {

TEST(platforma_systemowa, a_remembered_folder_that_went_away_is_resolved_again) {
    testy::katalog_tymczasowy k;
    k.zapisz("Sim/Tory/a.scm", "old\r\n");
    platforma_systemowa p;
    double teraz = 0;
    p.ustaw_zegar_list([&] { return teraz; });
    const auto plik = k.jako_tekst("sim\\tory\\a.scm");
    ASSERT_TRUE(p.plik_istnieje(plik));
    std::filesystem::rename(k.sciezka() / "Sim" / "Tory", k.sciezka() / "Sim" / "stare");
    EXPECT_FALSE(p.plik_istnieje(plik));
    k.zapisz("Sim/TORY/a.scm", "new\r\n");
    // The listing of a folder that has just changed is kept a moment; a name added in that
    // moment is seen once it is over.
    teraz += 1;
    p.otworz_do_odczytu(1, plik);
    std::string l;
    p.czytaj_linie(1, l);
    EXPECT_EQ(l, "new");
}

// A file found and then opened, as the readings do: it opens as found; one deleted in
// between fails to open with its own name, one renamed to another case opens under its new
// name; the opening of another name is resolved anew.
TEST(platforma_systemowa, a_file_found_then_changed_opens_as_it_is_now) {
    testy::katalog_tymczasowy k;
    k.zapisz("Sim/A.scm", "a\r\n");
    k.zapisz("Sim/B.scm", "b\r\n");
    platforma_systemowa p;
    const auto a = k.jako_tekst("sim\\a.scm");
    const auto b = k.jako_tekst("sim\\b.scm");
    std::string l;
    ASSERT_TRUE(p.plik_istnieje(a));
    p.otworz_do_odczytu(1, a);
    p.czytaj_linie(1, l);
    EXPECT_EQ(l, "a");
    p.zamknij(1);

    ASSERT_TRUE(p.plik_istnieje(a));
    p.otworz_do_odczytu(1, b);
    p.czytaj_linie(1, l);
    EXPECT_EQ(l, "b");
    p.zamknij(1);

    ASSERT_TRUE(p.plik_istnieje(a));
    std::filesystem::rename(k.sciezka() / "Sim" / "A.scm", k.sciezka() / "Sim" / "a.SCM");
    k.zapisz("Sim/a.SCM", "renamed\r\n");
    p.otworz_do_odczytu(1, a);
    p.czytaj_linie(1, l);
    EXPECT_EQ(l, "renamed");
    p.zamknij(1);

    ASSERT_TRUE(p.plik_istnieje(a));
    std::filesystem::remove(k.sciezka() / "Sim" / "a.SCM");
    try {
        p.otworz_do_odczytu(1, a);
        ADD_FAILURE() << "opened";
    } catch (const blad_wykonania& e) {
        EXPECT_EQ(e.plik(), a);
    }
    EXPECT_EQ(p.liczba_otwartych(), 0);
}

}  // namespace
}  // namespace kresto
