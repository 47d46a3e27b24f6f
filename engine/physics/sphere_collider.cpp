#include "engine/physics/sphere_collider.h"

#include "engine/core/transform.h"

namespace eng {

WorldShape SphereCollider::worldShape() const { return sphereShape(transform(), center, radius); }

} // namespace eng
