// The POSIX platform where its file systems and limits differ from Windows': names that differ
// only in case, names in UTF-8 on disk, kept listings of case-sensitive folders, links to
// folders, a file size limit.
#include <iconv.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/kodowanie.h"
#include "platform/platforma_systemowa.h"
#include "platform/pliki_frontu.h"
#include "platform/sciezki.h"
#include "tests/support/katalog_tymczasowy.h"

namespace kresto {
namespace {

using testy::cp1250;
using testy::katalog_tymczasowy;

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
    rlimit dotad{};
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

// A front end's own file is made as the program's outputs are, and tells every failure.
TEST(pliki_frontu, an_output_file_refuses_links_and_reports_a_failed_write_at_its_close) {
    katalog_tymczasowy k;
    {
        SCOPED_TRACE("written whole, over an older file");
        k.zapisz("r.csv", "older and longer text\r\n");
        plik_wyjsciowy plik(k.sciezka() / "r.csv", "r.csv");
        plik.strumien() << "a,b\r\n" << std::string(100000, 'x');
        EXPECT_NO_THROW(plik.zamknij());
        EXPECT_EQ(k.czytaj("r.csv"), "a,b\r\n" + std::string(100000, 'x'));
    }
    {
        SCOPED_TRACE("a link and a folder are refused, the link's file untouched");
        k.zapisz("cel.svg", "keep");
        std::filesystem::create_symlink("cel.svg", k.sciezka() / "link.svg");
        EXPECT_THROW(plik_wyjsciowy(k.sciezka() / "link.svg", "link.svg"), blad_wykonania);
        EXPECT_EQ(k.czytaj("cel.svg"), "keep");
        EXPECT_THROW(plik_wyjsciowy(k.sciezka(), "folder"), blad_wykonania);
    }
    {
        SCOPED_TRACE("a write beyond the file size limit, as on a full disk");
        const auto sygnal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit dotad{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &dotad), 0);
        rlimit granica = dotad;
        granica.rlim_cur = 1000;
        plik_wyjsciowy plik(k.sciezka() / "pelny.csv", "pelny.csv");
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &granica), 0);
        plik.strumien() << std::string(200000, 'x');
        std::string przyczyna;
        try {
            plik.zamknij();
        } catch (const blad_wykonania& e) {
            przyczyna = e.przyczyna();
        }
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &dotad), 0);
        std::signal(SIGXFSZ, sygnal);
        EXPECT_TRUE(przyczyna.starts_with("write: ")) << przyczyna;
        EXPECT_TRUE(plik.strumien().bad());
    }
    {
        SCOPED_TRACE("lines counted");
        k.zapisz("l.txt", "a\r\nb\r\nno end");
        EXPECT_EQ(liczba_wierszy_pliku(k.sciezka() / "l.txt", "l.txt"), 2);
        EXPECT_EQ(liczba_wierszy_pliku(k.sciezka() / "brak.txt", "brak.txt"), std::nullopt);
        EXPECT_EQ(liczba_wierszy_pliku(k.sciezka(), "folder"), std::nullopt);
    }
}

