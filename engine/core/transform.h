#pragma once
// Position, rotation and scale in a parent-child tree, with watchers of the world pose.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class GameObject;

enum class Space { Self, World };

// Told whenever the world pose of a watched transform may have changed (the physics module keeps
// its list of moved colliders this way). Intrusive, so watching allocates nothing.
class TransformWatcher {
public:
    virtual void worldChanged() = 0;
    // Only the world position changed (a plain move); `world` is the new, up-to-date
    // local-to-world matrix, still in cache.
    virtual void worldMoved(const Mat4& world) {
        (void)world;
        worldChanged();
    }

protected:
    TransformWatcher() = default;
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

// Position, rotation and scale of a scene object, relative to its parent.
// World values are cached and recomputed lazily when the transform or an ancestor changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    // A transform lives and dies with its object, so it shares the object's handle (Ref<Transform>).
    const Handle& handle() const;

    // Local space.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return eng::eulerAngles(localRotation_); }
    void setLocalPosition(const Vec3& p) {
        if (!parent_ && stale_ == Stale::None) {
            moveRoot(p);
        } else {
            setLocalPositionSlow(p);
        }
    }
    void setLocalRotation(const Quat& q);
    void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(euler(deg)); }
    void setLocalScale(const Vec3& s);

    // World space.
    Vec3 position() const {
        refresh();
        return Vec3(world_[3]);
    }
    Quat rotation() const {
        refresh();
        return worldRotation_;
    }
    Vec3 eulerAngles() const { return eng::eulerAngles(rotation()); }
    // Product of the scales up the chain (exact without skew).
    Vec3 lossyScale() const {
        refresh();
        return worldScale_;
    }
    void setPosition(const Vec3& p) {
        if (!parent_) {
            setLocalPosition(p);
        } else {
            setPositionSlow(p);
        }
    }
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& deg) { setRotation(euler(deg)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    // The object's own axes in world space.
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    // Points the forward axis along `dir`, keeping the rotation otherwise as small as possible.
    void setForward(const Vec3& dir);

    // Moves by `delta`, given in the object's own frame (Self) or in world axes (World).
    void translate(const Vec3& delta, Space space = Space::Self) {
        // The common case, a root whose cache is current (most of the world moves every frame),
        // without the calls; the same arithmetic as the general path.
        if (!parent_ && stale_ == Stale::None) {
            moveRoot(Vec3(world_[3]) + (space == Space::Self ? worldRotation_ * delta : delta));
        } else {
            translateSlow(delta, space);
        }
    }
    // Turns by Euler angles in degrees about the object's own axes (Self) or the world's (World).
    void rotate(const Vec3& eulerDeg, Space space = Space::Self);

    const Mat4& localToWorld() const {
        refresh();
        return world_;
    }
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }
    Vec3 inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1.0f)); }
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }

    // Hierarchy. With worldPositionStays the world pose is kept, otherwise the local one.
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t i) const { return *children_[i]; }
    using ChildList = std::vector<Transform*, PoolAllocator<Transform*>>;
    const ChildList& children() const { return children_; }
    // Room for `n` children, for a parent that keeps collecting short-lived ones, so adding them
    // during play allocates nothing.
    void reserveChildren(std::size_t n) { children_.reserve(n); }
    // Child by path of names ("BodyBaseA/Shield"); null when any step is missing.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    Transform& root();

    // Bumped whenever the world pose of this transform may have changed.
    std::uint32_t worldVersion() const { return worldVersion_; }
    // Bumped whenever the world rotation or scale may have changed; a plain move leaves it.
    std::uint32_t turnVersion() const { return turnVersion_; }
    // How many leading bytes of a transform a move touches (its fields are laid out so).
    static constexpr std::size_t kMoveBytes = 128;
    // A watcher must be removed before it or this transform goes away.
    void addWatcher(TransformWatcher& w);
    void removeWatcher(TransformWatcher& w);

private:
    friend class GameObject;
    friend class Engine;
    // How much of the cached world pose is out of date: Moved when only an ancestor's position
    // changed, so the rotation, scale and the matrix's axes still hold and only its translation
    // column is rebuilt (the common case: the world streams past while its parts keep their pose).
    enum class Stale : std::uint8_t { None, Moved, All };
    void markDirty();
    void markMoved();
    void notifyWatchers() const {
        for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->worldChanged();
    }
    void notifyMoved() const {
        for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->worldMoved(world_);
    }
    void refresh() const {
        if (stale_ != Stale::None) rebuild();
    }
    void rebuild() const;
    // A move of a root whose cache is current: only the translation column changes.
    void moveRoot(const Vec3& p) {
        localPosition_ = p;
        ++worldVersion_;
        world_[3] = Vec4(p, 1.0f);
        notifyMoved();
        if (!children_.empty()) markChildrenMoved();
    }
    void markChildrenMoved();
    void setLocalPositionSlow(const Vec3& p);
    void setPositionSlow(const Vec3& p);
    void translateSlow(const Vec3& delta, Space space);
    void detachChild(Transform* c);

    // What a move reads and writes comes first, up to the matrix's translation column: the first
    // kMoveBytes bytes (the engine fetches them ahead of the frame hooks).
    Transform* parent_ = nullptr;
    ChildList children_;
    TransformWatcher* watchers_ = nullptr;
    Vec3 localPosition_{0.0f};
    std::uint32_t worldVersion_ = 0;
    mutable Stale stale_ = Stale::All;
    mutable Mat4 world_{1.0f};

    GameObject* owner_;
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 worldScale_{1.0f};
    std::uint32_t turnVersion_ = 0;
};

} // namespace eng
