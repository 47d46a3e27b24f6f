#include "game/run/spawn_types.h"

#include <array>

namespace {
// Indexed by the enum's value, which runs from 0 without gaps.
constexpr std::array<const char*, 18> kNames = {
    "BlockA", "BlockB", "BlockC", "BlockD", "BlockE", "GemA",   "GemB",  "GoldA",  "GoldB",
    "Shift",  "TrainA", "TrainB", "GearA",  "GearB",  "GateA",  "GateB", "LaserA", "LaserB",
};
} // namespace

const char* spawnTypeName(SpawnTypes type) {
    const auto i = static_cast<std::size_t>(static_cast<std::int32_t>(type));
    return i < kNames.size() ? kNames[i] : "Unknown";
}
