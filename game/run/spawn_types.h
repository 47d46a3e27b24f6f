#pragma once
// What the spawner can place on the road.
#include <cstdint>

// Spawn patterns, one row each: the name and its fixed 32-bit value. A pattern's placements are
// its row in the pattern table (game/run/game_control_gameplay.cpp); the values without one place
// nothing and appear in no level list (game/run/game_control_levels.cpp).
// clang-format off
#define SKYVANE_SPAWN_TYPES(X) \
    X(BlockA, 0)  X(BlockB, 1)  X(BlockC, 2)  X(BlockD, 3)  X(BlockE, 4)  X(GemA, 5)   \
    X(GemB, 6)    X(GoldA, 7)   X(GoldB, 8)   X(Shift, 9)   X(TrainA, 10) X(TrainB, 11) \
    X(GearA, 12)  X(GearB, 13)  X(GateA, 14)  X(GateB, 15)  X(LaserA, 16) X(LaserB, 17)
// clang-format on

#define SKYVANE_SPAWN_TYPE_VALUE(name, value) name = value,
enum class SpawnTypes : std::int32_t { SKYVANE_SPAWN_TYPES(SKYVANE_SPAWN_TYPE_VALUE) };
#undef SKYVANE_SPAWN_TYPE_VALUE

// The spawn levels, 0 ... kSpawnLevelCount - 1; the last one repeats for the rest of the run.
inline constexpr int kSpawnLevelCount = 8;

const char* spawnTypeName(SpawnTypes type);
