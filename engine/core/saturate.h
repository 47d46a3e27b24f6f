#pragma once
// Sums that stop at the ends of the integer range instead of wrapping: banked gold, scores and
// every other stored total. A wrapped sum would turn a large balance negative for good.
#include <cstdint>
#include <limits>

namespace eng {

constexpr int saturate(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

constexpr int addSaturated(int a, int b) { return saturate(std::int64_t{a} + b); }
constexpr int subtractSaturated(int a, int b) { return saturate(std::int64_t{a} - b); }

} // namespace eng
