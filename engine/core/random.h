#pragma once
#include <cstdint>

namespace eng {

// The engine's one generator (xorshift128, its state mixed from the seed by SplitMix64).
// Integer draws are in [a, b), float draws in [a, b].
// seed() is the value last given to initState, so "re-seed with seed + 1" is reproducible.
class Random {
public:
    Random() { initState(0); }
    void initState(int seed);
    int seed() const { return seed_; }

    int range(int minInclusive, int maxExclusive);
    float range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    float value();

private:
    std::uint32_t next();
    int seed_ = 0;
    std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

} // namespace eng
