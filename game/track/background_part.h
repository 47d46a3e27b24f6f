#pragma once
// A background segment of the tube.
#include "game/track/track_segment.h"

// One background segment: it drifts at a tenth of the road's speed, which gives the depth, and
// goes sooner than the road.
class BackgroundPart : public TrackSegment {
public:
    BackgroundPart() : TrackSegment("BackgroundPart", 0.1f, -16.0f) {}
};
