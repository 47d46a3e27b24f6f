/*
 * Drives gates and their switches through a headless engine and checks door travel, frame
 * rotation, sound, dust and lifetime. A test places a gate at some z, runs frames so the run speed
 * of 40 carries it towards the bike, then opens it directly, by key or through a switch. Door
 * positions are read in the gate's local space, so its travel doesn't disturb them. Sound and dust
 * are counted after a further frame, and destroyed objects are looked at after the frame that
 * removes them.
 */
#include <memory>

#include "engine/audio/null/null_backend.h"
#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/track/gate.h"
#include "game/track/gate_switch.h"
#include "track_fixture.h"

namespace {

constexpr const char* kOpenClip = "GateOpen";

// The gate and dust pointers follow the latest makeGate call, so leafX and the dust checks refer
// to that gate. The two materials let a test tell a ready switch from a used one by pointer.
struct GateTest : TrackFixture {
    Gate* gate = nullptr;
    eng::ParticleSystem* dust = nullptr;
    eng::MaterialPtr readyMat = eng::makeMaterial(eng::Color{1.0f, 0.0f, 0.0f, 1.0f});
    eng::MaterialPtr usedMat = eng::makeMaterial(eng::Color{0.0f, 1.0f, 0.0f, 1.0f});

    // A gate as a gate pattern places it: on the axis, frame and two leaves as children.
    Gate& makeGate(float z) {
        // Declared first, so it is destroyed last: wake-up comes as the function returns, when
        // frame, doors, dust and sound are all in place.
        eng::BuildScope build(*engine); // wake-up waits for the fields, as in a template
        eng::GameObject& o = object("Gate", eng::Vec3(0.0f, 0.0f, z));
        Gate& g = o.addComponent<Gate>();
        g.BaseGate = &child(o, "Frame", eng::Vec3(0.0f)).transform();
        g.Doors = {&child(o, "DoorR", eng::Vec3(0.0f)).transform(), &child(o, "DoorL", eng::Vec3(0.0f)).transform()};

        eng::ParticleSystem& d = child(o, "Dust", eng::Vec3(0.0f)).addComponent<eng::ParticleSystem>();
        d.playOnAwake = false;
        d.looping = false;
        // With no steady emission and no looping, particles come from bursts alone, so the count
        // tells how often the dust was played: 4 after one play, 8 after two. The fixed 10 second
        // lifetime keeps the first burst alive while the second is counted, and the cap of 32
        // leaves room for both.
        d.emissionRate = 0.0f;
        d.burstCount = 4;
        d.startLifetime = {10.0f, 10.0f};
        d.setMaxParticles(32);
        g.DustParticle = &d;

        auto clip = std::make_shared<eng::AudioClip>();
        clip->name = kOpenClip;
        clip->samples.assign(44100, 0.1f);
        o.addComponent<eng::AudioSource>().setClip(clip);
        gate = &g;
        dust = &d;
        return g;
    }
    GateSwitch& makeSwitch(float z, Gate& target) {
        eng::GameObject& o = object("Switch", eng::Vec3(2.0f, -5.8f, z));
        GateSwitch& s = o.addComponent<GateSwitch>();
        s.TargetGate = &target;
        s.QuadRenderer = &child(o, "Quad", eng::Vec3(0.0f)).addComponent<eng::MeshRenderer>(nullptr, readyMat);
        s.ActivateMat = usedMat;
        return s;
    }
    // Counts play events by clip name, summed since the engine was made, so a second opening shows
    // as 2.
    std::size_t openSounds() const { return eng::headlessAudio(*engine).count(eng::AudioEvent::Kind::Play, kOpenClip); }
    float leafX(int i) const { return gate->Doors[static_cast<std::size_t>(i)]->localPosition().x; }
};

} // namespace

TEST_F(GateTest, FrameTurnsToTheNextRandomWholeAngle) {
    for (int seed : {1, 2, 3, 40}) {
        SCOPED_TRACE(seed);
        engine->random().initState(seed);
        eng::Random expected;
        // A second generator with the same seed predicts the angle. This holds as long as the gate
        // makes the first draw after initState, so nothing else may draw in between.
        expected.initState(seed);
        const float angle = static_cast<float>(expected.range(-60, 60));
        Gate& g = makeGate(300.0f);
        engine->frame();
        EXPECT_TRUE(sameRotation(g.BaseGate->rotation(), eng::euler(0.0f, 0.0f, angle)));
        EXPECT_GE(angle, -60.0f);
        EXPECT_LT(angle, 60.0f);
        engine->destroy(g.gameObject());
    }
}

