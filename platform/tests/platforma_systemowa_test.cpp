#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/blokada_pliku.h"
#include "platform/platforma_systemowa.h"
#include "tests/support/katalog_tymczasowy.h"

namespace kresto {
namespace {

using testy::cp1250;
using testy::katalog_tymczasowy;

std::vector<std::string> wszystkie_linie(platforma& p, int nr) {
    std::vector<std::string> linie;
    std::string l;
    while (!p.koniec_pliku(nr)) {
        p.czytaj_linie(nr, l);
        linie.push_back(l);
    }
    return linie;
}

TEST(platforma_systemowa, lines_end_at_cr_or_crlf_only) {
    katalog_tymczasowy k;
    struct przypadek { const char* tresc; std::vector<std::string> linie; };
    const przypadek przypadki[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a\nb\n"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"x\r\r\n", {"x", ""}},
    };
    platforma_systemowa p;
    for (const auto& c : przypadki) {
        k.zapisz("f.txt", c.tresc);
        p.otworz_do_odczytu(4, k.jako_tekst("f.txt"));
        EXPECT_EQ(wszystkie_linie(p, 4), c.linie) << c.tresc;
        std::string l;
        EXPECT_THROW(p.czytaj_linie(4, l), blad_wykonania);
        p.zamknij_wszystkie();
    }
}

TEST(platforma_systemowa, crlf_split_across_the_read_buffer_is_one_line_end) {
    katalog_tymczasowy k;
    std::string dluga((1 << 20) - 1, 'x');
    k.zapisz("f.txt", dluga + "\r\nnext\r\n");
    platforma_systemowa p;
    p.otworz_do_odczytu(1, k.jako_tekst("f.txt"));
    const auto linie = wszystkie_linie(p, 1);
    ASSERT_EQ(linie.size(), 2u);
    EXPECT_EQ(linie[0], dluga);
    EXPECT_EQ(linie[1], "next");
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
    zapisz(1300000, 7);   // beyond the end, past a gap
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
        const std::int64_t n = 1 + nastepny() % 60000;   // about 2.4 MB: 37 pages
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

// A file size limit stands for a full disk: the system takes part of a write, then nothing.
TEST(platforma_systemowa, a_write_cut_short_leaves_whole_lines_and_is_reported) {
    struct przypadek {
        const char* nazwa;
        bool dopisanie;
        int linii;       // of 50 bytes and CR LF
        rlim_t granica;  // bytes the file may reach
    };
    const przypadek przypadki[] = {
        {"at_a_flush_on_the_way", false, 10000, 100000},
        {"at_the_last_flush_in_the_close", false, 1000, 30000},
        {"appending", true, 1000, 30000},
    };
    const auto sygnal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit dotad {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &dotad), 0);
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        katalog_tymczasowy k;
        k.zapisz("latarnie.scm", "first\r\n");
        platforma_systemowa p;
        rlimit granica = dotad;
        granica.rlim_cur = c.granica;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &granica), 0);
        bool zgloszone = false, znowu = false;
        try {
            if (c.dopisanie)
                p.otworz_do_dopisania(3, k.jako_tekst("latarnie.scm"));
            else
                p.otworz_do_zapisu(3, k.jako_tekst("latarnie.scm"));
            for (int i = 0; i < c.linii; ++i) p.zapisz_linie(3, std::string(50, 'x'));
            p.zamknij_wszystkie_sprawdzajac();
        } catch (const blad_wykonania&) {
            zgloszone = true;
            try {
                p.zapisz_linie(3, "more");
            } catch (const blad_wykonania&) {
                znowu = true;
            }
        }
        p.zamknij_wszystkie();
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &dotad), 0);
        EXPECT_TRUE(zgloszone);
        EXPECT_TRUE(znowu);
        std::string tresc = k.czytaj("latarnie.scm");
        EXPECT_LE(tresc.size(), c.granica);
        if (c.dopisanie) {
            ASSERT_TRUE(tresc.starts_with("first\r\n"));
            tresc.erase(0, 7);
        }
        EXPECT_EQ(tresc.size() % 52, 0u);
        EXPECT_EQ(tresc, [&] {
            std::string linie;
            for (std::size_t i = 0; i < tresc.size() / 52; ++i) linie += std::string(50, 'x') + "\r\n";
            return linie;
        }());
    }
    std::signal(SIGXFSZ, sygnal);
}

