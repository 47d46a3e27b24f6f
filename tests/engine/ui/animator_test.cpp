/*
 * Plays short animation clips on a full-screen black panel and checks their effect on the image,
 * the transform, the drawn vertices and a component that listens for an event. The fixture puts
 * the image, the animator and the listener on one object and runs a frame before the test body
 * starts. A test then sets a trigger, runs a fixed number of frames and reads the result. Time
 * passes only through those frames, at 1/60 s each, so 30 of them cover one half-second clip.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace {

// Answers "Shown" by counting.
class Counter : public eng::Component {
public:
    int shown = 0;
    void Shown() { ++shown; }
    std::span<const eng::Message> messages() const override {
        // Static because the returned span only points at the table, which has to outlive the
        // call.
        static const eng::Message table[] = {eng::message<&Counter::Shown>("Shown")};
        return table;
    }
};

class AnimatorTest : public UiTest {
protected:
    // The base set-up comes first, since the widget and the engine used below depend on it.
    void SetUp() override {
        UiTest::SetUp();
        eng::RectTransform& rt = widget("Fade");
        rt.stretch();
        fade = &rt.gameObject();
        image = &fade->addComponent<eng::Image>();
        // Opaque to begin with, so an alpha of 0 right after the trigger can only come from the
        // clip's start pose.
        image->color = {0, 0, 0, 1};
        animator = &fade->addComponent<eng::Animator>();
        // The event sits at 0.5 s, exactly where the tween ends, so it must still fire on the
        // frame that finishes the clip.
        eng::AnimationClip out{"TransitionOut", {eng::Tween::fade(0.0f, 1.0f, 0.5f)}, {{0.5f, "Shown", ""}}};
        eng::AnimationClip in{"TransitionIn", {eng::Tween::fade(1.0f, 0.0f, 0.5f)}, {}};
        // Half as long as the fade beside it: the scale has to hold its end value while the clip
        // plays on.
        in.tweens.push_back(eng::Tween::scale({2, 2, 1}, {1, 1, 1}, 0.25f));
        animator->clips = {out, in};
        counter = &fade->addComponent<Counter>();
        engine->frame();
    }
    eng::GameObject* fade = nullptr;
    eng::Image* image = nullptr;
    eng::Animator* animator = nullptr;
    Counter* counter = nullptr;
};

TEST_F(AnimatorTest, TriggerPlaysItsClipFromTheStartPoseAndHoldsTheEnd) {
    animator->setTrigger("TransitionOut");
    EXPECT_FLOAT_EQ(image->color.a, 0.0f); // start pose at once
    EXPECT_TRUE(animator->isPlaying());
    engine->runFrames(15); // 0.25 s at 1/60
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(counter->shown, 0);
    // Reaches 30 frames, or 0.5 s, where the fade completes, the event fires and playback stops
    // together.
    engine->runFrames(15);
    EXPECT_NEAR(image->color.a, 1.0f, 1e-6f);
    EXPECT_EQ(counter->shown, 1);
    EXPECT_FALSE(animator->isPlaying());
    engine->runFrames(30);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(counter->shown, 1); // events fire once

    animator->setTrigger("TransitionIn");
    EXPECT_EQ(animator->currentClip(), "TransitionIn");
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    // Both tweens take their start values at once, before a frame has run.
    EXPECT_EQ(fade->transform().localScale(), eng::Vec3(2, 2, 1));
    engine->runFrames(30);
    EXPECT_NEAR(image->color.a, 0.0f, 1e-6f);
    EXPECT_EQ(fade->transform().localScale(), eng::Vec3(1, 1, 1));
}

TEST_F(AnimatorTest, FadeReachesTheDrawnColour) {
    animator->setTrigger("TransitionOut");
    engine->runFrames(30);
    ImDrawData* d = ui->drawData();
    // These are assertions, not expectations, so the test stops before it indexes a list or vertex
    // that does not exist.
    ASSERT_GE(d->CmdListsCount, 1);
    ASSERT_GE(d->CmdLists[0]->VtxBuffer.Size, 4);
    EXPECT_EQ(d->CmdLists[0]->VtxBuffer[0].col, IM_COL32(0, 0, 0, 255));
    EXPECT_EQ(d->CmdLists[0]->VtxBuffer[0].pos.x, 0.0f);
    // Vertices 0 and 2 are opposite corners, so x runs from 0 to 1280 and the panel fills the
    // width of the screen.
    EXPECT_EQ(d->CmdLists[0]->VtxBuffer[2].pos.x, 1280.0f);
}

TEST_F(AnimatorTest, UnknownTriggerIsLoggedAndHiddenAnimatorWaits) {
    eng::LogCapture log;
    animator->setTrigger("Nope");
    EXPECT_TRUE(log.contains("Nope"));
    EXPECT_FALSE(animator->isPlaying());

    fade->setActive(false);
    // A trigger set while hidden still applies the start pose. The 60 frames would be enough to
    // play the clip twice, yet alpha stays 0, and the full 30 frames are needed once the object is
    // shown.
    animator->setTrigger("TransitionOut");
    engine->runFrames(60);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f); // no time passes while hidden
    fade->setActive(true);
    engine->runFrames(30);
    EXPECT_NEAR(image->color.a, 1.0f, 1e-6f);
}

TEST_F(AnimatorTest, CanvasGroupAlphaFadesAWholeSubtree) {
    auto& group = fade->addComponent<eng::CanvasGroup>();
    eng::RectTransform& child = widget("Child", fade);
    auto& childImage = child.gameObject().addComponent<eng::Image>();
    childImage.color = {1, 1, 1, 1};
    animator->setTrigger("TransitionOut");
    engine->runFrames(15);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f); // the group takes the tween, not the widget
    // The child is drawn at half alpha: 4 vertices of the panel, then 4 of the child.
    ImDrawData* d = ui->drawData();
    ASSERT_GE(d->CmdLists[0]->VtxBuffer.Size, 8);
    // Vertex 4 is the child's first. The alpha is the top byte of the packed colour, and 0.5 * 255
    // = 127.5 rounds to 128.
    EXPECT_EQ(d->CmdLists[0]->VtxBuffer[4].col >> 24, 128u);
}

} // namespace
