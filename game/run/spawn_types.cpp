#include "game/run/spawn_types.h"

#include <iterator>

namespace {
// Indexed by the enum's value, which runs from 0 without gaps; LaserB is the last.
constexpr const char* kNames[] = {
    "BlockA", "BlockB", "BlockC", "BlockD", "BlockE", "GemA",   "GemB",  "GoldA",  "GoldB",
    "Shift",  "TrainA", "TrainB", "GearA",  "GearB",  "GateA",  "GateB", "LaserA", "LaserB",
};
static_assert(std::size(kNames) == static_cast<std::size_t>(SpawnTypes::LaserB) + 1, "a name per pattern");
} // namespace

const char* spawnTypeName(SpawnTypes type) {
    const auto i = static_cast<std::size_t>(static_cast<std::int32_t>(type));
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}
