#pragma once
// Moves its object back and forth.
#include "engine/core/component.h"
#include "engine/core/math.h"

// Moves the object back and forth along Axis × Radius, centred on where it started,
// 1 / Speed seconds each way.
class Swing_A : public eng::Component {
public:
    // Fraction of a swing covered per second.
    float Speed = 1.0f;
    // Progress of the current swing, 0 … 1.
    float Lerp = 0.0f;
    // 1 or -1: which way the current swing goes; anything else holds the object still.
    int Direction = 0;
    // World position at start: the centre of the swing.
    eng::Vec3 InitPosition{0.0f};
    eng::Vec3 Axis{0.0f};
    // The swing spans Axis × Radius.
    float Radius = 1.0f;

    void start() override;
    void update() override;
};
