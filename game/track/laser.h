#pragma once
// Laser beams across the tube.
#include "engine/core/component.h"

// A beam across the tube that keeps the angle it was placed with or sweeps ±60 degrees.
class Laser : public eng::Component {
public:
    // Sweep phase in radians.
    float Arc1 = 0.0f;
    // Sweeps (true) or keeps its angle (false); lane lasers are placed with false.
    bool Swing = true;

    void start() override;
    void update() override;

private:
    bool warned_ = false;
};
