/*
 * Checks small track props one at a time: swinging, spinning, delayed destruction, material
 * scrolling and what a pickup does on contact. Most tests build one or two objects, set public
 * fields before the first frame, then step time and compare the result with a value worked out by
 * hand. Bad set-up, such as a negative delay or no renderer, is checked through captured log text.
 * Start-up happens in the first frame, so a field it sets must be overridden after that frame.
 */
#include "engine/core/log.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/destroy_with_delay.h"
#include "game/track/move_material.h"
#include "game/track/pickup_base.h"
#include "game/track/spin.h"
#include "game/track/swing_a.h"
#include "track_fixture.h"

using PropsTest = TrackFixture;

TEST_F(PropsTest, SwingGoesFromOneEndToTheOtherEachSecondAndBack) {
    const eng::Vec3 centre(3.0f, 1.0f, 2.0f);
    // Unit length (0.36 + 0.64 = 1), so the dot product below gives the distance along the line
    // directly.
    const eng::Vec3 axis(0.6f, 0.8f, 0.0f);
    eng::GameObject& o = object("Swing", centre);
    Swing_A& swing = o.addComponent<Swing_A>();
    swing.Axis = axis;
    swing.Radius = 2.0f;
    // Still 0 before the first frame; start-up then picks the direction, as the swing moves in
    // that same frame.
    EXPECT_EQ(swing.Direction, 0);

    // Signed distance from the centre along the axis, after each of the first frames.
    auto along = [&] { return glm::dot(o.transform().position() - centre, axis); };
    engine->frame();
    EXPECT_EQ(swing.InitPosition, centre);
    EXPECT_NEAR(along(), -1.0f + 2.0f * dt(), 1e-4f) << "starts one unit behind its start point";
    frames(29);
    EXPECT_NEAR(along(), 0.0f, 1e-3f);
    frames(31); // past the end, clamped there, then turned
    // The tolerance is one frame of movement, 2 * dt or about 0.033, because rounding may put the
    // turn one frame earlier or later.
    EXPECT_NEAR(along(), 1.0f, 2.0f * dt() + 1e-4f);
    EXPECT_EQ(swing.Direction, -1);
    frames(30);
    EXPECT_NEAR(along(), 0.0f, 2.0f * dt() + 1e-3f);
    frames(30);
    EXPECT_NEAR(along(), -1.0f, 2.0f * dt() + 1e-3f);
    // Never off the line, never past its ends.
    for (int i = 0; i < 200; ++i) {
        engine->frame();
        const eng::Vec3 off = o.transform().position() - centre;
        EXPECT_NEAR(glm::length(off - axis * glm::dot(off, axis)), 0.0f, 1e-4f);
        EXPECT_LE(std::abs(glm::dot(off, axis)), 1.0f + 1e-4f);
    }
}

TEST_F(PropsTest, SwingWithoutDirectionHoldsStill) {
    eng::GameObject& o = object("Swing", eng::Vec3(1.0f, 0.0f, 0.0f));
    Swing_A& swing = o.addComponent<Swing_A>();
    swing.Axis = eng::Vec3(1.0f, 0.0f, 0.0f);
    engine->frame();
    // Set after the first frame, since start-up would overwrite an earlier 0.
    swing.Direction = 0;
    const eng::Vec3 held = o.transform().position();
    frames(10);
    EXPECT_EQ(o.transform().position(), held);
    // Lerp holds the single step of the first frame, which shows that the ten later frames added
    // nothing.
    EXPECT_FLOAT_EQ(swing.Lerp, dt());
}

TEST_F(PropsTest, SpinTurnsAboutItsOwnAxesAndNotAtAllByDefault) {
    const eng::Quat start = eng::euler(0.0f, 0.0f, 40.0f);
    eng::GameObject& still = object("Still", eng::Vec3(0.0f), start);
    still.addComponent<Spin>();
    eng::GameObject& turning = object("Turning", eng::Vec3(0.0f), start);
    turning.addComponent<Spin>().AngularVelocity = eng::Vec3(0.0f, 90.0f, 0.0f);
    engine->frame(0.25f);
    EXPECT_TRUE(sameRotation(still.transform().rotation(), start));
    // 90 degrees a second for 0.25 s is 22.5. The turn is multiplied on the right, so it is about
    // the object's own axes, already tilted by 40 degrees.
    EXPECT_TRUE(sameRotation(turning.transform().rotation(), start * eng::euler(0.0f, 22.5f, 0.0f)));
}

