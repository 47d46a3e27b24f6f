// Odd files beside or in place of the save (an over-long log, folders, links, FIFOs, a lock file
// that is not one) and faults that used to be taken for damage: saving resumes, nothing is lost,
// nothing blocks.
#include "engine/core/log.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/open_store.h"
#include "engine/storage/retrying_store.h"
#include "engine/storage/sqlite_store.h"
#include "saves.h"
#include "sqlite_fault_vfs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>

namespace {

namespace fs = std::filesystem;
using storage_test::Fault;
using storage_test::FaultCall;
using storage_test::filesIn;
using storage_test::readBytes;
using storage_test::storedGold;
using storage_test::writeBytes;
using storage_test::writeSave;

// A committed save still in the log (a kill after the commit, before the checkpoint).
void writeSaveLeftInLog(const std::string& path, int fileGold, int logGold) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // WAL mode is recorded in the database file, so whoever opens the save later looks for the log
    // as well.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, ("INSERT INTO kv VALUES ('Gold', " + std::to_string(fileGold) + ")").c_str(), nullptr, nullptr,
                 nullptr);
    // Moves fileGold into the database file and empties the log. From here the file alone holds
    // the old value, and the automatic checkpoint is switched off so that the update below stays
    // in the log.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    sqlite3_exec(db, ("UPDATE kv SET value = " + std::to_string(logGold) + " WHERE key = 'Gold'").c_str(), nullptr,
                 nullptr, nullptr);
    // Closing the last connection would normally checkpoint and delete the log. With this set, the
    // database file keeps fileGold and the log keeps logGold, so a reader that ignores the log is
    // caught by the wrong number.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
}

// Matches part anywhere in the name, so ".corrupt-" finds "progress.db.corrupt-1" without knowing
// its number.
bool anyNamed(const std::string& dir, const std::string& part) {
    for (const std::string& name : filesIn(dir)) {
        if (name.find(part) != std::string::npos) return true;
    }
    return false;
}

// What takes the place of a side file: each is something SQLite or the lock cannot use.
struct OddSideFile {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    // Appended to the save's path; make() then gets the full path to create something at.
    const char* suffix;
    std::function<void(const std::string&)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const OddSideFile& c, std::ostream* os) { *os << c.name; }

// The folder has something in it, so removing it as if it were a file or an empty folder fails.
void makeFolder(const std::string& at) { fs::create_directories(at + "/inside"); }
// The link itself exists but its target does not, so a check that follows links reports nothing
// there.
void makeDanglingLink(const std::string& at) { fs::create_symlink(at + ".nowhere", at); }
// Opening a FIFO for reading or writing alone waits for the other end, so careless code would hang
// here and not just fail.
void makeFifo(const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }
// Past what any save's log can grow to, so it is no log of ours.
void makeOverLongLog(const std::string& at) { fs::resize_file((writeBytes(at, "x"), at), (64u << 20) + 1); }

class OddSideFileAtLaunch : public ::testing::TestWithParam<OddSideFile> {};

TEST_P(OddSideFileAtLaunch, IsKeptAsideAndSavingResumes) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    writeSave(path, 500);
    // Placed only after the save has been written, so the 500 is good and just its neighbour is
    // odd.
    GetParam().make(path + GetParam().suffix);
    const std::string folder = fs::path(path).parent_path().string();

    {
        // Starts before the launch, because the move aside is logged while the store is being
        // opened.
        eng::LogCapture log;
        std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
        // openKeyValueStore can also hand back a memory or retrying store, which would pass the
        // value checks without the file being in use.
        ASSERT_NE(dynamic_cast<eng::SqliteStore*>(store.get()), nullptr) << "the store is not the file";
        EXPECT_EQ(store->notice(), eng::StoreNotice::None);
        EXPECT_EQ(store->getInt("Gold"), 500);
        store->setInt("Gold", 600);
        EXPECT_TRUE(store->flush());
        // The dot after the suffix matters: it matches the longer name the odd file was moved to,
        // such as one starting "progress.db-wal.", and not a mere mention of "progress.db-wal".
        EXPECT_GE(log.count(std::string("progress.db") + GetParam().suffix + "."), 1u) << "where it went is logged";
        // The lock is held: a second game on the folder is told so and never writes.
        std::unique_ptr<eng::KeyValueStore> second = eng::openKeyValueStore(path);
        EXPECT_EQ(second->notice(), eng::StoreNotice::OtherInstance);
    }
    // Read from the disk after both stores are closed, so the 600 cannot come from a store's
    // memory.
    EXPECT_EQ(storedGold(path), 600);
    EXPECT_TRUE(anyNamed(folder, std::string("progress.db") + GetParam().suffix + "."));
    // The save itself was sound, so it must not have been set aside as damaged along with its
    // neighbour.
    EXPECT_FALSE(anyNamed(folder, ".corrupt-"));
}

