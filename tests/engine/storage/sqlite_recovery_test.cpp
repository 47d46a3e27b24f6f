// Damaged, foreign and unreachable save files: logged, moved aside, never a crash.
#include "engine/core/log.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/move_aside.h"
#include "engine/storage/open_store.h"
#include "engine/storage/sqlite_store.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <ostream>

namespace {

namespace fs = std::filesystem;
using storage_test::readBytes;
using storage_test::writeBytes;

// The bytes of a real save with enough rows to span many pages.
std::string realSaveBytes(const storage_test::TempDir& dir) {
    const std::string path = dir.file("source.db");
    {
        auto store = eng::SqliteStore::open(path);
        // 400 values of 100 bytes are 40,000 bytes before keys and overhead, about ten pages of
        // 4096, so the cases that halve the file or blank its second and third page hit real data.
        for (int i = 0; i < 400; ++i) store->setString("key_" + std::to_string(i), std::string(100, 'x'));
        store->flush();
    }
    return readBytes(path);
}

// A save whose table still reads fine but whose free-page list is broken: only an integrity
// check finds it, and the next writes would reuse garbage pages.
std::string brokenFreeListBytes(const storage_test::TempDir& dir) {
    const std::string path = dir.file("freelist.db");
    {
        auto store = eng::SqliteStore::open(path);
        for (int i = 0; i < 400; ++i) store->setString("key_" + std::to_string(i), std::string(100, 'x'));
        store->flush();
        // The flush above puts all 400 rows in the file first; deleting 390 of them then empties
        // whole pages, which SQLite puts on its free list for reuse unless it vacuums.
        for (int i = 10; i < 400; ++i) store->deleteKey("key_" + std::to_string(i));
        store->flush();
    }
    std::string bytes = readBytes(path);
    // Reads a big-endian number from the file image: the bytes 10 00 (hex) give (0x10 << 8) | 0 =
    // 4096. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended.
    auto be = [&](std::size_t at, int width) {
        std::size_t v = 0;
        for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return v;
    };
    // SQLite's file header holds the page size at offset 16 and the number of the first free-list
    // trunk page at offset 32, which is 0 when no page is free.
    const std::size_t pageSize = be(16, 2);
    const std::size_t trunk = be(32, 4);
    if (trunk == 0) return std::string(); // no free pages: the case would prove nothing
    // Pages are numbered from 1, so trunk page 5 with 4096-byte pages starts at 4 * 4096 = 16384.
    // Its first 8 bytes are the next trunk's number and the count of leaf pages; all ones makes
    // both impossible while the table's own pages stay as they were.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((trunk - 1) * pageSize), 8, '\xff');
    return bytes;
}

std::string databaseBytes(const storage_test::TempDir& dir, const char* sql) {
    const std::string path = dir.file("foreign.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readBytes(path);
}

struct DamageCase {
    const char* name;
    std::function<std::string(const storage_test::TempDir&)> bytes;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedSave : public ::testing::TestWithParam<DamageCase> {};

// Opens the damaged file twice: the first time must move it aside, log one error and start empty,
// the second must find a good file with the saved value and log nothing.
TEST_P(DamagedSave, IsMovedAsideOnceAndAFreshStoreWorks) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    const std::string original = GetParam().bytes(dir);
    ASSERT_FALSE(original.empty());
    writeBytes(path, original);

    {
        eng::LogCapture log;
        auto store = eng::SqliteStore::open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->entries().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
        // The closing quote matters: the bare path would also match inside the name of the moved
        // file, which starts with it.
        EXPECT_NE(log.lines()[0].text.find("'" + path + "'"), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(path + ".corrupt-1"), std::string::npos) << log.lines()[0].text;
        EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos) << log.lines()[0].text;
        EXPECT_EQ(readBytes(path + ".corrupt-1"), original);

        store->setInt("Gold", 3);
        ASSERT_TRUE(store->flush());
    }
    eng::LogCapture log;
    auto reopened = eng::SqliteStore::open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("Gold"), 3);
    EXPECT_TRUE(log.lines().empty());
}

