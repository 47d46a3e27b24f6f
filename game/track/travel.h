#pragma once
// What every object streaming toward the bike shares: the run speed and the move-then-expire step.
#include <string_view>

namespace eng {
class Component;
class Transform;
} // namespace eng

// World z where an object streaming toward the bike has passed out of sight and expires. Gold,
// background segments and trains keep their own.
inline constexpr float kLimitZ = -40.0f;

// The current run controller's speed. Without a controller the world stands still, and the
// caller's `warned` flag keeps the log to one line per object.
float currentRunSpeed(bool& warned, std::string_view who);

// Moves the object by (0, 0, -speed × frame time) in its own frame, then destroys it when the
// world z of `testPoint` is at or below `limitZ`. Destruction waits for the end of the frame, so
// the caller's remaining work for this frame still runs. True when it was destroyed now.
bool travel(eng::Component& self, float speed, float limitZ, const eng::Transform& testPoint);
bool travel(eng::Component& self, float speed, float limitZ);
