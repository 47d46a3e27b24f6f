#pragma once
// A box-shaped collider.
#include "engine/physics/collider.h"

namespace eng {

// A box of edge lengths `size` around `center`, turned by the world rotation and stretched by
// the lossy scale of its transform.
class BoxCollider : public Collider {
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);

    WorldShape worldShape() const override;

private:
    Vec3 size_{1.0f};
};

} // namespace eng
