/*
 * Keeps a sphere's radius, announces only real changes through shapeEdited, and computes the world
 * shape afresh on each call.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/core/transform.h"

namespace eng {

void SphereCollider::setRadius(float radius) {
    if (radius == radius_) return;
    warnNegative(radius < 0.0f);
    radius_ = radius;
    shapeEdited();
}

WorldShape SphereCollider::worldShape() const { return sphereShape(transform(), center(), radius_); }

} // namespace eng