// The cases go from files SQLite cannot read at all to sound databases whose kv is missing, has
// other columns or is a view; the test expects the same handling for all of them. The names become
// part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSave,
    ::testing::Values(
        DamageCase{"Garbage",
                   [](const auto&) {
                       // 27 bytes 200 times is 5,400, longer than SQLite's 100-byte file header,
                       // so it is the content that is refused and not the length.
                       std::string bytes;
                       for (int i = 0; i < 200; ++i) bytes += "not a database, just bytes ";
                       return bytes;
                   }},
        DamageCase{"TruncatedHeader", [](const auto& dir) { return realSaveBytes(dir).substr(0, 50); }},
        DamageCase{"TruncatedHalf",
                   [](const auto& dir) {
                       std::string bytes = realSaveBytes(dir);
                       return bytes.substr(0, bytes.size() / 2);
                   }},
        DamageCase{"ZeroedPages",
                   [](const auto& dir) {
                       std::string bytes = realSaveBytes(dir);
                       // With 4096-byte pages this blanks pages 2 and 3, bytes 4096 to 12287. Page
                       // 1 with the header stays, so the file still looks like a database at
                       // first.
                       std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\0');
                       return bytes;
                   }},
        DamageCase{"BrokenFreeList", brokenFreeListBytes},
        DamageCase{"WrongTableLayout",
                   [](const auto& dir) { return databaseBytes(dir, "CREATE TABLE kv (k TEXT, v INTEGER)"); }},
        DamageCase{"KvIsAView",
                   [](const auto& dir) { return databaseBytes(dir, "CREATE VIEW kv AS SELECT 1 AS key, 2 AS value"); }},
        DamageCase{"ForeignDatabase",
                   [](const auto& dir) {
                       return databaseBytes(dir, "CREATE TABLE scores (name TEXT); INSERT INTO scores VALUES ('x')");
                   }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SqliteRecovery, EachDamageGetsItsOwnNameAndNothingIsOverwritten) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    // Number 1 is taken before any damage happens, so the two damaged files must become 2 and 3.
    writeBytes(path + ".corrupt-1", "older evidence");
    writeBytes(path, "first damage, long enough to be read as a database header.....................");
    // The returned store is a temporary, destroyed at the end of the statement, so it is gone
    // before the second damage is written over its file.
    ASSERT_NE(eng::SqliteStore::open(path), nullptr);
    writeBytes(path, "second damage, long enough to be read as a database header....................");
    ASSERT_NE(eng::SqliteStore::open(path), nullptr);

    EXPECT_EQ(readBytes(path + ".corrupt-1"), "older evidence");
    EXPECT_EQ(readBytes(path + ".corrupt-2").substr(0, 12), "first damage");
    EXPECT_EQ(readBytes(path + ".corrupt-3").substr(0, 13), "second damage");
}

TEST(SqliteRecovery, MoveAsideTakesTheJournalFilesAlong) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    for (const char* suffix : {"", "-wal", "-journal"}) writeBytes(path + suffix, std::string("data") + suffix);
    // Only the -shm name of set 1 is taken, yet the whole number has to be skipped: a database
    // moved to .corrupt-1 would otherwise sit beside an index that belongs to another file.
    writeBytes(path + ".corrupt-1-shm", "an earlier set");

    std::string error;
    const std::optional<std::string> moved = eng::moveAsideDamaged(path, "corrupt", error);
    ASSERT_TRUE(moved) << error;
    EXPECT_EQ(*moved, path + ".corrupt-2");
    for (const char* suffix : {"", "-wal", "-journal"}) {
        EXPECT_FALSE(fs::exists(path + suffix)) << suffix;
        EXPECT_EQ(readBytes(path + ".corrupt-2" + suffix), std::string("data") + suffix);
    }
    // No -shm existed to move, and none may turn up under the new name.
    EXPECT_FALSE(fs::exists(path + ".corrupt-2-shm"));
}

TEST(SqliteRecovery, MissingFoldersAreCreated) {
    storage_test::TempDir dir;
    const std::string path = dir.file("a/b/c/save.db");
    {
        auto store = eng::SqliteStore::open(path);
        ASSERT_NE(store, nullptr);
        store->setInt("Stage", 2);
        ASSERT_TRUE(store->flush());
    }
    EXPECT_EQ(eng::SqliteStore::open(path)->getInt("Stage"), 2);
}

TEST(SqliteRecovery, UnopenablePathFallsBackToAStoreInMemory) {
    storage_test::TempDir dir;
    writeBytes(dir.file("plain-file"), "I am a file, not a folder");
    fs::create_directories(dir.file("a-folder"));
    struct Case {
        std::string path;
        bool forGood; // no rights, or no file can be there: kept in memory for the session
    };
    // In the first path a parent is a plain file, so the folder cannot be created; in the second
    // the path itself is a folder.
    for (const Case& c : {Case{dir.file("plain-file/save.db"), true}, Case{dir.file("a-folder"), true}}) {
        SCOPED_TRACE(c.path);
        eng::LogCapture log;
        EXPECT_EQ(eng::SqliteStore::open(c.path), nullptr);
        EXPECT_EQ(log.count("'" + c.path + "'"), 1u);

        std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(c.path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(dynamic_cast<eng::MemoryStore*>(store.get()) != nullptr, c.forGood);
        EXPECT_EQ(store->notice(), c.forGood ? eng::StoreNotice::MemoryOnly : eng::StoreNotice::Retrying);
        store->setInt("Gold", 4);
        // A flush that wrote nowhere says so.
        EXPECT_EQ(store->flush(), c.forGood);
        EXPECT_EQ(store->getInt("Gold"), 4);
    }
    // What stood in the way is not a damaged save, so it has to stay where it was, unlike the
    // files in the damage cases.
    EXPECT_TRUE(fs::is_directory(dir.file("a-folder")));
    EXPECT_EQ(readBytes(dir.file("plain-file")), "I am a file, not a folder");
}

TEST(SqliteRecovery, OpenKeyValueStorePrefersTheFile) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    {
        auto store = eng::openKeyValueStore(path);
        EXPECT_NE(dynamic_cast<eng::SqliteStore*>(store.get()), nullptr);
        store->setString("CURRENT_LANGUAGE", "FA");
        ASSERT_TRUE(store->flush());
    }
    // The first store is gone by now, so the value can only come from the file.
    EXPECT_EQ(eng::openKeyValueStore(path)->getString("CURRENT_LANGUAGE"), "FA");
}

} // namespace
