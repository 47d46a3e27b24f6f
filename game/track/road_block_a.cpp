#include "game/track/road_block_a.h"

#include "game/track/travel.h"

namespace {
constexpr float kLimitZ = -40.0f;
}

void RoadBlockA::update() { travel(*this, currentRunSpeed(warned_, "RoadBlockA"), kLimitZ); }
