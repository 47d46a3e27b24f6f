/*
 * Drives the bike with queued touches or keys and checks its path, speed, shadow and engine sound.
 * Input is queued first and takes effect in the frames that follow, so values read between the two
 * still belong to the earlier input. Speed checks compare neighbouring frames with a per-frame
 * factor: 1 - kDt for the settling that remains while coasting, and a further 1 - 10 * kDt when
 * braking. Distance from the axis tells wall from air, 5 being on the wall.
 */
#include <cmath>

#include "tests/game/bike/bike_fixture.h"

namespace {

// One steering input and the world side it must lead to. expectedSign multiplies x, so one
// comparison serves both sides: x = -2 with sign -1 gives 2, which passes the limit of 1.
struct SteerCase {
    const char* name;
    eng::InputPath path;
    bool ceiling;
    float touchX; // pixels; used on the touch path
    eng::Key key; // used on the keyboard path
    float expectedSign;
};

class SteerTest : public BikeFixture, public ::testing::WithParamInterface<SteerCase> {};

// Steering follows the world, not the bike: on the ceiling the bike's right axis points the other
// way, yet RightArrow still leads to +x. The lean is therefore checked against the velocity along
// the bike's own right axis, where the product must be negative on both walls.
TEST_P(SteerTest, HeadsForTheExpectedSideOfTheWorld) {
    const SteerCase& c = GetParam();
    build(Rig::None, c.path);
    // One frame runs before the bike is moved to the ceiling, so it has already started on the
    // floor.
    frames(1);
    if (c.ceiling) toCeiling();
    if (c.path == eng::InputPath::Touch) {
        input().queueTouch(0, {c.touchX, 360.0f}, eng::TouchPhase::Began);
    } else {
        input().queueKey(c.key, true);
    }
    frames(30);
    const eng::Vec3 p = bikePosition();
    EXPECT_GT(c.expectedSign * p.x, 1.0f) << c.name;
    EXPECT_GT(c.expectedSign * bike->velocity().x, 1.0f) << c.name;
    EXPECT_NEAR(glm::length(p), 5.0f, 1e-3f) << c.name << ": stays on its wall";
    EXPECT_EQ(p.y < 0.0f, !c.ceiling) << c.name;
    // Leaning into the turn reads the same in the bike's own frame on both walls.
    EXPECT_LT(bike->bodyRotation().z * glm::dot(bike->velocity(), bike->transform().right()), 0.0f) << c.name;
}

// 640 and 639 pin the boundary between the halves: the centre itself counts as right. Test names
// may not contain spaces, so the cases are numbered and the readable name appears only in failure
// messages.
INSTANTIATE_TEST_SUITE_P(
    Bike, SteerTest,
    ::testing::Values(SteerCase{"touch at the exact centre", eng::InputPath::Touch, false, 640.0f, eng::Key::Space, 1.0f},
                      SteerCase{"touch left half", eng::InputPath::Touch, false, 639.0f, eng::Key::Space, -1.0f},
                      SteerCase{"touch right half on the ceiling", eng::InputPath::Touch, true, 900.0f, eng::Key::Space, 1.0f},
                      SteerCase{"RightArrow on the floor", eng::InputPath::Keyboard, false, 0.0f, eng::Key::RightArrow, 1.0f},
                      SteerCase{"RightArrow on the ceiling", eng::InputPath::Keyboard, true, 0.0f, eng::Key::RightArrow, 1.0f},
                      SteerCase{"LeftArrow on the ceiling", eng::InputPath::Keyboard, true, 0.0f, eng::Key::LeftArrow, -1.0f}),
    [](const ::testing::TestParamInfo<SteerCase>& tp) { return "case" + std::to_string(tp.index); });

TEST_F(BikeFixture, TwoTouchesCoastWhileNoTouchBrakes) {
    build(Rig::None, eng::InputPath::Touch);
    input().queueTouch(0, {1000.0f, 300.0f}, eng::TouchPhase::Began);
    frames(10);
    input().queueTouch(1, {200.0f, 300.0f}, eng::TouchPhase::Began);
    // The second touch is queued but not yet read, so this is still the speed reached with one
    // touch.
    const float before = bike->velocity().x;
    frames(1);
    // Only the sideways settling of the velocity limits applies.
    EXPECT_NEAR(bike->velocity().x, before * (1.0f - kDt), 1e-4f);

    input().queueTouch(0, {1000.0f, 300.0f}, eng::TouchPhase::Ended);
    input().queueTouch(1, {200.0f, 300.0f}, eng::TouchPhase::Ended);
    frames(1); // the ending touches still count this frame
    const float coasting = bike->velocity().x;
    frames(1);
    // With no touch left the brake joins in: (1 - 10/60) * (1 - 1/60) is about 0.819 of the speed
    // kept in one frame.
    EXPECT_NEAR(bike->velocity().x, coasting * (1.0f - 10.0f * kDt) * (1.0f - kDt), 1e-4f);
}

TEST_F(BikeFixture, HoldingADirectionOffTheWallAddsNothing) {
    input().queueKey(eng::Key::RightArrow, true);
    frames(10);
    // Space throws the bike toward the axis; RightArrow stays held all the way back.
    input().queueKey(eng::Key::Space, true);
    // Taken before the throw, so the first pass of the loop also checks that the throwing frame
    // adds no sideways speed.
    float before = bike->velocity().x;
    frames(1);
    input().queueKey(eng::Key::Space, false);
    ASSERT_LT(glm::length(bikePosition()), 4.0f);
    int offWall = 0;
    while (glm::length(bikePosition()) < 4.0f && offWall < 60) {
        EXPECT_NEAR(bike->velocity().x, before * (1.0f - kDt), 1e-4f) << "frame " << offWall;
        before = bike->velocity().x;
        frames(1);
        ++offWall;
    }
    // Guards the loop itself: too few frames would leave the check nearly empty, and 60 would mean
    // the bike never came back to the wall.
    EXPECT_GT(offWall, 5);
    EXPECT_LT(offWall, 60);
}

// At x = 4.11 on a wall of radius 5 the bike is at a height of about -2.85, where the wall is
// steep. Much of the speed there is vertical, so total speed and its x part have separate lower
// limits.
TEST_F(BikeFixture, SideLimitHoldsTheBikeWithoutStoppingIt) {
    input().queueKey(eng::Key::RightArrow, true);
    frames(60);
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const eng::Vec3 p = bikePosition();
        ASSERT_GE(p.x, 4.11f) << "frame " << i;
        ASSERT_LE(p.x, 4.2f) << "frame " << i;
        // Pressing into the limit keeps full steering speed (part of it along the wall's slope).
        ASSERT_GT(glm::length(bike->velocity()), 14.0f) << "frame " << i;
        ASSERT_GT(bike->velocity().x, 5.0f) << "frame " << i;
    }
    input().queueKey(eng::Key::RightArrow, false);
    frames(60);
    EXPECT_LT(glm::length(bike->velocity()), 0.01f);
    EXPECT_GE(bikePosition().x, 4.11f);
}