// The -wal and -journal names are the ones SQLite looks for beside a database; .lock is the game's
// own file.
INSTANTIATE_TEST_SUITE_P(
    Files, OddSideFileAtLaunch,
    ::testing::Values(OddSideFile{"OverLongLog", "-wal", makeOverLongLog},
                      OddSideFile{"JournalFolder", "-journal", makeFolder},
                      OddSideFile{"JournalFifo", "-journal", makeFifo},
                      OddSideFile{"LockFolder", ".lock", makeFolder},
                      OddSideFile{"LockDanglingLink", ".lock", makeDanglingLink},
                      OddSideFile{"LockFifo", ".lock", makeFifo}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(OddMainFile, AFifoOrDeviceIsRefusedWithoutBlocking) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    std::string error;
    // Nobody writes to this FIFO, so a plain blocking open for reading would not return and the
    // test would hang.
    EXPECT_FALSE(eng::readStoreFile(path, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    eng::LogCapture log;
    std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
    // The save's own path is taken by something that is not a file, so this run can only keep its
    // values in memory.
    ASSERT_NE(dynamic_cast<eng::MemoryStore*>(store.get()), nullptr);
    EXPECT_EQ(store->notice(), eng::StoreNotice::MemoryOnly);
    EXPECT_EQ(log.count("not a regular file"), 1u);
    struct stat st {};
    // lstat looks at the entry without opening it, so the check itself cannot block.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "left where it is";

    // This device has no end, so reading until end of file would go on until memory ran out.
    EXPECT_FALSE(eng::readStoreFile("/dev/zero", error));
}

TEST(StoreLockLost, ADeletedLockIsRetakenWhenNoOtherGameWrote) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    writeSave(path, 500);
    std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
    // Removing the name does not close a handle the store has on the file, but another game would
    // now find no lock there. The store has to notice this by itself when it saves.
    ASSERT_TRUE(fs::remove(path + ".lock"));
    store->setInt("Gold", 600);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->notice(), eng::StoreNotice::None);
    // Retaken: a second game is kept out.
    EXPECT_EQ(eng::openKeyValueStore(path)->notice(), eng::StoreNotice::OtherInstance);
    // Closed first, so that the 600 is read from the finished file.
    store.reset();
    EXPECT_EQ(storedGold(path), 600);
}

TEST(StoreLockLost, ALostLockStopsWritingWithTheBanner) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    writeSave(path, 500);
    std::unique_ptr<eng::KeyValueStore> first = eng::openKeyValueStore(path);
    ASSERT_TRUE(fs::remove(path + ".lock"));
    // A second game starts meanwhile: it takes a new lock file and saves.
    std::unique_ptr<eng::KeyValueStore> second = eng::openKeyValueStore(path);
    ASSERT_NE(dynamic_cast<eng::SqliteStore*>(second.get()), nullptr);
    second->setInt("Gold", 700);
    // Now the file holds progress the first store has not seen. Retaking the lock as in the test
    // above would let its 600 replace the 700.
    ASSERT_TRUE(second->flush());

    eng::LogCapture log;
    first->setInt("Gold", 600);
    EXPECT_FALSE(first->flush());
    // The second attempt must fail like the first but add no log line, which the count of 1 below
    // checks.
    EXPECT_FALSE(first->flush());
    EXPECT_EQ(first->notice(), eng::StoreNotice::OtherInstance);
    EXPECT_EQ(log.count("lock"), 1u) << "said once";
    EXPECT_EQ(storedGold(path), 700);
    // The lock is free again, but the first store's values still date from before the 700, so it
    // must go on refusing.
    second.reset();
    EXPECT_FALSE(first->flush()) << "a lock lost once is never trusted again in this run";
    EXPECT_EQ(storedGold(path), 700);
}

