// Behaviour every store shares, including what survives a restart.
#include "engine/storage/local_storage_store.h"
#include "engine/storage/memory_store.h"
#include "memory_storage_area.h"
#include "temp_dir.h"
#ifndef __EMSCRIPTEN__
#include "engine/storage/sqlite_store.h"
#else
#include "engine/storage/web/browser_storage_area.h"
#endif

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Sqlite is the desktop's save file; LocalStorage is the browser's store over an area in
// memory, and Browser the same store over the page's own localStorage (browser build only).
enum class Kind { Memory, Sqlite, LocalStorage, Browser };

// Supplies the last part of each test's name, so a failure tells which store broke. The switch has
// no default, which lets the compiler warn when a new Kind is not handled.
const char* kindName(Kind k) {
    switch (k) {
    case Kind::Memory: return "Memory";
    case Kind::Sqlite: return "Sqlite";
    case Kind::LocalStorage: return "LocalStorage";
    case Kind::Browser: return "Browser";
    }
    return "?";
}

// Runs each test body once per Kind. The tests go through store_ alone, so they can use only what
// the common interface offers.
class StoreContract : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { open(); }

    // Called by SetUp() and again by restart(). It reuses the same path or the same area_, which
    // is how a second call finds what the first store saved. A Kind that this build leaves out
    // keeps store_ null and fails at the assertion below.
    void open() {
        switch (GetParam()) {
        case Kind::Memory:
            memory_ = std::make_unique<eng::MemoryStore>();
            store_ = memory_.get();
            break;
        case Kind::Sqlite:
#ifndef __EMSCRIPTEN__
            sqlite_ = eng::SqliteStore::open(dir_.file("save.db"));
            store_ = sqlite_.get();
#endif
            break;
        case Kind::LocalStorage:
            // Each call wraps the same shared items in a new area object, so the items outlive the
            // store as a browser's storage outlives the page.
            other_ = eng::LocalStorageStore::open(std::make_unique<storage_test::MemoryStorageArea>(area_), "save");
            store_ = other_.get();
            break;
        case Kind::Browser:
#ifdef __EMSCRIPTEN__
            // The page's localStorage is shared between tests, so the scratch path serves as the
            // name in place of a plain "save". If the area cannot be opened, other_ stays null and
            // the final assertion reports it.
            if (auto area = eng::BrowserStorageArea::open()) other_ = eng::LocalStorageStore::open(std::move(area), dir_.file("save"));
            store_ = other_.get();
#endif
            break;
        }
        ASSERT_NE(store_, nullptr);
    }

    // As if the game quit without flushing and started again.
    void restart() {
        // A memory store has no file behind it, so building a new one would lose the flushed
        // values too. It is kept and told to reopen instead.
        if (GetParam() == Kind::Memory) {
            memory_->reopen();
        } else {
#ifndef __EMSCRIPTEN__
            // The old store has to go before open() runs. Otherwise the assignment there would
            // open the new store while the old one still held the file.
            sqlite_.reset();
#endif
            other_.reset();
            // Cleared so that it cannot point at a destroyed store if open() assigns nothing.
            store_ = nullptr;
            open();
        }
    }

    // Declared before the stores, so it is destroyed after them: they close their files before the
    // folder is removed.
    storage_test::TempDir dir_;
    std::unique_ptr<eng::MemoryStore> memory_;
#ifndef __EMSCRIPTEN__
    std::unique_ptr<eng::SqliteStore> sqlite_;
#endif
    std::shared_ptr<storage_test::AreaItems> area_ = std::make_shared<storage_test::AreaItems>();
    std::unique_ptr<eng::KeyValueStore> other_;
    // Not an owner: it points into memory_, sqlite_ or other_, whichever open() filled.
    eng::KeyValueStore* store_ = nullptr;
};

TEST_P(StoreContract, ValuesRoundTripBeforeAndAfterRestart) {
    store_->setInt("Gold", 1234);
    store_->setInt("Lowest", INT_MIN);
    store_->setInt("Highest", INT_MAX);
    store_->setString("CURRENT_LANGUAGE", "FA");
    store_->setString("Empty", "");
    // The first pass reads values that are still pending, the second reads them back from storage.
    // The flush in the second pass has nothing new to write and must still succeed.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "pending" : "after restart");
        EXPECT_EQ(store_->getInt("Gold"), 1234);
        EXPECT_EQ(store_->getInt("Lowest"), INT_MIN);
        EXPECT_EQ(store_->getInt("Highest"), INT_MAX);
        EXPECT_EQ(store_->getString("CURRENT_LANGUAGE"), "FA");
        EXPECT_TRUE(store_->hasKey("Empty"));
        // An empty string is a stored value, not an absent one, so the default must not replace
        // it.
        EXPECT_EQ(store_->getString("Empty", "default"), "");
        ASSERT_TRUE(store_->flush());
        restart();
    }
}

