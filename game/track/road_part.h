#pragma once
#include "engine/core/component.h"

namespace eng {
class Transform;
}

// One road segment. The run controller chains the next segment at EndPoint.
class RoadPart : public eng::Component {
public:
    // Child marking the far end of the segment; destroyed with it.
    eng::Transform* EndPoint = nullptr;

    void start() override;
    void update() override;

private:
    bool warned_ = false;
};
