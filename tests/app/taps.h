#pragma once
// A player's session as a finger plays it: `tap` lines of an input script, each on a button named
// by its handler where the game drew it, played in one headless run, and what the run left (its
// trace, its log, its saved progress).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "trace.h"

namespace apptest {

class Taps {
public:
    // Taps the button of `handler` ("Class.Method", or "Class.Method:N") `wait` frames after the last step.
    Taps& tap(const std::string& handler, int wait = 40);
    // A steering finger held at (x, y) for `frames`, `wait` frames after the last step.
    Taps& hold(int x, int y, int frames, int wait = 1);
    Taps& wait(int frames);
    // The frame of the last step.
    int frame() const { return frame_; }
    const std::string& script() const { return script_; }

private:
    std::string script_;
    int frame_ = 0;
};

struct Played {
    std::vector<TraceFrame> frames;
    std::string log;
    std::map<std::string, std::string> store;
};

// Runs `skyvane --headless` with `args` (a scene, a language...), the taps and `after` frames
// more, keeping its progress in `dataDir` (made when missing, kept between runs); fails when the
// game did not exit 0 or a tap found no button.
::testing::AssertionResult playTaps(const Taps& taps, const std::vector<std::string>& args, const std::string& dir,
                                    const std::string& dataDir, int after, Played& out);

// The frames from `from` (a frame number) on.
std::vector<TraceFrame> framesFrom(const std::vector<TraceFrame>& frames, long from);
bool shows(const TraceFrame& f, const std::string& handler);
bool hasText(const TraceFrame& f, const std::string& text);

} // namespace apptest
