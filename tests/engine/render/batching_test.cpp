/*
 * Checks how the renderer turns scene objects into draws, by building small scenes, drawing a
 * frame and reading back what was recorded. Some tests read the frame's batches and views, others
 * the renderer's statistics, and those about order read the render list, where each command names
 * a run of the shared instance array. Together they cover grouping by material and mesh, culling,
 * draw order, camera order and allocation. Many change the scene between frames, because state
 * kept from an earlier frame must follow the change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

TEST(RenderBatching, RenderersSharingMaterialAndMeshBecomeOneInstancedDraw) {
    RenderScene s;
    const auto box = makeBox();
    std::shared_ptr<Material> mats[3] = {makeMaterial({1, 0, 0, 1}), makeMaterial({0, 1, 0, 1}), makeMaterial({0, 0, 1, 1})};
    // Materials alternate, so equal ones are never neighbours in creation order and grouping has
    // to gather them. Of 0 to 99, 34 numbers leave remainder 0 when divided by 3, and 33 each
    // leave 1 and 2.
    for (int i = 0; i < 100; ++i) s.addRenderer(box, mats[i % 3], Vec3((i % 10) - 5.0f, (i / 10) - 5.0f, 30.0f));

    const auto& f = s.frame();
    ASSERT_EQ(f.drawCalls(), 3);
    EXPECT_EQ(f.countFor(mats[0].get()), 34u);
    EXPECT_EQ(f.countFor(mats[1].get()), 33u);
    EXPECT_EQ(f.countFor(mats[2].get()), 33u);
    EXPECT_EQ(s.render.stats().drawCalls, 3);
    EXPECT_EQ(s.render.stats().objectsDrawn, 100);
    // Triangles are counted per instance, not per draw: a box has 6 faces of 2 triangles, so 100
    // boxes make 1200.
    EXPECT_EQ(s.render.stats().triangles, 100 * 12);
    EXPECT_EQ(s.render.lastList().instances.size(), 100u);
}

TEST(RenderBatching, DifferentMeshesWithOneMaterialAreSeparateDraws) {
    RenderScene s;
    auto mat = makeMaterial({1, 1, 1, 1});
    const auto box = makeBox(), sphere = makeSphere();
    s.addRenderer(box, mat, {0, 0, 10});
    s.addRenderer(sphere, mat, {1, 0, 10});
    s.addRenderer(box, mat, {2, 0, 10});
    const auto& f = s.frame();
    ASSERT_EQ(f.drawCalls(), 2);
    // The two boxes join although the sphere was created between them. The check looks at the
    // mesh, so it holds whichever draw comes first.
    for (const auto& b : f.batches) EXPECT_EQ(b.count, b.mesh == box.get() ? 2u : 1u);
}

TEST(RenderBatching, DisabledRenderersAndHiddenObjectsAreNotDrawn) {
    RenderScene s;
    auto mat = makeMaterial({1, 1, 1, 1});
    const auto box = makeBox();
    MeshRenderer& a = s.addRenderer(box, mat, {0, 0, 10});
    MeshRenderer& b = s.addRenderer(box, mat, {1, 0, 10});
    MeshRenderer& child = s.addRenderer(box, mat, {2, 0, 10});
    child.transform().setParent(&b.transform());
    EXPECT_EQ(s.frame().countFor(mat.get()), 3u);

    a.setEnabled(false);
    // b and its child remain.
    EXPECT_EQ(s.frame().countFor(mat.get()), 2u);
    b.gameObject().setActive(false); // hides its child too
    EXPECT_EQ(s.frame().drawCalls(), 0);

    a.setEnabled(true);
    b.gameObject().setActive(true);
    EXPECT_EQ(s.frame().countFor(mat.get()), 3u);

    s.engine.destroy(child.gameObject());
    s.engine.frame(); // destruction at the end of this frame
    EXPECT_EQ(s.frame().countFor(mat.get()), 2u);
    // A destroyed renderer must leave the renderer's own register as well, not just go undrawn.
    EXPECT_EQ(s.render.rendererCount(), 2u);
}

TEST(RenderBatching, RendererWithoutMeshOrOnMaskedLayerIsSkipped) {
    RenderScene s;
    auto mat = makeMaterial({1, 1, 1, 1});
    // This one never adds a draw, so the counts below are those of the layered renderer alone.
    s.addRenderer(nullptr, mat, {0, 0, 10});
    MeshRenderer& layered = s.addRenderer(makeBox(), mat, {0, 0, 10});
    layered.setLayer(5);
    EXPECT_EQ(s.frame().drawCalls(), 1);
    // Bit n of the mask stands for layer n. Clearing bit 5 hides layer 5 and leaves the other
    // layers visible.
    s.camera.cullingMask = ~(1u << 5);
    EXPECT_EQ(s.frame().drawCalls(), 0);
}

TEST(RenderBatching, MaterialSwapMovesRendererToTheOtherBatch) {
    RenderScene s;
    auto normal = makeMaterial({1, 1, 1, 1});
    auto used = makeMaterial({0, 1, 0, 1});
    const auto quad = makeQuad();
    MeshRenderer* switches[4];
    for (int i = 0; i < 4; ++i) switches[i] = &s.addRenderer(quad, normal, {static_cast<float>(i), 0, 10});
    EXPECT_EQ(s.frame().drawCalls(), 1);

    // The swap comes after a drawn frame, so a grouping kept from that frame would still show four
    // instances of the first material.
    switches[2]->setMaterial(used);
    const auto& f = s.frame();
    EXPECT_EQ(f.drawCalls(), 2);
    EXPECT_EQ(f.countFor(normal.get()), 3u);
    EXPECT_EQ(f.countFor(used.get()), 1u);
}

TEST(RenderBatching, ObjectsOutsideTheViewAreCulled) {
    RenderScene s;
    auto mat = makeMaterial({1, 1, 1, 1});
    const auto box = makeBox();
    s.addRenderer(box, mat, {0, 0, 10});   // ahead
    s.addRenderer(box, mat, {0, 0, -10});  // behind the camera
    s.addRenderer(box, mat, {0, 0, 5000}); // beyond the far plane
    // The box spans z from -0.4 to 0.6, so part of it is in front of the camera though its centre
    // is very close.
    s.addRenderer(box, mat, {0, 0, 0.1f}); // straddles the near plane: still drawn
    EXPECT_EQ(s.frame().countFor(mat.get()), 2u);
    EXPECT_EQ(s.render.stats().culled, 2);
}

// A mesh in full fog shows nothing but the fog colour, so leaving it out changes no pixel if the
// screen was cleared to that colour. At 152 the nearest point of the bound is at 151.13, past 150;
// at 150.5 it is at 149.63, still in thinner fog. The last three cases keep 152 and change one
// condition each.
TEST(RenderBatching, AMeshWhollyInFullFogIsCulledOnlyWhereItWouldDrawTheClearColour) {
    // Fog from 60 to 150 (the defaults) and a unit box, whose bound reaches 0.87 from its centre.
    struct Case {
        const char* what;
        float z;
        bool sceneFog, materialFog, clearIsFog;
        bool culled;
    };
    const Case cases[] = {
        {"wholly past the fog's end", 152.0f, true, true, true, true},
        {"reaching back into thinner fog", 150.5f, true, true, true, false},
        {"cleared to another colour", 152.0f, true, true, false, false},
        {"in a scene without fog", 152.0f, false, true, true, false},
        {"of a material the fog leaves alone", 152.0f, true, false, true, false},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps fog settings and culling counts from carrying over.
        RenderScene s;
        s.render.settings().fog = c.sceneFog;
        s.camera.clearColor = c.clearIsFog ? s.render.settings().fogColor : Color{1.0f, 0.0f, 0.0f, 1.0f};
        auto mat = makeMaterial({1, 1, 1, 1});
        mat->fog = c.materialFog;
        s.addRenderer(makeBox(), mat, {0, 0, c.z});
        s.frame();
        EXPECT_EQ(s.render.stats().culled, c.culled ? 1 : 0) << c.what;
    }
}

TEST(RenderBatching, CullingFollowsARendererThatIsRescaledReparentedOrGivenAnotherMesh) {
    // Behind the camera, 2.3 units from the near plane: a unit box is culled, one of radius
    // past that reaches into the view. The bound is kept between frames, so each change must
    // reach it.
    RenderScene s;
    auto mat = makeMaterial({1, 1, 1, 1});
    MeshRenderer& r = s.addRenderer(makeBox(), mat, {0, 0, -2});
    Transform& t = r.transform();
    // Draws a frame first, so the count reflects the latest change. With a single renderer in the
    // scene it is either 1 or 0.
    const auto culled = [&] {
        s.frame();
        return s.render.stats().culled == 1;
    };
    EXPECT_TRUE(culled());
    // Three times the size gives a radius of 2.6, more than the 2.3 to the near plane.
    t.setLocalScale(Vec3(3));
    EXPECT_FALSE(culled());
    t.setLocalScale(Vec3(1));
    EXPECT_TRUE(culled());

    GameObject& parent = s.engine.createObject("Parent");
    parent.transform().setLocalScale(Vec3(3));
    // Passing false keeps the local values as they are, so the parent's scale of 3 now applies to
    // the child's size and its offset: -0.7 becomes -2.1.
    t.setParent(&parent.transform(), false);
    t.setLocalPosition({0, 0, -0.7f}); // 2.1 behind, 2.4 from the near plane, radius 2.6
    EXPECT_FALSE(culled());
    // Only the parent changes here. The child moves to 0.7 behind with radius 0.87, while the near
    // plane is 1.0 away.
    parent.transform().setLocalScale(Vec3(1));
    EXPECT_TRUE(culled());
    parent.transform().setPosition({0, 0, 8}); // a plain move of the parent carries it into view
    EXPECT_FALSE(culled());
    parent.transform().setPosition({0, 0, 0});
    EXPECT_TRUE(culled());

    // The transform stays untouched, so the new bound can come from the mesh change alone.
    r.setMesh(makeBox(Vec3(6)));
    EXPECT_FALSE(culled());
    r.setMesh(makeBox());
    EXPECT_TRUE(culled());
}

TEST(RenderBatching, EqualRenderersDrawInCreationOrderAsOthersComeAndGo) {
    // The instances of one draw keep a steady order from frame to frame, whatever was hidden,
    // destroyed or shown around them.
    RenderScene s;
    auto mat = makeMaterial({1, 1, 1, 1});
    auto other = makeMaterial({0, 1, 0, 1});
    const auto box = makeBox();
    std::vector<MeshRenderer*> rs;
    // Even numbers take mat and odd ones other, and x equals the creation number, so the x values
    // read back later tell which object was drawn where.
    for (int i = 0; i < 6; ++i) rs.push_back(&s.addRenderer(box, i % 2 ? other : mat, {static_cast<float>(i), 0, 10}));
    s.frame();
    s.engine.destroy(rs[2]->gameObject());
    rs[3]->setEnabled(false);
    s.frame();
    rs[3]->setEnabled(true);
    MeshRenderer& late = s.addRenderer(box, mat, {9, 0, 10});
    late.setEnabled(false); // hidden and shown again before it was ever drawn
    late.setEnabled(true);
    s.frame();
    const auto xsOf = [&](const Material* m) {
        std::vector<float> xs;
        const auto& list = s.render.lastList();
        for (const DrawCommand& c : list.commands) {
            if (c.material != m) continue;
            // The fourth column of an instance's matrix is its position.
            for (std::uint32_t i = c.first; i < c.first + c.count; ++i) xs.push_back(list.instances[i][3].x);
        }
        return xs;
    };
    // 2 was destroyed and 9 was created last, so it comes at the end.
    EXPECT_EQ(xsOf(mat.get()), (std::vector<float>{0, 4, 9}));
    // 3 returns to its place between 1 and 5. Appending it when it was enabled again would give 1,
    // 5, 3.
    EXPECT_EQ(xsOf(other.get()), (std::vector<float>{1, 3, 5}));
    EXPECT_EQ(s.render.rendererCount(), 6u);
}

TEST(RenderBatching, OpaqueFirstThenTransparentByQueue) {
    RenderScene s;
    auto glass = makeMaterial({1, 1, 1, 0.5f});
    glass->blend = BlendMode::Alpha;
    auto glow = makeMaterial({1, 1, 1, 1});
    glow->blend = BlendMode::Additive;
    glow->renderQueue = -1;
    auto solid = makeMaterial({1, 1, 1, 1});
    solid->renderQueue = 5;
    const auto box = makeBox();
    // All three share one position and are created in the reverse of the expected order, so
    // neither depth nor creation order can produce the result.
    s.addRenderer(box, glass, {0, 0, 10});
    s.addRenderer(box, glow, {0, 0, 10});
    s.addRenderer(box, solid, {0, 0, 10});
    const auto& f = s.frame();
    ASSERT_EQ(f.drawCalls(), 3);
    // Solid has the highest queue of the three and still comes first: being opaque counts before
    // the queue, which then puts glow at -1 ahead of glass.
    EXPECT_EQ(f.batches[0].material, solid.get());
    EXPECT_EQ(f.batches[1].material, glow.get());
    EXPECT_EQ(f.batches[2].material, glass.get());
}

TEST(RenderBatching, OpaqueDrawsGoNearestFirstWithinTheirMaterialAndTransparentOnesKeepTheirOrder) {
    // Near things first let the depth test skip the pixels they hide. Only the order inside a
    // material moves: each mesh's instances by depth, then the meshes by their nearest instance.
    RenderScene s;
    s.camera.transform().setPosition({0, 0, -5});
    auto a = makeMaterial({1, 0, 0, 1});
    auto b = makeMaterial({0, 1, 0, 1});
    auto glass = makeMaterial({1, 1, 1, 0.5f});
    glass->blend = BlendMode::Alpha;
    const auto box = makeBox(), sphere = makeSphere();
    // Created out of depth order, so creation order cannot pass for sorting by depth.
    for (float z : {30.0f, 10.0f, 20.0f}) s.addRenderer(box, a, {0, 0, z});
    s.addRenderer(sphere, a, {1, 0, 5}); // nearer than every box of its material
    // The box at 2 is nearer than anything using material a, yet b's draw must stay behind a's:
    // depth does not reorder materials.
    for (float z : {8.0f, 2.0f}) s.addRenderer(box, b, {2, 0, z});
    for (float z : {3.0f, 9.0f}) s.addRenderer(box, glass, {0, 1, z});
    s.frame();
    const RenderList& list = s.render.lastList();
    struct Draw {
        const Material* material;
        const Mesh* mesh;
        std::vector<float> zs;
        // Compares material and mesh by address and the depths in sequence, so one EXPECT_EQ
        // checks grouping and order together.
        bool operator==(const Draw&) const = default;
    };
    const auto drawsOf = [&list] {
        std::vector<Draw> out;
        for (const DrawCommand& c : list.commands) {
            Draw d{c.material, c.mesh, {}};
            for (std::uint32_t i = c.first; i < c.first + c.count; ++i) d.zs.push_back(list.instances[i][3].z);
            out.push_back(d);
        }
        return out;
    };
    std::vector<Draw> draws = drawsOf();
    // Material groups stay in key order (a before b: made first); glass after every opaque draw.
    const std::vector<Draw> want = {{a.get(), sphere.get(), {5}},
                                    {a.get(), box.get(), {10, 20, 30}},
                                    {b.get(), box.get(), {2, 8}},
                                    {glass.get(), box.get(), {3, 9}}};
    EXPECT_EQ(draws, want);

    // The camera turns round: the same objects, the other way about.
    s.camera.transform().setPosition({0, 0, 40});
    // Seen from z 40 looking back, the boxes at 30, 20 and 10 are 10, 20 and 30 away and the
    // sphere at 5 is 35 away. Both the instances and the two meshes therefore swap order.
    s.camera.transform().setRotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
    s.frame();
    draws = drawsOf();
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[0], (Draw{a.get(), box.get(), {30, 20, 10}}));
    EXPECT_EQ(draws[1], (Draw{a.get(), sphere.get(), {5}}));
}

TEST(RenderBatching, CamerasDrawInDepthOrderAndDisabledOnesNot) {
    RenderScene s;
    s.camera.depth = 5;
    Camera& back = s.engine.createObject("Back").addComponent<Camera>();
    // Created after the scene's camera but lower in depth, so it draws first. Its red clear colour
    // identifies it in the recorded views.
    back.depth = -1;
    back.clearColor = {1, 0, 0, 1};
    Camera& off = s.engine.createObject("Off").addComponent<Camera>();
    off.depth = 10;
    off.setEnabled(false);
    const auto& f = s.frame();
    ASSERT_EQ(f.views.size(), 2u);
    EXPECT_EQ(f.views[0].clear, (Color{1, 0, 0, 1}));
    // The main camera is the enabled one with the highest depth: 5 wins while the camera at 10 is
    // disabled, and loses once that one is enabled.
    EXPECT_EQ(Camera::main(s.engine), &s.camera);
    off.setEnabled(true);
    EXPECT_EQ(Camera::main(s.engine), &off);
}

TEST(RenderBatching, NoCameraStillClearsTheScreen) {
    RenderScene s;
    s.camera.setEnabled(false);
    s.addRenderer(makeBox(), makeMaterial({1, 1, 1, 1}), {0, 0, 10});
    const auto& f = s.frame();
    // The recorded frame holds one view for the clear, while the statistics count none because no
    // camera drew.
    EXPECT_EQ(f.views.size(), 1u);
    EXPECT_EQ(f.drawCalls(), 0);
    EXPECT_EQ(s.render.stats().views, 0);
}

TEST(RenderBatching, SteadyFrameAllocatesNothing) {
    if (!allocationCounting()) GTEST_SKIP() << "allocation counting is off under the sanitizer";
    RenderScene s;
    const auto box = makeBox(), sphere = makeSphere();
    auto a = makeMaterial({1, 0, 0, 1}), b = makeMaterial({0, 1, 0, 1});
    b->blend = BlendMode::Alpha;
    // Two meshes and two materials, one of them transparent, at many depths, so grouping and both
    // kinds of ordering run in the measured frames.
    for (int i = 0; i < 50; ++i) s.addRenderer(i % 2 ? box : sphere, i % 3 ? a : b, Vec3(i % 7, i % 5, 20 + i));
    GameObject& fx = s.engine.createObject("Sparks");
    fx.transform().setPosition({0, 0, 10});
    auto& ps = fx.addComponent<ParticleSystem>();
    ps.setMaxParticles(64); // saturated: the same count every frame
    // 400 a second living half a second would be 200 particles, well above the limit of 64, so the
    // limit sets the count.
    ps.emissionRate = 400;
    ps.startLifetime = {0.5f, 0.5f};
    GameObject& label = s.engine.createObject("Score");
    label.transform().setPosition({0, 1, 8});
    label.addComponent<TextMesh>("+250");

    for (int i = 0; i < 120; ++i) s.engine.frame(); // warm up: particles reach a steady count
    // Taken after the warm-up, when buffers have grown to the size this scene needs. The counter
    // covers the whole process, so an allocation on another thread would show up too.
    const std::size_t before = allocationCount();
    for (int i = 0; i < 10; ++i) {
        // Simulation and rendering are called directly rather than through a whole engine frame,
        // so the measurement covers these two alone.
        ps.simulate(1.0f / 60.0f);
        s.render.render(s.engine);
    }
    EXPECT_EQ(allocationCount(), before);
    // Without this the test could pass with no particles drawn, having measured less than it
    // claims.
    EXPECT_GT(s.render.stats().particles, 0);
}

} // namespace
} // namespace eng::test
