#pragma once
// A finger on the screen, as the input module reports it frame by frame.
#include <string_view>

#include "engine/core/math.h"

namespace eng {

// Began in a touch's first frame; Moved or Stationary while it lasts; Ended (or Canceled, when
// the platform took it away) in its last frame, after which it is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    // Window pixels, origin at the top-left corner, y down (as the platform and the UI use them).
    // Steering only compares x with screenWidth() / 2.
    Vec2 position{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Began;
    // It began on a pressable button, which keeps it until it is gone: steering leaves it alone.
    bool claimed = false;
};

std::string_view touchPhaseName(TouchPhase phase);

} // namespace eng
