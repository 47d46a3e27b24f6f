/*
 * Checks the texture makers by sampling a few telling pixels of small images, then the mode in
 * which textures carry a size but no pixels, and last the halving step that builds mip levels. The
 * makers return shared textures that are read through pixel(x, y), and colours are compared with a
 * small tolerance. The sizes-only mode is switched by a scope guard, so in that test the order of
 * construction and the end of each block matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/render/textures.h"

namespace eng::test {
namespace {

// The tolerance of 0.01 is about two and a half steps of an 8-bit channel, so rounding passes but
// a wrong colour does not.
void expectColor(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 0.01f);
    EXPECT_NEAR(got.g, want.g, 0.01f);
    EXPECT_NEAR(got.b, want.b, 0.01f);
    EXPECT_NEAR(got.a, want.a, 0.01f);
}

const Color kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};

// Four cells across 8 pixels make each 2 pixels wide. Pixel (2, 0) is in cell (1, 0), an odd sum,
// so white; (7, 7) is in cell (3, 3), an even sum, so black like the corner.
TEST(RenderTextures, CheckerAlternatesFromTheLowerLeft) {
    const auto t = makeChecker(8, 8, 4, kBlack, kWhite);
    ASSERT_TRUE(t->valid());
    expectColor(t->pixel(0, 0), kBlack);
    expectColor(t->pixel(2, 0), kWhite);
    expectColor(t->pixel(2, 2), kBlack);
    expectColor(t->pixel(7, 7), kBlack);
}

TEST(RenderTextures, GradientAndGlowRunTheirWay) {
    const auto g = makeGradient(2, 16, kBlack, kWhite);
    expectColor(g->pixel(0, 0), kBlack);
    expectColor(g->pixel(1, 15), kWhite);
    // With repeat wrapping, filtering at the ends would blend the last row into the first.
    EXPECT_EQ(g->wrap, WrapMode::Clamp);

    const auto glow = makeRadialGlow(32, kWhite, Color{1, 1, 1, 0});
    EXPECT_GT(glow->pixel(16, 16).a, 0.9f);
    EXPECT_LT(glow->pixel(0, 16).a, 0.05f);
    EXPECT_LT(glow->pixel(0, 0).a, 0.01f);
    // Six pixels out from the middle the glow is already weaker, so it falls off and is not a flat
    // disc.
    EXPECT_GT(glow->pixel(16, 16).a, glow->pixel(22, 16).a);
}

// Columns 0 and 63 are both line while 32 is road: the stripe straddles the edge where two copies
// of the texture meet.
TEST(RenderTextures, StripesSitOnThePeriodEdges) {
    const Color line{1, 1, 0, 1}, road{0.2f, 0.2f, 0.2f, 1};
    const auto t = makeStripes(64, 4, 1, 0.1f, line, road);
    expectColor(t->pixel(0, 0), line);
    expectColor(t->pixel(63, 3), line);
    expectColor(t->pixel(32, 0), road);
}

TEST(RenderTextures, NoiseIsSeededAndTiles) {
    const auto a = makeNoise(32, 32, 4, 1, kBlack, kWhite);
    const auto b = makeNoise(32, 32, 4, 1, kBlack, kWhite);
    const auto c = makeNoise(32, 32, 4, 2, kBlack, kWhite);
    EXPECT_EQ(a->pixels, b->pixels);
    EXPECT_NE(a->pixels, c->pixels);
    // Wrapping: the last column flows into the first like any two neighbours.
    float seam = 0;
    // Takes the largest step across the seam over all rows. Red is enough, since the noise runs
    // from black to white.
    for (int y = 0; y < 32; ++y) seam = std::max(seam, std::fabs(a->pixel(31, y).r - a->pixel(0, y).r));
    EXPECT_LT(seam, 0.2f);
}

TEST(RenderTextures, SizesAreClampedAndOutOfRangePixelsIgnored) {
    const auto t = makeSolidTexture(kWhite, -5);
    EXPECT_EQ(t->width, 1);
    Texture img(2, 2);
    img.setPixel(5, 5, kBlack);
    // The write at (5, 5) is dropped, and reading outside the image gives transparent black, not
    // the nearest pixel.
    expectColor(img.pixel(5, 5), Color{0, 0, 0, 0});
    expectColor(img.pixel(1, 1), kWhite);
}

// Under SizesOnly a texture has its size and no pixels, whichever maker made it; painting and
// reading it are safe no-ops. The scope is this thread's and ends with the outermost guard.
TEST(RenderTextures, SizesOnlyTexturesHaveTheirSizesAndNoPixelsUntilTheScopeEnds) {
    // Kept as functions so that each maker can run before, inside and after the scope, and on
    // another thread.
    const std::function<TexturePtr()> makers[] = {
        [] { return std::make_shared<const Texture>(12, 6, kWhite); },
        [] { return makeSolidTexture(kWhite, 12); },
        [] { return makeChecker(12, 6, 3, kBlack, kWhite); },
        [] { return makeStripes(12, 6, 2, 0.5f, kBlack, kWhite); },
        [] { return makeNoise(12, 6, 4, 1u, kBlack, kWhite); },
        [] { return makeGradient(12, 6, kBlack, kWhite); },
        [] { return makeRadialGlow(12, kWhite, kBlack); },
    };
    for (std::size_t i = 0; i < std::size(makers); ++i) {
        const TexturePtr painted = makers[i]();
        TexturePtr sized;
        {
            const SizesOnly outer;
            { const SizesOnly inner; }
            // Made after the inner guard has ended but while the outer one lives, so an inner
            // guard that switched painting back on would show here.
            sized = makers[i]();
#ifndef __EMSCRIPTEN__ // the browser build has no threads
            bool otherThreadPaints = false;
            // Joined at once, both because the lambda writes a local by reference and so that the
            // outer guard is still alive while the thread paints.
            std::thread([&] { otherThreadPaints = makers[i]()->valid(); }).join();
            EXPECT_TRUE(otherThreadPaints) << i;
#endif
        }
        EXPECT_TRUE(painted->valid()) << i;
        EXPECT_TRUE(sized->sizesOnly() && sized->pixels.empty()) << i;
        EXPECT_EQ(sized->width, painted->width) << i;
        EXPECT_EQ(sized->height, painted->height) << i;
        EXPECT_TRUE(makers[i]()->valid()) << i;
    }
    // Made before any guard, and checked at the end to show that a later scope does not strip
    // textures that exist already.
    Texture t(4, 4);
    {
        const SizesOnly off(false);
        EXPECT_TRUE(Texture(4, 4).valid());
    }
    // Named so that it lasts to the end of the test; an unnamed temporary would end with its own
    // statement.
    const SizesOnly on;
    Texture sized(4, 4);
    sized.setPixel(1, 1, kWhite);
    expectColor(sized.pixel(1, 1), Color{0, 0, 0, 0});
    EXPECT_TRUE(t.valid());
}

} // namespace
} // namespace eng::test

TEST(MipLevels, HalvingAveragesEachBlockDownToOnePixel) {
    // 4 x 2: two 2 x 2 blocks, then one pixel; each channel is the rounded mean.
    const std::vector<std::uint8_t> px = {
        0,   0,  0, 255, 255, 0, 0, 255, /**/ 10, 20, 30, 40, 10, 20, 30, 40,
        255, 0,  0, 255, 1,   1, 1, 255, /**/ 10, 20, 30, 40, 10, 20, 30, 40,
    };
    std::vector<std::uint8_t> half, quarter;
    int w = 0, h = 0;
    eng::halveRgba8(px.data(), 4, 2, half, w, h);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 1);
    // Red of the first block is (0 + 255 + 255 + 1) / 4 = 127.75, rounded to 128; green is 1 / 4,
    // rounded to 0. The second block is uniform and stays as it was.
    EXPECT_EQ(half, (std::vector<std::uint8_t>{128, 0, 0, 255, 10, 20, 30, 40}));
    // From 2 x 1 the height cannot halve and stays 1, so only the two columns are averaged: red
    // (128 + 10) / 2 = 69, alpha (255 + 40) / 2 = 147.5, rounded up to 148.
    eng::halveRgba8(half.data(), w, h, quarter, w, h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(quarter, (std::vector<std::uint8_t>{69, 10, 15, 148}));
}
