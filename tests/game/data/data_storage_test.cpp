#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/storage_module.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"

using namespace Quarnel::Skyvane::DataAssets;

namespace {

struct SaveFixture : ::testing::Test {
    eng::Engine engine;
    eng::MemoryStore* store = nullptr;
    Contents contents;
    DataStorage data;

    SaveFixture() {
        auto owned = std::make_unique<eng::MemoryStore>();
        store = owned.get();
        engine.addModule<eng::Storage>(std::move(owned));
        contents.m_PlayerBikes.resize(3);
        contents.m_Stages.resize(2);
        data.bind(engine, &contents);
    }
};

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
    EXPECT_EQ(store->entries().size(), 14u);
    for (const char* key : kAllKeys) EXPECT_TRUE(store->hasKey(key)) << key;
    EXPECT_EQ(store->getInt("m_BikeUnlocked_0", -1), 1);
    EXPECT_EQ(store->getInt("m_StageUnlocked_0", -1), 1);
    EXPECT_EQ(store->getInt("m_StageUnlocked_3", -1), 0);
    EXPECT_FALSE(store->hasPendingWrites()); // one flush after the writes
    EXPECT_EQ(store->flushCount(), 1);
}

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
    store->setInt("Gold", 90);
    data.LoadData();
    EXPECT_EQ(data.TempGold, 12);
    EXPECT_EQ(data.Score, 340);
    EXPECT_EQ(data.Gold, 90);
    EXPECT_FALSE(data.m_BikeUnlocked[1]);
}

TEST_F(SaveFixture, ResetSaveDataRewritesCurrentValuesAndSurvivesReopen) {
    data.LoadData();
    data.Gold = 250;
    data.HighScore = 77;
    data.ResetSaveData();
    EXPECT_EQ(data.Gold, 250);
    store->reopen();
    DataStorage fresh;
    fresh.bind(engine, &contents);
    fresh.LoadData();
    EXPECT_EQ(fresh.Gold, 250);
    EXPECT_EQ(fresh.HighScore, 77);
}

TEST_F(SaveFixture, OutOfCatalogueSelectionReadsAsFirstItemWithOneLogLine) {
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
    for (const Case& c : {Case{2, 0, 1, 0, 0, 0}, Case{2, 1, 1, 1, 2, 1}, Case{2, 2, 0, 0, 0, 0}}) {
        store->setInt("Bikenum", c.bike);
        store->setInt("m_BikeUnlocked_2", c.bikeUnlocked);
        store->setInt("Stage", c.stage);
        store->setInt("m_StageUnlocked_1", c.stageUnlocked);
        eng::LogCapture log;
        data.LoadData();
        EXPECT_EQ(data.Bikenum, c.loadedBike) << c.bike << " " << c.bikeUnlocked;
        EXPECT_EQ(data.Stage, c.loadedStage) << c.stage << " " << c.stageUnlocked;
        EXPECT_EQ(log.count("not unlocked"), std::size_t{c.loadedBike != c.bike} + (c.loadedStage != c.stage));
    }
}

TEST_F(SaveFixture, SaveBeforeAnyLoadKeepsTheStoredProgress) {
    store->setInt("Gold", 500);
    store->flush();
    eng::LogCapture log;
    data.SaveData();
    EXPECT_EQ(store->getInt("Gold"), 500);
    EXPECT_TRUE(log.contains("before it was loaded"));
}

TEST_F(SaveFixture, CheckInternetFollowsThePlatform) {
    EXPECT_FALSE(data.CheckInternet()); // no platform at all
    auto& platform = engine.addModule<eng::HeadlessPlatform>();
    engine.exposeModule<eng::Platform>(platform);
    const std::pair<eng::Reachability, bool> cases[] = {{eng::Reachability::NotReachable, false},
                                                        {eng::Reachability::ViaCarrierData, true},
                                                        {eng::Reachability::ViaLocalNetwork, true}};
    for (const auto& [reach, expected] : cases) {
        platform.reachabilitySetting = reach;
        EXPECT_EQ(data.CheckInternet(), expected);
    }
}
