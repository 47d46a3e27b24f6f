#pragma once
// A sphere-shaped collider.
#include "engine/physics/collider.h"

namespace eng {

// A sphere of `radius` around `center`; its world radius is radius * max(|lossyScale|).
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    WorldShape worldShape() const override;

private:
    float radius_ = 0.5f;
};

} // namespace eng
