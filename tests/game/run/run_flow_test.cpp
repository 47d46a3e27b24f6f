/*
 * Follows a run from its opening through play to the loss, checking the HUD, the banking of gold
 * and scores, and the streaming of road segments. Most tests step to Game with runUntil, set the
 * data they need, then put Life at 0 and run one frame to trigger the loss. Values are set only
 * after Game is reached, so the opening cannot disturb them.
 */
#include <cmath>

#include "run_fixture.h"

TEST_F(RunFixture, OpeningHoldsTheHudBackForThreeSecondsAtSpeedFifty) {
    ASSERT_NE(GameControl::CurrentGameCotntrol, nullptr);
    EXPECT_EQ(run().GameState, GameStates::GoBehind);
    const float started = run().GameStateStartTime;
    int frames = 0;
    while (run().GameState == GameStates::GoBehind && frames < 1000) {
        EXPECT_FALSE(hudShown());
        EXPECT_FLOAT_EQ(run().GameSpeed, 50.0f);
        engine->frame();
        ++frames;
    }
    ASSERT_EQ(run().GameState, GameStates::Game);
    EXPECT_GT(run().GameStateStartTime - started, 3.0f);
    // Three seconds plus at most two frames of 1/60 s, since the state can only change on a frame
    // boundary.
    EXPECT_LT(run().GameStateStartTime - started, 3.0f + 2.0f / 60.0f);
    EXPECT_TRUE(hudShown()); // shown in the very frame the run proper begins
}

TEST_F(RunFixture, LossBanksOnceKeepsOnlyAGreaterHighScoreAndSavesOnce) {
    // The opening takes about 180 frames at 60 per second, so 400 leaves ample room.
    runUntil(GameStates::Game, 400);
    data().Gold = 100;
    data().HighScore = 1000;
    data().TempGold = 7;
    data().Score = 1000; // equal: not a new high score
    const int flushesBefore = store->flushCount();
    run().Life = 0;
    engine->frame();
    ASSERT_EQ(run().GameState, GameStates::Lose);
    EXPECT_TRUE(loseShown());
    EXPECT_FALSE(hudShown());
    // Two more seconds in Lose show that banking is not repeated: a second pass would make Gold
    // 114 instead of 107 and flush the store again.
    engine->runFrames(120);
    EXPECT_EQ(data().Gold, 107);
    EXPECT_EQ(data().TempGold, 7); // kept for the lose screen
    EXPECT_EQ(data().HighScore, 1000);
    EXPECT_EQ(store->flushCount() - flushesBefore, 1);
    EXPECT_EQ(store->getInt("Gold"), 107);
}

// Banked gold and scores stop at the integer range: a wrap would leave a huge balance negative.
TEST_F(RunFixture, SumsSaturateAtTheIntegerRange) {
    runUntil(GameStates::Game, 400);
    data().Gold = 2147483647;
    data().TempGold = 2147483647;
    // Only 7 below the limit, so GiveScore has to stop at 2147483647 rather than add its full
    // amount.
    data().Score = 2147483640;
    run().GiveGold();
    run().GiveScore();
    EXPECT_EQ(data().TempGold, 2147483647);
    EXPECT_EQ(data().Score, 2147483647);
    run().Life = 0;
    engine->frame();
    ASSERT_EQ(run().GameState, GameStates::Lose);
    EXPECT_EQ(data().Gold, 2147483647);
    EXPECT_EQ(store->getInt("Gold"), 2147483647);
    EXPECT_EQ(store->getInt("HighScore"), 2147483647);
}

TEST_F(RunFixture, GreaterScoreReplacesTheHighScore) {
    runUntil(GameStates::Game, 400);
    data().HighScore = 10;
    run().Life = 0;
    data().Score = 11;
    engine->frame();
    // Compared with Score as it stands after the frame, not with 11, so a point added in that
    // frame would not break the check.
    EXPECT_EQ(data().HighScore, data().Score);
}

TEST_F(RunFixture, LongFrameCountsOnePointAndAddsOneSegmentOfEachKind) {
    runUntil(GameStates::Game, 400);
    engine->frame();
    const int score = data().Score;
    const std::size_t roads = countNamed("RoadPart");
    const std::size_t backgrounds = countNamed("BackgroundPart");
    engine->frame(2.0f); // the world moves 80+ units in one step
    EXPECT_LE(data().Score - score, 1);
    // Old segments may pass their limit in the same frame; only additions are bounded.
    EXPECT_LE(static_cast<long>(countNamed("RoadPart")) - static_cast<long>(roads), 1);
    // The counts are unsigned; casting before subtracting lets a net removal give a negative
    // number instead of wrapping to a huge one.
    EXPECT_LE(static_cast<long>(countNamed("BackgroundPart")) - static_cast<long>(backgrounds), 1);
}

TEST_F(RunFixture, LoseDecaysTheSpeedWhileTheRoadKeepsStreaming) {
    runUntil(GameStates::Game, 400);
    run().Life = 0;
    engine->frame();
    ASSERT_EQ(run().GameState, GameStates::Lose);
    const float speed = run().GameSpeed;
    engine->runFrames(60);
    // Sixty frames are one second, so the speed falls to about 0.607 of its value: 40 would become
    // roughly 24.3.
    EXPECT_NEAR(run().GameSpeed / speed, std::exp(-0.5f), 0.01f);
    // Segments keep arriving at the slower speed.
    const std::uint64_t before = engine->objects().back()->id();
    engine->runFrames(600);
    bool newSegment = false;
    for (const auto& o : engine->objects()) {
        // Ids grow as objects are created, so a larger id means the segment was made during the
        // last 600 frames, not left over from before.
        if (o->id() > before && o->name().rfind("RoadPart", 0) == 0) newSegment = true;
    }
    EXPECT_TRUE(newSegment);
    EXPECT_GT(run().GameSpeed, 0.0f);
}
