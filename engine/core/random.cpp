#include "engine/core/random.h"

namespace eng {

void Random::initState(int seed) {
    seed_ = seed;
    x_ = static_cast<std::uint32_t>(seed);
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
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
    if (minInclusive > maxExclusive) {
        // Reversed bounds draw from (max, min].
        const std::uint32_t span = static_cast<std::uint32_t>(minInclusive - maxExclusive);
        return minInclusive - static_cast<int>(next() % span);
    }
    const std::uint32_t span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(next() % span);
}

float Random::value() { return static_cast<float>(next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

} // namespace eng
