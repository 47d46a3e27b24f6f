#pragma once
// The game's version as replays carry it. A change that makes a recorded run play differently
// (physics, spawns, scoring, timing) bumps it, so older replays say so instead of going astray.
namespace Quarnel::Skyvane::Replay {
inline constexpr const char* kGameVersion = "skyvane 1.0 replay 2";
}