TEST_P(StoreContract, AbsentKeysAndOtherTypesReadTheDefault) {
    EXPECT_EQ(store_->getInt("Gold"), 0);
    EXPECT_EQ(store_->getInt("Gold", 7), 7);
    EXPECT_EQ(store_->getString("CURRENT_LANGUAGE"), "");
    EXPECT_EQ(store_->getString("CURRENT_LANGUAGE", "EN"), "EN");
    EXPECT_FALSE(store_->hasKey("Gold"));

    // The text looks like a number on purpose. Its type has to survive the restart, so getInt()
    // gives the default -1 and not 12.
    store_->setString("Text", "12");
    store_->setInt("Number", 5);
    ASSERT_TRUE(store_->flush());
    restart();
    EXPECT_EQ(store_->getInt("Text", -1), -1);
    EXPECT_EQ(store_->getString("Number", "none"), "none");
    EXPECT_TRUE(store_->hasKey("Text"));
    EXPECT_TRUE(store_->hasKey("Number"));
}

TEST_P(StoreContract, OnlyFlushedStateSurvivesRestart) {
    store_->setInt("Gold", 5);
    store_->setString("Name", "kept");
    store_->setInt("Doomed", 1);
    ASSERT_TRUE(store_->flush());

    // A change, an addition and a deletion, none of them flushed. They are visible at once, but
    // after the restart Gold is 5 again, Extra is gone and Name is back.
    store_->setInt("Gold", 6);
    store_->setInt("Extra", 1);
    store_->deleteKey("Name");
    EXPECT_EQ(store_->getInt("Gold"), 6);
    EXPECT_FALSE(store_->hasKey("Name"));
    restart();
    EXPECT_EQ(store_->entries(), (Entries{{"Doomed", "1"}, {"Gold", "5"}, {"Name", "kept"}}));

    store_->deleteKey("Doomed");
    // Changes the type of an existing key from integer to text, which must replace the old entry
    // and not sit beside it.
    store_->setString("Gold", "now text");
    ASSERT_TRUE(store_->flush());
    restart();
    EXPECT_EQ(store_->entries(), (Entries{{"Gold", "now text"}, {"Name", "kept"}}));
}

TEST_P(StoreContract, WriteDeleteWriteEndsWithTheLastWrite) {
    store_->setInt("Gold", 1);
    ASSERT_TRUE(store_->flush());
    // The value written after the deletion equals the one already stored. A store that skips
    // unchanged values must not let the deletion win here.
    store_->deleteKey("Gold");
    store_->setInt("Gold", 1);
    // Deleting a key that never existed is harmless, and a key both written and deleted before the
    // flush leaves no trace.
    store_->deleteKey("Never");
    store_->setInt("Brief", 3);
    store_->deleteKey("Brief");
    ASSERT_TRUE(store_->flush());
    restart();
    EXPECT_EQ(store_->entries(), (Entries{{"Gold", "1"}}));
}

TEST_P(StoreContract, EntriesAreSortedByKeyBytes) {
    for (const char* key : {"m_StageUnlocked_1", "Gold", "a", "B", "m_BikeUnlocked_0", "_", "Color"}) {
        store_->setInt(key, -2);
    }
    store_->setString("CURRENT_LANGUAGE", "EN");
    // Byte order puts capitals before the underscore (0x5f) and the underscore before small
    // letters. CURRENT_LANGUAGE precedes Color because U (0x55) is less than o (0x6f). An order
    // that ignored case would start with "a".
    const Entries expected = {{"B", "-2"},  {"CURRENT_LANGUAGE", "EN"},  {"Color", "-2"},
                              {"Gold", "-2"}, {"_", "-2"},                 {"a", "-2"},
                              {"m_BikeUnlocked_0", "-2"}, {"m_StageUnlocked_1", "-2"}};
    EXPECT_EQ(store_->entries(), expected);
    ASSERT_TRUE(store_->flush());
    restart();
    EXPECT_EQ(store_->entries(), expected);
}

#ifndef __EMSCRIPTEN__
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(Kind::Memory, Kind::Sqlite, Kind::LocalStorage),
                         [](const auto& testInfo) { return kindName(testInfo.param); });
#else
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(Kind::Memory, Kind::LocalStorage, Kind::Browser),
                         [](const auto& testInfo) { return kindName(testInfo.param); });
#endif

} // namespace
