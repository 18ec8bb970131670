// The language of the user, in which kresto-cli speaks: what the system's settings say,
// asked once by the front end and handed to whatever formats a text (see komunikaty.h). Each
// system asks it in a file of its own: jezyk_posix.cpp, jezyk_windows.cpp.
#pragma once

#include <cstdint>

namespace kresto {

enum class jezyk { angielski, polski };

// The user's language as the system sets it: on POSIX, jezyk_z_ustawien over LC_ALL,
// LC_MESSAGES and LANG; on Windows, jezyk_z_identyfikatora over GetUserDefaultUILanguage.
jezyk jezyk_uzytkownika();

// The POSIX rule: the first of the three values that is set and not empty decides (LC_ALL
// over LC_MESSAGES over LANG, as the C library orders them); a locale name "pl", or one that
// goes on after "pl" with "_", "." or "@" ("pl_PL.UTF-8", "pl.UTF-8", "pl@euro"), is Polish;
// anything else, or none set, is English. A null pointer is a value not set.
jezyk jezyk_z_ustawien(const char* lc_all, const char* lc_messages, const char* lang);

// The Windows rule: a language identifier whose primary language (its low 10 bits) is Polish
// (0x15) is Polish, anything else English.
jezyk jezyk_z_identyfikatora(std::uint16_t identyfikator);

}  // namespace kresto
