// The global operator new of a test program, with the range of sizes that it refuses.
#include "tests/support/przydzial_testowy.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace kresto::testy {
namespace {

std::atomic<std::size_t> od_{0};
std::atomic<std::size_t> do_{0};
std::atomic<bool> uzbrojona_{false};
std::atomic<std::size_t> odmowy_{0};

}  // namespace

void odmowa_pamieci::uzbroj(std::size_t od, std::size_t do__) noexcept {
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
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}

// Over-aligned requests (the record files' slabs) are served from malloc too, the block that
// malloc gave kept just before the aligned address.
void* przydziel_wyrownane(std::size_t n, std::align_val_t wyrownanie) {
    const auto w = static_cast<std::size_t>(wyrownanie);
    if (uzbrojona_ && n >= od_ && n <= do_) {
        ++odmowy_;
        throw std::bad_alloc();
    }
    void* blok = std::malloc(n + w + sizeof(void*));
    if (blok == nullptr) throw std::bad_alloc();
    const std::uintptr_t adres = (reinterpret_cast<std::uintptr_t>(blok) + sizeof(void*) + w - 1) & ~(w - 1);
    reinterpret_cast<void**>(adres)[-1] = blok;
    return reinterpret_cast<void*>(adres);
}

void zwolnij_wyrownane(void* p) noexcept {
    if (p != nullptr) std::free(static_cast<void**>(p)[-1]);
}

}  // namespace kresto::testy

void* operator new(std::size_t n) { return kresto::testy::przydziel(n); }
void* operator new[](std::size_t n) { return kresto::testy::przydziel(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t n, std::align_val_t w) { return kresto::testy::przydziel_wyrownane(n, w); }
void* operator new[](std::size_t n, std::align_val_t w) { return kresto::testy::przydziel_wyrownane(n, w); }
void operator delete(void* p, std::align_val_t) noexcept { kresto::testy::zwolnij_wyrownane(p); }
void operator delete[](void* p, std::align_val_t) noexcept { kresto::testy::zwolnij_wyrownane(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { kresto::testy::zwolnij_wyrownane(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { kresto::testy::zwolnij_wyrownane(p); }
