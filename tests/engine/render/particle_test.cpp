#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Particles : RenderScene {
    ParticleSystem& add(const Vec3& at = {0, 0, 10}, bool playOnAwake = false) {
        GameObject& o = engine.createObject("Effect");
        o.transform().setPosition(at);
        // Hidden while its settings are filled in, as a template builder would.
        o.setActive(false);
        // playOnAwake must be set before the object is shown, because setActive(true) below is
        // what starts the system.
        auto& ps = o.addComponent<ParticleSystem>();
        ps.playOnAwake = playOnAwake;
        ps.looping = false;
        ps.emissionRate = 0;
        ps.burstCount = 10;
        ps.startLifetime = {0.5f, 0.5f};
        o.setActive(true);
        return ps;
    }
};

TEST(RenderParticles, BurstPlaysOnceAndTheSystemEndsWhenItsParticlesDie) {
    Particles s;
    ParticleSystem& ps = s.add();
    EXPECT_FALSE(ps.isPlaying());
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0u); // the burst comes with the next simulation step
    ps.simulate(kDt);
    EXPECT_EQ(ps.particleCount(), 10u);
    ps.play(); // already playing: no second burst
    ps.simulate(kDt);
    EXPECT_EQ(ps.particleCount(), 10u);

    // 40 steps are 0.67 s, enough for the particles to die but not for the duration to pass. The
    // next 30 bring the total to 1.2 s, and then the system may end.
    for (int i = 0; i < 40; ++i) ps.simulate(kDt); // past the 0.5 s lifetime and 1 s duration
    for (int i = 0; i < 30; ++i) ps.simulate(kDt);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());

    ps.play(); // a finished system plays again
    ps.simulate(kDt);
    EXPECT_EQ(ps.particleCount(), 10u);
}

TEST(RenderParticles, StopEndsEmissionAndLetsParticlesFadeUnlessCleared) {
    Particles s;
    ParticleSystem& ps = s.add();
    ps.looping = true;
    ps.emissionRate = 60;
    ps.startLifetime = {2.0f, 2.0f};
    ps.play();
    for (int i = 0; i < 30; ++i) ps.simulate(kDt);
    // After 0.5 s at 60 a second about 30 have joined the burst of 10, and none has reached its
    // lifetime of 2 s.
    const std::size_t alive = ps.particleCount();
    EXPECT_GT(alive, 10u);
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    ps.simulate(kDt);
    EXPECT_EQ(ps.particleCount(), alive); // no new ones, old ones live on
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(RenderParticles, PlayOnAwakeStartsWhenShownAndEmitsFromTheObject) {
    Particles s;
    ParticleSystem& ps = s.add({3, 4, 10}, true);
    EXPECT_TRUE(ps.isPlaying());
    s.engine.frame();
    // Stops the test if there are no particles, as the position of particle 0 is read next.
    ASSERT_EQ(ps.particleCount(), 10u);
    // A cone of radius 0: every particle starts at the object, then flies within 25 degrees of +z.
    const Vec3 start = ps.particlePosition(0);
    EXPECT_NEAR(glm::distance(start, Vec3(3, 4, 10)), 0.0f, 1e-5f);
    s.engine.frame();
    const Vec3 p = ps.particlePosition(0);
    // Within 25 degrees the sideways distance is less than half the forward one. The check also
    // fails if the particle has not moved at all.
    EXPECT_GT(p.z - 10.0f, glm::length(Vec3(p.x - 3.0f, p.y - 4.0f, 0.0f)));
}

TEST(RenderParticles, PoolIsAHardLimit) {
    Particles s;
    ParticleSystem& ps = s.add();
    ps.setMaxParticles(100);
    ps.burstCount = 500;
    ps.play();
    ps.simulate(kDt);
    EXPECT_EQ(ps.particleCount(), 100u);
    // 500 asked for less 100 places leaves 400 dropped.
    EXPECT_EQ(ps.droppedCount(), 400u);
    EXPECT_EQ(ps.maxParticles(), 100);

    LogCapture log;
    logSetEcho(false);
    ps.setMaxParticles(0);
    logSetEcho(true);
    EXPECT_EQ(ps.maxParticles(), 1);
    EXPECT_TRUE(log.contains("clamped"));
}

TEST(RenderParticles, EmissionRateAndGravity) {
    Particles s;
    ParticleSystem& ps = s.add();
    ps.burstCount = 0;
    ps.emissionRate = 30;
    ps.duration = 1.0f;
    ps.startLifetime = {5, 5};
    ps.startSpeed = {0, 0};
    ps.gravity = {0, -10, 0};
    ps.play();
    for (int i = 0; i < 90; ++i) ps.simulate(kDt); // 1.5 s: emission stopped after 1 s
    // One second at 30 gives 30 particles, and with a 5 s lifetime none has died. One more or less
    // is allowed for rounding at the step edges.
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 30.0, 1.0);
    // They start at y 0 without speed, so gravity alone must have taken them below it.
    for (std::size_t i = 0; i < ps.particleCount(); ++i) EXPECT_LT(ps.particlePosition(i).y, 0.0f);
}

