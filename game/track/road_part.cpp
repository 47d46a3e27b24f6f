/*
 * Moves a road segment at the run speed and expires it by the position of EndPoint, or by its own
 * when none is set.
 */
#include "game/track/road_part.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/track/travel.h"

void RoadPart::start() {
    if (!EndPoint) eng::logError("RoadPart '" + gameObject().name() + "' has no EndPoint; testing its own position");
}

void RoadPart::update() {
    const float speed = currentRunSpeed(warned_, "RoadPart");
    travel(*this, speed, kLimitZ, EndPoint ? *EndPoint : transform());
}
