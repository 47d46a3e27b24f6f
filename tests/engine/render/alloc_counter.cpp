#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SKYVANE_COUNT_ALLOCATIONS 0
#else
#define SKYVANE_COUNT_ALLOCATIONS 1
#endif

namespace eng::test {
namespace {
std::atomic<std::size_t> gAllocations{0};
}

std::size_t allocationCount() { return gAllocations.load(); }
bool allocationCounting() { return SKYVANE_COUNT_ALLOCATIONS != 0; }

} // namespace eng::test

#if SKYVANE_COUNT_ALLOCATIONS
// In a file of their own, so no caller sees malloc and free behind new and delete.
void* operator new(std::size_t n) {
    eng::test::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
