// Stores this process may not write, and reading a store without touching it.
#include "engine/core/log.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/open_store.h"
#include "engine/storage/sqlite_store.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;
using storage_test::filesIn;
using storage_test::readBytes;

// The store is destroyed on return, before the caller takes its snapshot of the file. A failed
// ASSERT leaves only this helper, so the calling test would still run on.
void writeSave(const std::string& path, int gold) {
    auto store = eng::SqliteStore::open(path);
    ASSERT_NE(store, nullptr);
    store->setInt("Gold", gold);
    store->setString("CURRENT_LANGUAGE", "FA");
    ASSERT_TRUE(store->flush());
}

// Runs `check` as a process without write rights to `dir`: as root, in a child that drops to
// an unprivileged user (root writes everywhere); otherwise after taking the rights away.
void withoutWriteRights(const std::string& dir, const std::function<std::string()>& check) {
    const auto shut = [&] {
        if (::geteuid() == 0) {
            // The group has to go first: once setuid has given up root, the process may no longer
            // change its group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                std::fputs("cannot drop to an unprivileged user\n", stderr);
                std::_Exit(3);
            }
        } else {
            // Mode 0444 stops writes to the files already there, and 0555 on the folder stops
            // entries from being created, renamed or deleted while it can still be listed and
            // entered.
            for (const auto& entry : fs::directory_iterator(dir)) ::chmod(entry.path().c_str(), 0444);
            ::chmod(dir.c_str(), 0555);
        }
    };
    // The block runs in a child process, whose exit code carries the verdict: 0 for an empty
    // failure text, 1 for a reason printed to stderr, 3 when the rights could not be dropped.
    // std::_Exit ends the child at once, without destructors or exit handlers.
    EXPECT_EXIT(
        {
            shut();
            const std::string failure = check();
            if (!failure.empty()) std::fputs((failure + "\n").c_str(), stderr);
            std::_Exit(failure.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(dir.c_str(), 0755);
}

TEST(StoreRights, AStoreThatCannotBeWrittenKeepsTheRunInMemoryAndSaysSoOnce) {
    // In this style the child starts the test binary afresh and runs this test from its top, so
    // the set-up before EXPECT_EXIT happens there too, while the child still has its rights.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    writeSave(path, 7);
    const std::string before = readBytes(path);
    const std::set<std::string> files = filesIn(fs::path(path).parent_path().string());

    // The check reports through its return value because a failed EXPECT inside the child would
    // not reach the parent's results.
    withoutWriteRights(fs::path(path).parent_path().string(), [&]() -> std::string {
        eng::LogCapture log;
        eng::logSetEcho(false);
        std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
        if (!dynamic_cast<eng::MemoryStore*>(store.get())) return "not kept in memory";
        if (store->getInt("Gold") != 7) return "the saved gold was not read";
        store->setInt("Gold", 8);
        // The flush must report success although nothing can reach the disk, so that callers can
        // treat the fallback like any other store.
        if (!store->flush() || store->getInt("Gold") != 8) return "the run's progress was not kept";
        // The two counts together demand that the message appears once and that no other line is
        // logged beside it.
        if (log.count("no permission") != 1 || log.lines().size() != 1) return "not said exactly once";
        return {};
    });
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(filesIn(fs::path(path).parent_path().string()), files);
}

TEST(StoreReading, ReadsTheLatestSaveWithoutCreatingOrChangingAFile) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    // The writer stays open for the whole test: when the last connection closes, SQLite normally
    // folds the log into the database and deletes it, and the reader would then have no log to
    // deal with.
    auto writer = eng::SqliteStore::open(path);
    ASSERT_NE(writer, nullptr);
    writer->setInt("Gold", 5);
    ASSERT_TRUE(writer->flush());
    writer->setInt("Gold", 6); // committed to the log only, as after a kill
    ASSERT_TRUE(writer->flush());

    const std::string folder = fs::path(path).parent_path().string();
    // Contents are keyed by file name, so comparing the two maps catches a file that was added or
    // removed as well as one whose bytes changed.
    std::map<std::string, std::string> before;
    for (const std::string& name : filesIn(folder)) before[name] = readBytes(folder + "/" + name);
    // Without a log on disk the rest of the test would prove nothing about reading one.
    ASSERT_TRUE(before.count("save.db-wal"));

    std::string error;
    const std::optional<eng::StoreMap> values = eng::readStoreFile(path, error);
    ASSERT_TRUE(values) << error;
    EXPECT_EQ(std::get<int>(values->at("Gold")), 6);

    std::map<std::string, std::string> after;
    for (const std::string& name : filesIn(folder)) after[name] = readBytes(folder + "/" + name);
    EXPECT_EQ(after, before);
}

TEST(StoreReading, ADamagedOrMissingFileIsAnErrorAndStaysWhereItIs) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    std::string error;
    EXPECT_FALSE(eng::readStoreFile(path, error));
    EXPECT_FALSE(error.empty());
    // Opening a database for writing can create the file, so a failed read must also leave the
    // path empty.
    EXPECT_FALSE(fs::exists(path));

    storage_test::writeBytes(path, std::string(4096, 'x'));
    // Cleared so that the search below cannot match text left by the first failure.
    error.clear();
    EXPECT_FALSE(eng::readStoreFile(path, error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(readBytes(path), std::string(4096, 'x'));
    // A read leaves the damaged file under its own name, unlike SqliteStore::open in the recovery
    // test below, which moves it to a .corrupt-1 name.
    EXPECT_EQ(filesIn(fs::path(path).parent_path().string()), std::set<std::string>{"save.db"});
}

TEST(StoreRecovery, ADamagedStoreTakesItsLogAndIndexAlong) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    {
        // A kill leaves the log and its index beside the file.
        auto store = eng::SqliteStore::open(path);
        ASSERT_NE(store, nullptr);
        store->setInt("Gold", 1);
        ASSERT_TRUE(store->flush());
        // The copies are taken while the store is still open, because closing it at the end of
        // this block removes the log and its index.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::copy_file(path + suffix, dir.file("kept") + suffix);
    }
    // A torn log beside a file that lost its header.
    storage_test::writeBytes(dir.file("kept-wal"), readBytes(dir.file("kept-wal")).substr(0, 100));
    // copy_file refuses to overwrite, so this relies on the closed store having removed its own
    // log and index. The kept log, now 100 bytes long, stays as the reference for the comparison
    // below.
    for (const char* suffix : {"-wal", "-shm"}) fs::copy_file(dir.file("kept") + suffix, path + suffix);
    storage_test::writeBytes(path, std::string(8192, '\x07'));

    eng::LogCapture log;
    auto store = eng::SqliteStore::open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.count(path + ".corrupt-1"), 1u);
    // The log as it was; the index is SQLite's own cache of it, so only its move counts.
    EXPECT_EQ(readBytes(path + ".corrupt-1-wal"), readBytes(dir.file("kept-wal")));
    EXPECT_TRUE(fs::exists(path + ".corrupt-1-shm"));
    EXPECT_EQ(readBytes(path + ".corrupt-1"), std::string(8192, '\x07'));
    // The store that was opened is a new, empty one: the gold of 1 saved earlier comes back
    // neither from the damaged file nor from its log.
    EXPECT_FALSE(store->hasKey("Gold"));
}

} // namespace
