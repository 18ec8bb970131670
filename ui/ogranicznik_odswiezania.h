// How often a run may repaint the window: at most once per interval of a steady clock, so that a
// run that reports thousands of steps a second spends its time working rather than painting.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace kresto {

class ogranicznik_odswiezania {
public:
    using zegar = std::function<std::chrono::steady_clock::time_point()>;

    explicit ogranicznik_odswiezania(
        std::chrono::milliseconds odstep = std::chrono::milliseconds(33),
        zegar z = [] { return std::chrono::steady_clock::now(); })
        : odstep_(odstep), zegar_(std::move(z)) {}

    // True when at least one interval has passed since the last true answer (always the first
    // time); a true answer starts the next interval.
    bool czy_odswiezyc() {
        const auto teraz = zegar_();
        if (ostatnie_ && teraz - *ostatnie_ < odstep_) return false;
        ostatnie_ = teraz;
        return true;
    }

    // The next question is answered true whatever the time.
    void od_nowa() { ostatnie_.reset(); }

    void ustaw_zegar(zegar z) {
        zegar_ = std::move(z);
        ostatnie_.reset();
    }

private:
    std::chrono::milliseconds odstep_;
    zegar zegar_;
    std::optional<std::chrono::steady_clock::time_point> ostatnie_;
};

}  // namespace kresto
