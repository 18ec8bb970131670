// A hook of the tests into the program's memory: while armed, every request for memory whose
// size lies in a range is refused with std::bad_alloc, as a machine out of memory would refuse
// it. Linking this file into a test program replaces the global operator new of that program.
#pragma once

#include <cstddef>
#include <limits>

namespace kresto::testy {

class odmowa_pamieci {
public:
    // Refuses requests of `od` to `do_` bytes (both included) from now on.
    static void uzbroj(std::size_t od, std::size_t do_ = std::numeric_limits<std::size_t>::max()) noexcept;
    static void rozbroj() noexcept;
    // Requests refused so far.
    static std::size_t odmowy() noexcept;
};

}  // namespace kresto::testy
