/*
 * Checks how gears and lasers swing while the run carries them along z. Gears hang on an arm from
 * a pivot on the track axis, on the wall read from the current bike, while lasers either keep
 * their placed angle or sweep. Starting phases are predicted by a second generator given the seed
 * the object is expected to use. Zero-length frames let start-up happen without any movement, so
 * starting values can be read or replaced before time passes.
 */
#include <cmath>

#include "engine/core/log.h"
#include "game/bike/bike.h"
#include "game/track/gear.h"
#include "game/track/laser.h"
#include "track_fixture.h"

namespace {

struct GearLaserTest : TrackFixture {
    Bike* bike = nullptr;

    void SetUp() override {
        TrackFixture::SetUp();
        // Only its wall is read; disabled so it never starts riding.
        bike = &object("Bike", eng::Vec3(0.0f, 5.0f, 0.0f)).addComponent<Bike>();
        bike->setEnabled(false);
        Bike::CurrentPlayerBike = bike;
    }
    // The current bike is static and outlives the engine, so it is cleared here before the bike
    // goes with the fixture. The comparison leaves it alone if a test has already changed it.
    void TearDown() override {
        if (Bike::CurrentPlayerBike == bike) Bike::CurrentPlayerBike = nullptr;
    }
    Gear& makeGear(float z) {
        return object("Gear", eng::Vec3(0.0f, 0.0f, z)).addComponent<Gear>();
    }
    Laser& makeLaser(float z, float angle, bool swing) {
        Laser& l = object("Laser", eng::Vec3(0.0f, 0.0f, z), eng::euler(0.0f, 0.0f, angle)).addComponent<Laser>();
        l.Swing = swing;
        return l;
    }
};

} // namespace

TEST_F(GearLaserTest, GearDrawsPhaseAndSpeedFromTheNextSeed) {
    engine->random().initState(7);
    Gear& a = makeGear(100.0f);
    Gear& b = makeGear(100.0f);
    // A zero-length frame starts both gears without advancing the phase, so Arc1 still holds the
    // drawn value.
    engine->frame(0.0f);

    eng::Random expected;
    // Each gear raises the shared seed by one and restarts the generator from it: 7 becomes 8 for
    // the first gear and 9 for the second. The phase must be drawn before the extra speed, or both
    // values would differ.
    expected.initState(8);
    const float arcA = expected.range(0.0f, eng::kFullTurn);
    const float extraA = expected.range(2.0f, 10.0f);
    expected.initState(9);
    const float arcB = expected.range(0.0f, eng::kFullTurn);
    const float extraB = expected.range(2.0f, 10.0f);
    EXPECT_FLOAT_EQ(a.Arc1, arcA);
    EXPECT_FLOAT_EQ(a.ExteraSpeed, extraA);
    EXPECT_FLOAT_EQ(b.Arc1, arcB);
    EXPECT_FLOAT_EQ(b.ExteraSpeed, extraB);
    EXPECT_EQ(engine->random().seed(), 9);
    EXPECT_GE(a.ExteraSpeed, 2.0f);
    EXPECT_LE(a.ExteraSpeed, 10.0f);
}

TEST_F(GearLaserTest, GearSwingsOnTheWallOfItsPlacementAndRollsTheOtherWay) {
    bike->VerticalPos = 1.0f; // ceiling
    Gear& gear = makeGear(100.0f);
    engine->frame();
    // The wall is read once, at start, as an arm of length 4 pointing up. The loop and the last
    // check show that the later flip of the bike leaves it unchanged.
    EXPECT_EQ(gear.UpVector, eng::Vec3(0.0f, 4.0f, 0.0f));
    bike->VerticalPos = -1.0f; // the bike flips before the gear arrives

    float lowest = 1e9f;
    for (int i = 0; i < 120; ++i) {
        engine->frame();
        const eng::Vec3 p = gear.transform().position();
        lowest = std::min(lowest, p.y);
        // On the arm's circle around the travelling pivot, within ±60 degrees of the ceiling.
        EXPECT_NEAR(glm::length(eng::Vec2(p.x, p.y)), 4.0f, 1e-4f);
        EXPECT_NEAR(p.z, gear.tempPos.z, 1e-5f);
        // The roll is twice the swing angle and opposite in sign. With the swing within 60 degrees
        // the roll stays within 120, so zAngle doesn't wrap at 180.
        EXPECT_NEAR(zAngle(gear.transform().rotation()), -2.0f * gear.Arct2, 1e-2f);
        EXPECT_NEAR(std::atan2(-p.x, p.y) * eng::kRadToDeg, gear.Arct2, 1e-2f);
        EXPECT_LE(std::abs(gear.Arct2), 60.0f);
    }
    // At 60 degrees from straight up the arm reaches a height of 4 * cos(60) = 2, the lowest point
    // allowed.
    EXPECT_GE(lowest, 2.0f - 1e-4f);
    EXPECT_EQ(gear.UpVector, eng::Vec3(0.0f, 4.0f, 0.0f));
}

