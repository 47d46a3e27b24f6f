/*
 * Checks what the road patterns place and that gate switches point at the gate placed with them.
 * Both tests seed the engine's generator, queue one pattern with playList(), note the newest
 * object id and call placeNext(); objects with a higher id are the ones just placed. The first
 * test works out the expected variant beforehand by making the same draw on a copy of the
 * generator. No other draw may come between seeding and placing, or the pattern would pick a
 * different variant than the copy.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/game/run/spawn_fixture.h"

namespace {
// What one variant of a pattern puts on the road.
struct Shape {
    // A count left at 0 is an expectation too: the comparison covers every field, so a stray
    // object of another kind fails the case.
    int blocks = 0, gold = 0, pads = 0, trains = 0, gears = 0, gates = 0, switches = 0, lasers = 0;
    float length = 0.0f;
    // This compares the length exactly, which works because the expected lengths are whole numbers
    // that a float holds without rounding.
    bool operator==(const Shape&) const = default;
};

// How a pattern picks its variant. None draws nothing and has a single variant, Reseeded restarts
// the generator from its seed plus one and then draws, and Plain draws from the generator as it
// stands.
enum class Draw { None, Reseeded, Plain };

struct PatternCase {
    SpawnTypes type;
    Draw draw;
    // Ordered by the index that is drawn, and the size is the upper bound of that draw, so adding,
    // removing or moving an entry changes which shape a seed expects. Variants with equal shapes,
    // such as the second and third of BlockA, cannot be told apart here.
    std::vector<Shape> variants;
};

Shape blocksGold(int blocks, int gold, float length) { return {.blocks = blocks, .gold = gold, .length = length}; }

const std::vector<PatternCase>& patternCases() {
    static const std::vector<PatternCase> cases = {
        {SpawnTypes::BlockA, Draw::Reseeded, {blocksGold(6, 3, 130), blocksGold(5, 3, 90), blocksGold(5, 3, 90), blocksGold(9, 2, 120)}},
        {SpawnTypes::BlockB, Draw::Reseeded, {blocksGold(5, 1, 110), blocksGold(5, 1, 110), blocksGold(5, 1, 110)}},
        {SpawnTypes::GoldA, Draw::Reseeded, {blocksGold(0, 12, 80), blocksGold(0, 12, 80), blocksGold(0, 5, 70)}},
        {SpawnTypes::Shift, Draw::Reseeded, {{.blocks = 8, .pads = 2, .length = 220}, {.blocks = 5, .pads = 2, .length = 220}}},
        {SpawnTypes::TrainA,
         Draw::Reseeded,
         {{.gold = 2, .trains = 2, .length = 60},
          {.gold = 2, .trains = 2, .length = 60},
          {.gold = 2, .trains = 2, .length = 60},
          {.gold = 2, .trains = 3, .length = 60}}},
        {SpawnTypes::GearA, Draw::None, {{.gold = 2, .gears = 3, .length = 150}}},
        {SpawnTypes::GearB, Draw::None, {{.gold = 2, .gears = 3, .length = 100}}},
        {SpawnTypes::GateA, Draw::Plain, {{.gates = 1, .switches = 2, .length = 100}, {.gates = 1, .switches = 2, .length = 100}}},
        {SpawnTypes::GateB, Draw::None, {{.gates = 1, .switches = 1, .length = 100}}},
        {SpawnTypes::LaserA,
         Draw::Reseeded,
         {{.gold = 3, .lasers = 4, .length = 90},
          {.gold = 3, .lasers = 4, .length = 90},
          {.gold = 3, .lasers = 4, .length = 90},
          {.gold = 3, .lasers = 4, .length = 90}}},
        {SpawnTypes::LaserB, Draw::None, {{.lasers = 3, .length = 90}}},
    };
    return cases;
}
} // namespace

TEST_F(SpawnFixture, EveryPatternPlacesTheVariantItsDrawPicks) {
    for (const PatternCase& c : patternCases()) {
        for (int seed = 0; seed < 6; ++seed) {
            SCOPED_TRACE(std::string(spawnTypeName(c.type)) + " seed " + std::to_string(seed));
            engine->random().initState(seed);
            // A copy by value: drawing from it leaves the engine's own generator untouched for the
            // pattern.
            eng::Random draw = engine->random();
            // Mirrors what the pattern does itself. With seed 3 the copy restarts from 4 before it
            // draws, and the engine's seed is expected to read 4 after the placement.
            if (c.draw == Draw::Reseeded) draw.initState(draw.seed() + 1);
            const int n = static_cast<int>(c.variants.size());
            // The upper bound is not drawn: four variants give an index from 0 to 3.
            const Shape& expected = c.variants[static_cast<std::size_t>(c.draw == Draw::None ? 0 : draw.range(0, n))];

            playList({c.type});
            const std::uint64_t before = newestId();
            placeNext();
            Shape got;
            got.blocks = static_cast<int>(named("RoadBlock", before).size());
            got.gold = static_cast<int>(named("Gold", before).size());
            got.pads = static_cast<int>(named("LiftPad", before).size());
            got.trains = static_cast<int>(named("Train", before).size());
            got.gears = static_cast<int>(named("Gear", before).size());
            got.gates = static_cast<int>(named("Gate", before).size());
            got.switches = static_cast<int>(named("GateSwitch", before).size());
            got.lasers = static_cast<int>(named("Laser", before).size());
            // The length is how far the placement moved the next spawn position past the road's
            // end, for example 130 for the first variant of BlockA.
            got.length = control->LastSpawnZ - control->MaxRoadZ;
            EXPECT_EQ(got, expected) << "blocks " << got.blocks << " gold " << got.gold << " length " << got.length;
            // Only the marked patterns re-seed; the others leave the seed alone.
            EXPECT_EQ(engine->random().seed(), c.draw == Draw::Reseeded ? seed + 1 : seed);
            for (const auto& o : engine->objects()) {
                if (o->id() <= before) continue;
                // The limits hold for every new object whatever its name, so things that Shape
                // does not count must also stay within the pattern's stretch of road.
                EXPECT_GE(o->transform().position().z, control->MaxRoadZ) << o->name();
                EXPECT_LE(o->transform().position().z, control->MaxRoadZ + got.length) << o->name();
            }
        }
    }
}

TEST_F(SpawnFixture, GateSwitchesOpenTheirOwnGate) {
    // Runs with the bike on either side. The same value goes to laneOf() below, so lanes come out
    // alike for both walls.
    for (float wall : {-1.0f, 1.0f}) {
        bike->VerticalPos = wall;
        for (int seed = 0; seed < 6; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            for (SpawnTypes type : {SpawnTypes::GateA, SpawnTypes::GateB}) {
                engine->random().initState(seed);
                playList({type});
                const std::uint64_t before = newestId();
                placeNext();
                const auto gates = named("Gate", before);
                const auto switches = named("GateSwitch", before);
                ASSERT_EQ(gates.size(), 1u);
                Gate* gate = gates[0]->getComponent<Gate>();
                EXPECT_FLOAT_EQ(gates[0]->transform().position().z, type == SpawnTypes::GateA ? 220.0f : 210.0f);
                std::vector<int> lanes;
                for (eng::GameObject* s : switches) {
                    // Compared with the gate found in this placement, so a switch tied to a gate
                    // of an earlier round would fail.
                    EXPECT_EQ(s->getComponent<GateSwitch>()->TargetGate.get(), gate);
                    EXPECT_FLOAT_EQ(s->transform().position().z, 160.0f);
                    // Rounded before the conversion, since a lane computed as 0.9999 would
                    // otherwise be cut down to 0.
                    lanes.push_back(static_cast<int>(std::lround(laneOf(*s, wall))));
                }
                // Sorted so that the order in which the switches were placed does not matter: {1,
                // -1} must pass as {-1, 1}.
                std::sort(lanes.begin(), lanes.end());
                if (type == SpawnTypes::GateB) {
                    EXPECT_EQ(lanes, std::vector<int>{-1});
                } else {
                    // GateA sets its two switches in mirrored lanes, one or two off the middle,
                    // and either spread is accepted for any seed; the single switch of GateB has
                    // one fixed lane.
                    EXPECT_TRUE(lanes == (std::vector<int>{-1, 1}) || lanes == (std::vector<int>{-2, 2}));
                }
            }
        }
    }
}