// Wherever the one error lands: the file's own locks, the -shm's, or the lock calls under them
// (which SQLite's bookkeeping can no longer trust), with or without a log a kill left behind.
class OneLockError : public ::testing::TestWithParam<FaultCall> {};

TEST_P(OneLockError, AtLaunchOrInTheFirstSaveDoesNotFailTheSession) {
    const FaultCall call = GetParam();
    // Summed over the runs, because a large `after` can exceed the number of calls made and then
    // nothing fails. A total of zero would mean the test had tried no fault at all.
    int struck = 0;
    for (const bool leftLog : {false, true}) {
        // A launch and a save make about 40 lock calls under the VFS (every other one is tried:
        // each that SQLite takes as busy waits out its timeout) and a dozen through it.
        const int step = call == FaultCall::FcntlLock ? (leftLog ? 4 : 2) : 1;
        // FcntlLock gives 20 runs without a log (0, 2, up to 38) and 10 with one (0, 4, up to 36).
        // The other two calls give 12 runs for each case.
        for (int after = 0; after < (call == FaultCall::FcntlLock ? 40 : 12); after += step) {
            SCOPED_TRACE((leftLog ? "log left, after " : "after ") + std::to_string(after));
            storage_test::TempDir dir;
            const std::string path = dir.file("progress.db");
            // The file alone says 400, so reading 500 below also proves that the log was used.
            if (leftLog) writeSaveLeftInLog(path, 400, 500);
            else writeSave(path, 500);
            std::unique_ptr<eng::KeyValueStore> store;
            {
                // Must exist before the store is opened, since a connection keeps the VFS it was
                // opened with.
                storage_test::FaultVfs vfs;
                // The false makes it a single failure. The code matters only for Lock and ShmLock,
                // as the fcntl replacement reports EIO whatever the code is.
                vfs.arm({call, call == FaultCall::ShmLock ? SQLITE_IOERR_SHMLOCK : SQLITE_IOERR_LOCK, false, after});
                store = eng::openKeyValueStore(path);
                EXPECT_EQ(store->getInt("Gold"), 500);
                store->setInt("Gold", 600);
                // The result is ignored because the one failure may land here. What counts is that
                // the next save works and the notice stays None.
                store->flush(); // may meet the fault
                struck += vfs.failures();
                store->setInt("Gold", 700);
                EXPECT_TRUE(store->flush());
                EXPECT_EQ(store->notice(), eng::StoreNotice::None);
            }
            // The store outlives the FaultVfs, and its open files still go through the wrapper's
            // static method table.
            store.reset();
            EXPECT_EQ(storedGold(path), 700);
        }
    }
    EXPECT_GT(struck, 0);
}

// The three values cover three layers: the database file's locks, the shared-memory locks, and the
// fcntl calls beneath both.
INSTANTIATE_TEST_SUITE_P(Calls, OneLockError,
                         ::testing::Values(FaultCall::Lock, FaultCall::ShmLock, FaultCall::FcntlLock),
                         [](const auto& testInfo) {
                             return std::string(testInfo.param == FaultCall::Lock      ? "FileLock"
                                                : testInfo.param == FaultCall::ShmLock ? "ShmLock"
                                                                                       : "FcntlLock");
                         });

