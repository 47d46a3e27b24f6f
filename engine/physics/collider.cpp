/*
 * Keeps a collider's registration in step with its enabled state and passes edits and moves on to
 * the Physics module. The link is physics_, which the module sets in add() and clears in remove();
 * while it is null, changes are not reported, as add() queues a full read anyway. The direct
 * sphere and ray tests bypass the module and build the world shape on each call.
 */
#include "engine/physics/collider.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace eng {

Collider::~Collider() {
    if (physics_) physics_->remove(*this);
}

void Collider::onEnable() {
    // A second add() would take another slot and orphan the first.
    if (physics_) return;
    if (Physics* p = engine().findModule<Physics>()) {
        p->add(*this);
        return;
    }
    static bool warned = false;
    if (!warned) {
        warned = true;
        logWarning("Collider on '" + gameObject().name() +
                   "' enabled without a Physics module in the engine; physics queries will not find it");
    }
}

void Collider::onDisable() {
    if (physics_) physics_->remove(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeEdited();
}

void Collider::setCenter(const Vec3& center) {
    if (center == center_) return;
    center_ = center;
    shapeEdited();
}

void Collider::shapeEdited() {
    // True forces a full shape re-read; an unchanged turnVersion would otherwise let update() move
    // only the centre.
    if (physics_) physics_->noteChanged(slot_, true);
}

void Collider::worldChanged() {
    if (physics_) physics_->noteChanged(slot_, false);
}

void Collider::worldMoved(const Mat4& world) {
    // The matrix was just written: the new centre costs little now, where the next query would
    // have to fetch the transform again.
    if (physics_) physics_->noteMoved(slot_, world, center_);
}

void Collider::warnNegative(bool negative) const {
    if (negative) logWarning("Collider on '" + gameObject().name() + "' has a negative size; its magnitude is used");
}

bool Collider::overlapsSphere(Vec3 c, float r) const { return shapeOverlapsSphere(worldShape(), c, r); }

bool Collider::raycast(Vec3 origin, Vec3 dir, float maxDist, RaycastHit& hit) const {
    const float len = glm::length(dir);
    // Negated so that a NaN length fails too.
    if (!(len > 0.0f) || !std::isfinite(len)) return false;
    // Unit length keeps maxDist in world units: dir (0,0,5) with maxDist 10 reaches 10, not 50.
    const Vec3 d = dir / len;
    if (!shapeRaycast(worldShape(), origin, d, maxDist, hit.point, hit.normal, hit.distance)) return false;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

} // namespace eng
