#include "engine/core/random.h"

namespace eng {

namespace {
// SplitMix64's step: every seed, and seed + 1 next to it, lands on an unrelated state. The
// xorshift state taken straight from the seed gave nearly periodic first draws from seed 8 on.
std::uint64_t splitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::initState(int seed) {
    seed_ = seed;
    std::uint64_t state = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = splitMix64(state);
    const std::uint64_t b = splitMix64(state);
    x_ = static_cast<std::uint32_t>(a);
    y_ = static_cast<std::uint32_t>(a >> 32);
    z_ = static_cast<std::uint32_t>(b);
    w_ = static_cast<std::uint32_t>(b >> 32);
    if ((x_ | y_ | z_ | w_) == 0) w_ = 1; // xorshift never leaves the all-zero state
}

void Random::setState(const State& s) {
    seed_ = s.seed;
    x_ = s.x;
    y_ = s.y;
    z_ = s.z;
    w_ = s.w;
    if ((x_ | y_ | z_ | w_) == 0) w_ = 1;
}

std::uint32_t Random::next() {
    const std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    // In 64 bits: the span of the widest bounds does not fit an int.
    const std::int64_t lo = minInclusive, hi = maxExclusive;
    if (lo > hi) {
        // Reversed bounds draw from (max, min].
        const auto span = static_cast<std::uint32_t>(lo - hi);
        return static_cast<int>(lo - static_cast<std::int64_t>(next() % span));
    }
    const auto span = static_cast<std::uint32_t>(hi - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(next() % span));
}

float Random::value() { return static_cast<float>(next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

} // namespace eng
