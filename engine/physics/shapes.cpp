/*
 * Builds world-space spheres and boxes from a transform, then answers exact overlap and ray
 * questions about them. The shape builders fold scale into the half sizes and rotation into the
 * axes, so the tests need no transform. The overlap and ray entry points pick a routine by shape
 * kind, and touching counts as overlap. Ray directions must be unit length for the returned
 * distances to be true lengths. Nothing is kept between calls.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace eng {

namespace {

// Sphere against box: the box's closest point to the centre, in the box's own frame.
bool boxOverlapsSphere(const WorldShape& box, const Vec3& c, float r) {
    // The axes are orthonormal, so the transpose undoes the rotation. With half 1 and a local
    // centre of (3, 0, 0), the clamp gives (1, 0, 0), leaving a gap of 2 to compare with the
    // radius. A centre inside the box leaves a gap of zero.
    const Vec3 local = glm::transpose(box.axes) * (c - box.center);
    const Vec3 d = local - glm::clamp(local, -box.half, box.half);
    return glm::dot(d, d) <= r * r;
}

// Separating-axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge cross products.
bool boxOverlapsBox(const WorldShape& a, const WorldShape& b) {
    // A small slack keeps near-parallel edges (cross products close to zero) from inventing a gap.
    constexpr float kSlack = 1e-6f;
    float r[3][3];
    float ar[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Row i, column j is the cosine between axis i of a and axis j of b; everything below
            // works in a's frame through this table.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            ar[i][j] = std::abs(r[i][j]) + kSlack;
        }
    }
    const Vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const Vec3& ea = a.half;
    const Vec3& eb = b.half;

    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j];
        const float rb = eb[j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    // Axis a_i x b_j; (i1, i2) and (j1, j2) are the other two indices of each box.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
            const float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
            // The cross product is left unnormalised: its length scales the distance and both
            // radii alike, so the comparison still holds.
            const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(dist) > ra + rb) return false;
        }
    }
    return true;
}

// The outputs are written only on a hit.
bool sphereRaycast(const WorldShape& s, const Vec3& o, const Vec3& dir, float maxDist, Vec3& point,
                   Vec3& normal, float& distance) {
    const float radius = s.half.x;
    const Vec3 m = o - s.center;
    const float b = glm::dot(m, dir);
    const float c = glm::dot(m, m) - radius * radius;
    if (c < 0.0f) return false; // starts inside
    if (b > 0.0f) return false; // outside and pointing away
    // With a unit direction the quadratic's leading term is 1. Radius 1 seen from 3 units away,
    // head on, gives b = -3, c = 8, disc = 1 and t = 2.
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDist) return false;
    point = o + dir * t;
    // A zero radius would divide by zero, so the normal faces back along the ray instead.
    normal = radius > 0.0f ? (point - s.center) / radius : -dir;
    distance = t;
    return true;
}

bool boxRaycast(const WorldShape& s, const Vec3& o, const Vec3& dir, float maxDist, Vec3& point,
                Vec3& normal, float& distance) {
    const Mat3 toLocal = glm::transpose(s.axes);
    const Vec3 lo = toLocal * (o - s.center);
    const Vec3 ld = toLocal * dir;
    // Strict comparisons: an origin exactly on a face is not inside and can still hit at distance
    // 0.
    if (std::abs(lo.x) < s.half.x && std::abs(lo.y) < s.half.y && std::abs(lo.z) < s.half.z) return false;

    float tNear = -INFINITY;
    float tFar = INFINITY;
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float h = s.half[i];
        // A ray parallel to this pair of faces never crosses them, so it either misses outright or
        // leaves the interval unchanged.
        if (std::abs(ld[i]) < 1e-12f) {
            if (lo[i] < -h || lo[i] > h) return false;
            continue;
        }
        const float inv = 1.0f / ld[i];
        float t0 = (-h - lo[i]) * inv;
        float t1 = (h - lo[i]) * inv;
        // Entering through the -h face when moving up the axis, the +h face when moving down.
        float faceSign = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            faceSign = 1.0f;
        }
        // The last face pair entered is where the ray meets the box. On a tie the lower axis keeps
        // the normal.
        if (t0 > tNear) {
            tNear = t0;
            axis = i;
            side = faceSign;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    // A negative entry means the box lies behind the origin or the origin is already within its
    // extent; no axis means the direction was near zero on all three.
    if (axis < 0 || tNear < 0.0f || tNear > maxDist) return false;
    point = o + dir * tNear;
    normal = s.axes[axis] * side;
    distance = tNear;
    return true;
}

} // namespace

WorldShape sphereShape(const Transform& t, const Vec3& localCenter, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = worldCenter(t, localCenter);
    const Vec3 sc = absVec(t.lossyScale());
    // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5 at scale
    // (1, -3, 2) becomes 1.5.
    s.half = Vec3(std::abs(radius) * std::max(sc.x, std::max(sc.y, sc.z)));
    return s;
}

WorldShape boxShape(const Transform& t, const Vec3& localCenter, const Vec3& size) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = worldCenter(t, localCenter);
    // Size is the full edge length, and mirrored scale must not give negative halves: (2, 4, 6) at
    // scale (1, -2, 1) gives (1, 4, 3).
    s.half = absVec(size) * 0.5f * absVec(t.lossyScale());
    s.axes = glm::mat3_cast(t.rotation());
    return s;
}

// Unlike the exact ray tests, an origin inside the box succeeds, with an entry distance of 0.
bool aabbRayEnter(const Aabb& a, const Vec3& origin, const Vec3& invDir, float maxDist, float& tEnter) {
    float t0 = 0.0f;
    float t1 = maxDist;
    for (int i = 0; i < 3; ++i) {
        // Multiplying an infinite inverse by a zero offset would give NaN, so a parallel axis is
        // settled by position alone.
        if (std::isinf(invDir[i])) {
            if (origin[i] < a.min[i] || origin[i] > a.max[i]) return false;
            continue;
        }
        float n = (a.min[i] - origin[i]) * invDir[i];
        float f = (a.max[i] - origin[i]) * invDir[i];
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}

bool shapeOverlapsSphere(const WorldShape& s, const Vec3& c, float r) {
    if (s.kind == ShapeKind::Sphere) {
        const Vec3 d = c - s.center;
        const float sum = s.half.x + r;
        return glm::dot(d, d) <= sum * sum;
    }
    return boxOverlapsSphere(s, c, r);
}

bool shapeOverlapsShape(const WorldShape& a, const WorldShape& b) {
    // Overlap is symmetric, so a sphere on either side can be passed as centre and radius; only
    // two boxes need the full axis test.
    if (a.kind == ShapeKind::Sphere) return shapeOverlapsSphere(b, a.center, a.half.x);
    if (b.kind == ShapeKind::Sphere) return boxOverlapsSphere(a, b.center, b.half.x);
    return boxOverlapsBox(a, b);
}

bool shapeRaycast(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDist, Vec3& point,
                  Vec3& normal, float& distance) {
    if (s.kind == ShapeKind::Sphere) return sphereRaycast(s, origin, dir, maxDist, point, normal, distance);
    return boxRaycast(s, origin, dir, maxDist, point, normal, distance);
}

} // namespace eng
