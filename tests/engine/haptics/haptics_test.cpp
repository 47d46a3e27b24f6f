/*
 * Sends pulses through the haptics module of a headless engine and compares what the null backend
 * received with the module's own list for the frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/haptics/haptics.h"
#include "engine/haptics/null/null_backend.h"
#include "engine/runtime/headless.h"

namespace {

// A pulse reaches the device in range, stays in the frame's list until the next frame, and
// none reaches it while the module is off.
TEST(Haptics, PulsesReachTheDeviceInRangeAndNoneWhileOff) {
    const auto engine = eng::makeHeadlessEngine();
    eng::Haptics& haptics = engine->module<eng::Haptics>();
    eng::NullHapticsBackend& felt = eng::headlessHaptics(*engine);
    engine->frame();
    haptics.pulse(0.5f, 60);
    haptics.pulse(3.0f, 5000);
    haptics.pulse(-1.0f, 0);
    eng::LogCapture log;
    // NaN has no nearest value in range, so this pulse is dropped with one log line and both lists
    // stay at three.
    haptics.pulse(std::numeric_limits<float>::quiet_NaN(), 10);
    ASSERT_EQ(felt.pulses().size(), 3u);
    EXPECT_FLOAT_EQ(felt.pulses()[0].pulse.strength, 0.5f);
    EXPECT_EQ(felt.pulses()[0].pulse.milliseconds, 60);
    // Strength is held to 0..1 and duration to 1..1000 ms: 3.0 for 5000 ms arrives as 1.0 for
    // 1000.
    EXPECT_FLOAT_EQ(felt.pulses()[1].pulse.strength, 1.0f);
    EXPECT_EQ(felt.pulses()[1].pulse.milliseconds, 1000);
    EXPECT_FLOAT_EQ(felt.pulses()[2].pulse.strength, 0.0f);
    EXPECT_EQ(felt.pulses()[2].pulse.milliseconds, 1);
    EXPECT_DOUBLE_EQ(felt.pulses()[0].time, engine->time().time);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(haptics.pulsesThisFrame().size(), 3u);
    engine->frame();
    // Only the module's list is emptied; the backend's keeps its three.
    EXPECT_TRUE(haptics.pulsesThisFrame().empty());

    haptics.setEnabled(false);
    haptics.pulse(1.0f, 100);
    EXPECT_EQ(felt.pulses().size(), 3u);
    EXPECT_TRUE(haptics.pulsesThisFrame().empty());
}

} // namespace
