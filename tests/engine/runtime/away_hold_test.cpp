// A run held while the player is away: time stands still until the first touch or key, which
// reaches nothing else; a scene that is not holdable (a menu) goes on.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/away_hold.h"
#include "engine/runtime/headless.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/storage_module.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Moves by frame time, counts the presses it sees and a delayed call that falls due.
class Mover : public eng::Component {
public:
    float travelled = 0.0f;
    int touchesSeen = 0;
    int keysSeen = 0;
    bool rang = false;
    void update() override {
        travelled += engine().time().deltaTime;
        const eng::Input& in = engine().module<eng::Input>();
        for (const eng::Touch& t : in.touches()) touchesSeen += t.phase == eng::TouchPhase::Began ? 1 : 0;
        keysSeen += in.getKeyDown(eng::Key::Return) ? 1 : 0;
    }
    void Ring() { rang = true; }
    std::span<const eng::Message> messages() const override {
        static const eng::Message table[] = {eng::message<&Mover::Ring>("Ring")};
        return table;
    }
};

struct HoldFixture : ::testing::Test {
    eng::MemoryStore* store = nullptr;
    std::unique_ptr<eng::Engine> engine;
    eng::AwayHold* hold = nullptr;
    Mover* mover = nullptr;

    void SetUp() override {
        eng::HeadlessOptions o;
        auto owned = std::make_unique<eng::MemoryStore>();
        store = owned.get();
        o.store = std::move(owned);
        engine = eng::makeHeadlessEngine(std::move(o));
        hold = &engine->module<eng::AwayHold>();
        mover = &engine->createObject("Mover").addComponent<Mover>();
    }
    eng::Input& input() { return engine->module<eng::Input>(); }
    void script(eng::ScriptedInput s) { input().setScript(std::move(s)); }
};

TEST_F(HoldFixture, AwayFromARunNothingMovesUntilAPressWhichReachesNoOne) {
    hold->setHoldable(true);
    engine->invoke(*mover, "Ring", 0.5f);
    store->setInt("Gold", 5);
    script(
        eng::ScriptedInput().focusLost(3).focusGained(40).touchDown(90, {10, 10}).touchUp(95).touchDown(100, {10, 10}));
    engine->runFrames(3);
    EXPECT_FALSE(store->hasPendingWrites()) << "leaving saves at once";
    EXPECT_TRUE(hold->held());
    const float atLeave = mover->travelled;
    const double timeAtLeave = engine->time().time;

    engine->runFrames(87); // frames 4..90: back at 40, the touch at 90 answers the prompt
    EXPECT_FLOAT_EQ(mover->travelled, atLeave);
    EXPECT_EQ(engine->time().time, timeAtLeave);
    EXPECT_FALSE(mover->rang) << "no delayed call falls due while held";
    EXPECT_FALSE(hold->held());
    EXPECT_EQ(mover->touchesSeen, 0) << "the touch that answered the prompt reaches nothing";

    engine->frame(); // frame 91: one frame's time
    EXPECT_FLOAT_EQ(engine->time().deltaTime, kStep);
    EXPECT_FLOAT_EQ(mover->travelled, atLeave + kStep);
    engine->runFrames(9); // the next touch, at 100, is the game's again
    EXPECT_EQ(mover->touchesSeen, 1);
    engine->runFrames(30);
    EXPECT_TRUE(mover->rang);
}

TEST_F(HoldFixture, AKeyAnswersThePromptAndAKeptFingerStaysOutUntilLifted) {
    hold->setHoldable(true);
    // A finger put down while held answers the prompt and stays out while it is held and moved.
    script(eng::ScriptedInput()
               .focusLost(2)
               .touchDown(10, {5, 5})
               .touchMove(12, {50, 5})
               .touchUp(20)
               .keyDown(30, eng::Key::Return));
    engine->runFrames(12);
    EXPECT_FALSE(hold->held());
    EXPECT_EQ(input().touchCount(), 0);
    engine->runFrames(18);
    EXPECT_EQ(mover->touchesSeen, 0);
    EXPECT_EQ(mover->keysSeen, 1) << "after the prompt, keys are the game's";

    hold->setHoldable(true);
    script(eng::ScriptedInput().focusLost(31).keyDown(35, eng::Key::Return));
    engine->runFrames(4);
    EXPECT_TRUE(hold->held());
    engine->runFrames(1);
    EXPECT_FALSE(hold->held());
    EXPECT_EQ(mover->keysSeen, 1) << "the key that answered the prompt reaches nothing";
}

TEST_F(HoldFixture, WhatIsNotHoldableGoesOnAndLeavingTheRunEndsAHold) {
    script(eng::ScriptedInput().focusLost(2));
    engine->runFrames(10);
    EXPECT_FALSE(hold->held()) << "a menu needs no prompt";
    EXPECT_FLOAT_EQ(mover->travelled, 10 * kStep);
    EXPECT_EQ(store->flushCount(), 1) << "but leaving still saves";

    hold->setHoldable(true);
    hold->playerLeft();
    engine->frame();
    EXPECT_EQ(engine->time().deltaTime, 0.0f);
    hold->setHoldable(false); // the run is over (its scene unloads)
    engine->frame();
    EXPECT_FLOAT_EQ(engine->time().deltaTime, kStep);
}

} // namespace
