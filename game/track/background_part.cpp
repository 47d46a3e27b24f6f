/*
 * Drifts a background segment at a tenth of the run speed, so a run speed of 20 moves it at 2.
 */
#include "game/track/background_part.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/track/travel.h"

namespace {
constexpr float kSpeedFactor = 0.1f;
constexpr float kBackgroundLimitZ = -16.0f;
} // namespace

void BackgroundPart::start() {
    if (!EndPoint) eng::logError("BackgroundPart '" + gameObject().name() + "' has no EndPoint; testing its own position");
}

void BackgroundPart::update() {
    const float speed = kSpeedFactor * currentRunSpeed(warned_, "BackgroundPart");
    // Without an EndPoint the segment's own position is tested against -16, the fallback start()
    // logs.
    travel(*this, speed, kBackgroundLimitZ, EndPoint ? *EndPoint : transform());
}