TEST_F(PropsTest, DestroyWithDelayWaitsItsDelay) {
    eng::GameObject& byDefault = object("Puff");
    byDefault.addComponent<DestroyWithDelay>();
    eng::GameObject& quick = object("Spark");
    quick.addComponent<DestroyWithDelay>().Delay = 0.5f;
    eng::Ref<eng::GameObject> a(byDefault), b(quick);

    // Frame counts are chosen to fall clearly on either side of each deadline, 0.5 s and the
    // default of 2 s, so rounding in the summed frame times can't change the outcome.
    frames(27); // 0.45 s
    EXPECT_TRUE(b);
    frames(6); // 0.55 s
    EXPECT_FALSE(b);
    frames(80); // 1.88 s
    EXPECT_TRUE(a);
    frames(12); // 2.08 s
    EXPECT_FALSE(a);
}

TEST_F(PropsTest, DestroyWithNegativeDelayIsReportedAndGoesAtOnce) {
    eng::LogCapture log;
    eng::GameObject& o = object("Puff");
    o.addComponent<DestroyWithDelay>().Delay = -1.0f;
    eng::Ref<eng::GameObject> ref(o);
    // One frame is enough: a negative delay is logged and then treated as already over.
    engine->frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.contains("negative Delay"));
}

TEST_F(PropsTest, MoveMaterialScrollsOnlyItsOwnCopy) {
    const eng::MaterialPtr shared = eng::makeMaterial(eng::Color{});
    shared->mainTextureOffset = eng::Vec2(0.5f, 0.0f);
    eng::GameObject& scrolled = object("Lights");
    eng::MeshRenderer& renderer = scrolled.addComponent<eng::MeshRenderer>(nullptr, shared);
    scrolled.addComponent<MoveMaterial>().delta = eng::Vec2(0.2f, -1.0f);
    eng::GameObject& other = object("Wall");
    eng::MeshRenderer& otherRenderer = other.addComponent<eng::MeshRenderer>(nullptr, shared);

    engine->frame(0.25f);
    // The second frame shows that the offset accumulates, starting from the shared material's
    // value: x is 0.5 + 0.2 * 0.5 = 0.6 and y is 0 - 1 * 0.5 = -0.5.
    engine->frame(0.25f);
    EXPECT_FLOAT_EQ(renderer.material()->mainTextureOffset.x, 0.6f);
    EXPECT_FLOAT_EQ(renderer.material()->mainTextureOffset.y, -0.5f);
    // The other renderer still holds the original material, and its offset is unchanged, so the
    // scrolling was done on a copy.
    EXPECT_EQ(otherRenderer.material(), shared);
    EXPECT_EQ(shared->mainTextureOffset, eng::Vec2(0.5f, 0.0f));
}

TEST_F(PropsTest, MoveMaterialWithoutRendererIsReported) {
    eng::LogCapture log;
    object("Bare").addComponent<MoveMaterial>().delta = eng::Vec2(1.0f, 0.0f);
    frames(2);
    // Two frames but one message: the report is not repeated per frame.
    EXPECT_EQ(log.count("has no mesh renderer"), 1u);
}

TEST_F(PropsTest, GoldLeavesCollectingToTheBike) {
    eng::GameObject& gold = object("Gold", eng::Vec3(0.0f, -5.0f, 30.0f));
    PickupBase& pickup = gold.addComponent<PickupBase>();
    eng::GameObject& bike = object("Bike", eng::Vec3(0.0f, -5.0f, 0.0f));
    bike.setTag("PlayerCar");
    eng::SphereCollider& body = bike.addComponent<eng::SphereCollider>();
    engine->frame(0.25f);
    const eng::Vec3 before = gold.transform().position();
    // Called directly, so no physics overlap is needed. No frame runs before the checks, so any
    // change would come from the handler itself and not from travel.
    pickup.onTriggerEnter(body);
    EXPECT_FALSE(gold.destroyed());
    EXPECT_TRUE(gold.activeSelf());
    EXPECT_EQ(gold.transform().position(), before);
}
