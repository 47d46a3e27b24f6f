#pragma once
// Gold pickups.
#include "engine/core/component.h"

namespace eng {
class Collider;
}

// A gold pickup: it travels and spins. The bike collects it through its own contact queries.
class PickupBase : public eng::Component {
public:
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

private:
    bool warned_ = false;
};
