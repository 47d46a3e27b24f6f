#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/render_scale.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

constexpr double kBudget = 1000.0 / 60.0;

// Frames whose time follows the view's pixels as a software renderer's does: `fullMs` at
// scale 1 plus a fixed part that does not shrink.
struct PixelBoundFrames {
    double fullMs;
    double fixedMs = 1.0;
    double at(float scale) const { return fixedMs + (fullMs - fixedMs) * double(scale) * double(scale); }
};

// Runs `frames` frames of that cost and returns the scale after each decision window.
template <class Cost>
std::vector<float> ride(RenderScale& rs, const Cost& cost, int frames) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
        rs.addFrame(cost.at(rs.scale()));
        if ((i + 1) % rs.settings().windowFrames == 0) seen.push_back(rs.scale());
    }
    return seen;
}

int changes(const std::vector<float>& scales) {
    int n = 0;
    for (std::size_t i = 1; i < scales.size(); ++i) n += scales[i] != scales[i - 1];
    return n;
}

TEST(RenderScale, ThePixelCapSetsTheStartingScaleForEveryScreen) {
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {1280, 720, 1.0f},    // at the cap
        {640, 360, 1.0f},     // under it: never above 1
        {720, 1560, 0.906f},  // a phone in portrait
        {1170, 2532, 0.558f}, // three device pixels to a CSS pixel
        {2560, 1440, 0.5f},   // held at the floor
    };
    for (const Case& c : cases) {
        RenderScale rs;
        rs.setScreen(c.width, c.height);
        EXPECT_NEAR(rs.scale(), c.scale, 0.001f) << c.width << "x" << c.height;
        const double pixels = double(rs.viewWidth()) * rs.viewHeight();
        if (c.scale > rs.settings().minScale) EXPECT_LE(pixels, 1280.0 * 720.0) << c.width << "x" << c.height;
    }
}

TEST(RenderScale, ASlowViewDropsUntilTheBudgetHoldsAndThenStaysPut) {
    // 40 ms at full size: a phone screen on one software thread.
    RenderScale rs;
    rs.setScreen(720, 1560);
    const PixelBoundFrames cost{40.0};
    const std::vector<float> seen = ride(rs, cost, 60 * 60); // a minute
    EXPECT_LT(rs.scale(), 0.7f);
    EXPECT_LE(cost.at(rs.scale()), kBudget * 1.1);
    // Settled within the first few seconds, then not moved again: no pumping.
    const std::vector<float> late(seen.begin() + 10, seen.end());
    EXPECT_EQ(changes(late), 0) << "final scale " << rs.scale();
}

TEST(RenderScale, ScaleComesBackUpWhenTheLoadGoesAndNotBeyondTheCap) {
    RenderScale rs;
    rs.setScreen(720, 1560);
    ride(rs, PixelBoundFrames{40.0}, 60 * 5);
    const float low = rs.scale();
    ASSERT_LT(low, 0.8f);
    // The load goes: 8 ms at full size. Past the cool-downs it climbs back to the cap.
    ride(rs, PixelBoundFrames{8.0}, 60 * 120);
    EXPECT_FLOAT_EQ(rs.scale(), rs.capScale());
}

TEST(RenderScale, AViewThatMissesPastACliffIsRetriedEverLessOften) {
    // Cheap below 0.9 and far too dear above: the cost model, fitted below the cliff, keeps
    // promising that the next step up fits. Each retry of a scale that missed waits twice as long
    // as the one before (2, 4, 8, ... s), so in five minutes it is tried only a few times.
    struct Cliff {
        double at(float scale) const { return scale < 0.9f ? 10.0 : 25.0; }
    };
    RenderScale rs;
    const std::vector<float> seen = ride(rs, Cliff{}, 60 * 300);
    std::vector<double> dropsAtS;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        if (seen[i] < seen[i - 1]) dropsAtS.push_back(0.5 * double(i)); // a window is half a second
    }
    ASSERT_GE(dropsAtS.size(), 3u); // it does look for room again
    for (std::size_t i = 2; i < dropsAtS.size(); ++i) {
        EXPECT_GE(dropsAtS[i] - dropsAtS[i - 1], dropsAtS[i - 1] - dropsAtS[i - 2]) << "drop " << i;
    }
    EXPECT_GE(dropsAtS.back() - dropsAtS[dropsAtS.size() - 2], 32.0);
    EXPECT_LT(rs.scale(), 0.9f);
}

TEST(RenderScale, OneLongFrameDoesNotDropTheScale) {
    RenderScale rs;
    for (int i = 0; i < 29; ++i) rs.addFrame(12.0);
    rs.addFrame(400.0); // a scene load
    EXPECT_FLOAT_EQ(rs.scale(), 1.0f);
}

TEST(RenderScale, AFixedScaleIgnoresFrameTimesAndTheCap) {
    RenderScale rs;
    rs.setScreen(1170, 2532);
    rs.fix(0.75f);
    ride(rs, PixelBoundFrames{100.0}, 600);
    EXPECT_FLOAT_EQ(rs.scale(), 0.75f);
    EXPECT_EQ(rs.viewWidth(), 878);
    EXPECT_EQ(rs.viewHeight(), 1899);
    rs.fix(0.0f); // automatic again
    EXPECT_FLOAT_EQ(rs.scale(), rs.capScale());
}

TEST(RenderScale, TheBackendGetsTheViewSizeAndViewportsInItsPixels) {
    RenderScene s;
    s.render.setViewport(1000, 500);
    s.render.renderScale().fix(0.5f);
    s.camera.rect = ViewportRect{0.5f, 0.0f, 0.5f, 1.0f}; // right half
    const auto& f = s.frame();
    EXPECT_EQ(f.size, (FrameSize{1000, 500, 500, 250}));
    ASSERT_EQ(f.views.size(), 1u);
    EXPECT_EQ(f.views[0].viewport, (PixelRect{250, 0, 250, 250}));
    // The projection keeps the screen's aspect, so the picture is the same, only coarser.
    const Mat4 full = s.camera.projectionMatrix(s.camera.aspect());
    EXPECT_EQ(f.views[0].projection, full);
}

} // namespace
} // namespace eng::test
