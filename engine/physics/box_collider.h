#pragma once
#include "engine/physics/collider.h"

namespace eng {

// A box of edge lengths `size` around `center`, turned by the world rotation and stretched by
// the lossy scale of its transform.
class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};

    WorldShape worldShape() const override;

protected:
    Vec3 shapeSize() const override { return size; }
};

} // namespace eng
