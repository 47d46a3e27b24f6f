/*
 * Checks how renderers share a material, get one of their own or fall back to the default. Sharing
 * is by address: a change made through one renderer shows on the others, and the renderers stay in
 * one draw. A private copy has another address and so splits the batch.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/textures.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

TEST(RenderMaterial, TextureOffsetIsKeptOnTheSharedMaterial) {
    RenderScene s;
    auto road = makeMaterial({1, 1, 1, 1}, makeChecker(8, 8, 2, {0, 0, 0, 1}, {1, 1, 1, 1}));
    const auto tube = makeTubeSegment();
    MeshRenderer& a = s.addRenderer(tube, road, {0, 0, 0});
    MeshRenderer& b = s.addRenderer(tube, road, {0, 0, 20});
    // A scroller moves the offset every frame; both segments show it and still share one draw.
    for (int i = 0; i < 3; ++i) a.material()->mainTextureOffset += Vec2(0.0f, -0.25f);
    const auto& f = s.frame();
    ASSERT_EQ(f.drawCalls(), 1);
    EXPECT_EQ(f.batches[0].material, road.get());
    // Three steps of -0.25 give -0.75. It is read through the pointer in the batch, so the draw
    // sees the live material.
    EXPECT_FLOAT_EQ(f.batches[0].material->mainTextureOffset.y, -0.75f);
    EXPECT_EQ(b.material()->mainTextureOffset, Vec2(0.0f, -0.75f));
    EXPECT_EQ(road->mainTextureScale, Vec2(1.0f));
}

TEST(RenderMaterial, InstanceMaterialIsAPrivateCopy) {
    RenderScene s;
    auto shared = makeMaterial({1, 0, 0, 1});
    shared->mainTextureOffset = Vec2(0.5f, 0.0f);
    const auto box = makeBox();
    MeshRenderer& a = s.addRenderer(box, shared, {0, 0, 10});
    MeshRenderer& b = s.addRenderer(box, shared, {1, 0, 10});

    Material& own = a.instanceMaterial();
    EXPECT_EQ(&own, &a.instanceMaterial()); // cloned once
    EXPECT_NE(own.id(), shared->id());
    EXPECT_EQ(own.mainTextureOffset, Vec2(0.5f, 0.0f)); // starts as the shared one
    own.mainTextureOffset.y = 2.0f;
    EXPECT_EQ(shared->mainTextureOffset.y, 0.0f);
    EXPECT_EQ(b.material(), shared);
    // Mesh and values may be alike, but there are two material objects now and so two draws.
    EXPECT_EQ(s.frame().drawCalls(), 2);

    // Setting the shared material replaces the private copy, and the batch closes up again.
    a.setMaterial(shared); // back to sharing: one draw again
    EXPECT_EQ(s.frame().drawCalls(), 1);
}

TEST(RenderMaterial, RendererWithoutMaterialDrawsWithTheDefault) {
    RenderScene s;
    s.addRenderer(makeBox(), nullptr, {0, 0, 10});
    const auto& f = s.frame();
    ASSERT_EQ(f.drawCalls(), 1);
    ASSERT_NE(f.batches[0].material, nullptr);
    EXPECT_EQ(f.batches[0].material->blend, BlendMode::Opaque);
}

TEST(RenderMaterial, BadLayerIsRefusedWithALogLine) {
    RenderScene s;
    LogCapture log;
    // The error is expected, so it is kept off the console; the capture still receives it.
    logSetEcho(false);
    MeshRenderer& r = s.addRenderer(makeBox(), nullptr, {0, 0, 10});
    r.setLayer(40);
    logSetEcho(true);
    // The refused value leaves the layer as it was, at 0.
    EXPECT_EQ(r.layer(), 0);
    EXPECT_TRUE(log.contains("outside 0..31"));
}

} // namespace
} // namespace eng::test
