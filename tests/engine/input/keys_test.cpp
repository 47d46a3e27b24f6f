/*
 * Checks how queued key and touch events turn into the state a game reads during a frame, and that
 * key names convert both ways. Queued events take effect at the next step(), so each test queues,
 * steps and then compares. The down and up flags last for one frame, while held stays set between
 * them.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"

using eng::Key;

namespace {
// The defaulted comparison lets one EXPECT_EQ check the three flags together.
struct KeyState {
    bool held, down, up;
    bool operator==(const KeyState&) const = default;
};
KeyState state(const eng::Input& in, Key k) { return {in.getKey(k), in.getKeyDown(k), in.getKeyUp(k)}; }
} // namespace

TEST_F(InputTest, KeyIsPressedHeldThenReleasedAcrossFrames) {
    input.queueKey(Key::RightArrow, true);
    step();
    EXPECT_EQ(state(input, Key::RightArrow), (KeyState{true, true, false}));
    EXPECT_EQ(state(input, Key::LeftArrow), (KeyState{false, false, false}));
    step();
    EXPECT_EQ(state(input, Key::RightArrow), (KeyState{true, false, false}));
    input.queueKey(Key::RightArrow, false);
    step();
    EXPECT_EQ(state(input, Key::RightArrow), (KeyState{false, false, true}));
    step();
    EXPECT_EQ(state(input, Key::RightArrow), (KeyState{false, false, false}));
}

TEST_F(InputTest, PressAndReleaseBetweenFramesIsHeldForOneFrame) {
    input.queueKey(Key::Space, true);
    input.queueKey(Key::Space, false);
    input.queueKey(Key::Escape, true);
    step();
    // The release waits for the next frame, since a tap applied whole within one frame would never
    // be seen as held. Escape, queued after it, is not delayed.
    EXPECT_EQ(state(input, Key::Space), (KeyState{true, true, false}));
    EXPECT_EQ(state(input, Key::Escape), (KeyState{true, true, false}));
    step();
    EXPECT_EQ(state(input, Key::Space), (KeyState{false, false, true}));
    EXPECT_EQ(state(input, Key::Escape), (KeyState{true, false, false}));
}

TEST_F(InputTest, RepeatedDownWhileHeldAndUpWhileReleasedAreIgnored) {
    input.queueKey(Key::A, true);
    step();
    input.queueKey(Key::A, true);  // keyboard auto-repeat
    step();
    EXPECT_EQ(state(input, Key::A), (KeyState{true, false, false}));
    input.queueKey(Key::A, false);
    step();
    input.queueKey(Key::A, false);
    step();
    // The first release raised the up flag one step earlier; the second must not raise it again.
    EXPECT_EQ(state(input, Key::A), (KeyState{false, false, false}));
}

TEST_F(InputTest, ReleaseAllLetsGoOfKeysAndCancelsTouches) {
    input.queueKey(Key::LeftArrow, true);
    input.queueTouch(3, {10, 20}, eng::TouchPhase::Began);
    // Two frames take the key past its down flag and the touch past Began before everything is let
    // go.
    step(2);
    input.releaseAll();
    step();
    EXPECT_EQ(state(input, Key::LeftArrow), (KeyState{false, false, true}));
    // A canceled touch is still listed for one frame, so that the game can see how it ended.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, eng::TouchPhase::Canceled);
    step();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(KeyNames, RoundTripEveryKeyAndRejectUnknownNames) {
    for (int i = 0; i < eng::kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        ASSERT_FALSE(eng::keyName(k).empty()) << i;
        EXPECT_EQ(eng::keyFromName(eng::keyName(k)), k) << eng::keyName(k);
    }
    EXPECT_EQ(eng::keyFromName("Space"), Key::Space);
    EXPECT_EQ(eng::keyFromName("rightarrow"), Key::RightArrow);
    EXPECT_EQ(eng::keyFromName("z"), Key::Z);
    EXPECT_EQ(eng::keyFromName("Backquote"), Key::Backquote);
    // Case is ignored, but the whole name has to match: "Right" is not short for RightArrow.
    // "Count" is the end marker, not a key.
    for (const char* bad : {"", "Spacebar", "Right", "AA", "1", "Count"}) {
        EXPECT_FALSE(eng::keyFromName(bad).has_value()) << bad;
    }
    EXPECT_TRUE(eng::keyName(Key::Count).empty());
}
