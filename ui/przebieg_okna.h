// How a window carries out the Click event of a run: one run at a time, nothing thrown into
// the window's event loop, and a close asked for meanwhile carried out once the run has
// returned. Plain C++, shared by the windows of every toolkit.
#pragma once

#include <functional>

#include "state/okno_programu.h"

namespace kresto {

class przebieg_okna {
public:
    // Runs `praca`, which must not be called while a run is on (trwa()). A close request
    // (przerwanie) ends it quietly; any other exception, which the logic has reported already,
    // calls `po_bledzie`. True when the window was asked to close meanwhile and is to close now.
    bool wykonaj(const std::function<void()>& praca, const std::function<void()>& po_bledzie) {
        trwa_ = true;
        try {
            praca();
        } catch (const przerwanie&) {
            // The run stopped for the close asked for; the caller carries it out.
        } catch (...) {
            po_bledzie();
        }
        trwa_ = false;
        return zamkniecie_zadane_;
    }

    bool trwa() const { return trwa_; }
    bool zamkniecie_zadane() const { return zamkniecie_zadane_; }
    // The window was asked to close during a run: the run stops at its next event point.
    void zadaj_zamkniecia() { zamkniecie_zadane_ = true; }
    // At an event point of a run: throws przerwanie once the window has been asked to close.
    void sprawdz_zamkniecie() const {
        if (zamkniecie_zadane_) throw przerwanie{};
    }

private:
    bool trwa_ = false;
    bool zamkniecie_zadane_ = false;
};

}  // namespace kresto
