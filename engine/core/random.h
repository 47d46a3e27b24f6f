#pragma once
// The engine's random generator.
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

    // Everything the next draws depend on, so a run can be played again from where it began.
    struct State {
        int seed = 0;
        std::uint32_t x = 0, y = 0, z = 0, w = 1;
        bool operator==(const State&) const = default;
    };
    State state() const { return State{seed_, x_, y_, z_, w_}; }
    // An all-zero xorshift state (never reached by draws) is taken as w = 1, as initState does.
    void setState(const State& s);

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
