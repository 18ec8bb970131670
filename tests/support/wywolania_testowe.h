// Failures of single system calls for tests on POSIX: the platform's calls to the C library
// (open, close, read, stat, readdir, flock ...) pass through a decision of the test,
// which may make any one of them fail with an errno of its choice, EINTR included. A program
// that links this library has those calls wrapped by the linker (--wrap), so the platform's code
// is the production code, unchanged; nothing is decided while no decision is set.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace kresto::testy {

// One call about to be made: the C library function's name ("open", "fstatat", "readdir" ...)
// and the path it names, empty for calls on a descriptor.
struct wywolanie_systemu {
    std::string_view funkcja;
    std::string_view sciezka;
};

// Whether a call of that function may fail with EINTR on Linux (a signal can interrupt it,
// on some file systems at least).
bool przerywalne(std::string_view funkcja) noexcept;

// While an object lives, every wrapped call is first put to `decyzja`: 0 lets the call be made,
// any other value makes it fail with that errno without being made. A close that fails with
// EINTR is made all the same, as Linux closes the descriptor before it reports the signal. One
// object at a time; calls made from other threads are put to it too.
class awarie_wywolan {
public:
    using decyzja_t = std::function<int(const wywolanie_systemu&)>;
    explicit awarie_wywolan(decyzja_t decyzja);
    ~awarie_wywolan();
    awarie_wywolan(const awarie_wywolan&) = delete;
    awarie_wywolan& operator=(const awarie_wywolan&) = delete;
};

// A decision that counts the calls for which `ktore` holds and fails the n-th of them (from 1)
// with `blad`; n <= 0 fails none. `liczba` gets the count of such calls so far.
awarie_wywolan::decyzja_t n_te_wywolanie(std::int64_t n, int blad, std::function<bool(const wywolanie_systemu&)> ktore,
                                         std::int64_t& liczba);

}  // namespace kresto::testy