TEST(platforma_systemowa, paths_resolve_without_regard_to_case_and_code_page) {
    katalog_tymczasowy k;
    k.zapisz("Scenery/Tory/Linia.SCM", "x\r\n");
    k.zapisz("Scenery/Żółw.inc", "y\r\n");   // a UTF-8 name on disk
    k.zapisz("Scenery/dup/a.txt", "lower\r\n");
    k.zapisz("Scenery/DUP/a.txt", "upper\r\n");
    platforma_systemowa p;
    EXPECT_TRUE(p.plik_istnieje(k.jako_tekst("scenery\\tory\\linia.scm")));
    EXPECT_TRUE(p.plik_istnieje(k.jako_tekst("SCENERY\\TORY\\LINIA.SCM")));
    EXPECT_TRUE(p.plik_istnieje(k.jako_tekst("scenery") + "\\" + cp1250("żółw.INC")));
    EXPECT_TRUE(p.folder_istnieje(k.jako_tekst("scenery\\")));
    EXPECT_FALSE(p.plik_istnieje(k.jako_tekst("scenery\\tory")));   // a folder is not a file
    EXPECT_FALSE(p.folder_istnieje(k.jako_tekst("scenery\\tory\\linia.scm")));
    EXPECT_FALSE(p.plik_istnieje(k.jako_tekst("scenery\\missing.scm")));
    // Exact spelling wins; otherwise the first match in byte order ("DUP" < "dup").
    p.otworz_do_odczytu(1, k.jako_tekst("scenery\\dup\\a.txt"));
    std::string l;
    p.czytaj_linie(1, l);
    EXPECT_EQ(l, "lower");
    p.zamknij_wszystkie();
    p.otworz_do_odczytu(1, k.jako_tekst("scenery\\Dup\\a.txt"));
    p.czytaj_linie(1, l);
    EXPECT_EQ(l, "upper");
    p.zamknij_wszystkie();
    // A new file is created in the folder that already exists under another case.
    p.otworz_do_zapisu(1, k.jako_tekst("SCENERY\\nowy.txt"));
    p.zamknij_wszystkie();
    EXPECT_TRUE(k.istnieje("Scenery/nowy.txt"));
}

TEST(platforma_systemowa, tells_how_a_name_below_a_folder_was_found) {
    katalog_tymczasowy k;
    k.zapisz("Scenery/tory/Linia.scm", "x\r\n");
    k.zapisz("Scenery/łąki/żółw.scm", "y\r\n");   // UTF-8 names on disk
    platforma_systemowa p;
    using pisownia = platforma::pisownia;
    // The folder is spelled in another case than the disk's: that is not the name's fault.
    const std::string folder = k.jako_tekst("scenery\\");
    struct przypadek {
        const char* nazwa;
        std::string jak;
        pisownia oczekiwana;
        std::string na_dysku;
    } przypadki[] = {
        {"as spelled", "tory\\Linia.scm", pisownia::dokladna, "tory\\Linia.scm"},
        {"another case", "Tory\\linia.scm", pisownia::inna_wielkosc_liter, "tory\\Linia.scm"},
        {"UTF-8 name", cp1250("łąki\\żółw.scm"), pisownia::utf8, cp1250("łąki\\żółw.scm")},
        {"UTF-8 name and another case", cp1250("łąki\\Żółw.scm"), pisownia::inna_wielkosc_liter,
         cp1250("łąki\\żółw.scm")},
        {"missing", "tory\\brak.scm", pisownia::brak, "tory\\brak.scm"},
        {"a folder is no file", "tory", pisownia::brak, "tory"},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        std::string na_dysku;
        EXPECT_EQ(p.pisownia_nazwy(folder, c.jak, na_dysku), c.oczekiwana);
        EXPECT_EQ(na_dysku, c.na_dysku);
    }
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
    const auto plik = k.jako_tekst("sim\\tory\\a.scm");
    ASSERT_TRUE(p.plik_istnieje(plik));
    std::filesystem::rename(k.sciezka() / "Sim" / "Tory", k.sciezka() / "Sim" / "stare");
    EXPECT_FALSE(p.plik_istnieje(plik));
    k.zapisz("Sim/TORY/a.scm", "new\r\n");
    p.otworz_do_odczytu(1, plik);
    std::string l;
    p.czytaj_linie(1, l);
    EXPECT_EQ(l, "new");
}

}  // namespace
}  // namespace kresto

