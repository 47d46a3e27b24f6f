#pragma once
// Removes its object after a delay.
#include "engine/core/component.h"

// Removes a short-lived effect once it has played.
class DestroyWithDelay : public eng::Component {
public:
    // Seconds from the start hook until the object destroys itself.
    float Delay = 2.0f;

    void start() override;
};
