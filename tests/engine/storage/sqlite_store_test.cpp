// The SQLite file store: literal keys, one transaction per flush, failed flushes.
#include "engine/core/log.h"
#include "engine/storage/sqlite_store.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The header's file change counter: rollback-journal mode bumps it once per write transaction.
std::uint32_t changeCounter(const std::string& path) {
    const std::string bytes = storage_test::readBytes(path);
    if (bytes.size() < 28) return 0;
    std::uint32_t value = 0;
    for (int i = 24; i < 28; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

void execOrFail(sqlite3* db, const char* sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

TEST(SqliteStore, KeysAndValuesWithSqlMetacharactersAreStoredLiterally) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    const std::vector<std::string> keys = {
        "it's",
        "say \"hi\"",
        "'); DROP TABLE kv; --",
        "x' OR '1'='1",
        "100%_done\\",
        "?1 :name @v $v",
        std::string("nul\0inside", 10),
        "nul",
        "",
        "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85",
        "line\nbreak\ttab",
    };
    Entries expected;
    {
        auto store = eng::SqliteStore::open(path);
        ASSERT_NE(store, nullptr);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            store->setString(keys[i], keys[i] + "|" + keys[(i + 1) % keys.size()]);
            expected.emplace_back(keys[i], keys[i] + "|" + keys[(i + 1) % keys.size()]);
        }
        store->setInt("'; DELETE FROM kv; --", 42);
        expected.emplace_back("'; DELETE FROM kv; --", "42");
        ASSERT_TRUE(store->flush());
    }
    std::sort(expected.begin(), expected.end());
    auto reopened = eng::SqliteStore::open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->entries(), expected);
    EXPECT_EQ(reopened->getInt("'; DELETE FROM kv; --"), 42);
    EXPECT_EQ(reopened->getString(std::string("nul\0inside", 10)), std::string("nul\0inside|nul", 14));
}

TEST(SqliteStore, FlushWritesAllChangesInOneTransaction) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    auto store = eng::SqliteStore::open(path);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 50; ++i) store->setInt("old_" + std::to_string(i), i);
    ASSERT_TRUE(store->flush());
    const std::uint32_t before = changeCounter(path);

    for (int i = 0; i < 500; ++i) store->setString("key_" + std::to_string(i), std::string(40, 'v'));
    for (int i = 0; i < 50; i += 2) store->deleteKey("old_" + std::to_string(i));
    store->setInt("old_1", -1);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(changeCounter(path), before + 1);

    // Saves rewrite every key; unchanged values must not cost a disk write.
    store->setInt("old_1", -1);
    store->setString("key_7", std::string(40, 'v'));
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(changeCounter(path), before + 1);

    store.reset();
    auto reopened = eng::SqliteStore::open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->entries().size(), 500u + 25u);
    EXPECT_EQ(reopened->getInt("old_1"), -1);
    EXPECT_FALSE(reopened->hasKey("old_0"));
    EXPECT_EQ(reopened->getInt("old_3"), 3);
}

TEST(SqliteStore, FlushBlockedByAnotherReaderFailsAndRetriesLater) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    auto store = eng::SqliteStore::open(path);
    ASSERT_NE(store, nullptr);

    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    execOrFail(reader, "BEGIN; SELECT count(*) FROM kv;"); // holds a shared lock: our commit cannot finish

    store->setInt("Gold", 77);
    {
        eng::LogCapture log;
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(log.count(path), 1u);
    }
    EXPECT_EQ(store->getInt("Gold"), 77);

    execOrFail(reader, "COMMIT");
    sqlite3_close(reader);
    EXPECT_TRUE(store->flush());
    store.reset();
    auto reopened = eng::SqliteStore::open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("Gold"), 77);
}

TEST(SqliteStore, RowsThatAreNotIntOrTextAreIgnoredWithOneWarning) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    ASSERT_NE(eng::SqliteStore::open(path), nullptr); // creates the table
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    execOrFail(db, "INSERT INTO kv VALUES ('Gold', 9), ('Real', 1.5), ('Blob', x'0102'), "
                   "('Huge', 4294967296), ('Small', -2147483649), (x'41', 1), ('Lang', 'EN')");
    sqlite3_close(db);

    eng::LogCapture log;
    auto store = eng::SqliteStore::open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->entries(), (Entries{{"Gold", "9"}, {"Lang", "EN"}}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find(path), std::string::npos);
}

} // namespace