TEST_F(GearLaserTest, GearOnTheFloorHangsBelowTheAxis) {
    bike->VerticalPos = -1.0f;
    Gear& gear = makeGear(100.0f);
    frames(30);
    EXPECT_EQ(gear.UpVector, eng::Vec3(0.0f, -4.0f, 0.0f));
    EXPECT_LE(gear.transform().position().y, -2.0f + 1e-4f);
}

TEST_F(GearLaserTest, GearPhaseGrowsWithRunAndExtraSpeed) {
    Gear& gear = makeGear(300.0f);
    engine->frame(0.0f);
    // Replaces the random draw after start-up. With run speed 40 and extra speed 6 the phase gains
    // 1.38 a second, 0.69 in this half-second frame.
    gear.ExteraSpeed = 6.0f;
    const float before = gear.Arc1;
    engine->frame(0.5f);
    EXPECT_NEAR(gear.Arc1 - before, 0.5f * 1.38f, 1e-5f);
    // The pivot moves by the run speed alone, 40 * 0.5 = 20; the extra speed affects just the
    // phase.
    EXPECT_NEAR(gear.tempPos.z, 300.0f - 20.0f, 1e-4f);
}

TEST_F(GearLaserTest, GearPoseStillChangesInTheFrameItIsDestroyed) {
    Gear& gear = makeGear(-39.0f);
    eng::Ref<eng::GameObject> ref(gear.gameObject());
    // Starts the gear at -39, where it survives, so the pose before the last step can be stored.
    engine->frame(0.0f);
    const eng::Vec3 posBefore = gear.transform().position();
    const eng::Quat rotBefore = gear.transform().rotation();
    bool seen = false;
    // The half-second frame takes the gear to -59 and marks it destroyed, but it still exists in
    // the late hook. The flag proves that these checks ran, since the lambda returns early when
    // the object is gone.
    object("Probe").addComponent<LateProbe>().onLate = [&] {
        if (!ref) return;
        seen = true;
        EXPECT_TRUE(ref->destroyed());
        EXPECT_NE(ref->transform().position(), posBefore);
        EXPECT_FALSE(sameRotation(ref->transform().rotation(), rotBefore, 1e-7f));
        EXPECT_NEAR(ref->transform().position().z, -59.0f, 1e-4f);
    };
    engine->frame(0.5f);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(ref);
}

TEST_F(GearLaserTest, GearWithoutBikeSwingsOnTheFloor) {
    Bike::CurrentPlayerBike = nullptr;
    eng::LogCapture log;
    Gear& gear = makeGear(100.0f);
    engine->frame();
    EXPECT_EQ(gear.UpVector, eng::Vec3(0.0f, -4.0f, 0.0f));
    EXPECT_TRUE(log.contains("no player bike"));
}

TEST_F(GearLaserTest, LaneLaserKeepsItsAngle) {
    Laser& laser = makeLaser(100.0f, 25.0f, false);
    for (int i = 0; i < 60; ++i) {
        engine->frame();
        EXPECT_NEAR(zAngle(laser.transform().rotation()), 25.0f, 1e-3f);
    }
    EXPECT_NEAR(laser.transform().position().z, 60.0f, 1e-2f);
}

TEST_F(GearLaserTest, SweepingLaserSweepsFromItsFirstFrame) {
    engine->random().initState(3);
    Laser& laser = makeLaser(100.0f, -50.0f, true);
    eng::Random expected;
    expected.initState(4);
    float arc = expected.range(0.0f, eng::kFullTurn);

    // The placed angle of -50 is replaced at once: the first frame already advances the phase by
    // 1.6 * dt and sets the angle to sin(phase) * 60.
    engine->frame();
    EXPECT_EQ(engine->random().seed(), 4);
    arc += 40.0f * 0.04f * dt();
    EXPECT_NEAR(laser.Arc1, arc, 1e-5f);
    EXPECT_NEAR(zAngle(laser.transform().rotation()), std::sin(arc) * 60.0f, 1e-3f);

    float lo = 1e9f, hi = -1e9f;
    // After 201 frames the laser has gone from z = 100 to about -34, so it is still above its
    // limit of -40 while its angle is read.
    for (int i = 0; i < 200; ++i) { // 3.3 s: a full sweep period at speed 40 is about 3.9 s
        engine->frame();
        const float a = zAngle(laser.transform().rotation());
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    EXPECT_GE(lo, -60.0f - 1e-3f);
    EXPECT_LE(hi, 60.0f + 1e-3f);
    EXPECT_GT(hi - lo, 60.0f);
}
