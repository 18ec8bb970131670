// The report and plan files of kresto-cli lamps.
#include "cli/wyjasnienie.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/kodowanie.h"
#include "platform/tekst.h"
#include "raport/dwa_obserwatory.h"

namespace kresto::cli {

namespace {

// Opens the file for binary writing and empties it if it exists. On failure it returns null and
// fills blad; on success blad is left untouched.
std::unique_ptr<std::ofstream> utworz(const std::string& sciezka, std::string& blad) {
    // Cleared first, so that an error left by an earlier call is not reported as the cause of this
    // one.
    errno = 0;
    // The name is UTF-8 on every system, which a narrow path text of Windows is not.
    auto plik = std::make_unique<std::ofstream>(std::filesystem::path(std::u8string(sciezka.begin(), sciezka.end())),
                                                std::ios::binary | std::ios::trunc);
    if (!*plik) {
        blad =
            "cannot write '" + sciezka + "'" + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
        return nullptr;
    }
    return plik;
}

// The length is compared first, since the subtraction would wrap around for a text shorter than
// the ending. Letter case is ignored, so ".SVG" matches ".svg".
bool konczy_sie_na(const std::string& tekst, std::string_view koncowka) {
    return tekst.size() >= koncowka.size() &&
           rowne_bez_wielkosci(std::string_view(tekst).substr(tekst.size() - koncowka.size()), koncowka);
}

}  // namespace

// Both endings are matched in any case, and the plan's own is copied as typed: "Plan.SVG" with
// "a.SCN" gives "Plan_a.SVG". A plan path without ".svg" just gets the name appended, "out"
// becoming "out_a".
std::string wyjasnienie_przebiegu::plik_planu(const std::string& plan, const std::string& nazwa_utf8, bool kilka) {
    if (!kilka) return plan;
    std::string nazwa = nazwa_utf8;
    if (konczy_sie_na(nazwa, ".scn")) nazwa.resize(nazwa.size() - 4);
    if (konczy_sie_na(plan, ".svg"))
        return plan.substr(0, plan.size() - 4) + "_" + nazwa + plan.substr(plan.size() - 4);
    return plan + "_" + nazwa;
}

// Stops at the first file that cannot be created; those opened before it already exist, emptied.
// The area and the scenery names are stored first because the plan listener set up below depends
// on them.
std::optional<std::string> wyjasnienie_przebiegu::otworz(const argumenty& arg,
                                                         const std::vector<std::string>& sceneria) {
    plik_raportu_nazwa_ = arg.raport;
    if (arg.obszar_planu) {
        const auto& o = *arg.obszar_planu;
        obszar_ = raport::obszar_planu{o[0], o[1], o[2], o[3]};
    }
    sceneria_ = sceneria;
    std::string blad;
    if (arg.raport) {
        plik_raportu_ = utworz(*arg.raport, blad);
        if (!plik_raportu_) return "the report: " + blad;
        raport_ = std::make_unique<raport::raport_csv>(*plik_raportu_);
    }
    if (arg.plan) {
        for (const auto& nazwa : sceneria) {
            // Only the path uses the UTF-8 name; sceneria_ keeps the program text, which the
            // lookup below compares.
            const std::string sciezka = plik_planu(*arg.plan, cp1250_na_utf8(nazwa), sceneria.size() > 1);
            auto plik = utworz(sciezka, blad);
            if (!plik) return "the plan: " + blad;
            pliki_planu_.emplace_back(sciezka, std::move(plik));
        }
        // Runs parallel to sceneria_ and pliki_planu_: index i means the same scenery in all
        // three.
        narysowane_.assign(sceneria.size(), false);
        // The callback captures this, so the object must not be moved or destroyed while plan_ may
        // still call it.
        plan_ = std::make_unique<raport::plan_svg>(
            [this](const std::string& nazwa) -> std::ostream* {
                for (std::size_t i = 0; i < sceneria_.size(); ++i) {
                    // Each entry is handed out once: a name listed twice gets index 0, then 1, and
                    // a third request gets null.
                    if (sceneria_[i] != nazwa || narysowane_[i]) continue;
                    narysowane_[i] = true;
                    return pliki_planu_[i].second.get();
                }
                return nullptr;
            },
            obszar_);
    }
    // The bare counter exists only when neither listener does, as each of those keeps the tally
    // itself.
    if (!raport_ && !plan_) licznik_ = std::make_unique<raport::przebieg_budynkow>();
    return std::nullopt;
}

// The pointer stays owned by this object, so it must outlive the run. Before otworz has succeeded
// there may be no listener, and the result is null.
obserwator_latarni* wyjasnienie_przebiegu::obserwator() {
    if (raport_ && plan_) {
        if (!oba_) oba_ = std::make_unique<raport::dwa_obserwatory>(*raport_, *plan_);
        return oba_.get();
    }
    if (raport_) return raport_.get();
    if (plan_) return plan_.get();
    return licznik_.get();
}

// The listeners finish before their streams are closed, so that whatever they still write reaches
// the files. The first failed write ends the method, leaving the remaining files to their
// destructors.
std::optional<std::string> wyjasnienie_przebiegu::zakoncz() {
    if (raport_) raport_->zakoncz();
    if (plan_) plan_->zakoncz();
    if (licznik_) licznik_->zakoncz();
    for (std::size_t i = 0; i < pliki_planu_.size(); ++i) {
        if (!narysowane_[i]) {
            // A scenery without a position gets no second reading; its plan says so by being empty.
            raport::sceneria_wynikow pusta;
            pusta.nazwa = sceneria_[i];
            raport::zapisz_plan(*pliki_planu_[i].second, pusta, obszar_);
        }
        pliki_planu_[i].second->close();
        // Checked after close, because buffered data is written out only then and a full disk may
        // not show earlier.
        if (!*pliki_planu_[i].second) return "cannot write the plan '" + pliki_planu_[i].first + "'";
    }
    if (plik_raportu_) {
        plik_raportu_->close();
        if (!*plik_raportu_) return "cannot write the report '" + *plik_raportu_nazwa_ + "'";
    }
    return std::nullopt;
}

// Takes the tally from one source, the report before the plan before the counter; with both
// listeners active, adding them would count each building twice. Outcomes with a count of zero are
// left out, and the rest follow the order of the enum values.
std::string wyjasnienie_przebiegu::zliczenie() const {
    const raport::przebieg_budynkow* z = raport_ ? static_cast<const raport::przebieg_budynkow*>(raport_.get())
                                         : plan_ ? static_cast<const raport::przebieg_budynkow*>(plan_.get())
                                                 : licznik_.get();
    // An empty text means that no listener was set up, unlike a run that counted nothing, which
    // gets the sentence at the end.
    if (!z) return {};
    std::string tekst;
    for (std::size_t i = 0; i < raport::liczba_wynikow; ++i) {
        const std::int64_t n = z->zliczenie()[i];
        if (n == 0) continue;
        if (!tekst.empty()) tekst += ", ";
        tekst += std::to_string(n) + " " + std::string(raport::opis_wyniku(static_cast<raport::wynik_budynku>(i)));
    }
    return tekst.empty() ? "no building of a configured type" : tekst;
}

}  // namespace kresto::cli
