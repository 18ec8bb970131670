// The include listing's two readings, and the helpers that its tests reach: the lookup of a key
// in the sorted table and the test of an include file's name.
#pragma once

#include <string_view>
#include <vector>

#include "state/program_state.h"

namespace kresto {

// Lists every *.inc file under f.sciezka_scenerii breadth-first into rows 1..f.il_inc of
// f.lista_inc, sorted by SortowanieSzybkie, inside f.czytanie: a folder that cannot be listed,
// a full table or no scenery folder fails the reading (f.blad, f.powod_bledu).
void wypisz_wszystkie_inc(Form1& f);
// Walks f.plik_scenerii's includes inside f.czytanie, marks in column 1 the rows of
// f.lista_inc that it places, telling f.obserwator_plikow of each file and line, and rewrites
// f.plik_listy_inc with the rows marked so far.
void czytaj_scenerie_lista_inc(Form1& f);

}  // namespace kresto

namespace kresto::detail {

// Halving search over rows 1 to il_inc of a table sorted by SortowanieSzybkie, comparing
// column 0 with the key by the sort's own comparison. The row number, or 0 when not found.
int znajdz_wiersz_inc(const std::vector<Form1::wiersz_inc>& tabl, int il_inc, std::string_view klucz) noexcept;

// Whether a file name ends in ".inc", letters in any case (".inc" alone counts).
bool czy_nazwa_inc(std::string_view nazwa) noexcept;

}  // namespace kresto::detail