TEST_F(GateTest, OpenedHalfASecondBeforeArrivalHasItsLeavesHalfOpen) {
    // 20 units ahead at speed 40 is half a second away.
    makeGate(20.0f);
    engine->frame(0.0f);
    EXPECT_FLOAT_EQ(leafX(0), 3.0f);
    EXPECT_FLOAT_EQ(leafX(1), -3.0f);
    gate->OpenGate();
    frames(30);
    EXPECT_NEAR(gate->transform().position().z, 0.0f, 1e-3f);
    // The slide runs evenly from 3 to 8.3 in one second, so after 30 frames the leaf is at 3 + 0.5
    // * 5.3 = 5.65.
    EXPECT_NEAR(leafX(0), 5.65f, 1e-3f);
    EXPECT_NEAR(leafX(1), -5.65f, 1e-3f);
    // Now 70 frames since opening, past the full second, so this also checks that the slide stops
    // at 1. The gate is near z = -26.7 and not yet destroyed.
    frames(40);
    EXPECT_FLOAT_EQ(gate->slide, 1.0f);
    EXPECT_FLOAT_EQ(leafX(0), 8.3f);
    EXPECT_FLOAT_EQ(leafX(1), -8.3f);
}

TEST_F(GateTest, ShutGateStaysShutAndPassesShut) {
    makeGate(30.0f);
    eng::Ref<Gate> ref(gate);
    frames(60);
    EXPECT_FALSE(gate->Open);
    EXPECT_FLOAT_EQ(gate->slide, 0.0f);
    EXPECT_FLOAT_EQ(leafX(0), 3.0f);
    // After the first 60 frames the gate was at z = -10; these take it to -50, beyond its limit of
    // -40, so the reference must be empty.
    frames(60);
    EXPECT_FALSE(ref) << "gone behind the camera";
}

TEST_F(GateTest, SpaceTogglesTheDoorsWithoutDustOrSound) {
    makeGate(300.0f);
    eng::Input& input = engine->module<eng::Input>();
    input.queueKey(eng::Key::Space, true);
    engine->frame();
    EXPECT_TRUE(gate->Open);
    // The release between the presses makes the second one a new press rather than a key still
    // held.
    input.queueKey(eng::Key::Space, false);
    frames(30);
    EXPECT_GT(gate->slide, 0.4f);
    input.queueKey(eng::Key::Space, true);
    engine->frame();
    EXPECT_FALSE(gate->Open);
    input.queueKey(eng::Key::Space, false);
    // The doors had been opening for about 31 frames and close at the same rate, so 40 frames are
    // enough to bring the slide back to 0.
    frames(40);
    EXPECT_FLOAT_EQ(gate->slide, 0.0f);
    EXPECT_EQ(openSounds(), 0u);
    EXPECT_FALSE(dust->isPlaying());
}

TEST_F(GateTest, SwitchOpensItsGateOnceAndASecondSwitchPlaysTheEffectsAgain) {
    Gate& g = makeGate(80.0f);
    GateSwitch& first = makeSwitch(20.0f, g);
    GateSwitch& second = makeSwitch(20.0f, g);
    engine->frame();

    first.OpenGate();
    EXPECT_TRUE(first.Activated);
    EXPECT_TRUE(g.Open);
    EXPECT_EQ(first.QuadRenderer->material(), usedMat);
    // Both switches began with the same material object; the second still holding it shows that
    // the first swapped its pointer and did not recolour the shared material.
    EXPECT_EQ(second.QuadRenderer->material(), readyMat);
    engine->frame();
    EXPECT_EQ(openSounds(), 1u);
    EXPECT_EQ(dust->particleCount(), 4u);

    // Used: nothing more, not even the effects.
    first.OpenGate();
    engine->frame();
    EXPECT_EQ(openSounds(), 1u);
    EXPECT_EQ(dust->particleCount(), 4u);

    // The other switch, still ready, while the dust of the first opening still plays.
    ASSERT_TRUE(dust->isPlaying());
    second.OpenGate();
    EXPECT_TRUE(second.Activated);
    EXPECT_EQ(second.QuadRenderer->material(), usedMat);
    engine->frame();
    EXPECT_EQ(openSounds(), 2u);
    EXPECT_EQ(dust->particleCount(), 8u);
    EXPECT_TRUE(g.Open);
}

TEST_F(GateTest, SwitchWhoseGateIsGoneStillMarksItselfUsed) {
    Gate& g = makeGate(80.0f);
    GateSwitch& s = makeSwitch(20.0f, g);
    engine->destroy(g.gameObject());
    // Destruction is deferred to the end of a frame, so this frame must run before the switch can
    // find its target missing.
    engine->frame();
    eng::LogCapture log;
    s.OpenGate();
    EXPECT_TRUE(s.Activated);
    EXPECT_EQ(s.QuadRenderer->material(), usedMat);
    EXPECT_TRUE(log.contains("has no gate to open"));
}

TEST_F(GateTest, ALeafDestroyedOnItsOwnStopsTheSlideButNotTheTravel) {
    // The bike destroys the tagged part it hits, which for a gate is one leaf.
    Gate& g = makeGate(100.0f);
    engine->frame();
    // Taken while both doors exist, because the test goes on to watch the surviving leaf.
    eng::Transform* other = g.Doors[1].get();
    engine->destroy(g.Doors[0]->gameObject());
    engine->frame();
    EXPECT_FALSE(g.Doors[0]);
    const float otherX = other->localPosition().x;
    const float z = g.transform().position().z;
    g.OpenGate();
    engine->runFrames(30);
    EXPECT_FLOAT_EQ(other->localPosition().x, otherX); // both leaves must exist to slide
    EXPECT_LT(g.transform().position().z, z);
}
