#pragma once
// Turns its object steadily.
#include "engine/core/component.h"
#include "engine/core/math.h"

// Turns the object steadily about its own axes.
class Spin : public eng::Component {
public:
    // Degrees per second about the object's own x, y and z axes.
    eng::Vec3 AngularVelocity{0.0f};

    void update() override;
};