namespace kresto {
namespace {

TEST(platforma_systemowa, a_folder_read_once_gives_the_listings_and_link_identities) {
    testy::katalog_tymczasowy k;
    k.zapisz("S/b.inc", "");
    k.zapisz("S/Sub1/y.inc", "");
    k.zapisz("S/sub2/x.inc", "");
    std::filesystem::create_directory_symlink("Sub1", k.sciezka() / "S" / "link");
    std::filesystem::create_symlink("b.inc", k.sciezka() / "S" / "b2.inc");
    platforma_systemowa p;
    const auto folder = k.jako_tekst("s");
    platforma::zawartosc_folderu z;
    p.czytaj_folder(folder, z);
    EXPECT_EQ(z.podfoldery, p.podfoldery(folder));
    EXPECT_EQ(z.pliki, p.pliki(folder));
    ASSERT_EQ(z.tozsamosci.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(z.tozsamosci[i], p.tozsamosc_folderu(z.podfoldery[i]));
    EXPECT_EQ(z.tozsamosci[0], z.tozsamosci[1]);   // "link" leads to "Sub1"
    EXPECT_NE(z.tozsamosci[1], z.tozsamosci[2]);
    EXPECT_THROW(p.czytaj_folder(k.jako_tekst("none"), z), blad_wykonania);
}

}  // namespace
}  // namespace kresto

namespace kresto {
namespace {

// A folder whose last change lies an hour back, so that its listing is kept between lookups.
void postarz(const std::filesystem::path& folder, std::filesystem::file_time_type kiedy) {
    std::filesystem::last_write_time(folder, kiedy);
}

TEST(platforma_systemowa, a_kept_listing_never_hides_an_entry_added_or_removed_since) {
    struct przypadek {
        const char* nazwa;
        bool przez_program;   // the program creates the file, else somebody else
    };
    const przypadek przypadki[] = {{"created by somebody else", false}, {"created by the program", true}};
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        testy::katalog_tymczasowy k;
        k.zapisz("Sim/Wiele/a.scm", "a\r\n");
        k.zapisz("Sim/Wiele/b.scm", "b\r\n");
        const auto folder = k.sciezka() / "Sim" / "Wiele";
        const auto dawno = std::filesystem::last_write_time(folder) - std::chrono::hours(1);
        postarz(folder, dawno);
        platforma_systemowa p;
        // Asked in another case than the disk's, so the folder's listing is read and kept.
        const auto plik = k.jako_tekst("sim\\wiele\\nowy.scm");
        ASSERT_TRUE(p.plik_istnieje(k.jako_tekst("sim\\wiele\\A.SCM")));
        EXPECT_FALSE(p.plik_istnieje(plik));
        EXPECT_FALSE(p.plik_istnieje(plik));
        if (c.przez_program) {
            p.otworz_do_zapisu(1, k.jako_tekst("Sim\\Wiele\\NOWY.scm"));
            p.zapisz_linie(1, "x");
            p.zamknij_wszystkie_sprawdzajac();
        } else {
            k.zapisz("Sim/Wiele/NOWY.scm", "x\r\n");
        }
        // The folder's time set back to what it was: its change time still tells.
        postarz(folder, dawno);
        ASSERT_TRUE(p.plik_istnieje(plik));
        p.otworz_do_odczytu(1, plik);
        std::string l;
        p.czytaj_linie(1, l);
        EXPECT_EQ(l, "x");
        p.zamknij_wszystkie();
        std::filesystem::remove(folder / "NOWY.scm");
        postarz(folder, dawno);
        EXPECT_FALSE(p.plik_istnieje(plik));
        EXPECT_TRUE(p.plik_istnieje(k.jako_tekst("sim\\wiele\\b.SCM")));
    }
}

TEST(platforma_systemowa, a_kept_listing_matches_the_first_name_in_byte_order) {
    testy::katalog_tymczasowy k;
    k.zapisz("S/Dom.inc", "D\r\n");
    k.zapisz("S/DOM.inc", "DD\r\n");
    k.zapisz("S/" + std::string("Łąka.inc"), "L\r\n");   // UTF-8 on disk
    const auto folder = k.sciezka() / "S";
    postarz(folder, std::filesystem::last_write_time(folder) - std::chrono::hours(1));
    platforma_systemowa p;
    for (int i = 0; i < 2; ++i) {   // read, then kept
        std::string l;
        p.otworz_do_odczytu(1, k.jako_tekst("s\\dom.INC"));
        p.czytaj_linie(1, l);
        EXPECT_EQ(l, "DD");   // "DOM.inc" orders before "Dom.inc"
        p.zamknij_wszystkie();
        p.otworz_do_odczytu(1, k.jako_tekst("s\\") + cp1250("łąKA.inc"));
        p.czytaj_linie(1, l);
        EXPECT_EQ(l, "L");
        p.zamknij_wszystkie();
        EXPECT_FALSE(p.plik_istnieje(k.jako_tekst("s\\dom")));
    }
}

}  // namespace
}  // namespace kresto
