// The obstacles of one building: the point objects around it and the lamps placed so far.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/platforma.h"

namespace kresto {

struct punkt_przeszkody {
    double x = 0;
    double y = 0;
};

class lista_przeszkod {
public:
    static constexpr std::size_t max_przeszkod = 40000;

    lista_przeszkod() { punkty_.reserve(1024); }

    // Throws blad_wykonania when the list already holds max_przeszkod.
    void dodaj(double x, double y) {
        if (punkty_.size() >= max_przeszkod) throw blad_wykonania("more than 40000 obstacles in the window around one building");
        punkty_.push_back({x, y});
    }
    void oproznij() noexcept { punkty_.clear(); }

    std::size_t size() const noexcept { return punkty_.size(); }
    bool empty() const noexcept { return punkty_.empty(); }
    auto begin() const noexcept { return punkty_.begin(); }
    auto end() const noexcept { return punkty_.end(); }

private:
    std::vector<punkt_przeszkody> punkty_;
};

}  // namespace kresto
