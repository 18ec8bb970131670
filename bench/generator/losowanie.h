// Reproducible randomness and trigonometry for the scenery generator: the same numbers on every
// machine and compiler for the same seed, so a generated scenery is the same bytes everywhere.
#pragma once

#include <cmath>
#include <cstdint>

namespace kresto::bench {

inline std::uint64_t wymieszaj(std::uint64_t x) noexcept {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// xoshiro256**. The standard library's engines are portable but its distributions are not,
// so every distribution here is written out.
class losowanie {
public:
    explicit losowanie(std::uint64_t ziarno) noexcept {
        std::uint64_t s = ziarno;
        for (auto& w : stan_) {
            s = wymieszaj(s);
            w = s;
        }
    }
    // A stream of its own for one part of the scenery, independent of how much the other parts drew.
    losowanie(std::uint64_t ziarno, std::uint64_t strumien, std::uint64_t numer = 0) noexcept
        : losowanie(wymieszaj(ziarno ^ wymieszaj(strumien * 0x100000001B3ull + wymieszaj(numer)))) {}

    std::uint64_t nastepna() noexcept {
        const std::uint64_t wynik = obrot(stan_[1] * 5, 7) * 9;
        const std::uint64_t t = stan_[1] << 17;
        stan_[2] ^= stan_[0];
        stan_[3] ^= stan_[1];
        stan_[1] ^= stan_[2];
        stan_[0] ^= stan_[3];
        stan_[2] ^= t;
        stan_[3] = obrot(stan_[3], 45);
        return wynik;
    }
    // [0, 1)
    double ulamek() noexcept { return static_cast<double>(nastepna() >> 11) * 0x1.0p-53; }
    double z_przedzialu(double od, double do_) noexcept { return od + (do_ - od) * ulamek(); }
    // 0 to n - 1.
    int ponizej(int n) noexcept { return static_cast<int>((nastepna() >> 33) % static_cast<std::uint64_t>(n)); }
    bool szansa(double p) noexcept { return ulamek() < p; }
    // Mean 0, deviation 1, from four uniform draws: bell-shaped enough for scattering.
    double dzwon() noexcept {
        const double suma = ulamek() + ulamek() + ulamek() + ulamek();
        return (suma - 2.0) * 1.7320508075688772;
    }

private:
    static std::uint64_t obrot(std::uint64_t x, int k) noexcept { return (x << k) | (x >> (64 - k)); }
    std::uint64_t stan_[4];
};

constexpr double pi_generatora = 3.141592653589793;

// Sine by range reduction and a polynomial of basic operations only: libm's sin may differ in
// the last bit between systems, and a different bit could round a written coordinate differently.
inline double sin_det(double x) noexcept {
    const double dwa_pi = 2.0 * pi_generatora;
    x -= std::floor(x / dwa_pi + 0.5) * dwa_pi;
    if (x > pi_generatora / 2) {
        x = pi_generatora - x;
    } else if (x < -pi_generatora / 2) {
        x = -pi_generatora - x;
    }
    const double x2 = x * x;
    double w = 1.0 - x2 / 272.0;
    w = 1.0 - x2 / 210.0 * w;
    w = 1.0 - x2 / 156.0 * w;
    w = 1.0 - x2 / 110.0 * w;
    w = 1.0 - x2 / 72.0 * w;
    w = 1.0 - x2 / 42.0 * w;
    w = 1.0 - x2 / 20.0 * w;
    w = 1.0 - x2 / 6.0 * w;
    return x * w;
}
inline double cos_det(double x) noexcept { return sin_det(x + pi_generatora / 2); }
inline double sin_stopni(double stopnie) noexcept { return sin_det(stopnie * (pi_generatora / 180.0)); }
inline double cos_stopni(double stopnie) noexcept { return cos_det(stopnie * (pi_generatora / 180.0)); }

}  // namespace kresto::bench
