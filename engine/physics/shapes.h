#pragma once
// World-space collision shapes and the exact tests between them. Colliders produce these from
// their transform; the physics module caches them so queries never touch the scene objects.
#include <cmath>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng {

// Componentwise |v| without branches (glm::abs compares, and mispredicts on random signs).
inline Vec3 absVec(const Vec3& v) { return Vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

enum class ShapeKind : std::uint8_t { Sphere, Box };

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 center{0.0f};
    // Box: half size along each of its axes. Sphere: the radius on every axis.
    Vec3 half{0.0f};
    // Box axes in world space (columns, unit length). Identity for a sphere.
    Mat3 axes{1.0f};
};

// A shape's centre in world space: its local centre through the transform's full matrix.
// Always inlined: a Vec3 returned from a call comes back through the stack in pieces, and the
// per-move path reads it at once.
[[gnu::always_inline]] inline Vec3 worldCenter(const Mat4& localToWorld, const Vec3& localCenter) {
    if (localCenter == Vec3(0.0f)) return Vec3(localToWorld[3]);
    return Vec3(localToWorld * Vec4(localCenter, 1.0f));
}
inline Vec3 worldCenter(const Transform& t, const Vec3& localCenter) {
    return worldCenter(t.localToWorld(), localCenter);
}

// A local-space sphere or box (size = full edge lengths) placed by the transform: centre by the
// full local-to-world matrix, orientation by the world rotation, extent by |lossyScale|
// (a sphere by its largest component, so it stays round).
WorldShape sphereShape(const Transform& t, const Vec3& localCenter, float radius);
WorldShape boxShape(const Transform& t, const Vec3& localCenter, const Vec3& size);

// Half size of the shape's world bounds.
inline Vec3 shapeExtent(const WorldShape& s) {
    const Vec3 a0 = absVec(s.axes[0]);
    const Vec3 a1 = absVec(s.axes[1]);
    const Vec3 a2 = absVec(s.axes[2]);
    return a0 * s.half.x + a1 * s.half.y + a2 * s.half.z;
}
inline Aabb shapeBounds(const WorldShape& s) {
    const Vec3 e = shapeExtent(s);
    return Aabb{s.center - e, s.center + e};
}

inline bool aabbOverlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
           a.min.z <= b.max.z && a.max.z >= b.min.z;
}
inline bool aabbOverlapsSphere(const Aabb& a, const Vec3& c, float r) {
    const Vec3 q = glm::clamp(c, a.min, a.max) - c;
    return glm::dot(q, q) <= r * r;
}
// Entry distance of a ray (unit `dir`, `invDir` = 1/dir) into the box within [0, maxDist].
bool aabbRayEnter(const Aabb& a, const Vec3& origin, const Vec3& invDir, float maxDist, float& tEnter);

// Touching counts as overlapping.
bool shapeOverlapsSphere(const WorldShape& s, const Vec3& c, float r);
bool shapeOverlapsShape(const WorldShape& a, const WorldShape& b);

// First crossing of the surface by a ray from `origin` along the unit `dir`, within `maxDist`.
// A ray that starts inside the shape does not hit it (its way out is not a contact).
bool shapeRaycast(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDist, Vec3& point,
                  Vec3& normal, float& distance);

} // namespace eng
