#pragma once
// A road segment of the tube.
#include "game/track/track_segment.h"
#include "game/track/travel.h"

// One road segment: it moves at the run speed.
class RoadPart : public TrackSegment {
public:
    RoadPart() : TrackSegment("RoadPart", 1.0f, kLimitZ) {}
};
