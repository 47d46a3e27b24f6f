// Going to the background and back: the store is flushed as the app leaves, and the time
// away is not game time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/storage_module.h"

namespace {

struct LifecycleFixture : ::testing::Test {
    eng::Engine engine{std::make_unique<eng::RealClock>()};
    eng::MemoryStore* store = nullptr;
    eng::Input* input = nullptr;
    eng::AppLifecycle lifecycle{engine};

    void SetUp() override {
        auto owned = std::make_unique<eng::MemoryStore>();
        store = owned.get();
        engine.addModule<eng::Storage>(std::move(owned));
        input = &engine.addModule<eng::Input>();
    }
};

TEST_F(LifecycleFixture, LeavingOrEndingFlushesTheStoreAndLetsGoOfInput) {
    input->queueKey(eng::Key::RightArrow, true);
    engine.frame();
    ASSERT_TRUE(input->getKey(eng::Key::RightArrow));

    store->setInt("Gold", 12);
    lifecycle.enteringBackground();
    EXPECT_FALSE(store->hasPendingWrites());
    store->reopen();
    EXPECT_EQ(store->getInt("Gold"), 12);
    engine.frame();
    EXPECT_FALSE(input->getKey(eng::Key::RightArrow));

    store->setInt("Gold", 13);
    lifecycle.terminating();
    store->reopen();
    EXPECT_EQ(store->getInt("Gold"), 13);
}

TEST_F(LifecycleFixture, TheFirstFrameBackCountsOneNominalFrame) {
    engine.frame();
    lifecycle.enteringBackground();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    lifecycle.enteredForeground();
    engine.frame();
    EXPECT_FLOAT_EQ(engine.time().deltaTime, static_cast<float>(eng::RealClock::kNominalStep));

    // A pause with no trip to the background is a hitch, counted up to the clock's cap.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    lifecycle.enteredForeground();
    engine.frame();
    EXPECT_GT(engine.time().deltaTime, 0.1f);
}

} // namespace
