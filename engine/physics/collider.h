#pragma once
// Colliders: the shapes physics queries find. A collider is found while it is enabled on a shown
// object (it registers with the Physics module in onEnable and leaves in onDisable); the tag a
// caller tests is collider.gameObject().tag(). Its fields may be edited at any time: the next
// query sees the new values.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/shapes.h"

namespace eng {

class Physics;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

class Collider : public Component {
public:
    ~Collider() override;

    // Takes part in trigger contacts (see Physics::triggerStage); queries find triggers too.
    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's local space.
    Vec3 center{0.0f};

    // The shape in world space as the transform and fields stand now.
    virtual WorldShape worldShape() const = 0;
    Aabb bounds() const { return shapeBounds(worldShape()); }
    bool overlapsSphere(Vec3 c, float r) const;
    // Nearest crossing within maxDist; `dir` need not be unit length. A ray starting inside
    // the shape does not hit it.
    bool raycast(Vec3 origin, Vec3 dir, float maxDist, RaycastHit& hit) const;

    // Registration follows the component's enabled state; subclasses cannot opt out.
    void onEnable() final;
    void onDisable() final;
    // Currently known to a Physics module (found by its queries).
    bool registered() const { return physics_ != nullptr; }

protected:
    Collider() = default;
    // The size field the broadphase watches for edits: (radius, 0, 0) or the box size.
    virtual Vec3 shapeSize() const = 0;

private:
    friend class Physics;
    // Whether the fields differ from what physics last placed in its grid.
    bool fieldsChanged() const {
        return center != placedCenter_ || isTrigger != placedTrigger_ || shapeSize() != placedSize_;
    }
    void notePlaced(const Vec3& size) {
        placedCenter_ = center;
        placedSize_ = size;
        placedTrigger_ = isTrigger;
    }

    Physics* physics_ = nullptr;
    std::uint32_t slot_ = 0;
    Vec3 placedCenter_{0.0f};
    Vec3 placedSize_{0.0f};
    bool placedTrigger_ = false;
};

} // namespace eng