TEST(RenderParticles, SystemsSharingAMaterialAreOneDraw) {
    Particles s;
    auto spark = makeMaterial({1, 1, 0, 1});
    spark->blend = BlendMode::Additive;
    ParticleSystem& a = s.add({-2, 0, 10});
    ParticleSystem& b = s.add({2, 0, 10});
    ParticleSystem& c = s.add({0, 0, 10});
    a.setMaterial(spark);
    b.setMaterial(spark);
    // c was given no material, so it draws with the default one and apart from a and b.
    for (ParticleSystem* p : {&a, &b, &c}) p->play();
    const auto& f = s.frame();
    ASSERT_EQ(f.drawCalls(), 2); // spark, and the default glow of c
    EXPECT_EQ(f.countFor(spark.get()), 20u);
    EXPECT_EQ(s.render.stats().particles, 30);
    // Each particle is written as four corners.
    EXPECT_EQ(s.render.lastList().quads.size(), 30u * 4);
}

TEST(RenderParticles, QuadsFaceTheCamera) {
    Particles s;
    ParticleSystem& ps = s.add({0, 0, 10});
    ps.burstCount = 1;
    // One particle, not moving, so the quad's centre is known exactly.
    ps.startSpeed = {0, 0};
    ps.startSize = {2, 2};
    ps.play();
    s.frame();
    const auto& q = s.render.lastList().quads;
    ASSERT_EQ(q.size(), 4u);
    // The camera looks along +z: the quad lies in the xy plane, 2 x 2, wound toward the camera.
    for (const QuadVertex& v : q) EXPECT_NEAR(v.position.z, 10.0f, 1e-4f);
    // Corners 0 and 2 are opposite each other, so their difference is the full size in x and in y.
    EXPECT_NEAR(q[2].position.x - q[0].position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(q[2].position.y - q[0].position.y, 2.0f, 1e-4f);
    const Vec3 n = glm::cross(q[1].position - q[0].position, q[2].position - q[0].position);
    EXPECT_LT(n.z, 0.0f); // front face normal points back at the camera
}

TEST(RenderParticles, EffectsLeaveTheGameRandomAlone) {
    Particles s;
    s.engine.random().initState(7);
    const int expected = s.engine.random().range(0, 1000);
    // Seeding again replays the same sequence. If the particles drew even one number from the
    // engine's generator, the value below would very likely differ.
    s.engine.random().initState(7);
    ParticleSystem& ps = s.add();
    ps.burstCount = 50;
    ps.play();
    ps.simulate(kDt);
    EXPECT_EQ(s.engine.random().range(0, 1000), expected);
}

TEST(RenderParticles, DestroyWhenDoneRemovesTheObject) {
    Particles s;
    ParticleSystem& ps = s.add();
    ps.destroyWhenDone = true;
    ps.play();
    GameObject& o = ps.gameObject();
    // The plain reference o must not be used once the object is gone. Ref can be tested afterwards
    // and then reads as false.
    Ref<GameObject> ref(o);
    s.engine.runFrames(120);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace eng::test

namespace eng::test {
namespace {

// A share below 1 hides particles from the picture only: the same particles are emitted, they
// move and die as before, and the system ends at the same step; a third of them are drawn.
// (Each system's generator is seeded by its id, so the two runs draw alike only where the
// ranges leave nothing to chance: the sizes are drawn and the motion is fixed.)
TEST(RenderParticles, ADrawnShareHidesParticlesWithoutChangingTheirRun) {
    std::vector<Vec3> paths[2];
    std::size_t drawn[2] = {0, 0};
    int endedAt[2] = {0, 0};
    for (const bool thin : {false, true}) {
        Particles s;
        s.render.setParticleShare(thin ? 0.34f : 1.0f);
        ParticleSystem& ps = s.add();
        ps.burstCount = 30;
        ps.startLifetime = {0.4f, 0.4f};
        ps.startSpeed = {2.0f, 2.0f};
        ps.startSize = {0.5f, 1.5f};
        ps.coneAngle = 0.0f;
        ps.play();
        ps.simulate(kDt);
        std::vector<QuadVertex> quads;
        ps.appendQuads(quads, Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1));
        for (std::size_t q = 0; q + 3 < quads.size(); q += 4) {
            drawn[thin] += quads[q].position != quads[q + 2].position ? 1 : 0;
        }
        for (int step = 1; ps.isPlaying() && step < 200; ++step) {
            for (std::size_t i = 0; i < ps.particleCount(); ++i) paths[thin].push_back(ps.particlePosition(i));
            ps.simulate(kDt);
            endedAt[thin] = step;
        }
    }
    EXPECT_EQ(paths[0], paths[1]);
    EXPECT_EQ(endedAt[0], endedAt[1]);
    EXPECT_EQ(drawn[0], 30u);
    EXPECT_EQ(drawn[1], 11u); // the first, then about one in three
}

} // namespace
} // namespace eng::test
