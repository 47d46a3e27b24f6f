#include "game/track/lift_pad.h"

#include "game/track/travel.h"

namespace {
constexpr float kLimitZ = -40.0f;
}

void LiftPad::update() { travel(*this, currentRunSpeed(warned_, "LiftPad"), kLimitZ); }
