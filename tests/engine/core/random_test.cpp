// The generator's seeding: consecutive seeds, which re-seeding with seed + 1 uses, must give
// unrelated sequences.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

float firstDraw(int seed) {
    eng::Random r;
    r.initState(seed);
    return r.value();
}

TEST(Random, FirstDrawsOfConsecutiveSeedsAreWellSpread) {
    for (const int start : {0, 8, 1000, -500, INT_MAX - 999}) {
        SCOPED_TRACE(start);
        constexpr int kSeeds = 1000;
        auto bin = [](float v) { return static_cast<std::size_t>(std::min(9, static_cast<int>(v * 10.0f))); };
        std::vector<int> draws(10, 0), steps(10, 0);
        for (int i = 0; i < kSeeds; ++i) {
            const float v = firstDraw(start + i);
            ++draws[bin(v)];
            // The step to the next seed's draw, wrapped into [0, 1): a nearly periodic first
            // draw moves by about the same step every time and piles into one bin.
            if (i + 1 < kSeeds) {
                const float step = firstDraw(start + i + 1) - v;
                ++steps[bin(step < 0.0f ? step + 1.0f : step)];
            }
        }
        // 100 a bin expected.
        for (std::size_t b = 0; b < 10; ++b) {
            EXPECT_GT(draws[b], 60) << "draw bin " << b;
            EXPECT_GT(steps[b], 60) << "step bin " << b;
        }
    }
}

TEST(Random, TheSameSeedRepeatsAndSeedReportsIt) {
    eng::Random a, b;
    a.initState(12345);
    b.initState(12345);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
    EXPECT_EQ(a.seed(), 12345);
}

TEST(Random, IntegerDrawsStayInTheirBoundsEvenAtTheExtremes) {
    eng::Random r;
    r.initState(3);
    for (int i = 0; i < 1000; ++i) {
        const int wide = r.range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const int reversed = r.range(INT_MAX, INT_MIN);
        EXPECT_GT(reversed, INT_MIN);
        const int lane = r.range(-2, 3);
        EXPECT_TRUE(lane >= -2 && lane < 3) << lane;
    }
}

} // namespace
