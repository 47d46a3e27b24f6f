#pragma once
#include "engine/physics/collider.h"

namespace eng {

// A sphere of `radius` around `center`; its world radius is radius * max(|lossyScale|).
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    WorldShape worldShape() const override;

protected:
    Vec3 shapeSize() const override { return Vec3(radius, 0.0f, 0.0f); }
};

} // namespace eng
