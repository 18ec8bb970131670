// The canonical form of a text line, for scenery lines and for configuration lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kresto {

// Scenery form, in place: every "/" becomes "\", every ";" and tab a blank, runs of blanks one
// blank, no blank at either end. Only the blank (32) is trimmed and collapsed.
void normalizuj_linie(std::string& linia);
// Configuration form: the same, but "/" stays.
void normalizuj_linie_ini(std::string& linia);
// Whether the scenery form of a raw line is empty: it holds nothing but blanks, tabs and ";".
// Neither form ever makes or breaks a run of letters, so a keyword is in the raw line exactly
// when it is in its normalised form.
bool pusta_po_normalizacji(std::string_view surowa) noexcept;
// The words of a raw line's scenery form (its texts between blanks), in one pass: the line is
// written at the start of `bufor` (which grows to hold it and never shrinks), its "/" turned,
// and cut at every blank, tab and ";". The words are views into `bufor`; `slowa` is cleared
// first.
void slowa_surowej_linii(std::string_view surowa, std::string& bufor, std::vector<std::string_view>& slowa);

}  // namespace kresto
