#pragma once
// What the spawner can place on the road.
#include <cstdint>

// Spawn patterns; the values without a pattern appear in no level list.
enum class SpawnTypes : std::int32_t {
    BlockA = 0,
    BlockB = 1,
    BlockC = 2,
    BlockD = 3,
    BlockE = 4,
    GemA = 5,
    GemB = 6,
    GoldA = 7,
    GoldB = 8,
    Shift = 9,
    TrainA = 10,
    TrainB = 11,
    GearA = 12,
    GearB = 13,
    GateA = 14,
    GateB = 15,
    LaserA = 16,
    LaserB = 17,
};

const char* spawnTypeName(SpawnTypes type);
