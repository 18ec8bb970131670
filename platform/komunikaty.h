// The texts that kresto-cli, the check, the report and the plan give a user, in English and in
// Polish: one table (komunikaty.def), looked up by key in the language that the front end
// hands in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jezyk.h"

namespace kresto::komunikaty {

enum class klucz {
#define KRESTO_KOMUNIKAT(nazwa, angielski, polski) nazwa,
#include "platform/komunikaty.def"
#undef KRESTO_KOMUNIKAT
};

// The keys are 0 to liczba_kluczy - 1.
extern const std::size_t liczba_kluczy;

// The text of the key in the language as the table holds it (UTF-8, {1}... not filled in).
std::string_view wzor(klucz k, jezyk j);

// The text in UTF-8 with {n} replaced by the n-th argument (UTF-8 too); a {n} without an
// argument stays as written. Only "{", digits and "}" form a placeholder: any other brace is
// text.
std::string tekst(jezyk j, klucz k, std::initializer_list<std::string_view> argumenty = {});

// The same as a program text: the table's text in Windows-1250 (every text of the table can be
// written in it), the arguments taken as Windows-1250 already. For texts joined with names
// that a scenery or kresto.ini spells.
std::string tekst_programu(jezyk j, klucz k, std::initializer_list<std::string_view> argumenty = {});

// Of the three keys of a count (see komunikaty.def), the one that a count of n takes in the
// language: Polish says "1 uwaga", "2 uwagi", "5 uwag", "22 uwagi"; English has one and many.
klucz wedlug_liczby(jezyk j, std::int64_t n, klucz jeden, klucz kilka, klucz wiele);

// A text of the table with its arguments (program texts), to be worded later in whichever
// language is asked: the cause of a failure, which the core words before it knows who reads it.
struct opis {
    klucz k{};
    std::vector<std::string> argumenty;

    // As tekst_programu gives it.
    std::string tekst_programu(jezyk j) const;
};

}  // namespace kresto::komunikaty
