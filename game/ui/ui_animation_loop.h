#pragma once
// An idle pulse: the element breathes between 90 % and 110 % of its scale, once its entrance
// motion (a UIAnimation on the same object, if any) has finished.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class UIAnimation;

class UIAnimationLoop : public eng::Component {
public:
    float timer = 0.0f; // phase, radians
    eng::Vec3 InitScale{0.0f};
    eng::Ref<UIAnimation> StartAnim;
    float Speed = 1.0f;

    void start() override;
    void update() override;
};
