// What kresto-cli adds to a lamp run to explain it: the report and the plan files, opened
// before the run, their listeners wired to it, and the tally of the outcomes for the summary.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/argumenty.h"
#include "platform/pliki_frontu.h"
#include "raport/plan_svg.h"
#include "raport/raport_csv.h"

namespace kresto::cli {

class wyjasnienie_przebiegu {
public:
    // The plan file of each scenery: the path given for one scenery; for several, the scenery's
    // name (without ".scn") joined before ".svg" ("plan.svg" and "a.scn" give "plan_a.svg").
    static std::string plik_planu(const std::string& plan, const std::string& nazwa_utf8, bool kilka);

    // Creates every file it will write, for the sceneries named (program texts); the text of
    // the first failure, or nothing.
    std::optional<std::string> otworz(const argumenty& arg, const std::vector<std::string>& sceneria);

    // The listener to hand to the run: the report's, the plan's, both, or one that only counts.
    obserwator_latarni* obserwator();

    // After the run: what a failed scenery leaves is written as it stands, and every scenery
    // that got no second reading gets an empty plan. The text of a failed write, or nothing.
    std::optional<std::string> zakoncz();

    // "12 every lamp placed, 1 no track found" or "no building of a configured type", in the
    // language.
    std::string zliczenie(jezyk j = jezyk::angielski) const;

private:
    jezyk jezyk_ = jezyk::angielski;
    std::optional<std::string> plik_raportu_nazwa_;
    std::optional<raport::obszar_planu> obszar_;
    std::vector<std::string> sceneria_;
    std::unique_ptr<plik_wyjsciowy> plik_raportu_;
    std::vector<std::pair<std::string, std::unique_ptr<plik_wyjsciowy>>> pliki_planu_;  // path, file
    std::vector<bool> narysowane_;
    std::unique_ptr<raport::raport_csv> raport_;
    std::unique_ptr<raport::plan_svg> plan_;
    std::unique_ptr<raport::przebieg_budynkow> licznik_;
    std::unique_ptr<obserwator_latarni> oba_;
};

}  // namespace kresto::cli