TEST(platforma_systemowa, paths_resolve_without_regard_to_case_and_code_page) {
    katalog_tymczasowy k;
    k.zapisz("Scenery/Tory/Linia.SCM", "x\r\n");
    k.zapisz("Scenery/Żółw.inc", "y\r\n");  // a UTF-8 name on disk
    k.zapisz("Scenery/dup/a.txt", "lower\r\n");
    k.zapisz("Scenery/DUP/a.txt", "upper\r\n");
    k.zapisz("Scenery/Tory/Nowe/Stacja.scm", "z\r\n");
    k.zapisz("Scenery/dup/nowy/c.txt", "lower c\r\n");
    k.zapisz("Scenery/DUP/nowy/c.txt", "upper c\r\n");
    platforma_systemowa p;
    EXPECT_TRUE(p.plik_istnieje(k.jako_tekst("scenery\\tory\\linia.scm")));
    EXPECT_TRUE(p.plik_istnieje(k.jako_tekst("SCENERY\\TORY\\LINIA.SCM")));
    EXPECT_TRUE(p.plik_istnieje(k.jako_tekst("scenery") + "\\" + cp1250("żółw.INC")));
    EXPECT_TRUE(p.folder_istnieje(k.jako_tekst("scenery\\")));
    EXPECT_FALSE(p.plik_istnieje(k.jako_tekst("scenery\\tory")));  // a folder is not a file
    EXPECT_FALSE(p.folder_istnieje(k.jako_tekst("scenery\\tory\\linia.scm")));
    EXPECT_FALSE(p.plik_istnieje(k.jako_tekst("scenery\\missing.scm")));
    // Exact spelling wins; otherwise the first match in byte order ("DUP" < "dup").
    p.otworz_do_odczytu(1, k.jako_tekst("scenery\\dup\\a.txt"));
    std::string l;
    p.czytaj_linie(1, l);
    EXPECT_EQ(l, "lower");
    p.zamknij_wszystkie();
    // Folders met for the first time below folders found under another case.
    EXPECT_TRUE(p.plik_istnieje(k.jako_tekst("scenery\\tory\\NOWE\\stacja.scm")));
    p.otworz_do_odczytu(1, k.jako_tekst("scenery\\dup\\NOWY\\c.txt"));
    p.czytaj_linie(1, l);
    EXPECT_EQ(l, "lower c");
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
    k.zapisz("Scenery/łąki/żółw.scm", "y\r\n");  // UTF-8 names on disk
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
    EXPECT_EQ(z.tozsamosci[0], z.tozsamosci[1]);  // "link" leads to "Sub1"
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
        bool przez_program;  // the program creates the file, else somebody else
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

// The code page's table, held by the program itself, against the C library's converter: every
// byte, every character that it writes back, and the forms of UTF-8 that are not well formed.
TEST(kodowanie, the_own_table_converts_as_the_c_library_does) {
    // Nothing where the converter refuses; `zamiennik` stands for each byte that it refuses.
    const auto iconv_tekst = [](const char* do_kodu, const char* z_kodu, const std::string& tekst,
                                const char* zamiennik) -> std::optional<std::string> {
        iconv_t cd = ::iconv_open(do_kodu, z_kodu);
        if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
        std::string wynik;
        char* wej = const_cast<char*>(tekst.data());
        std::size_t zostalo = tekst.size();
        bool udane = true;
        while (zostalo > 0) {
            char bufor[64];
            char* wyj = bufor;
            std::size_t miejsce = sizeof bufor;
            const std::size_t r = ::iconv(cd, &wej, &zostalo, &wyj, &miejsce);
            wynik.append(bufor, static_cast<std::size_t>(wyj - bufor));
            if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
            if (zamiennik == nullptr) {
                udane = false;
                break;
            }
            wynik += zamiennik;
            ++wej;
            --zostalo;
        }
        ::iconv_close(cd);
        return udane ? std::optional<std::string>(wynik) : std::nullopt;
    };
    if (!iconv_tekst("UTF-8", "WINDOWS-1250", "a", nullptr)) GTEST_SKIP() << "no WINDOWS-1250 converter here";
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string bajt(1, static_cast<char>(b));
        const auto utf8 = iconv_tekst("UTF-8", "WINDOWS-1250", bajt, "\xEF\xBF\xBD");
        ASSERT_TRUE(utf8.has_value());
        EXPECT_EQ(cp1250_na_utf8(bajt), *utf8);
        EXPECT_EQ(utf8_na_cp1250(*utf8), iconv_tekst("WINDOWS-1250", "UTF-8", *utf8, nullptr));
    }
    for (const std::string zly :
         {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xC5", "\x80",
          "\xC5\x82\xC5", "\xF0\x9F\x98\x80", "\xE2\x82\xAC"}) {
        SCOPED_TRACE(zly);
        EXPECT_EQ(utf8_na_cp1250(zly), iconv_tekst("WINDOWS-1250", "UTF-8", zly, nullptr));
        EXPECT_EQ(czy_utf8(zly), iconv_tekst("UTF-32LE", "UTF-8", zly, nullptr).has_value());
    }
}

// A folder that has just changed gives no stamp: its listing is kept for a moment by the
// clock, not read again at every name it does not hold, and read again once the moment is over.
TEST(platforma_systemowa, the_listing_of_a_folder_just_changed_is_kept_a_moment) {
    testy::katalog_tymczasowy k;
    k.zapisz("Sim/Nowy/a.scm", "a\r\n");
    platforma_systemowa p;
    double teraz = 100;
    p.ustaw_zegar_list([&] { return teraz; });
    ASSERT_FALSE(p.plik_istnieje(k.jako_tekst("sim\\nowy\\brak_1.scm")));
    k.zapisz("Sim/Nowy/B.scm", "b\r\n");
    const auto b = k.jako_tekst("sim\\nowy\\b.scm");
    teraz += rozwiazywanie_sciezek::najkrotsze_trzymanie_listy / 2;
    EXPECT_FALSE(p.plik_istnieje(b));  // the listing read before it was added still serves
    teraz += rozwiazywanie_sciezek::najkrotsze_trzymanie_listy;
    EXPECT_TRUE(p.plik_istnieje(b));
    // A name of the kept listing that has gone since is looked for again at once.
    std::filesystem::rename(k.sciezka() / "Sim/Nowy/B.scm", k.sciezka() / "Sim/Nowy/b.SCM");
    EXPECT_TRUE(p.plik_istnieje(b));
    std::filesystem::remove(k.sciezka() / "Sim/Nowy/b.SCM");
    EXPECT_FALSE(p.plik_istnieje(b));
}

TEST(platforma_systemowa, a_kept_listing_matches_the_first_name_in_byte_order) {
    testy::katalog_tymczasowy k;
    k.zapisz("S/Dom.inc", "D\r\n");
    k.zapisz("S/DOM.inc", "DD\r\n");
    k.zapisz("S/" + std::string("Łąka.inc"), "L\r\n");  // UTF-8 on disk
    const auto folder = k.sciezka() / "S";
    postarz(folder, std::filesystem::last_write_time(folder) - std::chrono::hours(1));
    platforma_systemowa p;
    for (int i = 0; i < 2; ++i) {  // read, then kept
        std::string l;
        p.otworz_do_odczytu(1, k.jako_tekst("s\\dom.INC"));
        p.czytaj_linie(1, l);
        EXPECT_EQ(l, "DD");  // "DOM.inc" orders before "Dom.inc"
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
