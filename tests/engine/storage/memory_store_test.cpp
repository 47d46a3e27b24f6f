// The in-memory store's test hooks: what callers' tests rely on to check their saving.
#include "engine/core/log.h"
#include "engine/storage/memory_store.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryStore, FailingFlushKeepsWritesPendingUntilOneSucceeds) {
    eng::MemoryStore store;
    store.setInt("Gold", 10);
    store.setFlushFails(true);
    {
        eng::LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(log.count("flush failed"), 1u);
    }
    EXPECT_TRUE(store.hasPendingWrites());
    EXPECT_EQ(store.getInt("Gold"), 10);
    store.reopen();
    EXPECT_FALSE(store.hasKey("Gold"));

    store.setInt("Gold", 11);
    EXPECT_FALSE(store.flush());
    store.setFlushFails(false);
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.hasPendingWrites());
    EXPECT_EQ(store.flushCount(), 3);
    store.reopen();
    EXPECT_EQ(store.getInt("Gold"), 11);
}

TEST(MemoryStore, RewritingCurrentValuesLeavesNothingPending) {
    eng::MemoryStore store;
    store.setInt("Gold", 3);
    store.setString("CURRENT_LANGUAGE", "EN");
    ASSERT_TRUE(store.flush());
    store.setInt("Gold", 3);
    store.setString("CURRENT_LANGUAGE", "EN");
    store.deleteKey("Absent");
    EXPECT_FALSE(store.hasPendingWrites());

    // A type change is a change even when the text looks the same.
    store.setString("Gold", "3");
    EXPECT_TRUE(store.hasPendingWrites());
}

} // namespace
