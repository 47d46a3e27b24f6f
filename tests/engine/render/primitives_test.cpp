/*
 * Builds meshes with the primitive makers and the mesh builder, then checks the raw arrays:
 * triangle winding against normals, sizes, texture coordinates, colours and ids. One helper walks
 * a mesh's triangles and serves both the table of shapes and the merged mesh, so a new shape needs
 * only a row in that table. The tube test pins the conventions of the road surface, and the last
 * two tests cover malformed input and copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/primitives.h"

namespace eng::test {
namespace {

// Every triangle winds so that its cross product agrees with the normals at its corners:
// the renderer culls by winding and lights by normal, so a mismatch shows as a missing face.
void expectConsistentWinding(const Mesh& m) {
    // The loop indexes positions and normals directly, so the mesh has to validate first. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(m.validate(), "");
    int checked = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-7f) continue; // a pole or apex sliver
        // Only the sign of the dot product counts, so the sum of the corner normals needs no
        // normalizing.
        const Vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        ASSERT_GT(glm::dot(face, n), 0.0f) << m.name << " triangle " << i / 3;
        ++checked;
    }
    // Without this, a mesh with no triangles or nothing but slivers would pass.
    EXPECT_GT(checked, 0);
    for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << m.name;
}

TEST(RenderPrimitives, EveryShapeIsWoundWithItsNormals) {
    CylinderOptions pipe;
    pipe.inward = true;
    GearOptions holed;
    holed.holeRadius = 0.3f;
    TubeOptions floorArc;
    floorArc.arcDegrees = 120;
    floorArc.lengthSegments = 4;
    TubeOptions outside;
    outside.inward = false;
    // The makers run one by one in the loop, each under its own trace, because a failure inside
    // the helper would otherwise not tell the shape. Capturing the options by reference works
    // since they live as long as the table.
    const std::pair<const char*, std::function<std::shared_ptr<const Mesh>()>> shapes[] = {
        {"box", [] { return makeBox({2, 1, 3}); }},
        {"quad", [] { return makeQuad(); }},
        {"plane", [] { return makePlane({4, 4}, 3); }},
        {"cylinder", [] { return makeCylinder(); }},
        {"pipe", [&] { return makeCylinder(pipe); }},
        {"cone", [] { return makeCone(); }},
        {"sphere", [] { return makeSphere(); }},
        {"capsule", [] { return makeCapsule(); }},
        {"torus", [] { return makeTorus(); }},
        {"gear", [] { return makeGear(); }},
        {"holed gear", [&] { return makeGear(holed); }},
        {"tube", [] { return makeTubeSegment(); }},
        {"floor arc", [&] { return makeTubeSegment(floorArc); }},
        {"tube outside", [&] { return makeTubeSegment(outside); }},
    };
    for (const auto& [name, make] : shapes) {
        SCOPED_TRACE(name);
        expectConsistentWinding(*make());
    }
}

TEST(RenderPrimitives, ShapesHaveTheirSizes) {
    const auto box = makeBox({2, 1, 3});
    EXPECT_EQ(box->bounds().size(), Vec3(2, 1, 3));
    EXPECT_EQ(box->triangleCount(), 12u);
    EXPECT_EQ(box->indexFormat(), IndexFormat::UInt16);

    const auto quad = makeQuad({2, 1});
    for (const Vec3& n : quad->normals) EXPECT_EQ(n, Vec3(0, 0, -1)); // toward the camera

    GearOptions g;
    g.outerRadius = 2.0f;
    g.thickness = 0.5f;
    const auto gear = makeGear(g);
    float tip = 0.0f;
    // The gear's axis is y, so the distance in the x-z plane is the radius, and the largest one
    // belongs to the tooth tips.
    for (const Vec3& p : gear->positions) tip = std::max(tip, glm::length(Vec2(p.x, p.z)));
    EXPECT_NEAR(tip, 2.0f, 1e-4f);
    EXPECT_NEAR(gear->bounds().size().y, 0.5f, 1e-5f);

    const auto sphere = makeSphere(1.5f);
    for (const Vec3& p : sphere->positions) EXPECT_NEAR(glm::length(p), 1.5f, 1e-4f);
}

TEST(RenderPrimitives, TubeSegmentIsTheRoad) {
    TubeOptions o;
    o.radius = 5.8f;
    o.length = 30.0f;
    const auto tube = makeTubeSegment(o);
    EXPECT_NEAR(tube->bounds().min.z, 0.0f, 1e-5f);
    EXPECT_NEAR(tube->bounds().max.z, 30.0f, 1e-5f);
    for (std::size_t i = 0; i < tube->positions.size(); ++i) {
        const Vec3& p = tube->positions[i];
        ASSERT_NEAR(glm::length(Vec2(p.x, p.y)), 5.8f, 1e-4f);
        // Normals point at the axis: the bike rides on the inside.
        ASSERT_LT(glm::dot(tube->normals[i], Vec3(p.x, p.y, 0)), 0.0f);
    }
    // The floor (straight down) is the middle of a lane: u = 0.5 there, and one lane = 1 in u.
    std::size_t bottom = 0;
    for (std::size_t i = 0; i < tube->positions.size(); ++i) {
        // The strict comparison keeps the first of equally low vertices, so bottom + 1 below is
        // the next vertex around the same ring.
        if (tube->positions[i].y < tube->positions[bottom].y) bottom = i;
    }
    EXPECT_NEAR(tube->uvs[bottom].x, 0.5f, 1e-4f);
    const float du = tube->uvs[bottom + 1].x - tube->uvs[bottom].x;
    // One lane spans 25 degrees of arc: a segment of 5 degrees, for example, would advance u by
    // 0.2.
    const float dAngle = 360.0f / static_cast<float>(o.segments);
    EXPECT_NEAR(du, dAngle / 25.0f, 1e-4f);
}

TEST(RenderPrimitives, BuilderMergesPartsUnderTransformAndTint) {
    MeshBuilder b;
    b.append(*makeBox(), trs({0, 1, 0}, kIdentity, Vec3(1)), Color{1, 0, 0, 1});
    // A scale of -1 in x turns every triangle inside out, so the builder has to reverse the
    // winding of this part; the winding check at the end proves it. The boxes are 1 high and
    // centred at y = 1 and y = -1, hence a height from -1.5 to 1.5.
    b.append(*makeBox(), trs({0, -1, 0}, kIdentity, Vec3(-1, 1, 1)), Color{0, 0, 1, 1}); // mirrored
    const auto m = b.build("Twin");
    EXPECT_EQ(m->vertexCount(), 48u);
    ASSERT_EQ(m->colors.size(), 48u);
    EXPECT_EQ(m->colors[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(m->colors[47], (Color{0, 0, 1, 1}));
    EXPECT_NEAR(m->bounds().size().y, 3.0f, 1e-5f);
    expectConsistentWinding(*m);
}

TEST(RenderPrimitives, FinishRepairsBadMeshesWithALogLine) {
    Mesh m;
    m.name = "broken";
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // Seven indices over three positions: the first triangle is good, the second names vertex 7,
    // and the last index is left over. Only the good triangle survives, and the absent normals are
    // filled in.
    m.indices = {0, 1, 2, 0, 1, 7, 2};
    m.uvs = {{0, 0}};
    LogCapture log;
    logSetEcho(false);
    const auto fixed = Mesh::finish(std::move(m));
    logSetEcho(true);
    EXPECT_EQ(fixed->validate(), "");
    EXPECT_EQ(fixed->triangleCount(), 1u);
    EXPECT_EQ(fixed->normals.size(), 3u);
    EXPECT_TRUE(log.contains("out of range"));
    EXPECT_TRUE(log.contains("not a multiple of 3"));
    EXPECT_TRUE(log.contains("uv count"));
}

TEST(RenderPrimitives, CopiesGetTheirOwnIds) {
    const auto box = makeBox();
    const Mesh copy = *box;
    EXPECT_NE(copy.id(), box->id());
    EXPECT_EQ(copy.positions, box->positions);
}

} // namespace
} // namespace eng::test
