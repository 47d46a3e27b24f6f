#pragma once
// `--allocations-after N`: counts the game's operator new calls (allocation_count.h) in every
// frame from frame N on, and says at exit how many there were and in which frame the most, for
// the soak's check that a warmed-up run allocates nothing.
#include <cstdint>
#include <cstdio>

#include "engine/core/module.h"

namespace skyvane {

class AllocationWatch final : public eng::Module {
public:
    explicit AllocationWatch(std::uint64_t fromFrame) : fromFrame_(fromFrame) {}

    void frameEnd(eng::Engine& engine) override;
    // One line: "allocations after frame N: K in F frames (most M, at frame X)", or that they
    // are not counted in this build (AddressSanitizer's).
    void report(std::FILE* out) const;

    std::uint64_t allocations() const { return total_; }

private:
    std::uint64_t fromFrame_ = 0;
    std::uint64_t last_ = 0;
    std::uint64_t total_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t most_ = 0;
    std::uint64_t mostFrame_ = 0;
};

} // namespace skyvane
