// The report of a lamp run: one CSV row (RFC 4180, UTF-8, "." decimals) per include entry of a
// configured building type that the second reading met, inside the area or not.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "raport/przebieg_budynkow.h"

namespace kresto::raport {

// The columns, in order.
const std::vector<std::string_view>& kolumny_raportu();
// The values of a building's row, in the order of the columns, in UTF-8; the outcome's words in
// the language.
std::vector<std::string> wartosci_wiersza(const sceneria_wynikow& s, const budynek_przebiegu& b,
                                          jezyk j = jezyk::angielski);

// A value as the report writes numbers: the shortest text that reads back as the same double.
std::string liczba_raportu(double v);
// A field of a CSV row: quoted, with its quotes doubled, when it holds a comma, a quote, a
// line end or a blank at either end.
std::string pole_csv(std::string_view tekst);
// A program text (Windows-1250) in UTF-8.
std::string tekst_utf8(std::string_view tekst_programu);

class raport_csv : public przebieg_budynkow {
public:
    // Writes the header row at once; each scenery's rows follow as its reading ends, their
    // outcome's words in the language (the header and the outcome codes are the same in all).
    explicit raport_csv(std::ostream& wyjscie, jezyk j = jezyk::angielski);

protected:
    void sceneria_gotowa(const sceneria_wynikow& s) override;

private:
    std::ostream& wyjscie_;
    jezyk jezyk_;
};

}  // namespace kresto::raport
