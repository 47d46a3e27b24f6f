#pragma once
// Colliders: the shapes physics queries find. A collider is found while it is enabled on a shown
// object (it registers with the Physics module in onEnable and leaves in onDisable); the tag a
// caller tests is collider.gameObject().tag(). Its fields change only through setters, which
// (like any move of its transform or an ancestor) put it on the module's change list: the next
// query sees the new values, and a collider nothing touched costs a query nothing.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/shapes.h"

namespace eng {

class Physics;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

class Collider : public Component, private TransformWatcher {
public:
    ~Collider() override;

    // Takes part in trigger contacts (see Physics::triggerStage); queries find triggers too.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local space.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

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
    // For the shape classes' setters: the shape changed, re-place it before the next query.
    void shapeEdited();
    // A negative size is used by its magnitude; says so once per edit.
    void warnNegative(bool negative) const;

private:
    friend class Physics;
    void worldChanged() override;
    void worldMoved(const Mat4& world) override;

    Physics* physics_ = nullptr;
    std::uint32_t slot_ = 0;
    Vec3 center_{0.0f};
    bool isTrigger_ = false;
};

} // namespace eng
