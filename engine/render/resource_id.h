#pragma once
// Ids for meshes, textures and materials, as backend caches key them.
#include <atomic>
#include <cstdint>

namespace eng {

// A process-unique number for a mesh, texture or material. Copies get a fresh one, so a
// backend cache keyed by it never confuses a copy with its original, and ids are never reused.
class ResourceId {
public:
    ResourceId() : value_(next()) {}
    ResourceId(const ResourceId&) : value_(next()) {}
    ResourceId& operator=(const ResourceId&) { return *this; }
    std::uint64_t value() const { return value_; }

private:
    static std::uint64_t next() {
        static std::atomic<std::uint64_t> counter{1};
        return counter.fetch_add(1, std::memory_order_relaxed);
    }
    std::uint64_t value_;
};

} // namespace eng
