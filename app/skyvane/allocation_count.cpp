/*
 * Replaces the program's global operator new and delete to count heap allocations. The forms of
 * new defined here add one to a shared atomic counter before asking the C heap for memory, so a
 * failed request counts too; the deletes only free. allocationCount reads that running total,
 * which stays at zero when the replacements are compiled out.
 */
#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SKYVANE_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYVANE_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef SKYVANE_COUNT_ALLOCATIONS
#define SKYVANE_COUNT_ALLOCATIONS 1
#endif

namespace {
// Relaxed: a count read once a frame, no order with anything else.
std::atomic<std::uint64_t> gAllocations{0};
} // namespace

namespace skyvane {
std::uint64_t allocationCount() { return gAllocations.load(std::memory_order_relaxed); }
bool allocationCounting() { return SKYVANE_COUNT_ALLOCATIONS != 0; }
} // namespace skyvane

#if SKYVANE_COUNT_ALLOCATIONS
namespace {
void* allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would read as a failure here, while operator new owes its
    // caller a non-null pointer even for size 0.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* allocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc is given a multiple of the alignment, so the size is rounded up: 100 bytes at
    // alignment 64 become (100 + 63) / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
} // namespace

// GCC sees malloc behind `new` and free behind `delete` and calls them mismatched; they are a pair here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// Counts and allocates by itself, because the bad_alloc that allocate throws would terminate the
// program on leaving a noexcept function.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
