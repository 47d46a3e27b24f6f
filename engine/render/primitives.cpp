/*
 * Generates vertices and indices for boxes, planes, round solids, gears and tube pieces, and
 * returns them as shared read-only meshes. The round solids describe a side profile and let
 * lathe() sweep it around y, with cap() closing flat ends; box and quad go through boxFace(),
 * while plane, gear and tube lay out their own grids or outlines. One winding rule ties them
 * together: corners are listed so that the cross product of the first two edges points along the
 * vertex normal. Counts are raised to a workable minimum before use, because they end up as
 * divisors.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/mesh_builder.h"

namespace eng {

namespace {

// A point of a profile in the (radius, y) half-plane, swept around y by lathe().
// Consecutive points must run so that turning the tangent clockwise gives the outward normal
// (e.g. upward along a cylinder wall whose normal points out).
struct ProfilePoint {
    float r;
    float y;
    // Expected at unit length: lathe() rotates it around y but does not normalize it.
    Vec2 n; // (radial, y)
    float v;
};

// Angle 0 lies on +x and a quarter turn on +z, so growing angles run from x toward z. The corner
// order in lathe(), cap() and the gear depends on this direction.
Vec3 around(float r, float y, float angle) { return {r * std::cos(angle), y, r * std::sin(angle)}; }

// Writes one ring of segments + 1 vertices per profile point, then joins neighbouring rings with
// quads. Two points and 16 segments give 34 vertices; the last outward quad (j = 15) uses 15, 32,
// 33 and 16. A profile with fewer than two points yields no faces, and segments must be above
// zero.
void lathe(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments, bool inward = false) {
    // Indices start at what the builder already holds, so a sweep can follow other geometry in the
    // same mesh.
    const std::uint32_t base = b.vertexCount();
    const int ring = segments + 1; // duplicate the seam column for uv continuity
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= segments; ++j) {
            const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            Vec3 n = Vec3(p.n.x * std::cos(a), p.n.y, p.n.x * std::sin(a));
            // Turning a surface inward takes two changes that must stay together: the flipped
            // normal here and the reversed corner order in the quads below.
            if (inward) n = -n;
            b.vertex(around(p.r, p.y, a), n, Vec2(static_cast<float>(j) / static_cast<float>(segments), p.v));
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(i * ring + j);
            const std::uint32_t up = a + static_cast<std::uint32_t>(ring);
            if (inward) {
                b.quad(a, a + 1, up + 1, up);
            } else {
                b.quad(a, up, up + 1, a + 1);
            }
        }
    }
}

// Flat disc at height y facing +y (up) or -y.
void cap(MeshBuilder& b, float radius, float y, int segments, bool up) {
    const Vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const std::uint32_t c = b.vertex(Vec3(0.0f, y, 0.0f), n, Vec2(0.5f));
    // The rim has its own vertices rather than the wall's, since the two surfaces need different
    // normals at the sharp edge.
    const std::uint32_t first = b.vertexCount();
    for (int j = 0; j <= segments; ++j) {
        const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        // Maps the disc onto the circle inscribed in the texture: angle 0 lands at (1, 0.5), a
        // quarter turn at (0.5, 1).
        b.vertex(around(radius, y, a), n, Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
    }
    for (int j = 0; j < segments; ++j) {
        const std::uint32_t p0 = first + static_cast<std::uint32_t>(j);
        if (up) {
            // Centre, next, current gives z cross x = +y near angle 0; the downward disc swaps the
            // two rim points.
            b.triangle(c, p0 + 1, p0);
        } else {
            b.triangle(c, p0, p0 + 1);
        }
    }
}

// One face of a box: normal n, `up` in the face plane; right = cross(n, up) as seen from outside.
void boxFace(MeshBuilder& b, const Vec3& center, const Vec3& n, const Vec3& up, float w, float h) {
    // With n = (0, 0, -1) and up = (0, 1, 0) this gives +x. Both must be perpendicular unit
    // vectors, or the face changes size or shape.
    const Vec3 right = glm::cross(n, up) * (0.5f * w);
    const Vec3 u = up * (0.5f * h);
    const std::uint32_t bl = b.vertex(center - right - u, n, Vec2(0, 0));
    const std::uint32_t tl = b.vertex(center - right + u, n, Vec2(0, 1));
    const std::uint32_t tr = b.vertex(center + right + u, n, Vec2(1, 1));
    const std::uint32_t br = b.vertex(center + right - u, n, Vec2(1, 0));
    b.quad(bl, tl, tr, br);
}

int atLeast(int v, int lo) { return v < lo ? lo : v; }
// Zero and negative sizes become a tiny positive length, which keeps later divisions and
// normalizations away from zero.
float positive(float v, float lo = 1e-4f) { return v < lo ? lo : v; }

} // namespace

// Builds 24 vertices, four per face, because a corner shared by three faces needs three different
// normals.
std::shared_ptr<const Mesh> makeBox(const Vec3& size) {
    MeshBuilder b;
    // Without abs, a negative size would move each face centre to the opposite side while its
    // normal stayed, turning the box inside out.
    const Vec3 h = glm::abs(size) * 0.5f;
    boxFace(b, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, 2 * h.x, 2 * h.y);
    boxFace(b, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, 2 * h.x, 2 * h.y);
    boxFace(b, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2 * h.z, 2 * h.y);
    boxFace(b, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, 2 * h.z, 2 * h.y);
    // Top and bottom use the z axis as their up direction: y is parallel to their normals and
    // would make the cross product zero.
    boxFace(b, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, 2 * h.x, 2 * h.z);
    boxFace(b, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, 2 * h.x, 2 * h.z);
    return b.build("Box");
}

std::shared_ptr<const Mesh> makeQuad(const Vec2& size) {
    MeshBuilder b;
    boxFace(b, Vec3(0.0f), {0, 0, -1}, {0, 1, 0}, size.x, size.y);
    return b.build("Quad");
}

// Lays out (n + 1) * (n + 1) shared vertices row by row along z, then one quad per cell. With 2
// subdivisions there are 9 vertices, and the last cell starts at a = 4 with far = 7.
std::shared_ptr<const Mesh> makePlane(const Vec2& size, int subdivisions) {
    MeshBuilder b;
    const int n = atLeast(subdivisions, 1);
    const Vec3 normal(0, 1, 0);
    for (int iz = 0; iz <= n; ++iz) {
        for (int ix = 0; ix <= n; ++ix) {
            const float u = static_cast<float>(ix) / static_cast<float>(n);
            const float v = static_cast<float>(iz) / static_cast<float>(n);
            b.vertex(Vec3((u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y), normal, Vec2(u, v));
        }
    }
    for (int iz = 0; iz < n; ++iz) {
        for (int ix = 0; ix < n; ++ix) {
            const auto a = static_cast<std::uint32_t>(iz * (n + 1) + ix);
            const auto far = a + static_cast<std::uint32_t>(n + 1);
            b.quad(a, far, far + 1, a + 1);
        }
    }
    return b.build("Plane");
}

std::shared_ptr<const Mesh> makeCylinder(const CylinderOptions& o) {
    MeshBuilder b;
    const int seg = atLeast(o.segments, 3);
    const float r = positive(o.radius);
    const float hh = 0.5f * positive(o.height);
    // Two profile points with the same sideways normal are enough for a smooth straight wall;
    // listing the lower one first satisfies the direction lathe() expects.
    lathe(b, {{r, -hh, {1, 0}, 0.0f}, {r, hh, {1, 0}, 1.0f}}, seg, o.inward);
    if (o.caps) {
        // Seen from inside, the top cap faces down and the bottom one up.
        cap(b, r, hh, seg, !o.inward);
        cap(b, r, -hh, seg, o.inward);
    }
    return b.build(o.inward ? "CylinderInward" : "Cylinder");
}

std::shared_ptr<const Mesh> makeCone(float radius, float height, int segments, bool withCap) {
    MeshBuilder b;
    const int seg = atLeast(segments, 3);
    const float r = positive(radius);
    const float h = positive(height);
    // The side runs along (-r, h) from base to apex; turning that clockwise gives (h, r). For
    // radius 0.5 and height 1 the normal is about (0.894, 0.447).
    const Vec2 n = glm::normalize(Vec2(h, r));
    // The apex is a ring of radius 0, one vertex per column, so each side face gets its own normal.
    lathe(b, {{r, -0.5f * h, n, 0.0f}, {0.0f, 0.5f * h, n, 1.0f}}, seg);
    if (withCap) cap(b, r, -0.5f * h, seg, false);
    return b.build("Cone");
}

std::shared_ptr<const Mesh> makeSphere(float radius, int rings, int segments) {
    MeshBuilder b;
    // One ring would leave just the two poles, both of radius zero, and so no surface. Two add the
    // equator between them.
    const int nr = atLeast(rings, 2);
    const float r = positive(radius);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= nr; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(nr);
        // Latitude runs from the south pole (-pi/2) to the north pole (pi/2), the upward direction
        // lathe() needs. On a sphere the unit direction from the centre is also the normal.
        const float a = -0.5f * kPi + kPi * t;
        profile.push_back({r * std::cos(a), r * std::sin(a), {std::cos(a), std::sin(a)}, t});
    }
    lathe(b, profile, atLeast(segments, 3));
    return b.build("Sphere");
}

std::shared_ptr<const Mesh> makeCapsule(float radius, float height, int rings, int segments) {
    MeshBuilder b;
    const int nr = atLeast(rings, 1);
    const float r = positive(radius);
    // A height below the two hemispheres is raised to 2 * r, so half cannot go negative and the
    // arcs cannot overlap.
    const float total = std::max(height, 2.0f * r);
    const float half = 0.5f * total - r; // half-length of the straight part
    std::vector<ProfilePoint> profile;
    auto addArc = [&](float centerY, float from, float to) {
        for (int i = 0; i <= nr; ++i) {
            const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(nr);
            const float y = centerY + r * std::sin(a);
            // v follows height rather than arc length, so the texture keeps its scale on the
            // straart wall. With radius 0.5 and height 2, the wall runs from v = 0.25 to v = 0.75.
            profile.push_back({r * std::cos(a), y, {std::cos(a), std::sin(a)}, (y + 0.5f * total) / total});
        }
    };
    // The lower arc ends and the upper one starts at full radius, so lathe() joins them with the
    // straight wall without an extra step. When half is 0 that band has no height.
    addArc(-half, -0.5f * kPi, 0.0f);
    addArc(half, 0.0f, 0.5f * kPi);
    lathe(b, profile, atLeast(segments, 3));
    return b.build("Capsule");
}

std::shared_ptr<const Mesh> makeTorus(float radius, float tubeRadius, int segments, int sides) {
    MeshBuilder b;
    const int ns = atLeast(sides, 3);
    const float tr = positive(tubeRadius);
    // Keeping the ring at least as wide as the tube stops the profile from crossing the y axis,
    // where radii would turn negative.
    const float rr = std::max(positive(radius), tr);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= ns; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(ns);
        // Starts at the inner side and passes bottom, outer side and top before returning. The
        // first and last points coincide but carry v = 0 and v = 1, which gives the texture a
        // seam.
        const float a = -kPi + 2.0f * kPi * t;
        profile.push_back({rr + tr * std::cos(a), tr * std::sin(a), {std::cos(a), std::sin(a)}, t});
    }
    lathe(b, profile, atLeast(segments, 3));
    return b.build("Torus");
}

std::shared_ptr<const Mesh> makeGear(const GearOptions& o) {
    MeshBuilder b;
    const int teeth = atLeast(o.teeth, 3);
    const float outer = positive(o.outerRadius);
    const float root = std::clamp(o.rootRadius, 1e-3f, outer);
    // The hole stays below the root radius so that some material remains under the teeth.
    const float hole = std::clamp(o.holeRadius, 0.0f, root * 0.95f);
    const float hh = 0.5f * positive(o.thickness);
    const float pitch = 2.0f * kPi / static_cast<float>(teeth);
    const float tooth = pitch * std::clamp(o.toothFraction, 0.1f, 0.9f);
    const float taper = tooth * 0.15f; // narrower tips keep every outline angle distinct

    struct OutlinePoint {
        float angle;
        float radius;
    };
    // Four points per tooth: root, tip start, tip end, root. With 12 teeth and a fraction of 0.5,
    // pitch is 30 degrees and tooth 15, so the first tooth has points at 0, 2.25, 12.75 and 15
    // degrees; the next begins at 30.
    std::vector<OutlinePoint> outline;
    for (int t = 0; t < teeth; ++t) {
        const float a = pitch * static_cast<float>(t);
        outline.push_back({a, root});
        outline.push_back({a + taper, outer});
        outline.push_back({a + tooth - taper, outer});
        outline.push_back({a + tooth, root});
    }
    const std::size_t n = outline.size();
    // The index wraps, so k = n returns to the first point and the last edge closes the outline.
    auto pointAt = [&](std::size_t k, float y) { return around(outline[k % n].radius, y, outline[k % n].angle); };
    // Projects straight down the axis and scales by the tip radius, so tooth tips reach the border
    // of the texture circle.
    auto uvAt = [&](const Vec3& p) { return Vec2(0.5f + 0.5f * p.x / outer, 0.5f + 0.5f * p.z / outer); };

    // Flat faces, top (+y) and bottom (-y): a fan from the centre or a ring around the hole.
    for (int side = 0; side < 2; ++side) {
        const bool up = side == 0;
        const float y = up ? hh : -hh;
        const Vec3 nrm(0, up ? 1.0f : -1.0f, 0);
        for (std::size_t k = 0; k < n; ++k) {
            const Vec3 p0 = pointAt(k, y), p1 = pointAt(k + 1, y);
            const std::uint32_t i0 = b.vertex(p0, nrm, uvAt(p0));
            const std::uint32_t i1 = b.vertex(p1, nrm, uvAt(p1));
            if (hole <= 0.0f) {
                const std::uint32_t c = b.vertex(Vec3(0, y, 0), nrm, Vec2(0.5f));
                if (up) {
                    b.triangle(c, i1, i0);
                } else {
                    b.triangle(c, i0, i1);
                }
            } else {
                // The closing edge ends at a full turn, keeping a1 greater than the starting
                // angle.
                const float a1 = (k + 1 == n) ? outline[0].angle + 2.0f * kPi : outline[k + 1].angle;
                const Vec3 h0 = around(hole, y, outline[k].angle), h1 = around(hole, y, a1);
                const std::uint32_t j0 = b.vertex(h0, nrm, uvAt(h0));
                const std::uint32_t j1 = b.vertex(h1, nrm, uvAt(h1));
                if (up) {
                    b.quad(j0, j1, i1, i0);
                } else {
                    b.quad(j0, i0, i1, j1);
                }
            }
        }
    }
    // Outer wall, one flat quad per outline edge.
    for (std::size_t k = 0; k < n; ++k) {
        const Vec3 p0 = pointAt(k, -hh), p1 = pointAt(k + 1, -hh);
        const Vec3 e = p1 - p0;
        // The outline runs from x toward z, so an edge along +z gets the normal +x, away from the
        // axis. Separate vertices per edge keep the tooth flanks flat-shaded.
        const Vec3 nrm = normalizeSafe(Vec3(e.z, 0.0f, -e.x));
        const float u0 = static_cast<float>(k) / static_cast<float>(n);
        const float u1 = static_cast<float>(k + 1) / static_cast<float>(n);
        const std::uint32_t a = b.vertex(p0, nrm, Vec2(u0, 0));
        const std::uint32_t t0 = b.vertex(pointAt(k, hh), nrm, Vec2(u0, 1));
        const std::uint32_t t1 = b.vertex(pointAt(k + 1, hh), nrm, Vec2(u1, 1));
        const std::uint32_t d = b.vertex(p1, nrm, Vec2(u1, 0));
        b.quad(a, t0, t1, d);
    }
    if (hole > 0.0f) {
        // The hole's wall is a cylinder without caps, facing the axis, which is away from the
        // gear's material.
        CylinderOptions inner;
        inner.radius = hole;
        inner.height = 2.0f * hh;
        inner.segments = std::max(8, teeth);
        inner.caps = false;
        inner.inward = true;
        b.append(*makeCylinder(inner));
    }
    return b.build("Gear");
}

std::shared_ptr<const Mesh> makeTubeSegment(const TubeOptions& o) {
    MeshBuilder b;
    const float r = positive(o.radius);
    const float len = positive(o.length);
    const float arc = std::clamp(o.arcDegrees, 1.0f, 360.0f);
    const int around360 = atLeast(o.segments, 3);
    // Keeps the density of a full circle for a partial arc, rounding up: 48 segments and a 25
    // degree arc give 3.33, so 4 columns.
    const int cols = atLeast(static_cast<int>(std::ceil(static_cast<float>(around360) * arc / 360.0f)), 1);
    const int rows = atLeast(o.lengthSegments, 1);
    // A tile size near zero would blow up the division below, so it falls back to 25 degrees, and
    // the length to one tile over the whole tube. Negative values pass and mirror the texture.
    const float perTile = std::fabs(o.degreesPerTile) > 1e-4f ? o.degreesPerTile : 25.0f;
    const float lenTile = std::fabs(o.lengthPerTile) > 1e-4f ? o.lengthPerTile : len;
    for (int i = 0; i <= rows; ++i) {
        const float z = len * static_cast<float>(i) / static_cast<float>(rows);
        for (int j = 0; j <= cols; ++j) {
            const float deg = -0.5f * arc + arc * static_cast<float>(j) / static_cast<float>(cols);
            const float a = deg * kDegToRad;
            // Angle 0 is the bottom here and the sweep turns toward +x, unlike around(), which
            // starts at +x.
            const Vec3 p(r * std::sin(a), -r * std::cos(a), z);
            Vec3 n(-std::sin(a), std::cos(a), 0.0f); // toward the axis
            if (!o.inward) n = -n;
            // u may leave [0, 1]: at -180 degrees with 25 per tile and offset 0.5 it is -6.7,
            // which counts on a repeating texture.
            b.vertex(p, n, Vec2(deg / perTile + o.uOffset, z / lenTile));
        }
    }
    const auto ring = static_cast<std::uint32_t>(cols + 1);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            const std::uint32_t a = static_cast<std::uint32_t>(i) * ring + static_cast<std::uint32_t>(j);
            const std::uint32_t far = a + ring;
            if (o.inward) {
                // Along z, then toward +x at the bottom, gives a cross product of +y, facing the
                // axis.
                b.quad(a, far, far + 1, a + 1);
            } else {
                b.quad(a, a + 1, far + 1, far);
            }
        }
    }
    return b.build("TubeSegment");
}

} // namespace eng
