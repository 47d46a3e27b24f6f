#pragma once
// Saves as the game leaves them, and the gold one holds, for the store's fault tests.
#include "engine/storage/sqlite_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace storage_test {

// A save as a clean exit leaves it: the file alone, its log folded in and removed.
inline void writeSave(const std::string& path, int gold) {
    auto store = eng::SqliteStore::open(path);
    ASSERT_NE(store, nullptr);
    store->setInt("Gold", gold);
    store->setInt("m_BikeUnlocked_2", 1);
    ASSERT_TRUE(store->flush());
}

// The gold the file at `path` holds (read as --print-store reads it), or -1.
inline int storedGold(const std::string& path) {
    std::string error;
    const std::optional<eng::StoreMap> values = eng::readStoreFile(path, error);
    EXPECT_TRUE(values) << error;
    return values && values->count("Gold") ? std::get<int>(values->at("Gold")) : -1;
}

} // namespace storage_test
