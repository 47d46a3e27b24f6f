#pragma once
// Counts the global operator new while gCounting is set, for a test executable that checks a
// steady state allocates nothing. Included by one file of that executable only: it replaces
// the operators. AddressSanitizer brings its own operator new, which a replacement would fight
// with, so there SKYVANE_COUNT_ALLOCATIONS stays undefined and the checks skip.
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
} // namespace

#if !defined(__SANITIZE_ADDRESS__)
#define SKYVANE_COUNT_ALLOCATIONS 1
// GCC sees malloc behind `new` and free behind `delete` and calls them mismatched; they are a pair here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
