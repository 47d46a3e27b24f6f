#include "engine/core/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;
using eng::FramePacer;

struct Case {
    const char* name;
    double fps;
    // When each frame ends, in ms from the first frame's end, and the wait expected after it.
    std::vector<double> endsMs;
    std::vector<double> waitsMs;
};

TEST(FramePacer, KeepsACadenceAndStartsAnewWhenFarBehind) {
    const Case cases[] = {
        {"no cap", 0.0, {0, 1, 2, 3}, {0, 0, 0, 0}},
        {"fast frames wait out the interval", 100.0, {0, 2, 12, 22}, {0, 8, 8, 8}},
        // The frame ending at 15 overran its 10 ms deadline by 5: the next is due at 20 all the same.
        {"a small overrun is made up", 100.0, {0, 15, 16}, {0, 0, 4}},
        // Ending at 35 is 25 ms past the deadline at 10: the cadence restarts there, next due at 45.
        {"a long stall starts a new cadence", 100.0, {0, 35, 36, 46}, {0, 0, 9, 9}},
        {"frames slower than the cap never wait", 100.0, {0, 12, 24, 36}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.fps);
        const auto t0 = FramePacer::Clock::time_point{} + 1h;
        for (std::size_t i = 0; i < c.endsMs.size(); ++i) {
            const auto end = t0 + std::chrono::duration_cast<FramePacer::Clock::duration>(
                                      std::chrono::duration<double, std::milli>(c.endsMs[i]));
            const double waited = std::chrono::duration<double, std::milli>(pacer.delay(end)).count();
            EXPECT_NEAR(waited, c.waitsMs[i], 1e-6) << c.name << ", frame " << i;
        }
    }
}

} // namespace
