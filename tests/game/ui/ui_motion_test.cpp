// Entrance motion, idle pulse and screen-root sizing on a headless engine at 1/60 s frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/headless.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/ui/canvas_size_fix.h"
#include "game/ui/invisible_at_start.h"
#include "game/ui/ui_animation.h"
#include "game/ui/ui_animation_loop.h"

namespace {

struct Motion : ::testing::Test {
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine();
    eng::GameObject& element = engine->createObject("Element");

    // Call this before the first frame: the start hook reads the type and the delay when it
    // schedules the motion.
    UIAnimation& animate(AnimationTypes type, float delay) {
        auto& a = element.addComponent<UIAnimation>();
        a.AnimType = type;
        a.Delay = delay;
        return a;
    }
};

// The start hook runs in frame 1 and schedules the motion 0.5 s later, due in frame 31; the
// motion then moves on each of the next 25 frames.
TEST_F(Motion, SlideInHoldsUntilTheDelayThenIsHomeOnThe25thFrame) {
    element.transform().setLocalPosition({10.0f, 5.0f, 0.0f});
    animate(AnimationTypes::SlideIn, 0.5f);
    // The slide starts 400 units to the right of home, so x is 10 + 400 = 410 and must hold there
    // through frame 31, in which the call falls due.
    for (int frame = 1; frame <= 31; ++frame) {
        engine->frame();
        ASSERT_FLOAT_EQ(element.transform().localPosition().x, 410.0f) << "frame " << frame;
    }
    // Frame 24 must still be visibly short of home, so the motion can end neither early nor late.
    for (int n = 1; n <= 25; ++n) {
        engine->frame();
        const float x = element.transform().localPosition().x;
        if (n < 25) EXPECT_GT(x, 10.0f + 1e-3f) << n;
        else EXPECT_FLOAT_EQ(x, 10.0f);
    }
    EXPECT_FALSE(element.getComponent<UIAnimation>()->Play);
    EXPECT_FLOAT_EQ(element.getComponent<UIAnimation>()->Timer, 1.0f);
}

TEST_F(Motion, GrowStepsFourPercentAFrameAndSpinEndsSquare) {
    element.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    animate(AnimationTypes::Grow, 0.0f);
    engine->frame(); // start hook: scale zero, the call is due at once
    EXPECT_FLOAT_EQ(element.transform().localScale().x, 0.0f);
    // Scale as a share of the original 2.0. Each frame adds 1/25 = 0.04, so index 23, the 24th
    // step, gives 0.96 and index 24 gives 1.
    std::vector<float> shares;
    for (int i = 0; i < 25; ++i) {
        engine->frame();
        shares.push_back(element.transform().localScale().x / 2.0f);
    }
    EXPECT_NEAR(shares[0], 0.04f, 1e-5f);
    EXPECT_NEAR(shares[1], 0.08f, 1e-5f);
    EXPECT_NEAR(shares[23], 0.96f, 1e-4f);
    EXPECT_FLOAT_EQ(shares[24], 1.0f);

    eng::GameObject& turner = engine->createObject("Turner");
    auto& spin = turner.addComponent<UIAnimation>();
    spin.AnimType = AnimationTypes::Spin;
    // The first frame runs the start hook and the second makes the first turning step.
    engine->runFrames(2);
    EXPECT_NEAR(eng::eulerAngles(turner.transform().localRotation()).y, 86.4f, 1e-3f);
    engine->runFrames(30);
    const eng::Quat q = turner.transform().localRotation();
    // A w of 1 or -1 means no rotation, as q and -q are the same turn. This avoids comparing
    // angles near 0 and 360 degrees.
    EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-6f);
}

TEST_F(Motion, PulseWaitsForAnEntranceThatIsNotAutoPlayed) {
    element.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    UIAnimation& entrance = animate(AnimationTypes::Grow, 0.0f);
    // Turned off before the first frame, so the entrance waits for StartAnimation(). Until it has
    // finished, the pulse must leave both its timer and the scale alone.
    entrance.AutoPlay = false;
    auto& pulse = element.addComponent<UIAnimationLoop>();
    engine->runFrames(30);
    EXPECT_FLOAT_EQ(element.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(pulse.timer, 0.0f);

    // Gives the growth a known full size of 1, which the pulse then swings around.
    entrance.InitScale = eng::Vec3(1.0f);
    entrance.StartAnimation();
    engine->runFrames(25);
    EXPECT_FLOAT_EQ(entrance.Timer, 1.0f);
    engine->runFrames(30);
    EXPECT_NEAR(pulse.timer, 31 * 2.0f / 60.0f, 1e-4f); // from the frame the entrance ended
    // The timer is 31 * 2 / 60, about 1.033, and its sine about 0.859, so the scale is near 1.086.
    EXPECT_NEAR(element.transform().localScale().x, 1.0f + 0.1f * std::sin(pulse.timer), 1e-5f);
}

// The height is fixed at 1400 and the width follows the screen's shape: 1400 * 1080 / 1920 =
// 787.5. Scaled by 1920 / 1400, the root covers 1080 by 1920 pixels again.
TEST(CanvasSizeFix, PortraitRootIs1400HighAndFillsTheScreen) {
    eng::HeadlessOptions o;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    auto engine = eng::makeHeadlessEngine(std::move(o));
    eng::GameObject& root = engine->createObject("Root");
    root.addComponent<eng::Canvas>();
    auto& rt = root.addComponent<eng::RectTransform>();
    root.addComponent<CanvasSizeFix>();
    eng::GameObject& panel = engine->createObject("Panel", &root.transform());
    // Stretched to its parent, the panel takes on the root's size, so its screen rectangle shows
    // whether the root fills the screen.
    panel.addComponent<eng::RectTransform>().stretch();
    panel.addComponent<eng::Image>();
    engine->frame();
    EXPECT_FLOAT_EQ(rt.rectSize().x, 787.5f);
    EXPECT_FLOAT_EQ(rt.rectSize().y, 1400.0f);
    const eng::Rect& r = panel.getComponent<eng::RectTransform>()->screenRect();
    EXPECT_NEAR(r.x, 0.0f, 1e-3f);
    EXPECT_NEAR(r.width, 1080.0f, 1e-2f);
    EXPECT_NEAR(r.height, 1920.0f, 1e-2f);
}

TEST(InvisibleAtStart, StopsDrawingButKeepsTheObjectActive) {
    auto engine = eng::makeHeadlessEngine();
    eng::GameObject& o = engine->createObject("Marker");
    auto& mesh = o.addComponent<eng::MeshRenderer>();
    o.addComponent<InvisibleAtStart>();
    // The renderer is switched off in the first frame. The object itself stays active, so its
    // other components can keep working.
    engine->frame();
    EXPECT_FALSE(mesh.enabled());
    EXPECT_TRUE(o.activeInHierarchy());
}

} // namespace
