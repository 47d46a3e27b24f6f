/*
 * Checks how the player data is loaded from and saved to a key-value store: defaults, repair of
 * bad values, guards against losing progress, and merging between browser tabs. The fixture binds
 * one DataStorage to an in-memory store that tests can write to directly, as if an earlier session
 * had left the values. The tab tests use several engines over one shared set of items, so a save
 * by one has to take in what another wrote. Loading comes before saving throughout, except in the
 * test of that very rule.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/storage/local_storage_store.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/storage_module.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"

#include "../../engine/storage/memory_storage_area.h"

using namespace Quarnel::Skyvane::DataAssets;

namespace {

// The catalogue holds 3 bikes and 2 stages, fewer than the 4 unlock flags kept for each, so an
// index can have a flag and still be outside the catalogue.
struct SaveFixture : ::testing::Test {
    eng::Engine engine;
    eng::MemoryStore* store = nullptr;
    Contents contents;
    DataStorage data;

    SaveFixture() {
        auto owned = std::make_unique<eng::MemoryStore>();
        // Taken before the move: the engine then owns the store, and this pointer is valid as long
        // as the engine is.
        store = owned.get();
        engine.addModule<eng::Storage>(std::move(owned));
        contents.m_PlayerBikes.resize(3);
        contents.m_Stages.resize(2);
        data.bind(engine, &contents);
    }
};

// Six single values and two sets of four flags make the 14 keys.
const char* const kAllKeys[] = {"Gold", "HighScore", "Stage", "Bikenum", "Color", "MuteMusic",
                                "m_BikeUnlocked_0", "m_BikeUnlocked_1", "m_BikeUnlocked_2", "m_BikeUnlocked_3",
                                "m_StageUnlocked_0", "m_StageUnlocked_1", "m_StageUnlocked_2", "m_StageUnlocked_3"};

} // namespace

TEST_F(SaveFixture, EmptyStoreLoadsDefaultsAndTheNextSaveWritesAll14Keys) {
    data.LoadData();
    EXPECT_EQ(data.Gold, 0);
    EXPECT_EQ(data.Stage, 0);
    EXPECT_EQ(data.Bikenum, 0);
    EXPECT_EQ(data.HighScore, 0);
    EXPECT_EQ(data.Color, 0);
    EXPECT_FALSE(data.MuteMusic);
    EXPECT_EQ(data.m_BikeUnlocked, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(data.m_StageUnlocked, (std::vector<bool>{true, false, false, false}));

    data.SaveData();
    // Defaults are written out too, and the count of 14 also catches any extra key.
    EXPECT_EQ(store->entries().size(), 14u);
    for (const char* key : kAllKeys) EXPECT_TRUE(store->hasKey(key)) << key;
    EXPECT_EQ(store->getInt("m_BikeUnlocked_0", -1), 1);
    EXPECT_EQ(store->getInt("m_StageUnlocked_0", -1), 1);
    EXPECT_EQ(store->getInt("m_StageUnlocked_3", -1), 0);
    EXPECT_FALSE(store->hasPendingWrites()); // one flush after the writes
    EXPECT_EQ(store->flushCount(), 1);
}

// Flags are stored as integers and compared with 1, so 2 and 7 read as false. Saving then writes
// the repaired values back: 2 and 7 become 0, and the 0 in slot zero becomes 1.
TEST_F(SaveFixture, OnlyOneReadsAsTrueAndSlotZeroIsAlwaysUnlocked) {
    store->setInt("MuteMusic", 2);
    store->setInt("m_StageUnlocked_0", 0);
    store->setInt("m_BikeUnlocked_2", 1);
    store->setInt("m_BikeUnlocked_3", 7);
    data.LoadData();
    EXPECT_FALSE(data.MuteMusic);
    EXPECT_TRUE(data.m_StageUnlocked[0]);
    EXPECT_EQ(data.m_BikeUnlocked, (std::vector<bool>{true, false, true, false}));
    data.SaveData();
    EXPECT_EQ(store->getInt("MuteMusic", -1), 0);
    EXPECT_EQ(store->getInt("m_StageUnlocked_0", -1), 1);
    EXPECT_EQ(store->getInt("m_BikeUnlocked_3", -1), 0);
}

TEST_F(SaveFixture, SecondLoadRebuildsFlagsAndLeavesRunValues) {
    data.LoadData();
    data.TempGold = 12;
    data.Score = 340;
    data.m_BikeUnlocked[1] = true; // unsaved
    // Written straight to the store, so that the second load has something new to find.
    store->setInt("Gold", 90);
    data.LoadData();
    EXPECT_EQ(data.TempGold, 12);
    EXPECT_EQ(data.Score, 340);
    EXPECT_EQ(data.Gold, 90);
    // Flags are replaced by the stored ones, not merged, so an unlock that was not saved is lost
    // on reload.
    EXPECT_FALSE(data.m_BikeUnlocked[1]);
}

TEST_F(SaveFixture, ResetSaveDataRewritesCurrentValuesAndSurvivesReopen) {
    data.LoadData();
    data.Gold = 250;
    data.HighScore = 77;
    // Despite its name this clears nothing: the current values are written and stay in memory.
    data.ResetSaveData();
    EXPECT_EQ(data.Gold, 250);
    store->reopen();
    // A second object starts without the first one's values, so what it shows must have come from
    // the store.
    DataStorage fresh;
    fresh.bind(engine, &contents);
    fresh.LoadData();
    EXPECT_EQ(fresh.Gold, 250);
    EXPECT_EQ(fresh.HighScore, 77);
}

TEST_F(SaveFixture, OutOfCatalogueSelectionReadsAsFirstItemWithOneLogLine) {
    // 9 is past the 3 bikes and -1 is below the first stage; each is reported once, hence two log
    // lines, and the valid gold is left alone.
    store->setInt("Bikenum", 9);
    store->setInt("Stage", -1);
    store->setInt("Gold", 40);
    eng::LogCapture log;
    data.LoadData();
    EXPECT_EQ(data.Bikenum, 0);
    EXPECT_EQ(data.Stage, 0);
    EXPECT_EQ(data.Gold, 40);
    EXPECT_EQ(log.count("outside the catalogue"), 2u);
}

TEST_F(SaveFixture, ALockedSelectionReadsAsTheFirstItemWithOneLogLine) {
    struct Case {
        int bike, bikeUnlocked, stage, stageUnlocked;
        int loadedBike, loadedStage;
    };
    // Bike 2 and stage 1 are inside the catalogue, so only their flags decide. First both are
    // locked and fall back, then both are unlocked and stay. Last, a flag of 2 does not count as
    // unlocked, so the bike falls back while stage 0 stands.
    for (const Case& c : {Case{2, 0, 1, 0, 0, 0}, Case{2, 1, 1, 1, 2, 1}, Case{2, 2, 0, 0, 0, 0}}) {
        store->setInt("Bikenum", c.bike);
        store->setInt("m_BikeUnlocked_2", c.bikeUnlocked);
        store->setInt("Stage", c.stage);
        store->setInt("m_StageUnlocked_1", c.stageUnlocked);
        eng::LogCapture log;
        data.LoadData();
        EXPECT_EQ(data.Bikenum, c.loadedBike) << c.bike << " " << c.bikeUnlocked;
        EXPECT_EQ(data.Stage, c.loadedStage) << c.stage << " " << c.stageUnlocked;
        // Each comparison adds 1 if that selection was changed, giving 2, 0 and 1 log lines for
        // the three cases.
        EXPECT_EQ(log.count("not unlocked"), std::size_t{c.loadedBike != c.bike} + (c.loadedStage != c.stage));
    }
}

TEST_F(SaveFixture, SaveBeforeAnyLoadKeepsTheStoredProgress) {
    store->setInt("Gold", 500);
    store->flush();
    eng::LogCapture log;
    // Without the guard, the unloaded object's values would replace the stored 500.
    data.SaveData();
    EXPECT_EQ(store->getInt("Gold"), 500);
    EXPECT_TRUE(log.contains("before it was loaded"));
}

TEST_F(SaveFixture, CheckInternetFollowsThePlatform) {
    EXPECT_FALSE(data.CheckInternet()); // no platform at all
    auto& platform = engine.addModule<eng::HeadlessPlatform>();
    // Makes the headless platform available under its base type. The data was bound before any
    // platform existed, so CheckInternet has to look for it at the time of the call.
    engine.exposeModule<eng::Platform>(platform);
    const std::pair<eng::Reachability, bool> cases[] = {{eng::Reachability::NotReachable, false},
                                                        {eng::Reachability::ViaCarrierData, true},
                                                        {eng::Reachability::ViaLocalNetwork, true}};
    for (const auto& [reach, expected] : cases) {
        platform.reachabilitySetting = reach;
        EXPECT_EQ(data.CheckInternet(), expected);
    }
}

namespace {

// One browser tab of the game: its own engine and player data on the localStorage all tabs share.
struct Tab {
    eng::Engine engine;
    eng::LocalStorageStore* store = nullptr;
    Contents contents;
    DataStorage data;

    // Loads at once, so each tab remembers the values it started from and may save straight away.
    // The four bikes and stages keep every index used below inside the catalogue.
    explicit Tab(const std::shared_ptr<storage_test::AreaItems>& items) {
        auto owned = eng::LocalStorageStore::open(std::make_unique<storage_test::MemoryStorageArea>(items), "progress");
        store = owned.get();
        engine.addModule<eng::Storage>(std::move(owned));
        contents.m_PlayerBikes.resize(4);
        contents.m_Stages.resize(4);
        data.bind(engine, &contents);
        data.LoadData();
    }
};

} // namespace

TEST(SharedSaveData, WhatEachTabBanksBuysAndBestsSurvivesTheOthersSaves) {
    auto items = std::make_shared<storage_test::AreaItems>();
    items->items["progress"] = eng::encodeStoreItem({{"Gold", 500}, {"HighScore", 40}});
    Tab a(items);
    Tab b(items);
    // Three saves in a row bring the stored gold to 500 + 2 + 2 + 8 = 512; each must add just its
    // own gain.
    for (int run : {2, 2, 8}) {
        a.data.Gold += run;
        a.data.SaveData();
    }
    a.data.HighScore = 90;
    a.data.m_StageUnlocked[2] = true;
    a.data.SaveData();

    // B still shows its old values until its save takes in A's; then it holds both.
    b.data.MuteMusic = true;
    // B goes from 500 to 400, a change of -100. Its save applies that change to the stored 512 and
    // gets 412; writing 400 outright would lose what A earned.
    b.data.Gold -= 100; // a bike bought
    b.data.m_BikeUnlocked[1] = true;
    b.data.Bikenum = 1;
    b.data.SaveData();
    EXPECT_EQ(b.data.Gold, 412) << "the player data reloads right after values were taken in";
    EXPECT_EQ(b.data.HighScore, 90);
    EXPECT_TRUE(b.data.m_StageUnlocked[2]);
    // The next save from B starts from that, not from what B had before.
    b.data.Gold += 3;
    // 412 + 3 = 415. Measuring from B's old 500 would take the price of the bike off a second
    // time.
    b.data.SaveData();

    // A changes nothing but the colour, so its save must keep B's mute setting, bike and gold
    // instead of writing back its own older ones.
    a.data.Color = 1;
    a.data.SaveData();
    EXPECT_EQ(a.data.Gold, 415);
    Tab fresh(items);
    EXPECT_EQ(fresh.data.Gold, 415);
    EXPECT_EQ(fresh.data.HighScore, 90);
    EXPECT_TRUE(fresh.data.MuteMusic);
    EXPECT_EQ(fresh.data.Bikenum, 1);
    EXPECT_EQ(fresh.data.m_BikeUnlocked, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(fresh.data.m_StageUnlocked, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(fresh.data.Color, 1);
}

TEST(SharedSaveData, AReplayHeldWhileAnotherTabSavesEndsOnThatTabsProgress) {
    auto items = std::make_shared<storage_test::AreaItems>();
    items->items["progress"] = eng::encodeStoreItem({{"Gold", 500}});
    Tab a(items);
    Tab b(items);
    // Bike 2 is locked in this save, yet the hold keeps it selected when the store changes
    // underneath.
    b.data.holdForReplay(2);
    a.data.Gold += 50;
    a.data.SaveData();
    b.store->refresh(); // the storage event
    EXPECT_EQ(b.data.Bikenum, 2) << "the replay keeps its bike";
    // Releasing brings in the stored progress, 500 + 50 = 550, and drops the replay's bike for the
    // saved selection, which was not set and so reads as 0.
    b.data.releaseReplayHold();
    EXPECT_EQ(b.data.Gold, 550);
    EXPECT_EQ(b.data.Bikenum, 0);
}
