/*
 * Keeps local position, rotation and scale as the source of truth and caches the world values
 * derived from them. Setters change the local values, then mark this transform and its whole
 * subtree stale; rebuild later refreshes the cache, asking the parent first. A pure move is
 * tracked apart from other changes, because it leaves the cached axes, rotation and scale valid.
 * Version counters and watchers tell others about each change.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/object.h"

namespace eng {

const Handle& Transform::handle() const { return owner_->handle(); }

// The list runs through the watchers themselves, so a watcher can be on only one transform's list
// at a time.
void Transform::addWatcher(TransformWatcher& w) {
    w.nextWatcher_ = watchers_;
    watchers_ = &w;
}

void Transform::removeWatcher(TransformWatcher& w) {
    // Walks the links rather than the nodes, so removing the head needs no special case. A watcher
    // that is not listed is left alone.
    for (TransformWatcher** p = &watchers_; *p; p = &(*p)->nextWatcher_) {
        if (*p == &w) {
            *p = w.nextWatcher_;
            w.nextWatcher_ = nullptr;
            return;
        }
    }
}

void Transform::markDirty() {
    ++worldVersion_;
    ++turnVersion_;
    notifyWatchers();
    // Children of a stale transform are stale already, but their versions must still move.
    stale_ = Stale::All;
    for (Transform* c : children_) c->markDirty();
}

void Transform::markMoved() {
    ++worldVersion_;
    notifyWatchers();
    // Stale::All must not be lowered to Moved, or rebuild would keep outdated axes.
    if (stale_ == Stale::None) stale_ = Stale::Moved;
    markChildrenMoved();
}

void Transform::rebuild() const {
    // A moved transform without a parent takes the full path below, which gives the same result.
    if (stale_ == Stale::Moved && parent_) {
        // The column a full product would give (same terms, same order), the axes kept.
        const Mat4& p = parent_->localToWorld();
        const Vec3& t = localPosition_;
        world_[3] = p[0] * t.x + p[1] * t.y + p[2] * t.z + p[3] * 1.0f;
        stale_ = Stale::None;
        return;
    }
    const Mat4 local = trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        worldScale_ = parent_->lossyScale() * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = Stale::None;
}

void Transform::markChildrenMoved() {
    for (Transform* c : children_) c->markMoved();
}

void Transform::setLocalPositionSlow(const Vec3& p) {
    localPosition_ = p;
    // The cached axes are out of date too, so patching the translation column alone would not make
    // the matrix valid.
    if (stale_ == Stale::All) {
        markDirty();
        return;
    }
    ++worldVersion_;
    if (stale_ == Stale::None) {
        // A move changes only the matrix's translation column; most of the world moves every
        // frame, so keep the cache instead of rebuilding it.
        world_[3] = parent_ ? parent_->localToWorld() * Vec4(p, 1.0f) : Vec4(p, 1.0f);
        notifyMoved();
    } else {
        // Already Stale::Moved: rebuild will read the new local position, so the matrix can wait.
        notifyWatchers();
    }
    markChildrenMoved();
}
void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

void Transform::setPositionSlow(const Vec3& p) {
    // The w of 1 makes the parent's translation count, as it must for a point.
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const Quat& q) {
    if (parent_) {
        // World rotation is parent times local, so the parent's inverse goes on the left to solve
        // for local.
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localRotation_ = glm::normalize(q);
    }
    markDirty();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

// Takes the shortest turn from +z, so the roll about dir follows from that turn and not from an up
// vector.
void Transform::setForward(const Vec3& dir) { setRotation(fromToRotation(Vec3(0, 0, 1), dir)); }

void Transform::translateSlow(const Vec3& delta, Space space) {
    if (space == Space::Self) {
        // The delta is turned into this transform's axes but not scaled, so its length stays in
        // world units.
        setPosition(position() + rotation() * delta);
    } else {
        setPosition(position() + delta);
    }
}

void Transform::rotate(const Vec3& eulerDeg, Space space) {
    const Quat r = euler(eulerDeg);
    if (space == Space::Self) {
        // On the right the turn happens about the transform's own axes; on the left, as below,
        // about the world's.
        setLocalRotation(localRotation_ * r);
    } else {
        setRotation(r * rotation());
    }
}

void Transform::detachChild(Transform* c) {
    // std::remove keeps the remaining siblings in order, which find depends on when names repeat.
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // isChildOf walks up from the new parent, so a parent taken from this transform's own subtree
    // is refused and nothing changes.
    if (parent && parent->isChildOf(*this)) return; // would make a cycle
    // Read before the links change, since these values are derived through the old parent.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = Vec3(parent_->worldToLocal() * Vec4(wp, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            const Vec3 ps = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local 3. An axis where the
            // parent's scale is 0 cannot be divided out and takes the world scale as it is.
            localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                               ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local values were kept, because the same local values mean another
    // world place under the new parent.
    markDirty();
    owner_->parentChanged();
}

// Follows one child name per path segment, so "a/b" is child b of child a. An empty path gives
// this transform and a missing name gives null. The first child with a matching name is taken
// without going back: a second "a" is not searched when the first has no "b".
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : cur->children_) {
            if (c->owner_->name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this transform itself, so a transform counts as its own child.
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

} // namespace eng