TEST_F(BikeFixture, FlipCrossesTheTubeWithShadowOffAndPitchUp) {
    frames(5);
    ASSERT_TRUE(shadowOn());
    const float wallPitch = engineSound().pitch();
    input().queueKey(eng::Key::LeftControl, true);
    // At 1/60 s frames the crossing passes exactly through the axis: it must not stall there.
    int crossing = 0;
    float highest = 0.0f;
    while (bikePosition().y < 4.999f && crossing < 120) {
        // Measured before the frame because the frame sets shadow and pitch from where the bike
        // was at its start; the shadow shows only beyond 4 from the axis.
        const float d = glm::length(bikePosition()); // what this frame's shadow and pitch see
        frames(1);
        ++crossing;
        if (crossing == 1) input().queueKey(eng::Key::LeftControl, false);
        EXPECT_EQ(shadowOn(), d > 4.0f) << "at distance " << d;
        highest = std::max(highest, engineSound().pitch());
    }
    EXPECT_EQ(bike->VerticalPos, 1.0f);
    // Allows 0.62 to 0.72 s, about 38 to 43 frames, for the 10 units from floor to ceiling.
    EXPECT_NEAR(crossing * kDt, 0.67f, 0.05f);
    EXPECT_GT(highest - wallPitch, 0.3f);
    EXPECT_LE(highest - wallPitch, 0.4f + 1e-4f);
    frames(2);
    EXPECT_TRUE(shadowOn());
    EXPECT_NEAR(engineSound().pitch(), wallPitch, 1e-3f);
}

// The volume is still below 0.3 after 84 frames and reaches it by 90, or 1.5 s. Another 60 frames
// show that it stops there.
TEST_F(BikeFixture, EngineFadesInToItsCapDuringGoBehind) {
    run->GameState = GameStates::GoBehind;
    frames(84); // 1.4 s
    EXPECT_LT(engineSound().volume(), 0.3f - 1e-3f);
    frames(6);
    EXPECT_NEAR(engineSound().volume(), 0.3f, 1e-4f);
    frames(60);
    EXPECT_FLOAT_EQ(engineSound().volume(), 0.3f);
    // No input is read while the camera swings in.
    input().queueKey(eng::Key::RightArrow, true);
    frames(30);
    EXPECT_FLOAT_EQ(bikePosition().x, 0.0f);
}

TEST_F(BikeFixture, MenuBikeStaysSilentAndWithoutInput) {
    run->GameState = GameStates::MainMenu;
    input().queueKey(eng::Key::RightArrow, true);
    frames(60);
    EXPECT_FLOAT_EQ(engineSound().volume(), 0.0f);
    EXPECT_FLOAT_EQ(bikePosition().x, 0.0f);
    EXPECT_NEAR(bikePosition().y, -5.0f, 1e-5f);
}

} // namespace
