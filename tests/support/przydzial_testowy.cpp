// The global operator new of a test program, with the range of sizes that it refuses.
#include "tests/support/przydzial_testowy.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace kresto::testy {
namespace {

// Counts and refuses heap requests by size in a test program. The global operators new at the end
// go through przydziel, which compares the size with an atomic range while the armed flag is set,
// and otherwise takes the memory from malloc.
std::atomic<std::size_t> od_{0};
std::atomic<std::size_t> do_{0};
std::atomic<bool> uzbrojona_{false};
std::atomic<std::size_t> odmowy_{0};

}  // namespace

void odmowa_pamieci::uzbroj(std::size_t od, std::size_t do__) noexcept {
    // The range is stored before the flag, so an allocation that sees a freshly armed hook also
    // sees its bounds.
    od_ = od;
    do_ = do__;
    uzbrojona_ = true;
}

void odmowa_pamieci::rozbroj() noexcept { uzbrojona_ = false; }

std::size_t odmowa_pamieci::odmowy() noexcept { return odmowy_; }

void* przydziel(std::size_t n) {
    if (uzbrojona_ && n >= od_ && n <= do_) {
        ++odmowy_;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like exhaustion, so zero becomes one byte.
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}

}  // namespace kresto::testy

void* operator new(std::size_t n) { return kresto::testy::przydziel(n); }
void* operator new[](std::size_t n) { return kresto::testy::przydziel(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
