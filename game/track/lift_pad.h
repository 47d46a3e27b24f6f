#pragma once
// Lift pads, which flip the bike.
#include "engine/core/component.h"

// A lift pad: it only travels; the bike flips when it touches one.
class LiftPad : public eng::Component {
public:
    void update() override;

private:
    bool warned_ = false;
};