TEST(TransientFault, AReadErrorDuringTheIntegrityCheckIsNoDamage) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    {
        auto store = eng::SqliteStore::open(path);
        // Pages enough that the check reads several.
        for (int i = 0; i < 200; ++i) store->setString("key_" + std::to_string(i), std::string(100, 'x'));
        // With the 200 strings of 100 characters this makes a file of more than 20,000 bytes.
        store->setInt("Gold", 500);
        ASSERT_TRUE(store->flush());
    }
    // Taken once the store is closed, so it is the complete file that each round is compared with.
    const std::string before = readBytes(path);
    // Each round moves the single failure one read further, from the first read of the database
    // file to the 24th.
    for (int after = 0; after < 24; ++after) {
        SCOPED_TRACE(after);
        {
            storage_test::FaultVfs vfs;
            vfs.arm({FaultCall::Read, SQLITE_IOERR_READ, false, after});
            std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
            // Only Damaged is ruled out, since a launch that could not read the file may have
            // another notice to give. A failed read says nothing about what the file holds.
            EXPECT_NE(store->notice(), eng::StoreNotice::Damaged);
        }
        EXPECT_FALSE(anyNamed(fs::path(path).parent_path().string(), ".corrupt-"));
        // Stops the test at the first difference, because the next rounds launch from this same
        // file.
        ASSERT_EQ(readBytes(path), before);
    }
}

TEST(FullDiskAtLaunch, ASaveStillInTheLogIsReadAndNeverWrittenOver) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    writeSaveLeftInLog(path, 500, 1000);
    // The disk is full: no private copy can be made, nor the -shm the file needs.
    const char* oldTmp = std::getenv("TMPDIR");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string savedTmp = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", dir.file("no-such-folder").c_str(), 1);
    std::unique_ptr<eng::KeyValueStore> store;
    {
        storage_test::FaultVfs vfs;
        // Sticky, so mapping the -shm keeps failing for as long as the FaultVfs lives, retries
        // included.
        vfs.arm({FaultCall::ShmMap, SQLITE_IOERR_SHMSIZE, true});
        store = eng::openKeyValueStore(path);
        // Put back before the first assertion: a failed ASSERT leaves the test at once, and later
        // tests would inherit the bad folder.
        if (oldTmp) ::setenv("TMPDIR", savedTmp.c_str(), 1);
        else ::unsetenv("TMPDIR");
        ASSERT_NE(dynamic_cast<eng::RetryingStore*>(store.get()), nullptr);
        EXPECT_EQ(store->getInt("Gold"), 1000) << "the log's save is what the run starts from";
        store->setInt("Gold", store->getInt("Gold") + 100);
        // The value stays in the store's memory. A save that fails here must leave both the file
        // and its log as they were.
        EXPECT_FALSE(store->flush());
    }
    // Room again.
    EXPECT_TRUE(store->flush());
    store.reset();
    // 1000 from the log plus 100. A run started from the database file alone would have ended at
    // 600.
    EXPECT_EQ(storedGold(path), 1100);
}

TEST(DamagedSave, ThePlayerIsToldOnceAndTheCopyIsKept) {
    // Neither content begins with SQLite's header text, so neither is a database: one has the size
    // of a common page, the other is an odd length.
    for (const std::string& bytes : {std::string(4096, '\0'), std::string(3000, 'g')}) {
        SCOPED_TRACE(bytes.size());
        storage_test::TempDir dir;
        const std::string path = dir.file("progress.db");
        writeBytes(path, bytes);
        {
            std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
            EXPECT_EQ(store->notice(), eng::StoreNotice::Damaged);
            store->setInt("Gold", 10);
            EXPECT_TRUE(store->flush());
            EXPECT_EQ(store->notice(), eng::StoreNotice::Damaged) << "a save that works does not hide it";
        }
        // The copy must match byte for byte, so nothing of the damaged file is lost for a later
        // rescue.
        EXPECT_EQ(readBytes(path + ".corrupt-1"), bytes);
        // The path now holds the good save written above, so the next launch has nothing to
        // report.
        EXPECT_EQ(eng::openKeyValueStore(path)->notice(), eng::StoreNotice::None) << "once";
    }
}

// A file a newer build wrote, in a layout this one does not read.
struct NewerLayout {
    const char* name;
    // Edits a closed save so that this build must refuse it.
    std::function<void(const std::string&)> mark;
    std::function<void(const std::string&)> unmark; // as a build that reads it would find it
};

