/*
 * Calls the run controller's spawners directly and measures where the new objects stand and how
 * they are turned. Most tests note the newest object id, spawn, then collect by template name what
 * was made since, so the id has to be read before the first spawn. Wall-mounted objects take their
 * side from the bike's VerticalPos at the moment of the call, which is why tests set it first.
 * Lanes lie 25 degrees apart about the tube's axis, and laneOf and rollOf turn a measured position
 * or rotation back into lanes and degrees.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

#include "tests/game/run/spawn_fixture.h"

namespace {
struct LaneCase {
    int lane;
    float wall; // -1 floor, +1 ceiling
    float blockX, blockY, goldX, goldY;
};
// With theta = 25 degrees * lane, x is -wall * r * sin(theta) and y is wall * r * cos(theta),
// where r is 5.8 for blocks and 5.0 for gold. Lane 1 on the floor gives a block 5.8 * 0.4226 =
// 2.451 and -5.8 * 0.9063 = -5.257; the ceiling flips both signs.
constexpr LaneCase kLaneCases[] = {
    {-2, -1, -4.443f, -3.728f, -3.830f, -3.214f}, {-1, -1, -2.451f, -5.257f, -2.113f, -4.532f},
    {0, -1, 0.0f, -5.8f, 0.0f, -5.0f},            {1, -1, 2.451f, -5.257f, 2.113f, -4.532f},
    {2, -1, 4.443f, -3.728f, 3.830f, -3.214f},    {-2, 1, 4.443f, 3.728f, 3.830f, 3.214f},
    {-1, 1, 2.451f, 5.257f, 2.113f, 4.532f},      {0, 1, 0.0f, 5.8f, 0.0f, 5.0f},
    {1, 1, -2.451f, 5.257f, -2.113f, 4.532f},     {2, 1, -4.443f, 3.728f, -3.830f, 3.214f},
};
// Rounding the table to three decimals can be off by 0.0005; the rest is slack for float
// arithmetic.
constexpr float kMm = 0.0006f; // three decimals

// Only a turn about the tube's axis: the object's forward stays along +z.
void expectOnlyRoll(const eng::GameObject& o) {
    // The rotated forward has length 1, so z near 1 leaves almost nothing for x and y. The
    // tolerance lets through a tilt of about a quarter of a degree.
    const eng::Vec3 f = o.transform().rotation() * eng::Vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(f.z, 1.0f, 1e-5f);
}
} // namespace

TEST_F(SpawnFixture, WallAndPickupPlacementByLaneOnBothWalls) {
    for (const LaneCase& c : kLaneCases) {
        SCOPED_TRACE("lane " + std::to_string(c.lane) + " wall " + std::to_string(c.wall));
        bike->VerticalPos = c.wall;
        // Objects from earlier rows are still alive, so the id separates this row's pair from
        // them.
        const std::uint64_t before = newestId();
        control->SpawnRoadBlockOnLane(300.0f, c.lane);
        control->SpawnGoldOnLane(310.0f, c.lane);
        const auto blocks = named("RoadBlock", before);
        const auto golds = named("Gold", before);
        ASSERT_EQ(blocks.size(), 1u);
        ASSERT_EQ(golds.size(), 1u);
        const eng::Vec3 b = blocks[0]->transform().position();
        const eng::Vec3 g = golds[0]->transform().position();
        EXPECT_NEAR(b.x, c.blockX, kMm);
        EXPECT_NEAR(b.y, c.blockY, kMm);
        EXPECT_FLOAT_EQ(b.z, 300.0f);
        EXPECT_NEAR(g.x, c.goldX, kMm);
        EXPECT_NEAR(g.y, c.goldY, kMm);
        EXPECT_FLOAT_EQ(g.z, 310.0f);
        // Obstacles stand on their wall, upside down on the ceiling; gold never turns over.
        const float theta = 25.0f * static_cast<float>(c.lane);
        // rollOf reports in (-180, 180], so a ceiling block in lane 1, turned 205 degrees, reads
        // as -155. angleDelta wraps the difference to zero, where a plain subtraction would give
        // -360.
        EXPECT_NEAR(angleDelta(rollOf(*blocks[0]), c.wall > 0 ? 180.0f + theta : theta), 0.0f, 1e-3f);
        EXPECT_NEAR(angleDelta(rollOf(*golds[0]), theta), 0.0f, 1e-3f);
        expectOnlyRoll(*blocks[0]);
        expectOnlyRoll(*golds[0]);
    }
}

TEST_F(SpawnFixture, EveryWallSpawnerReadsTheBikeWallAtTheCall) {
    const std::pair<const char*, std::function<void(float, int)>> spawners[] = {
        {"RoadBlock", [&](float z, int lane) { control->SpawnRoadBlockOnLane(z, lane); }},
        {"LiftPad", [&](float z, int lane) { control->SpawnLiftPadOnLane(z, lane); }},
        {"Train", [&](float z, int lane) { control->SpawnTrainOnLane(z, lane); }},
        {"GateSwitch", [&](float z, int lane) { control->SpawnSwitchOnLane(z, lane); }},
    };
    for (const auto& [name, spawn] : spawners) {
        SCOPED_TRACE(name);
        const std::uint64_t before = newestId();
        bike->VerticalPos = 1.0f;
        spawn(200.0f, 1);
        bike->VerticalPos = -1.0f; // the first one stays on the ceiling
        // Lane and z match the first call, so the wall alone can account for the difference
        // between the two objects. A spawner that kept an earlier wall value would put both on one
        // side.
        spawn(200.0f, 1);
        const auto placed = named(name, before);
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_NEAR(placed[0]->transform().position().x, -2.451f, kMm);
        EXPECT_NEAR(placed[0]->transform().position().y, 5.257f, kMm);
        EXPECT_NEAR(angleDelta(rollOf(*placed[0]), 205.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(placed[1]->transform().position().x, 2.451f, kMm);
        EXPECT_NEAR(placed[1]->transform().position().y, -5.257f, kMm);
        EXPECT_NEAR(angleDelta(rollOf(*placed[1]), 25.0f), 0.0f, 1e-3f);
    }
}

TEST_F(SpawnFixture, RoadBlockRowsAreNeighbouringLanesAndFiveFillTheWall) {
    for (float wall : {-1.0f, 1.0f}) {
        bike->VerticalPos = wall;
        // Collects the lowest lane of each row of three over the seeds. Only -2, -1 and 0 are
        // possible, since a start at 1 would need lane 3.
        std::set<int> starts;
        for (int seed = 0; seed < 40; ++seed) {
            engine->random().initState(seed);
            for (int count : {3, 5}) {
                const std::uint64_t before = newestId();
                control->SpawnRoadBlockA(100.0f, count);
                std::vector<int> lanes;
                for (eng::GameObject* o : named("RoadBlock", before)) {
                    // The angle comes back from atan2 as a float, so it is rounded to the nearest
                    // lane before lanes are compared as integers.
                    lanes.push_back(static_cast<int>(std::lround(laneOf(*o, wall))));
                    EXPECT_FLOAT_EQ(o->transform().position().z, 100.0f);
                }
                ASSERT_EQ(lanes.size(), static_cast<std::size_t>(count));
                // The order in which a row is placed is not part of the rule, so the lanes are
                // sorted before being checked as neighbours.
                std::sort(lanes.begin(), lanes.end());
                for (int i = 1; i < count; ++i) EXPECT_EQ(lanes[i], lanes[0] + i);
                if (count == 5) {
                    EXPECT_EQ(lanes.front(), -2);
                }
                if (count == 3) starts.insert(lanes.front());
            }
        }
        EXPECT_EQ(starts, (std::set<int>{-2, -1, 0})); // every side a row of three can take
    }
    // A count of zero places no block at all.
    const std::uint64_t before = newestId();
    control->SpawnRoadBlockA(100.0f, 0);
    EXPECT_TRUE(named("RoadBlock", before).empty());
}

TEST_F(SpawnFixture, GoldLinePlacesOneEveryTenUnitsOnItsLane) {
    bike->VerticalPos = 1.0f;
    std::uint64_t before = newestId();
    control->SpawnGoldLine(150.0f, 6, 1);
    const auto line = named("Gold", before);
    ASSERT_EQ(line.size(), 6u);
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Six pieces from 150 therefore end at z = 200, all in the lane passed in.
        EXPECT_FLOAT_EQ(line[i]->transform().position().z, 150.0f + 10.0f * static_cast<float>(i));
        EXPECT_NEAR(laneOf(*line[i], 1.0f), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::length(eng::Vec2(line[i]->transform().position())), 5.0f, 1e-4f);
    }
    before = newestId();
    control->SpawnGoldLine(150.0f, 0, 1);
    // A negative count behaves like zero: nothing is placed.
    control->SpawnGoldLine(150.0f, -3, 1);
    EXPECT_TRUE(named("Gold", before).empty());
}

TEST_F(SpawnFixture, AxisSpawnersIgnoreTheWallAndKeepTheirTemplateTurn) {
    for (float wall : {-1.0f, 1.0f}) {
        bike->VerticalPos = wall;
        const std::uint64_t before = newestId();
        control->SpawnGear(180.0f);
        Gate* g = control->SpawnGate(190.0f);
        ASSERT_NE(g, nullptr);
        // The returned component must belong to the object just made, not to the gate from the
        // previous wall's round.
        EXPECT_EQ(&g->gameObject(), named("Gate", before).at(0));
        // The rolls are those of the fixture's markers, 30 for the gear and 15 for the gate, so a
        // spawner that reset the rotation would fail here.
        for (const auto& [name, z, roll] : {std::tuple{"Gear", 180.0f, 30.0f}, std::tuple{"Gate", 190.0f, 15.0f}}) {
            const auto placed = named(name, before);
            ASSERT_EQ(placed.size(), 1u) << name;
            const eng::Vec3 p = placed[0]->transform().position();
            EXPECT_FLOAT_EQ(p.x, 0.0f);
            EXPECT_FLOAT_EQ(p.y, 0.0f);
            EXPECT_FLOAT_EQ(p.z, z);
            EXPECT_NEAR(angleDelta(rollOf(*placed[0]), roll), 0.0f, 1e-3f) << name;
        }
    }
}

TEST_F(SpawnFixture, SwitchComesBackAsItsComponent) {
    const std::uint64_t before = newestId();
    GateSwitch* s = control->SpawnSwitchOnLane(160.0f, -1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(&s->gameObject(), named("GateSwitch", before).at(0));
    // The switch comes back with no gate bound, so a caller that wants one has to set TargetGate
    // itself.
    EXPECT_FALSE(s->TargetGate);
}

TEST_F(SpawnFixture, LaneLasersStayFixedAndRandomLasersTakeWholeDegreesFromMinus60To59) {
    for (int lane = -2; lane <= 2; ++lane) {
        const std::uint64_t before = newestId();
        control->SpawnLaserOnLane(170.0f, lane);
        eng::GameObject* o = named("Laser", before).at(0);
        // The template has Swing on, so the lane spawner must turn it off on the new object. The
        // random spawner below leaves it as it is.
        EXPECT_FALSE(o->getComponent<Laser>()->Swing);
        EXPECT_NEAR(angleDelta(rollOf(*o), 25.0f * static_cast<float>(lane)), 0.0f, 1e-3f);
        EXPECT_EQ(o->transform().position(), eng::Vec3(0.0f, 0.0f, 170.0f));
    }
    std::set<int> angles;
    const std::uint64_t before = newestId();
    // There are 120 whole degrees from -60 to 59. With 2000 even draws, the chance of missing a
    // given end is about one in 18 million, so both ends can be demanded exactly.
    for (int i = 0; i < 2000; ++i) control->SpawnLaser(175.0f);
    for (eng::GameObject* o : named("Laser", before)) {
        EXPECT_TRUE(o->getComponent<Laser>()->Swing); // as on the template
        const float roll = rollOf(*o);
        EXPECT_NEAR(roll, std::round(roll), 1e-3f);
        angles.insert(static_cast<int>(std::lround(roll)));
    }
    ASSERT_FALSE(angles.empty());
    EXPECT_EQ(*angles.begin(), -60);
    EXPECT_EQ(*angles.rbegin(), 59);
}

TEST_F(SpawnFixture, SpawnersNoPatternCallsPlaceTheirGroups) {
    bike->VerticalPos = -1.0f;
    std::uint64_t before = newestId();
    control->SpawnTrainA(100.0f, 3);
    auto trains = named("Train", before);
    ASSERT_EQ(trains.size(), 3u);
    const float first = laneOf(*trains[0], -1.0f);
    EXPECT_GE(first, -2.0f - 1e-4f);
    // The three trains take neighbouring lanes, so the first can start no higher than 0 if the
    // last is to stay within lane 2.
    EXPECT_LE(first, 0.0f + 1e-4f);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(trains[i]->transform().position().z, 100.0f + 50.0f * static_cast<float>(i));
        EXPECT_NEAR(laneOf(*trains[i], -1.0f), first + static_cast<float>(i), 1e-4f);
    }

    before = newestId();
    control->SpawnRoadBlockLine(120.0f);
    std::set<int> lanes;
    // A set drops repeats, so its size counts the lanes covered, not the blocks placed.
    for (eng::GameObject* o : named("RoadBlock", before)) lanes.insert(static_cast<int>(std::lround(laneOf(*o, -1.0f))));
    EXPECT_EQ(lanes.size(), 4u); // one gap among the five lanes
    EXPECT_GE(*lanes.begin(), -2);
    EXPECT_LE(*lanes.rbegin(), 2);

    for (float wall : {-1.0f, 1.0f}) {
        bike->VerticalPos = wall;
        before = newestId();
        control->SpawnRoadBlockB(130.0f);
        eng::GameObject* axis = named("AxisBlock", before).at(0);
        EXPECT_EQ(axis->transform().position(), eng::Vec3(0.0f, 0.0f, 130.0f));
        const float roll = rollOf(*axis);
        // The roll must be a whole number of lanes. The marker itself is turned 33 degrees, or
        // 1.32 lanes, so this also shows that the spawner replaces the template's turn instead of
        // adding to it.
        EXPECT_NEAR(roll / 25.0f, std::round(roll / 25.0f), 1e-4f);
        EXPECT_LE(std::abs(roll), 50.0f + 1e-3f);
    }

    bike->VerticalPos = -1.0f;
    before = newestId();
    control->SpawnLiftPad(140.0f);
    const auto pads = named("LiftPad", before);
    ASSERT_EQ(pads.size(), 1u);
    const float padLane = laneOf(*pads[0], -1.0f);
    EXPECT_NEAR(padLane, std::round(padLane), 1e-4f);

    before = newestId();
    // Unlike SpawnGoldLine, this spreads the pieces over neighbouring lanes at a single z. The
    // start lane is drawn by the spawner, so the others are compared with the first piece.
    control->SpawnGold(150.0f, 4);
    const auto row = named("Gold", before);
    ASSERT_EQ(row.size(), 4u);
    for (std::size_t i = 1; i < row.size(); ++i) {
        EXPECT_FLOAT_EQ(row[i]->transform().position().z, 150.0f);
        EXPECT_NEAR(laneOf(*row[i], -1.0f), laneOf(*row[0], -1.0f) + static_cast<float>(i), 1e-4f);
    }

    before = newestId();
    control->SpawnGoldCurve(200.0f);
    const auto curve = named("Gold", before);
    ASSERT_EQ(curve.size(), 5u);
    // The curve may run either way across the lanes, so its direction is read from the last piece:
    // lane 2 gives a step of 1, lane -2 a step of -1.
    const float step = laneOf(*curve[4], -1.0f) / 2.0f;
    EXPECT_NEAR(std::abs(step), 1.0f, 1e-4f);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        // k runs from -2 to 2 and centres the curve on the z passed in. With a step of 1, the
        // first piece is at z = 160 in lane -2, the middle one at 200 in lane 0 and the last at
        // 240 in lane 2.
        const float k = static_cast<float>(i) - 2.0f;
        EXPECT_FLOAT_EQ(curve[i]->transform().position().z, 200.0f + 20.0f * k);
        EXPECT_NEAR(laneOf(*curve[i], -1.0f), step * k, 1e-4f);
        EXPECT_NEAR(angleDelta(rollOf(*curve[i]), 25.0f * step * k), 0.0f, 1e-3f);
    }
}

TEST_F(SpawnFixture, MissingTemplateIsLoggedAndPlacesNothing) {
    // Gate has index 6, so the list keeps entries 0 to 5, and both the gate and the laser at 7
    // fall past its end. The null entry set next covers the other way a template can be absent.
    control->RoadObjectPrefabs.resize(eng::enumIndex(RoadObject::Gate)); // no gate, no laser (the last two)
    control->RoadObjectPrefabs[eng::enumIndex(RoadObject::RoadBlock)] = nullptr;
    const std::size_t before = engine->objectCount();
    EXPECT_EQ(control->SpawnGate(100.0f), nullptr);
    control->SpawnLaserOnLane(100.0f, 0);
    control->SpawnRoadBlockOnLane(100.0f, 0);
    // An unchanged object count shows that not even an empty object was left behind by the three
    // calls.
    EXPECT_EQ(engine->objectCount(), before);
    EXPECT_TRUE(log.contains("RoadObjectPrefabs[6]"));
    EXPECT_TRUE(log.contains("RoadObjectPrefabs[7]"));
    EXPECT_TRUE(log.contains("RoadObjectPrefabs[0]"));
}

// The generic spawner follows each kind's row: on the bike's wall, or on the axis turned to the
// lane; a named spawner built on it places exactly as the generic one does.
TEST_F(SpawnFixture, SpawnOnLanePlacesEveryKindAsItsRowSays) {
    for (const RoadObject kind : eng::enumValues<RoadObject>()) {
        SCOPED_TRACE(templateName(kind));
        bike->VerticalPos = 1.0f;
        const std::uint64_t before = newestId();
        ASSERT_NE(control->SpawnOnLane(kind, 200.0f, 1), nullptr);
        const auto placed = named(templateName(kind), before);
        ASSERT_EQ(placed.size(), 1u);
        const eng::Vec3 p = placed[0]->transform().position();
        EXPECT_FLOAT_EQ(p.z, 200.0f);
        // A wall kind in lane 1 on the ceiling lands where the block of that table row does,
        // turned 180 + 25 = 205 degrees.
        if (mountOf(kind) == RoadMount::Wall) {
            EXPECT_NEAR(p.x, -2.451f, kMm);
            EXPECT_NEAR(p.y, 5.257f, kMm);
            EXPECT_NEAR(angleDelta(rollOf(*placed[0]), 205.0f), 0.0f, 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(p.x, 0.0f);
            EXPECT_FLOAT_EQ(p.y, 0.0f);
            // Just the lane's 25 degrees remain. The markers' own turns, such as the gear's 30,
            // are replaced here, whereas SpawnGear and SpawnGate keep them.
            EXPECT_NEAR(angleDelta(rollOf(*placed[0]), 25.0f), 0.0f, 1e-3f);
        }
        expectOnlyRoll(*placed[0]);
    }
}
