#pragma once
// The base of the tube's segments, which stream toward the bike.
#include "engine/core/component.h"

namespace eng {
class Transform;
}

// A stretch of tube the run controller chains end to end: it streams toward the bike at a share
// of the run speed and expires once its far end passes its limit.
class TrackSegment : public eng::Component {
public:
    // Child marking the far end of the segment, where the next one is placed; destroyed with it.
    eng::Transform* EndPoint = nullptr;

    void start() override;
    void update() override;

protected:
    // `kind` names the segment in log lines; `speedFactor` scales the run speed.
    TrackSegment(const char* kind, float speedFactor, float limitZ)
        : kind_(kind), speedFactor_(speedFactor), limitZ_(limitZ) {}

private:
    const char* kind_;
    float speedFactor_;
    float limitZ_;
    bool warned_ = false;
};
