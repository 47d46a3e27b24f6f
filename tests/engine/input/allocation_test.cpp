// An idle or busy input frame must not allocate once its buffers have grown.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/allocation_counting.h"

TEST(InputAllocation, SteadyStateFramesDoNotAllocate) {
#if !defined(SKYVANE_COUNT_ALLOCATIONS)
    GTEST_SKIP() << "allocation counting is off under AddressSanitizer";
#endif
    eng::Input input;
    // A script, keys and two fingers coming and going every few frames.
    eng::ScriptedInput script;
    for (std::uint64_t f = 1; f <= 400; f += 4) {
        script.keyDown(f, eng::Key::LeftArrow).keyUp(f + 2, eng::Key::LeftArrow);
        script.touchDown(f, {10.0f, 10.0f}).touchMove(f + 1, {20.0f, 10.0f}).touchUp(f + 2);
    }
    input.setScript(std::move(script));
    auto frame = [&](std::uint64_t f) {
        if (f % 3 == 0) {  // quick taps and key presses carry their end to the next frame
            input.queueTouch(5, {900.0f, 100.0f}, eng::TouchPhase::Began);
            input.queueTouch(5, {900.0f, 100.0f}, eng::TouchPhase::Ended);
            input.queueKey(eng::Key::Space, true);
            input.queueKey(eng::Key::Space, false);
        }
        input.update(f);
    };
    std::uint64_t f = 1;
    for (; f <= 20; ++f) frame(f);  // warm-up grows the buffers

    gAllocations = 0;
    gCounting = true;
    for (; f <= 400; ++f) frame(f);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
}
