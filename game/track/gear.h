#pragma once
// Swinging gears.
#include "engine/core/component.h"
#include "engine/core/math.h"

// A gear that swings like a pendulum across the wall the bike was on when it was placed, turning
// the other way twice as far as it swings, as if rolling along the wall.
class Gear : public eng::Component {
public:
    // Pendulum phase in radians.
    float Arc1 = 0.0f;
    // Current pendulum angle in degrees.
    float Arct2 = 0.0f;
    // The travelling pivot on the tube's axis: (0, 0, z).
    eng::Vec3 tempPos{0.0f};
    // The arm from the pivot to the gear: (0, -4, 0) on the floor, (0, 4, 0) on the ceiling.
    eng::Vec3 UpVector{0.0f};
    // This gear's extra phase speed.
    float ExteraSpeed = 0.0f;

    void start() override;
    void update() override;

private:
    bool warned_ = false;
};
