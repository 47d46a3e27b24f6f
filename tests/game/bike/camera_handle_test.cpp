/*
 * Checks where the camera rig stands, how it follows the bike, and the shake and wobble laid over
 * that. Two transforms are involved: chasing and wobble move the rig, while a shake moves only the
 * camera's local position inside it. That lets each effect be measured alone. Exact comparisons
 * are used where nothing may move at all, and tolerances where the rig settles.
 */
#include <cmath>

#include "tests/game/bike/bike_fixture.h"

namespace {

struct CameraFixture : BikeFixture {
    void SetUp() override { build(Rig::AfterBike); }
    eng::Vec3 cameraLocal() const { return camera->transform().localPosition(); }
    eng::Vec3 rigPosition() const { return rig->transform().position(); }
};

const eng::Vec3 kCameraStart(0.0f, 0.5f, -1.0f);

// The rig stands at the bike's position plus (2, 3, 4): (0, -5, 0) becomes (2, -2, 4). Both build
// orders must end there, since a rig started without a bike stays at the origin until one exists.
TEST_F(CameraFixture, StartsInFrontOfTheBikeLookingAtIt) {
    for (Rig order : {Rig::AfterBike, Rig::StartsFirst}) {
        build(order);
        if (order == Rig::StartsFirst) {
            EXPECT_EQ(rigPosition(), eng::Vec3(0.0f)) << "no bike yet: placing waits";
            EXPECT_EQ(cameraLocal(), kCameraStart);
        }
        run->GameState = GameStates::Preview; // frozen framing: what is left is the placement
        frames(1);
        EXPECT_EQ(rigPosition(), eng::Vec3(2.0f, -2.0f, 4.0f));
        const eng::Vec3 toBike = glm::normalize(bikePosition() - rigPosition());
        EXPECT_GT(glm::dot(rig->transform().forward(), toBike), 0.9999f);
    }
}

// Shake time starts at 1 and falls by 2 * kDt a frame, so a shake lasts 30 frames. A weaker
// request leaves both radius and time alone; an equal one sets the time back to 1.
TEST_F(CameraFixture, WeakerShakeNeverCutsAStrongerOneShort) {
    frames(1);
    rig->ShakeCamera(30.0f, 0.4f);
    frames(10);
    const float running = rig->shakeTime();
    rig->ShakeCamera(30.0f, 0.2f);
    frames(1);
    EXPECT_FLOAT_EQ(rig->shakeRadius(), 0.4f);
    EXPECT_NEAR(rig->shakeTime(), running - 2.0f * kDt, 1e-5f);
    rig->ShakeCamera(30.0f, 0.4f); // an equal one restarts it at full strength
    EXPECT_FLOAT_EQ(rig->shakeTime(), 1.0f);

    float widest = 0.0f;
    // After 29 frames 1 - 58/60, about 0.03, is left, so the shake is still running; the 2 frames
    // after the loop carry it past the end.
    for (int i = 0; i < 29; ++i) {
        frames(1);
        widest = std::max(widest, std::fabs(cameraLocal().x - kCameraStart.x));
        EXPECT_EQ(cameraLocal().z, kCameraStart.z);
    }
    EXPECT_GT(widest, 0.1f);
    EXPECT_LE(widest, 0.4f);
    frames(2); // half a second after the restart it is over
    EXPECT_EQ(cameraLocal(), kCameraStart);
}

TEST_F(CameraFixture, NoShakeLeavesTheCameraAtItsStartPosition) {
    input().queueKey(eng::Key::RightArrow, true);
    for (int i = 0; i < 120; ++i) {
        frames(1);
        ASSERT_EQ(cameraLocal(), kCameraStart) << "frame " << i;
    }
}

// Largest sideways wobble (rig minus its smoothed position) and how often it changes sign.
struct WobbleSample {
    float widest = 0.0f;
    int signChanges = 0;
};

// Subtracting the smoothed position removes the chase and leaves the wobble. The first sample has
// no predecessor, so sign changes count from the second.
WobbleSample sampleWobble(CameraFixture& f, int count) {
    WobbleSample s;
    float previous = 0.0f;
    for (int i = 0; i < count; ++i) {
        f.frames(1);
        const float x = f.rigPosition().x - f.rig->smoothedPosition().x;
        s.widest = std::max(s.widest, std::fabs(x));
        if (i > 0 && (x > 0.0f) != (previous > 0.0f)) ++s.signChanges;
        previous = x;
    }
    return s;
}

// Each sample covers 2 s. Going 3, 1, 2 shows that only the last life widens the wobble, fourfold,
// and that it returns to normal. The margin of 2 sign changes allows for where in a swing a sample
// starts.
TEST_F(CameraFixture, LowLifeWobbleIsFasterAndWider) {
    run->Life = 3;
    const WobbleSample normal = sampleWobble(*this, 120);
    run->Life = 1;
    const WobbleSample low = sampleWobble(*this, 120);
    run->Life = 2;
    const WobbleSample back = sampleWobble(*this, 120);
    EXPECT_NEAR(normal.widest, 0.03f, 0.003f);
    EXPECT_NEAR(low.widest, 0.12f, 0.012f);
    EXPECT_NEAR(back.widest, 0.03f, 0.003f);
    EXPECT_GE(low.signChanges, normal.signChanges * 2 - 2);
    EXPECT_LE(low.signChanges, normal.signChanges * 2 + 2);
}

TEST_F(CameraFixture, GameFramingChasesFromBehindAndFollowsAFlip) {
    frames(120);
    EXPECT_NEAR(rigPosition().y, -2.5f, 0.1f);
    EXPECT_NEAR(rigPosition().z, -7.0f, 0.1f);
    input().queueKey(eng::Key::LeftControl, true);
    frames(1);
    input().queueKey(eng::Key::LeftControl, false);
    float farthest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        farthest = std::min(farthest, rigPosition().z);
    }
    EXPECT_LT(farthest, -8.5f); // pulled back while the bike passed the axis
    EXPECT_NEAR(rigPosition().y, 2.5f, 0.1f);
    EXPECT_NEAR(rigPosition().z, -7.0f, 0.1f);
}

class FrozenStateTest : public CameraFixture, public ::testing::WithParamInterface<GameStates> {};

TEST_P(FrozenStateTest, RigNeitherMovesNorTurns) {
    frames(30);
    run->GameState = GetParam();
    const eng::Vec3 at = rigPosition();
    const eng::Quat facing = rig->transform().rotation();
    for (int i = 0; i < 30; ++i) {
        // Set again each frame so the bike stays displaced; a rig that still followed would have
        // to move. Exact equality below also rules out any wobble.
        bike->transform().setPosition({2.0f, -4.0f, 0.0f});
        frames(1);
    }
    EXPECT_EQ(rigPosition(), at);
    EXPECT_EQ(rig->transform().rotation(), facing);
}

INSTANTIATE_TEST_SUITE_P(Camera, FrozenStateTest,
                         ::testing::Values(GameStates::Preview, GameStates::Win, GameStates::Lose),
                         [](const ::testing::TestParamInfo<GameStates>& tp) { return gameStateName(tp.param); });

} // namespace
