#pragma once
// Recycled memory for what a scene makes and unmakes all the time: objects, components and their
// small lists. A template instantiated every few frames would otherwise cost the heap a dozen
// calls a spawn; here a freed block goes on a free list of its size class and the next object of
// that size takes it back, so once a run has met its largest crowd it asks the heap for nothing.
// Chunks are taken from the global operator new (an allocation counter sees the pool grow) and
// kept for the process's life. Under AddressSanitizer every block goes to the heap instead, so a
// use after free is still caught.
#include <cstddef>
#include <new>
#include <string>

namespace eng {

namespace blockpool {
// Blocks up to this size are pooled; larger ones go to the heap.
inline constexpr std::size_t kLargestBlock = 64 * 1024;
void* allocate(std::size_t bytes);
// `bytes` is the size it was allocated with.
void deallocate(void* p, std::size_t bytes) noexcept;
} // namespace blockpool

// The class-level operators of a type whose instances live in the pool (derived classes inherit
// them, and a virtual destructor passes the dynamic type's size to the delete).
#define ENG_POOLED_ALLOCATION                                                                                          \
    static void* operator new(std::size_t bytes) { return ::eng::blockpool::allocate(bytes); }                         \
    static void operator delete(void* p, std::size_t bytes) noexcept { ::eng::blockpool::deallocate(p, bytes); }       \
    static void* operator new(std::size_t bytes, std::align_val_t a) { return ::operator new(bytes, a); }              \
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

// A standard allocator over the pool, for the lists objects keep.
template <class T>
struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "pooled blocks are aligned as the heap's");
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(blockpool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { blockpool::deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

// A text kept by something made per spawn (a voice's source), so a name past the short-string
// length does not reach the heap either.
using PooledString = std::basic_string<char, std::char_traits<char>, PoolAllocator<char>>;

} // namespace eng
