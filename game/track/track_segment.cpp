/*
 * Streams a segment at its share of the run speed.
 */
#include "game/track/track_segment.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/track/travel.h"

void TrackSegment::start() {
    if (!EndPoint)
        eng::logError(std::string(kind_) + " '" + gameObject().name() + "' has no EndPoint; testing its own position");
}

void TrackSegment::update() {
    const float speed = speedFactor_ * currentRunSpeed(warned_, kind_);
    // Testing the far end keeps a long segment alive: with a limit of -40, an origin at -60 and an
    // EndPoint at -30, it stays.
    travel(*this, speed, limitZ_, EndPoint ? *EndPoint : transform());
}
