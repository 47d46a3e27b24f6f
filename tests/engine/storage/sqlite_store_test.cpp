// The SQLite file store: literal keys, one transaction per flush, failed flushes.
#include "engine/core/log.h"
#include "engine/storage/sqlite_store.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <cstdint>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Commits in the write-ahead log: each transaction's last frame records the database size.
int walCommits(const std::string& path) {
    const std::string wal = storage_test::readBytes(path + "-wal");
    if (wal.size() < 32) return 0;
    // The log opens with a 32-byte header that has the page size at offset 8; each frame is a
    // 24-byte header and one page. With 4096-byte pages a frame is 4120 bytes, and frames start at
    // 32, 4152, 8272 and so on.
    const std::size_t frame = 24 + bigEndian(wal, 8);
    int commits = 0;
    // The size sits at offset 4 of the frame header and is 0 in frames that do not commit. A
    // partial frame at the end is not counted. Salts are not compared, so the log must not have
    // been restarted since the saves being counted.
    for (std::size_t at = 32; at + frame <= wal.size(); at += frame) commits += bigEndian(wal, at + 4) != 0;
    return commits;
}

// The ASSERT returns only from this helper: the calling test goes on after a failure here, though
// it is marked as failed.
void execOrFail(sqlite3* db, const char* sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

TEST(SqliteStore, KeysAndValuesWithSqlMetacharactersAreStoredLiterally) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    // Two keys differ only from a NUL byte on: the explicit length 10 keeps what follows it, and a
    // store that cut keys at the NUL would make both "nul" and lose one. The empty key has to
    // survive like the others.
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
            // Each value joins its key with the next one, the last wrapping round to the first, so
            // values carry the same metacharacters and a value stored under the wrong key shows.
            store->setString(keys[i], keys[i] + "|" + keys[(i + 1) % keys.size()]);
            expected.emplace_back(keys[i], keys[i] + "|" + keys[(i + 1) % keys.size()]);
        }
        store->setInt("'; DELETE FROM kv; --", 42);
        expected.emplace_back("'; DELETE FROM kv; --", "42");
        ASSERT_TRUE(store->flush());
    }
    // The entries are expected in byte order of their keys, and comparing the whole list also
    // catches extra or lost rows.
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
    store->setCheckpointAfterSave(false); // so the log keeps one commit per flush to count
    for (int i = 0; i < 50; ++i) store->setInt("old_" + std::to_string(i), i);
    ASSERT_TRUE(store->flush());
    const int before = walCommits(path);

    for (int i = 0; i < 500; ++i) store->setString("key_" + std::to_string(i), std::string(40, 'v'));
    // Removes the 25 even keys, 0 to 48; old_1 is odd, so it survives to be updated. Inserts,
    // deletes and an update then share one flush.
    for (int i = 0; i < 50; i += 2) store->deleteKey("old_" + std::to_string(i));
    store->setInt("old_1", -1);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(walCommits(path), before + 1);

    // Saves rewrite every key; unchanged values must not cost a disk write.
    store->setInt("old_1", -1);
    store->setString("key_7", std::string(40, 'v'));
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(walCommits(path), before + 1);

    store.reset();
    auto reopened = eng::SqliteStore::open(path);
    ASSERT_NE(reopened, nullptr);
    // 500 new keys and the 25 odd old ones.
    EXPECT_EQ(reopened->entries().size(), 500u + 25u);
    EXPECT_EQ(reopened->getInt("old_1"), -1);
    EXPECT_FALSE(reopened->hasKey("old_0"));
    EXPECT_EQ(reopened->getInt("old_3"), 3);
}

TEST(SqliteStore, FlushBlockedByAnotherWriterFailsAndRetriesLater) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    auto store = eng::SqliteStore::open(path);
    ASSERT_NE(store, nullptr);

    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    execOrFail(reader, "BEGIN IMMEDIATE"); // holds the write lock: our transaction cannot start

    store->setInt("Gold", 77);
    {
        eng::LogCapture log;
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(log.count(path), 1u);
    }
    EXPECT_EQ(store->getInt("Gold"), 77);

    execOrFail(reader, "COMMIT");
    sqlite3_close(reader);
    // Nothing is set again before this retry, so the failed flush must have kept the change as
    // still to be written.
    EXPECT_TRUE(store->flush());
    store.reset();
    auto reopened = eng::SqliteStore::open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("Gold"), 77);
}

TEST(SqliteStore, UnreadableValuesAreNamedAndTheFileIsCopiedAsideBeforeTheFirstSave) {
    storage_test::TempDir dir;
    const std::string path = dir.file("save.db");
    ASSERT_NE(eng::SqliteStore::open(path), nullptr); // creates the table
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // 4294967296 is 2^32 and -2147483649 is one below the smallest 32-bit int, so neither fits;
    // x'41' is a blob used as a key. Gold, Lang and Stage can be loaded, Stage as text.
    execOrFail(db, "INSERT INTO kv VALUES ('Gold', 9), ('Real', 1.5), ('Blob', x'0102'), "
                   "('Huge', 4294967296), ('Small', -2147483649), (x'41', 1), ('Lang', 'EN'), ('Stage', 'two')");
    sqlite3_close(db);

    eng::LogCapture log;
    auto store = eng::SqliteStore::open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->entries(), (Entries{{"Gold", "9"}, {"Lang", "EN"}, {"Stage", "two"}}));
    for (const char* key : {"'Real'", "'Blob'", "'Huge'", "'Small'"}) EXPECT_EQ(log.count(key), 1u) << key;
    EXPECT_EQ(log.count("key is not text"), 1u);
    // Warnings and not errors: the file stays in use and only single values are skipped.
    for (const eng::LogLine& line : log.lines()) EXPECT_EQ(line.level, eng::LogLevel::Warning) << line.text;

    // Text where an integer belongs: the default, and one line however often it is read.
    log.clear();
    EXPECT_EQ(store->getInt("Stage", 4), 4);
    EXPECT_EQ(store->getInt("Stage", 4), 4);
    EXPECT_EQ(store->getInt("Lang"), 0);
    EXPECT_EQ(log.count("'Stage'"), 1u);
    EXPECT_EQ(log.count("'Lang'"), 1u);

    store->setInt("Real", 3);
    store->setInt("Stage", 2);
    // The first save after loading odd values makes the copy; the second save must not make
    // another.
    ASSERT_TRUE(store->flush());
    store->setInt("Gold", 10);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(log.count(path + ".unreadable-1"), 1u);
    EXPECT_FALSE(std::filesystem::exists(path + ".unreadable-2"));

    // The copy holds the values as they were, for recovery by hand.
    ASSERT_EQ(sqlite3_open((path + ".unreadable-1").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // typeof shows the storage class as well as the value, so a copy made after the save, with the
    // integers 3 and 2, would not pass.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value) || ':' || value FROM kv WHERE key IN ('Real', 'Stage') "
                                     "ORDER BY key", -1, &st, nullptr), SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW) rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"real:1.5", "text:two"}));

    store.reset();
    EXPECT_EQ(eng::SqliteStore::open(path)->getInt("Real"), 3);
}

} // namespace
