#include "engine/physics/box_collider.h"

#include "engine/core/transform.h"

namespace eng {

WorldShape BoxCollider::worldShape() const { return boxShape(transform(), center, size); }

} // namespace eng
