/*
 * Checks when a tick places the next road pattern, how far that moves the spawn clock and how
 * speed follows the time played. LastSpawnZ acts as the clock: a pattern is due once it is no
 * farther than MaxRoadZ, and placing one sets it ahead by the pattern's length. Tests that step
 * the engine first leave GoBehind through StartState, while the last two run a tick directly with
 * placeNext. Results are read from the log and from objects newer than an id taken beforehand.
 */
#include "engine/audio/null/null_backend.h"
#include "tests/game/run/spawn_fixture.h"

namespace {
constexpr float kStep = 1.0f / 16.0f; // exact in binary, so distances add up without drift
}

TEST_F(SpawnFixture, FirstGameFramePlacesGoldAtTheSpawnLine) {
    EXPECT_FLOAT_EQ(control->LastSpawnZ, 20.0f);
    const std::uint64_t before = newestId();
    control->StartState(GameStates::Game);
    engine->frame(kStep);
    // The line is logged with the counter before it advances, so the first entry shows 0 here
    // although SpawnArrayCounter is 1 after the frame.
    EXPECT_TRUE(log.contains("Level 0 -- Counter 0 -- Type GoldA"));
    EXPECT_EQ(patternsLogged(), 1u);
    const auto golds = named("Gold", before);
    ASSERT_GE(golds.size(), 5u);
    const float length = control->LastSpawnZ - control->MaxRoadZ;
    EXPECT_TRUE(length == 80.0f || length == 70.0f) << length;
    for (eng::GameObject* g : golds) {
        EXPECT_GE(g->transform().position().z, 140.0f);
        EXPECT_LE(g->transform().position().z, 140.0f + length);
    }
    EXPECT_EQ(control->SpawnArrayCounter, 1);
    EXPECT_EQ(control->LevelSpawnCounter, 1);
}

TEST_F(SpawnFixture, NextPatternComesWhenThePreviousHasTravelledItsLength) {
    struct Case {
        SpawnTypes type;
        float playedSeconds; // sets the speed: 80 once past 266.67 s, 40 at the start
        float gap;           // seconds to the next pattern
        float tolerance;     // the speed still climbs at the start
    };
    // TrainA: 80 units/s over 1/16 s is 5 units a frame, so 12 frames cover 60 units in exactly
    // 0.75 s. Shift: 5.5 s at 40 is 220 units, reached slightly sooner because the speed climbs.
    for (const Case& c : {Case{SpawnTypes::TrainA, 300.0f, 0.75f, 0.0f}, Case{SpawnTypes::Shift, 0.0f, 5.5f, 0.1f}}) {
        SCOPED_TRACE(spawnTypeName(c.type));
        playList({c.type, SpawnTypes::GoldA, SpawnTypes::GoldA});
        control->TravelCounter = c.playedSeconds;
        // Makes the first pattern due in the very next frame, so the frames counted afterwards
        // measure only that pattern's length.
        control->LastSpawnZ = control->MaxRoadZ;
        control->StartState(GameStates::Game);
        log.clear();
        engine->frame(kStep);
        ASSERT_EQ(patternsLogged(), 1u);
        int frames = 0;
        while (patternsLogged() == 1u && frames < 1000) {
            engine->frame(kStep);
            ++frames;
        }
        EXPECT_NEAR(static_cast<float>(frames) * kStep, c.gap, c.tolerance);
        // Makes the tolerance one-sided: the climbing speed may bring the next pattern early, but
        // not late.
        EXPECT_LE(static_cast<float>(frames) * kStep, c.gap);
    }
}

TEST_F(SpawnFixture, LongFramePlacesOnePatternAtTheUsualOffsets) {
    control->StartState(GameStates::Game);
    engine->frame(kStep);
    ASSERT_EQ(patternsLogged(), 1u);
    playList({SpawnTypes::GearB, SpawnTypes::GoldA});
    const std::uint64_t before = newestId();
    engine->frame(10.0f); // carries the spawn clock 400 units past the line
    // One from the first frame plus one from the long one; the GoldA still in the list is not
    // placed to catch up.
    EXPECT_EQ(patternsLogged(), 2u);
    EXPECT_FLOAT_EQ(control->LastSpawnZ, control->MaxRoadZ + 100.0f); // the lost distance is dropped
    const auto gears = named("Gear", before);
    ASSERT_EQ(gears.size(), 3u);
    EXPECT_FLOAT_EQ(gears[0]->transform().position().z, 180.0f);
    EXPECT_FLOAT_EQ(gears[2]->transform().position().z, 220.0f);
}

TEST_F(SpawnFixture, SpeedRisesFromFortyToEightyWithTimePlayed) {
    control->StartState(GameStates::Game);
    struct Case {
        float played, speed;
    };
    for (const Case& c : {Case{0.0f, 40.0f}, Case{100.0f, 55.0f}, Case{200.0f, 70.0f}, Case{266.67f, 80.0f},
                          Case{1000.0f, 80.0f}}) {
        // The first case starts the counter at -0.0625, so that the tick brings it to 0. Speed
        // gains 0.15 per second: 40 + 0.15 * 100 = 55, capped at 80.
        control->TravelCounter = c.played - kStep; // lands on `played` in the tick
        engine->frame(kStep);
        EXPECT_NEAR(control->TravelCounter, c.played, 1e-3f);
        EXPECT_NEAR(control->GameSpeed, c.speed, 1e-3f) << "after " << c.played << " s";
    }
}

TEST_F(SpawnFixture, ValueWithoutAPatternPlacesNothingButAdvances) {
    playList({SpawnTypes::BlockC, SpawnTypes::GoldA});
    const std::uint64_t before = newestId();
    placeNext();
    EXPECT_TRUE(log.contains("Level 0 -- Counter 0 -- Type BlockC"));
    EXPECT_EQ(newestId(), before);
    EXPECT_LE(control->LastSpawnZ, control->MaxRoadZ); // no length taken
    EXPECT_EQ(control->SpawnArrayCounter, 1);
    EXPECT_EQ(control->LevelSpawnCounter, 1);
    control->UpdateGameplay(); // so the next entry follows in the next tick
    EXPECT_TRUE(log.contains("Level 0 -- Counter 1 -- Type GoldA"));
}

TEST_F(SpawnFixture, TrainPatternAnnouncesItself) {
    auto& sound = eng::headlessAudio(*engine);
    // Drops sounds recorded during SetUp, so the count covers this pattern alone.
    sound.clearEvents();
    playList({SpawnTypes::TrainA});
    placeNext();
    EXPECT_EQ(sound.count(eng::AudioEvent::Kind::OneShot, "Train3"), 1u);
    EXPECT_EQ(sound.last(eng::AudioEvent::Kind::OneShot, "Train3")->source, "Sounds");
}
