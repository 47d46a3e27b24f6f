#pragma once
#include "engine/core/component.h"

namespace eng {
class Transform;
}

// One background segment: it drifts at a tenth of the road's speed, which gives the depth.
class BackgroundPart : public eng::Component {
public:
    // Child marking the far end of the segment; destroyed with it.
    eng::Transform* EndPoint = nullptr;

    void start() override;
    void update() override;

private:
    bool warned_ = false;
};
