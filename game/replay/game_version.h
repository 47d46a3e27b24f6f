#pragma once
// The game's version as replays carry it. A change that makes a recorded run play differently
// (physics, spawns, scoring, timing) or that an older replay's fields no longer match bumps it,
// so older replays say so instead of going astray (3: the content stamp is an eng::Hash64).
namespace Quarnel::Skyvane::Replay {
inline constexpr const char* kGameVersion = "skyvane 1.0 replay 3";
}
