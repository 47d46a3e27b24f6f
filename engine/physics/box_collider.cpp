/*
 * Computes the box's world shape anew on each call; a changed size is stored before shapeEdited()
 * runs.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/transform.h"

namespace eng {

void BoxCollider::setSize(const Vec3& size) {
    if (size == size_) return;
    warnNegative(size.x < 0.0f || size.y < 0.0f || size.z < 0.0f);
    size_ = size;
    shapeEdited();
}

WorldShape BoxCollider::worldShape() const { return boxShape(transform(), center(), size_); }

} // namespace eng
