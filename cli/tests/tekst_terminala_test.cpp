// The text that kresto-cli lets reach a terminal.
#include "cli/tekst_terminala.h"

#include <string>

#include <gtest/gtest.h>

namespace kresto::cli {
namespace {

// Each byte of a control character or of malformed UTF-8 becomes a backslash, "x" and two
// lowercase hex digits, while valid printable characters pass unchanged. A backslash already in
// the text is not doubled, as the first row shows, so the output cannot be turned back into the
// input.
TEST(widoczny, control_characters_and_broken_utf8_are_escaped_byte_by_byte) {
    struct przypadek {
        const char* nazwa;
        std::string wejscie;
        std::string wynik;
    };
    // The NUL row gives its length, 3, because a string built from the bare literal would end at
    // the NUL. The CSI literal is split before "2Jy", or the compiler would read the 2 as a
    // further digit of the hex escape. C2 9B is well-formed UTF-8 for U+009B, yet a control, so
    // both bytes are escaped; C2 A0 is the first code past that range and stays.
    const przypadek przypadki[] = {
        {"plain ASCII", "Czytam plik: domy\\dom.inc", "Czytam plik: domy\\dom.inc"},
        {"Polish letters", "Działaj łódź ŻÓŁW", "Działaj łódź ŻÓŁW"},
        {"empty", "", ""},
        {"screen clear", "include \x1b[2J\x1b[Hx.scm end", "include \\x1b[2J\\x1b[Hx.scm end"},
        {"line ends and tab", "a\rb\nc\td", "a\\x0db\\x0ac\\x09d"},
        {"NUL inside", std::string("a\0b", 3), "a\\x00b"},
        {"bell and DEL", "\a\x7f", "\\x07\\x7f"},
        {"C1 control CSI as UTF-8",
         "x\xc2\x9b"
         "2Jy",
         "x\\xc2\\x9b2Jy"},
        {"first printable after C1", "\xc2\xa0|\xc2\x9f", "\xc2\xa0|\\xc2\\x9f"},
        {"lone continuation byte", "a\x80z", "a\\x80z"},
        {"Windows-1250 byte, not UTF-8", "\xb3\xf3", "\\xb3\\xf3"},
        {"cut sequence at the end", "ok\xc5", "ok\\xc5"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"four-byte character", "\xf0\x9f\x9a\x82", "\xf0\x9f\x9a\x82"},
        {"replacement character", "\xef\xbf\xbd", "\xef\xbf\xbd"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(widoczny(p.wejscie), p.wynik);
    }
}

// The limit counts characters, not bytes: 300 two-byte letters are 600 bytes and stay whole. The
// ellipsis comes on top of the 300 kept, so a cut name has 301 characters.
TEST(skrocona_nazwa, a_name_beyond_300_characters_is_cut_at_a_character_with_an_ellipsis) {
    const std::string a299(299, 'a');
    const std::string a300(300, 'a');
    std::string l300;
    for (int i = 0; i < 300; ++i) l300 += "\u0142";
    struct przypadek {
        const char* nazwa;
        std::string wejscie;
        std::string wynik;
    };
    const przypadek przypadki[] = {
        {"300 characters stay", a300, a300},
        {"301 are cut", a300 + "b", a300 + "\u2026"},
        {"a two-byte letter as the 300th stays whole", a299 + "\u0142b", a299 + "\u0142\u2026"},
        {"300 letters of two bytes stay", l300, l300},
        {"301 letters of two bytes are cut", l300 + "\u0142", l300 + "\u2026"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(skrocona_nazwa(p.wejscie), p.wynik);
    }
    // A program text: one byte a character of Windows-1250, "\x85" its ellipsis.
    EXPECT_EQ(skrocona_nazwa_programu(a300), a300);
    // 301 bytes go in; the last gives way to the one-byte ellipsis, so 301 come out.
    EXPECT_EQ(skrocona_nazwa_programu(a300 + "\xb3"), a300 + "\x85");
}

}  // namespace
}  // namespace kresto::cli
