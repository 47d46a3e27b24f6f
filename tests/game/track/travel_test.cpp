/*
 * Checks the movement shared by the track objects: their speed relative to the run, the direction
 * they travel and the z at which they are destroyed. A table describes one traveller per row, and
 * two tests run all rows through the same steps, so a new type needs just a row. The remaining
 * tests cover single cases such as a lost run controller, a missing end point, train volume and
 * gold spin. Destruction takes effect at the end of a frame, so references are checked after it.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "game/track/background_part.h"
#include "game/track/gate.h"
#include "game/track/gate_switch.h"
#include "game/track/laser.h"
#include "game/track/lift_pad.h"
#include "game/track/pickup_base.h"
#include "game/track/road_block_a.h"
#include "game/track/road_part.h"
#include "game/track/train.h"
#include "track_fixture.h"

namespace {

// The object's own position is its test point unless the segment's end point is further on.
constexpr float kEndPointAhead = 20.0f;

// One row of the table. The attach function adds the component and its children to an object that
// is already placed, so the component starts from its final position.
struct Traveller {
    std::string name;
    std::function<void(TrackFixture&, eng::GameObject&)> attach;
    float runSpeed;     // the controller's GameSpeed
    float speed;        // world units per second it moves at that run speed
    float limitZ;       // destroyed once its test point is at or below this
    // Distance from the object's origin forward to the point compared with limitZ; 0 means the
    // origin itself is tested.
    float testPointAhead = 0.0f;
};

template <class T>
std::function<void(TrackFixture&, eng::GameObject&)> plain() {
    return [](TrackFixture&, eng::GameObject& o) { o.addComponent<T>(); };
}

template <class T>
std::function<void(TrackFixture&, eng::GameObject&)> segment() {
    // The end child sits 20 units ahead on the segment's own z and moves with it, so the segment
    // outlives its origin's crossing of the limit by 20 units of travel.
    return [](TrackFixture& f, eng::GameObject& o) {
        o.addComponent<T>().EndPoint = &f.child(o, "End", eng::Vec3(0.0f, 0.0f, kEndPointAhead)).transform();
    };
}

const std::vector<Traveller>& travellers() {
    // Built once and shared by the tests. It holds just names, numbers and functions, with no
    // engine objects, so it may outlive the engine of any one test.
    static const std::vector<Traveller> table = {
        {"RoadBlockA", plain<RoadBlockA>(), 40.0f, 40.0f, -40.0f},
        {"LiftPad", plain<LiftPad>(), 40.0f, 40.0f, -40.0f},
        {"Train",
         [](TrackFixture&, eng::GameObject& o) {
             o.addComponent<eng::AudioSource>();
             o.addComponent<Train>();
         },
         40.0f, 70.0f, -100.0f},
        {"PickupBase", plain<PickupBase>(), 40.0f, 40.0f, -16.0f},
        {"RoadPart", segment<RoadPart>(), 40.0f, 40.0f, -40.0f, kEndPointAhead},
        {"BackgroundPart", segment<BackgroundPart>(), 80.0f, 8.0f, -16.0f, kEndPointAhead},
        {"GateSwitch", plain<GateSwitch>(), 40.0f, 40.0f, -40.0f},
        {"Gate",
         [](TrackFixture& f, eng::GameObject& o) {
             o.addComponent<Gate>().BaseGate = &f.child(o, "Frame", eng::Vec3(0.0f)).transform();
         },
         40.0f, 40.0f, -40.0f},
        {"Laser", [](TrackFixture&, eng::GameObject& o) { o.addComponent<Laser>().Swing = false; }, 40.0f, 40.0f,
         -40.0f},
    };
    return table;
}

} // namespace

using TravelTest = TrackFixture;

TEST_F(TravelTest, EachMovesAtItsSpeedAlongMinusZ) {
    for (const Traveller& t : travellers()) {
        SCOPED_TRACE(t.name);
        run->GameSpeed = t.runSpeed;
        eng::GameObject& o = object(t.name, eng::Vec3(1.0f, 2.0f, 300.0f));
        t.attach(*this, o);
        frames(60); // one second
        // The tolerance allows for rounding over 60 steps. A train, for example, should end at 300
        // - 70 = 230.
        EXPECT_NEAR(o.transform().position().z, 300.0f - t.speed, 1e-2f);
        EXPECT_FLOAT_EQ(o.transform().position().x, 1.0f);
        EXPECT_FLOAT_EQ(o.transform().position().y, 2.0f);
        engine->destroy(o);
        // Runs the deferred destruction, so the next row starts without this object.
        engine->frame();
    }
}

TEST_F(TravelTest, DestroyedInTheFirstFrameItsTestPointReachesTheLimit) {
    // Quarter-second frames make every step exact, so the limit itself can be hit.
    constexpr float kFrame = 0.25f;
    for (const Traveller& t : travellers()) {
        SCOPED_TRACE(t.name);
        run->GameSpeed = t.runSpeed;
        const float step = t.speed * kFrame;
        // Places the object one step before the limit. For a road part, -40 - 20 + 10 = -50: one
        // frame moves the origin to -60 and the end point to exactly -40, which already counts as
        // reached.
        const float onLimit = t.limitZ - t.testPointAhead + step;

        eng::GameObject& exact = object(t.name + "Exact", eng::Vec3(0.0f, 0.0f, onLimit));
        t.attach(*this, exact);
        // Starts 0.01 further on, so it stops just short of the limit, survives the first frame
        // and goes in the second. Together the pair fixes both the limit and the comparison.
        eng::GameObject& above = object(t.name + "Above", eng::Vec3(0.0f, 0.0f, onLimit + 0.01f));
        t.attach(*this, above);
        eng::Ref<eng::GameObject> exactRef(exact), aboveRef(above);

        engine->frame(kFrame);
        EXPECT_FALSE(exactRef) << "its test point came to z = " << t.limitZ;
        ASSERT_TRUE(aboveRef);
        EXPECT_NEAR(aboveRef->transform().position().z, t.limitZ - t.testPointAhead + 0.01f, 1e-4f);
        engine->frame(kFrame);
        EXPECT_FALSE(aboveRef);
    }
}

TEST_F(TravelTest, SegmentTravelsAlongItsOwnZ) {
    // Turned a quarter about y, the segment's own -z is world -x.
    eng::GameObject& o = object("Road", eng::Vec3(0.0f, 0.0f, 10.0f), eng::euler(0.0f, 90.0f, 0.0f));
    o.addComponent<RoadPart>().EndPoint = &child(o, "End", eng::Vec3(0.0f, 0.0f, 50.0f)).transform();
    engine->frame(0.25f);
    // 40 * 0.25 = 10 units along world -x. World z stays at 10, so a segment turned like this
    // doesn't come nearer to its z limit.
    EXPECT_NEAR(o.transform().position().x, -10.0f, 1e-4f);
    EXPECT_NEAR(o.transform().position().z, 10.0f, 1e-4f);
}

TEST_F(TravelTest, FollowsTheRunSpeedEveryFrame) {
    eng::GameObject& o = object("Block", eng::Vec3(0.0f, 0.0f, 100.0f));
    o.addComponent<RoadBlockA>();
    engine->frame(0.25f);
    run->GameSpeed = 80.0f;
    engine->frame(0.25f);
    // The first frame moves it 10 units and the second 20, so the speed is read anew and not kept
    // from the start.
    EXPECT_NEAR(o.transform().position().z, 100.0f - 10.0f - 20.0f, 1e-4f);
}

TEST_F(TravelTest, WithoutRunControllerStandsStillAndSaysSoOnce) {
    eng::LogCapture log;
    eng::GameObject& o = object("Block", eng::Vec3(0.0f, 0.0f, 5.0f));
    o.addComponent<RoadBlockA>();
    engine->destroy(run->gameObject()); // at the end of this frame
    engine->frame();
    // Read after the frame in which the controller goes, since the block may still have moved
    // during it. The run pointer must not be used from here on.
    const float z = o.transform().position().z;
    frames(3);
    EXPECT_EQ(GameControl::CurrentGameCotntrol, nullptr);
    EXPECT_FLOAT_EQ(o.transform().position().z, z);
    EXPECT_EQ(log.count("RoadBlockA: no run controller"), 1u);
}

TEST_F(TravelTest, SegmentWithoutEndPointIsReportedAndTestsItself) {
    eng::LogCapture log;
    eng::GameObject& o = object("Road", eng::Vec3(0.0f, 0.0f, -30.0f));
    o.addComponent<RoadPart>();
    eng::Ref<eng::GameObject> ref(o);
    // One step of 10 takes the origin from -30 to -40. Without an end point the origin is the test
    // point, so the segment goes in this frame.
    engine->frame(0.25f);
    EXPECT_TRUE(log.contains("has no EndPoint"));
    EXPECT_FALSE(ref);
}

TEST_F(TravelTest, TrainSoundFadesWithDistanceFromTheBikePlane) {
    struct Case {
        float zAfterFrame;
        float volume;
    };
    // Volume falls evenly with distance on either side of z = 0, as 1 - |z| / 100, and stays at 0
    // beyond 100. At -75 it is 0.25, and the train is still above its own limit of -100.
    const Case cases[] = {{0.0f, 1.0f}, {50.0f, 0.5f}, {-50.0f, 0.5f}, {-75.0f, 0.25f}, {100.0f, 0.0f}, {250.0f, 0.0f}};
    constexpr float kFrame = 0.25f;
    const float step = (run->GameSpeed + 30.0f) * kFrame;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zAfterFrame);
        // Starts one step of 17.5 further on, so the expected volume belongs to the position after
        // the move. Volume taken before the move would give 0.825 instead of 1 in the first case.
        eng::GameObject& o = object("Train", eng::Vec3(0.0f, 0.0f, c.zAfterFrame + step));
        eng::AudioSource& sound = o.addComponent<eng::AudioSource>();
        o.addComponent<Train>();
        engine->frame(kFrame);
        EXPECT_FLOAT_EQ(o.transform().position().z, c.zAfterFrame);
        EXPECT_NEAR(sound.volume(), c.volume, 1e-6f);
        engine->destroy(o);
    }
}

TEST_F(TravelTest, TrainWithoutAudioSourceRunsSilent) {
    eng::LogCapture log;
    eng::GameObject& o = object("Train", eng::Vec3(0.0f, 0.0f, 50.0f));
    o.addComponent<Train>();
    engine->frame(0.25f);
    EXPECT_TRUE(log.contains("has no audio source"));
    // The missing sound doesn't stop the travel: 70 * 0.25 = 17.5 units.
    EXPECT_FLOAT_EQ(o.transform().position().z, 50.0f - 17.5f);
}

TEST_F(TravelTest, GoldSpinsAboutItsOwnZ) {
    // Tilted first, so "own z" and world z differ.
    const eng::Quat start = eng::euler(30.0f, 0.0f, 0.0f);
    eng::GameObject& o = object("Gold", eng::Vec3(0.0f, 0.0f, 100.0f), start);
    o.addComponent<PickupBase>();
    engine->frame(0.25f);
    // 50 degrees in a quarter second is 200 a second. Multiplying on the right turns about the
    // tilted own axis; on the left it would turn about world z.
    EXPECT_TRUE(sameRotation(o.transform().rotation(), start * eng::euler(0.0f, 0.0f, 50.0f)));
}
