// The POSIX platform where its file systems differ from Windows': names that differ only in
// case, names in UTF-8 on disk, links to folders.
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/platforma_systemowa.h"
#include "tests/support/katalog_tymczasowy.h"

namespace kresto {
namespace {

using testy::cp1250;
using testy::katalog_tymczasowy;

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
