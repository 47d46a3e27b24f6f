#include "engine/core/block_pool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define ENG_POOL_TO_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_POOL_TO_HEAP 1
#endif
#endif

namespace eng::blockpool {

namespace {

// Classes of 16-byte steps up to 512 bytes (components and objects: an object is 320), then
// powers of two (lists). A tight class keeps the blocks a frame walks close together.
constexpr std::size_t kStep = 16;
constexpr std::size_t kSmallLimit = 512;
constexpr std::size_t kSmallClasses = kSmallLimit / kStep;
constexpr std::size_t kClasses = kSmallClasses + std::bit_width(kLargestBlock / kSmallLimit) - 1;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kMinBlocksPerChunk = 4;
// Every class gets its first chunk when the pool is made, so the first object of a size met late
// in a run (a rare effect's list) does not reach the heap in its frame; up to kFirstBlocksUpTo
// bytes it holds at least kFirstBlocks (a busy run's live particle pools). The untouched part of
// a chunk costs address space, not memory.
constexpr std::size_t kFirstBlocks = 32;
constexpr std::size_t kFirstBlocksUpTo = 8 * 1024;
static_assert(kStep % alignof(std::max_align_t) == 0);

std::size_t classOf(std::size_t bytes) {
    if (bytes <= kSmallLimit) return bytes == 0 ? 0 : (bytes - 1) / kStep;
    return kSmallClasses + std::bit_width((bytes - 1) / kSmallLimit) - 1;
}
std::size_t blockSize(std::size_t c) {
    return c < kSmallClasses ? (c + 1) * kStep : kSmallLimit << (c - kSmallClasses + 1);
}

struct FreeBlock {
    FreeBlock* next;
};

class Pool {
public:
    Pool() {
        for (std::size_t c = 0; c < kClasses; ++c) {
            refill(c, blockSize(c) <= kFirstBlocksUpTo ? std::max(kChunkBytes, kFirstBlocks * blockSize(c)) : kChunkBytes);
        }
    }
    void* take(std::size_t c) {
        const std::lock_guard<std::mutex> hold(lock_);
        if (FreeBlock* b = free_[c]) {
            free_[c] = b->next;
            return b;
        }
        if (fresh_[c] == freshEnd_[c]) refill(c, kChunkBytes);
        void* b = fresh_[c];
        fresh_[c] += blockSize(c);
        return b;
    }
    void give(void* p, std::size_t c) noexcept {
        const std::lock_guard<std::mutex> hold(lock_);
        push(p, c);
    }

private:
    // Chunks are never returned: the pool holds the largest crowd a run has met. A chunk is handed
    // out from its start, block after block, so blocks made in a row sit side by side and a page
    // of it is only touched once a block on it is used.
    void refill(std::size_t c, std::size_t chunkBytes) {
        const std::size_t size = blockSize(c);
        const std::size_t count = std::max(chunkBytes / size, kMinBlocksPerChunk);
        auto* chunk = static_cast<unsigned char*>(::operator new(size * count));
        fresh_[c] = chunk;
        freshEnd_[c] = chunk + size * count;
    }
    void push(void* p, std::size_t c) noexcept {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = free_[c];
        free_[c] = b;
    }

    std::mutex lock_; // objects may be made on a worker while the main thread runs
    std::array<FreeBlock*, kClasses> free_{};
    // The untouched rest of each class's newest chunk.
    std::array<unsigned char*, kClasses> fresh_{};
    std::array<unsigned char*, kClasses> freshEnd_{};
};

// Never destroyed: objects held by other statics may be freed after it would have been.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

} // namespace

void* allocate(std::size_t bytes) {
#ifndef ENG_POOL_TO_HEAP
    if (bytes <= kLargestBlock) return pool().take(classOf(bytes));
#endif
    return ::operator new(bytes);
}

void deallocate(void* p, std::size_t bytes) noexcept {
    if (!p) return;
#ifndef ENG_POOL_TO_HEAP
    if (bytes <= kLargestBlock) {
        pool().give(p, classOf(bytes));
        return;
    }
#endif
    ::operator delete(p);
}

} // namespace eng::blockpool
