// Faults of the place and the moment (I/O errors, a full disk, locks, too many open files) keep
// the save where it is: the game plays from it, keeps new progress in memory and saves it later.
#include "engine/core/log.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/open_store.h"
#include "engine/storage/retrying_store.h"
#include "engine/storage/sqlite_store.h"
#include "saves.h"
#include "sqlite_fault_vfs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>

namespace {

namespace fs = std::filesystem;
using storage_test::Fault;
using storage_test::FaultCall;
using storage_test::filesIn;
using storage_test::readBytes;
using storage_test::storedGold;
using storage_test::writeSave;

struct LaunchFault {
    const char* name;
    Fault fault;
    bool savedValuesRead; // whether the run can still start from the saved progress
};

void PrintTo(const LaunchFault& c, std::ostream* os) { *os << c.name; }

class FaultAtLaunch : public ::testing::TestWithParam<LaunchFault> {};

TEST_P(FaultAtLaunch, KeepsTheFilePlaysFromItAndSavesOnceItCan) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    writeSave(path, 500);
    const std::string before = readBytes(path);
    const std::string folder = fs::path(path).parent_path().string();

    storage_test::FaultVfs vfs;
    vfs.arm(GetParam().fault);
    eng::LogCapture log;
    std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
    ASSERT_NE(store, nullptr);
    EXPECT_GT(vfs.failures(), 0) << "the fault never struck";
    ASSERT_NE(dynamic_cast<eng::RetryingStore*>(store.get()), nullptr);
    EXPECT_EQ(store->notice(), eng::StoreNotice::Retrying);
    EXPECT_EQ(log.count("'" + path + "'"), 1u) << "said once";
    EXPECT_EQ(readBytes(path), before);
    for (const std::string& name : filesIn(folder)) EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
    EXPECT_EQ(store->getInt("Gold"), GetParam().savedValuesRead ? 500 : 0);