void PrintTo(const NewerLayout& c, std::ostream* os) { *os << c.name; }

// user_version is a number SQLite stores in the header and leaves to the application. Closing the
// only connection also checkpoints a log, so the number ends up in the database file itself.
void setUserVersion(const std::string& path, int version) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, ("PRAGMA user_version=" + std::to_string(version)).c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Rewrites the whole file with one byte changed. The database must be closed with no log left,
// since a newer copy of the first page in a log would hide the change; `at` must lie inside the
// file.
void setHeaderByte(const std::string& path, std::size_t at, char value) {
    std::string bytes = readBytes(path);
    bytes[at] = value;
    writeBytes(path, bytes);
}

class NewerLayoutSave : public ::testing::TestWithParam<NewerLayout> {};

// Goes through three launches: one that sets the file aside and starts empty, one that stays quiet
// about it, and one that can read it again and brings it back.
TEST_P(NewerLayoutSave, IsKeptAsideAndRestoredByABuildThatReadsIt) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    writeSave(path, 900);
    GetParam().mark(path);
    const std::string newer = path + ".newer-1";
    {
        std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
        EXPECT_EQ(store->notice(), eng::StoreNotice::Damaged);
        // The 900 is in the file set aside, so this launch knows no Gold and must not claim any.
        EXPECT_EQ(store->getInt("Gold"), 0);
        store->setInt("Gold", 30); // played on in this build meanwhile
        ASSERT_TRUE(store->flush());
    }
    ASSERT_TRUE(fs::exists(newer));
    EXPECT_FALSE(anyNamed(dir.file(""), ".corrupt-"));
    {
        // A build that does not read it leaves it there, and says nothing more.
        std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
        EXPECT_EQ(store->getInt("Gold"), 30);
        EXPECT_EQ(store->notice(), eng::StoreNotice::None);
    }
    EXPECT_TRUE(fs::exists(newer));

    // Changes the copy set aside and not the save in use, so the next launch finds a file it can
    // read, as a newer build would.
    GetParam().unmark(newer);
    {
        eng::LogCapture log;
        std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
        EXPECT_EQ(store->getInt("Gold"), 900);
        EXPECT_EQ(log.count(newer), 1u);
    }
    // The older save is back under the normal name, and the 30 played meanwhile must have moved
    // out of its way.
    EXPECT_EQ(storedGold(path), 900);
    EXPECT_FALSE(fs::exists(newer)) << "restored once";
    // What this build saved meanwhile is kept too.
    bool keptMeanwhile = false;
    for (const std::string& name : filesIn(dir.file(""))) {
        // A replaced save may have side files with the same start of name. They are no databases,
        // so storedGold must not be tried on them.
        if (name.find("progress.db.replaced-") == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            keptMeanwhile = storedGold(dir.file(name)) == 30;
        }
    }
    EXPECT_TRUE(keptMeanwhile);
}

// In SQLite's header byte 18 is the write version, byte 19 the read version, and bytes 44 to 47
// hold the schema format with its lowest byte last. SQLite knows versions 1 and 2 and formats 1 to
// 4, so 3 and 7 are beyond it; unmark puts back 2 for WAL and 4 for the format.
INSTANTIATE_TEST_SUITE_P(
    Layouts, NewerLayoutSave,
    ::testing::Values(NewerLayout{"UserVersion", [](const std::string& p) { setUserVersion(p, 7); },
                                  [](const std::string& p) { setUserVersion(p, 0); }},
                      NewerLayout{"SchemaFormat", [](const std::string& p) { setHeaderByte(p, 47, 7); },
                                  [](const std::string& p) { setHeaderByte(p, 47, 4); }},
                      NewerLayout{"ReadVersion", [](const std::string& p) { setHeaderByte(p, 19, 3); },
                                  [](const std::string& p) { setHeaderByte(p, 19, 2); }},
                      // Readable here, but writing it would be refused at every save.
                      NewerLayout{"WriteVersion", [](const std::string& p) { setHeaderByte(p, 18, 3); },
                                  [](const std::string& p) { setHeaderByte(p, 18, 2); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
