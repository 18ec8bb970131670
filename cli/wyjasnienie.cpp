// The report and plan files of kresto-cli lamps.
#include "cli/wyjasnienie.h"

#include <filesystem>

#include "platform/kodowanie.h"
#include "platform/komunikaty.h"
#include "platform/platforma.h"
#include "platform/tekst.h"
#include "raport/dwa_obserwatory.h"

namespace kresto::cli {

namespace {

using komunikaty::klucz;
using komunikaty::tekst;

// The path as given on the command line, in UTF-8 on every system; the file is made as the
// program's own outputs are. `z_przyczyna` says which file could not be made, with the cause.
std::unique_ptr<plik_wyjsciowy> utworz(const std::string& sciezka, std::string& blad, jezyk j, klucz z_przyczyna) {
    try {
        return std::make_unique<plik_wyjsciowy>(std::filesystem::path(std::u8string(sciezka.begin(), sciezka.end())),
                                                sciezka);
    } catch (const blad_wykonania& e) {
        blad = tekst(j, z_przyczyna, {sciezka, e.przyczyna()});
        return nullptr;
    }
}

// The first failure of the file, or nothing.
std::optional<std::string> zamknij(plik_wyjsciowy& plik) {
    try {
        plik.zamknij();
    } catch (const blad_wykonania& e) {
        return e.przyczyna();
    }
    return std::nullopt;
}

bool konczy_sie_na(const std::string& tekst, std::string_view koncowka) {
    return tekst.size() >= koncowka.size() &&
           rowne_bez_wielkosci(std::string_view(tekst).substr(tekst.size() - koncowka.size()), koncowka);
}

}  // namespace

std::string wyjasnienie_przebiegu::plik_planu(const std::string& plan, const std::string& nazwa_utf8, bool kilka) {
    if (!kilka) return plan;
    std::string nazwa = nazwa_utf8;
    if (konczy_sie_na(nazwa, ".scn")) nazwa.resize(nazwa.size() - 4);
    if (konczy_sie_na(plan, ".svg"))
        return plan.substr(0, plan.size() - 4) + "_" + nazwa + plan.substr(plan.size() - 4);
    return plan + "_" + nazwa;
}

std::optional<std::string> wyjasnienie_przebiegu::otworz(const argumenty& arg,
                                                         const std::vector<std::string>& sceneria) {
    jezyk_ = arg.jezyk_tekstow;
    plik_raportu_nazwa_ = arg.raport;
    if (arg.obszar_planu) {
        const auto& o = *arg.obszar_planu;
        obszar_ = raport::obszar_planu{o[0], o[1], o[2], o[3]};
    }
    sceneria_ = sceneria;
    std::string blad;
    if (arg.raport) {
        plik_raportu_ = utworz(*arg.raport, blad, jezyk_, klucz::raport_nie_do_zapisu_bo);
        if (!plik_raportu_) return blad;
        raport_ = std::make_unique<raport::raport_csv>(plik_raportu_->strumien(), jezyk_);
    }
    if (arg.plan) {
        for (const auto& nazwa : sceneria) {
            const std::string sciezka = plik_planu(*arg.plan, cp1250_na_utf8(nazwa), sceneria.size() > 1);
            auto plik = utworz(sciezka, blad, jezyk_, klucz::plan_nie_do_zapisu_bo);
            if (!plik) return blad;
            pliki_planu_.emplace_back(sciezka, std::move(plik));
        }
        narysowane_.assign(sceneria.size(), false);
        plan_ = std::make_unique<raport::plan_svg>(
            [this](const std::string& nazwa) -> std::ostream* {
                for (std::size_t i = 0; i < sceneria_.size(); ++i) {
                    if (sceneria_[i] != nazwa || narysowane_[i]) continue;
                    narysowane_[i] = true;
                    return &pliki_planu_[i].second->strumien();
                }
                return nullptr;
            },
            obszar_, jezyk_);
    }
    if (!raport_ && !plan_) licznik_ = std::make_unique<raport::przebieg_budynkow>();
    return std::nullopt;
}

obserwator_latarni* wyjasnienie_przebiegu::obserwator() {
    if (raport_ && plan_) {
        if (!oba_) oba_ = std::make_unique<raport::dwa_obserwatory>(*raport_, *plan_);
        return oba_.get();
    }
    if (raport_) return raport_.get();
    if (plan_) return plan_.get();
    return licznik_.get();
}

std::optional<std::string> wyjasnienie_przebiegu::zakoncz() {
    if (raport_) raport_->zakoncz();
    if (plan_) plan_->zakoncz();
    if (licznik_) licznik_->zakoncz();
    for (std::size_t i = 0; i < pliki_planu_.size(); ++i) {
        if (!narysowane_[i]) {
            // A scenery without a position gets no second reading; its plan says so by being empty.
            raport::sceneria_wynikow pusta;
            pusta.nazwa = sceneria_[i];
            raport::zapisz_plan(pliki_planu_[i].second->strumien(), pusta, obszar_, jezyk_);
        }
        if (const auto blad = zamknij(*pliki_planu_[i].second))
            return tekst(jezyk_, klucz::nie_zapisano_planu_bo, {pliki_planu_[i].first, *blad});
    }
    if (plik_raportu_) {
        if (const auto blad = zamknij(*plik_raportu_))
            return tekst(jezyk_, klucz::nie_zapisano_raportu_bo, {*plik_raportu_nazwa_, *blad});
    }
    return std::nullopt;
}

std::string wyjasnienie_przebiegu::zliczenie(jezyk j) const {
    const raport::przebieg_budynkow* z = raport_ ? static_cast<const raport::przebieg_budynkow*>(raport_.get())
                                         : plan_ ? static_cast<const raport::przebieg_budynkow*>(plan_.get())
                                                 : licznik_.get();
    if (!z) return {};
    std::string wynik;
    for (std::size_t i = 0; i < raport::liczba_wynikow; ++i) {
        const std::int64_t n = z->zliczenie()[i];
        if (n == 0) continue;
        if (!wynik.empty()) wynik += ", ";
        wynik += tekst(j, klucz::zliczenie_wyniku,
                       {std::to_string(n), raport::opis_wyniku(static_cast<raport::wynik_budynku>(i), j)});
    }
    return wynik.empty() ? tekst(j, klucz::brak_budynkow_typow) : wynik;
}

}  // namespace kresto::cli
