#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/composite.h"

namespace eng::test {
namespace {

std::vector<std::uint8_t> grey(std::initializer_list<std::uint8_t> levels) {
    std::vector<std::uint8_t> out;
    for (std::uint8_t v : levels) out.insert(out.end(), {v, v, v, 255});
    return out;
}

TEST(RenderComposite, StretchesTheLowerCanvasBilinearlyUnderTransparentPixels) {
    // Black and white, stretched to twice their width: the edges clamp, the middle blends.
    const std::vector<std::uint8_t> under = grey({0, 255});
    std::vector<std::uint8_t> over(4 * 4, 0);
    ASSERT_TRUE(compositeOver(under, 2, 1, over, 4, 1));
    EXPECT_EQ(over, grey({0, 64, 191, 255}));
}

TEST(RenderComposite, AddsThePremultipliedTopOverWhatItLeavesUncovered) {
    const std::vector<std::uint8_t> under = grey({255});
    // Uncovered, half covered by a premultiplied red, wholly covered by blue.
    std::vector<std::uint8_t> over = {0, 0, 0, 0, 100, 0, 0, 128, 0, 0, 200, 255};
    ASSERT_TRUE(compositeOver(under, 1, 1, over, 3, 1));
    const std::vector<std::uint8_t> want = {255, 255, 255, 255, 227, 127, 127, 255, 0, 0, 200, 255};
    EXPECT_EQ(over, want);
}

TEST(RenderComposite, RefusesSizesThatDoNotMatchThePixels) {
    std::vector<std::uint8_t> over(4 * 4, 0);
    EXPECT_FALSE(compositeOver(grey({0, 255}), 3, 1, over, 4, 1));
    EXPECT_FALSE(compositeOver(grey({0, 255}), 2, 1, over, 2, 1));
    EXPECT_FALSE(compositeOver({}, 0, 0, over, 4, 1));
}

} // namespace
} // namespace eng::test