    // The disk is fine again: the next save reaches the file, with everything the run holds.
    vfs.disarm();
    store->setInt("Gold", GetParam().savedValuesRead ? 600 : 100);
    if (GetParam().savedValuesRead) {
        EXPECT_TRUE(store->flush());
        EXPECT_EQ(store->notice(), eng::StoreNotice::None);
        store.reset();
        EXPECT_EQ(storedGold(path), 600);
        std::string error;
        EXPECT_EQ(std::get<int>(eng::readStoreFile(path, error)->at("m_BikeUnlocked_2")), 1);
    } else {
        // A run that never saw the saved progress never writes over it.
        EXPECT_FALSE(store->flush());
        store.reset();
        EXPECT_EQ(storedGold(path), 500);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultAtLaunch,
    ::testing::Values(LaunchFault{"ReadError", {FaultCall::Read, SQLITE_IOERR_READ}, true},
                      LaunchFault{"ReadErrorThatLasts", {FaultCall::Read, SQLITE_IOERR_READ, true}, false},
                      // Opening the file needs its -shm made, which a full disk refuses; the
                      // file itself still reads.
                      LaunchFault{"FullDiskMakingTheShm", {FaultCall::ShmMap, SQLITE_IOERR_SHMSIZE, true}, true},
                      LaunchFault{"ShmWriteError", {FaultCall::ShmMap, SQLITE_IOERR_SHMOPEN}, true},
                      LaunchFault{"LockError", {FaultCall::Lock, SQLITE_IOERR_LOCK}, true},
                      LaunchFault{"TooManyOpenFiles", {FaultCall::OpenMain, SQLITE_CANTOPEN}, true},
                      LaunchFault{"ReadOnlyFallback", {FaultCall::OpenMainReadOnly}, true},
                      // A result no list names says nothing of the file either.
                      LaunchFault{"UnlistedResult", {FaultCall::OpenMain, SQLITE_INTERNAL}, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(FaultWhileSaving, ASaveThatFailsStaysPendingIsSaidOnceAndLandsLater) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    writeSave(path, 500);
    storage_test::FaultVfs vfs; // before the open: a connection keeps the VFS it was opened with
    std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
    ASSERT_NE(dynamic_cast<eng::SqliteStore*>(store.get()), nullptr);

    int struck = 0;
    for (const Fault& fault :
         {Fault{FaultCall::Write, SQLITE_FULL, true}, Fault{FaultCall::Sync, SQLITE_IOERR_FSYNC, true},
          Fault{FaultCall::ShmLock, SQLITE_IOERR_SHMLOCK, true}}) {
        SCOPED_TRACE(static_cast<int>(fault.call));
        vfs.arm(fault);
        eng::LogCapture log;
        int gold = store->getInt("Gold");
        for (int i = 0; i < 3; ++i) {
            store->setInt("Gold", ++gold);
            EXPECT_FALSE(store->flush());
        }
        struck += vfs.failures() > 0;
        EXPECT_EQ(log.count("could not save"), 1u);
        EXPECT_EQ(store->notice(), eng::StoreNotice::Retrying);
        EXPECT_EQ(storedGold(path), 500);
        vfs.disarm();
        store->setInt("Gold", ++gold);
        EXPECT_TRUE(store->flush());
        EXPECT_EQ(store->notice(), eng::StoreNotice::None);
        EXPECT_EQ(log.count("again"), 1u);
        EXPECT_EQ(storedGold(path), gold);
        store->setInt("Gold", 500);
        ASSERT_TRUE(store->flush());
    }
    EXPECT_EQ(struck, 3);
}

TEST(SaveCheckpoint, TheFileAloneHoldsEverySaveThatReturned) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    auto store = eng::SqliteStore::open(path);
    ASSERT_NE(store, nullptr);
    for (int gold = 1; gold <= 5; ++gold) {
        store->setInt("Gold", gold);
        ASSERT_TRUE(store->flush());
        // As if the log were lost right now: the file without it.
        const std::string alone = dir.file("alone-" + std::to_string(gold) + ".db");
        fs::copy_file(path, alone);
        EXPECT_EQ(storedGold(alone), gold);
    }
}

TEST(SecondInstance, PlaysFromTheSaveInMemoryAndNeverWritesIt) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    writeSave(path, 500);
    std::unique_ptr<eng::KeyValueStore> first = eng::openKeyValueStore(path);
    ASSERT_NE(dynamic_cast<eng::SqliteStore*>(first.get()), nullptr);

    {
        eng::LogCapture log;
        std::unique_ptr<eng::KeyValueStore> second = eng::openKeyValueStore(path);
        ASSERT_NE(dynamic_cast<eng::MemoryStore*>(second.get()), nullptr);
        EXPECT_EQ(second->notice(), eng::StoreNotice::OtherInstance);
        EXPECT_EQ(log.count("another copy of the game"), 1u);
        EXPECT_EQ(second->getInt("Gold"), 500);
        second->setInt("Gold", 600); // its video's +100
        second->flush();
        // The first one's own save is the one that stays.
        first->setInt("Gold", 550);
        ASSERT_TRUE(first->flush());
    }
    EXPECT_EQ(storedGold(path), 550);

    first.reset();
    std::unique_ptr<eng::KeyValueStore> later = eng::openKeyValueStore(path);
    EXPECT_NE(dynamic_cast<eng::SqliteStore*>(later.get()), nullptr);
    EXPECT_EQ(later->notice(), eng::StoreNotice::None);
}

TEST(MovedAsideCopy, AnIntactCopyComesBackWhenTheStoreHoldsNothing) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    // An intact save an older build moved aside after an I/O error, a newer damaged one, and the
    // empty store it started instead.
    writeSave(path, 500);
    fs::rename(path, path + ".corrupt-1");
    storage_test::writeBytes(path + ".corrupt-2", std::string(4096, 'x'));
    ASSERT_NE(eng::SqliteStore::open(path), nullptr);

    {
        eng::LogCapture log;
        std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
        EXPECT_EQ(store->getInt("Gold"), 500);
        EXPECT_EQ(store->getInt("m_BikeUnlocked_2"), 1);
        EXPECT_EQ(log.count(path + ".corrupt-1"), 1u);
    }
    EXPECT_EQ(storedGold(path), 500);
    EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
    EXPECT_EQ(readBytes(path + ".corrupt-2"), std::string(4096, 'x'));

    // A store with progress of its own is left as it is.
    {
        auto store = eng::SqliteStore::open(path);
        store->setInt("Gold", 20);
        ASSERT_TRUE(store->flush());
    }
    EXPECT_EQ(eng::openKeyValueStore(path)->getInt("Gold"), 20);
}

} // namespace
