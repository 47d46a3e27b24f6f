// The save file's write-ahead log as the OS leaves it after killing the game: a log SQLite would
// drop is set aside first, a log that is no file is moved aside, an intact one is replayed.
#include "engine/core/log.h"
#include "engine/storage/open_store.h"
#include "engine/storage/sqlite_store.h"
#include "engine/storage/sqlite_wal_check.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

namespace {

namespace fs = std::filesystem;
using storage_test::readBytes;
using storage_test::writeBytes;
using Verdict = eng::WalInspection::Verdict;

std::uint32_t bigEndian(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = at; i < at + 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[i]);
    return v;
}

// A file and its log as a kill leaves them: the file holds Gold 1, the log five more saves
// (Gold 2 to 6, one commit each), none of them folded into the file yet.
struct KilledSave {
    std::string db;
    std::string wal;
    std::size_t frameSize = 0;
};

// Both files are copied while the store is still open, since a clean close could fold the log into
// the database and remove it. Gold 1 is saved before checkpoints are turned off, so it reaches the
// file; the later saves stay in the log.
KilledSave killedSave(const storage_test::TempDir& dir) {
    const std::string path = dir.file("source.db");
    KilledSave out;
    {
        auto store = eng::SqliteStore::open(path);
        store->setInt("Gold", 1);
        store->flush();
        store->setCheckpointAfterSave(false);
        for (int gold = 2; gold <= 6; ++gold) {
            store->setInt("Gold", gold);
            store->flush();
        }
        out.db = readBytes(path);
        out.wal = readBytes(path + "-wal");
    }
    // 24 bytes of frame header plus the page size from offset 8 of the log: 4120 for 4096-byte
    // pages.
    out.frameSize = 24 + bigEndian(out.wal, 8);
    return out;
}

struct WalCase {
    const char* name;
    std::function<std::string(const KilledSave&)> wal;
    Verdict verdict;
    int gold; // what the store opens with
};

void PrintTo(const WalCase& c, std::ostream* os) { *os << c.name; }

class KilledWithItsLog : public ::testing::TestWithParam<WalCase> {};

// Opens the copied database beside the case's log and checks the value, what became of the log,
// and that a later save still lasts.
TEST_P(KilledWithItsLog, OpensIntactAndKeepsAnyLogSQLiteWouldDrop) {
    storage_test::TempDir dir;
    const KilledSave saved = killedSave(dir);
    // The cases find frames by offset, so the log has to hold at least one frame for each of the
    // five saves.
    ASSERT_GE(saved.wal.size(), 32 + 5 * saved.frameSize);
    const std::string path = dir.file("progress.db");
    const std::string wal = GetParam().wal(saved);
    writeBytes(path, saved.db);
    // No -shm is written, so SQLite has to rebuild its index from the log.
    writeBytes(path + "-wal", wal);

    // Inspected before the store opens, because opening leaves the log empty or gone.
    EXPECT_EQ(eng::inspectWal(path + "-wal").verdict, GetParam().verdict);
    eng::LogCapture log;
    std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
    ASSERT_NE(dynamic_cast<eng::SqliteStore*>(store.get()), nullptr);
    EXPECT_EQ(store->getInt("Gold"), GetParam().gold);
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    // Whatever the log held is in the file now, so the next launch meets none of it again.
    EXPECT_EQ(fs::exists(path + "-wal") ? fs::file_size(path + "-wal") : 0u, 0u);

    // A torn last frame counts as Intact, since a kill in mid-write leaves one and no finished
    // save is lost with it; so only the two rejected verdicts leave a copy behind.
    const bool setAside =
        GetParam().verdict == Verdict::HeaderRejected || GetParam().verdict == Verdict::FramesRejected;
    EXPECT_EQ(fs::exists(path + "-wal.rejected-1"), setAside);
    if (setAside) {
        EXPECT_EQ(readBytes(path + "-wal.rejected-1"), wal);
        ASSERT_EQ(log.count(path + "-wal.rejected-1"), 1u);
        EXPECT_EQ(log.lines().size(), 1u);
    } else {
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    }
    store->setInt("Gold", 50);
    ASSERT_TRUE(store->flush());
    store.reset();
    EXPECT_EQ(eng::openKeyValueStore(path)->getInt("Gold"), 50);
}

std::string withByte(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// Gold tells how far the log was replayed: a refused header leaves the file's 1, five whole frames
// give 6, four give 5. The bad checksum comes from byte 100 of the second frame's page, at 32 +
// frameSize + 24 + 100, so only the first frame (Gold 2) counts. Byte 10 is part of the page size:
// 00 00 10 00 (4096) becomes 00 00 03 00, 768, which is no power of two.
INSTANTIATE_TEST_SUITE_P(
    Logs, KilledWithItsLog,
    ::testing::Values(WalCase{"Intact", [](const KilledSave& s) { return s.wal; }, Verdict::Intact, 6},
                      WalCase{"Empty", [](const KilledSave&) { return std::string(); }, Verdict::Absent, 1},
                      // The last save's frame cut short: it never returned.
                      WalCase{"TornLastFrame", [](const KilledSave& s) { return s.wal.substr(0, s.wal.size() - 100); },
                              Verdict::Intact, 5},
                      WalCase{"Garbage", [](const KilledSave& s) { return std::string(s.wal.size(), '\x5a'); },
                              Verdict::HeaderRejected, 1},
                      WalCase{"ShorterThanItsHeader", [](const KilledSave& s) { return s.wal.substr(0, 20); },
                              Verdict::HeaderRejected, 1},
                      WalCase{"HeaderBytesZeroed",
                              [](const KilledSave& s) {
                                  std::string w = s.wal;
                                  // Bytes 16 to 19 are the first salt. The header's checksum
                                  // covers them, so it no longer matches.
                                  std::fill_n(w.begin() + 16, 4, '\0');
                                  return w;
                              },
                              Verdict::HeaderRejected, 1},
                      WalCase{"WrongPageSize", [](const KilledSave& s) { return withByte(s.wal, 10, '\x03'); },
                              Verdict::HeaderRejected, 1},
                      WalCase{"UnknownVersion", [](const KilledSave& s) { return withByte(s.wal, 7, '\x01'); },
                              Verdict::HeaderRejected, 1},
                      // A flipped byte in the second save's frame: SQLite would replay only the first.
                      WalCase{"BadFrameChecksum",
                              [](const KilledSave& s) { return withByte(s.wal, 32 + s.frameSize + 24 + 100, '\x01'); },
                              Verdict::FramesRejected, 2}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct OddSibling {
    const char* name;
    const char* suffix;
    bool folder; // else a symbolic link to a file elsewhere
};

void PrintTo(const OddSibling& c, std::ostream* os) { *os << c.name; }

class OddLogFile : public ::testing::TestWithParam<OddSibling> {};

TEST_P(OddLogFile, IsMovedAsideAndTheStoreWorks) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    {
        auto store = eng::SqliteStore::open(path);
        store->setInt("Gold", 500);
        ASSERT_TRUE(store->flush());
    }
    const std::string odd = path + GetParam().suffix;
    if (GetParam().folder) {
        // The child makes the folder non-empty, so a plain remove could not get rid of it.
        fs::create_directories(odd + "/inside");
    } else {
        writeBytes(dir.file("elsewhere"), "not SQLite's");
        fs::create_symlink(dir.file("elsewhere"), odd);
    }

    eng::LogCapture log;
    std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
    ASSERT_NE(dynamic_cast<eng::SqliteStore*>(store.get()), nullptr);
    EXPECT_EQ(store->getInt("Gold"), 500);
    EXPECT_EQ(log.count(odd + ".moved-1"), 1u);
    // symlink_status looks at the link itself; status would follow it and report the plain file it
    // points to.
    const fs::file_status moved = fs::symlink_status(odd + ".moved-1");
    EXPECT_TRUE(GetParam().folder ? fs::is_directory(moved) : fs::is_symlink(moved));
    // The link's target must not have been written through or moved. In the folder cases that file
    // was never made, and reads as empty.
    EXPECT_EQ(readBytes(dir.file("elsewhere")), GetParam().folder ? "" : "not SQLite's");
    // With the odd entry moved the name is free, so SQLite can make its own log or index there.
    store->setInt("Gold", 600);
    ASSERT_TRUE(store->flush());
    store.reset();
    EXPECT_EQ(eng::openKeyValueStore(path)->getInt("Gold"), 600);
}

// SQLite uses both -wal and -shm beside the database, so each name is tried as a folder and as a
// link.
INSTANTIATE_TEST_SUITE_P(Siblings, OddLogFile,
                         ::testing::Values(OddSibling{"LogIsAFolder", "-wal", true},
                                           OddSibling{"LogIsALink", "-wal", false},
                                           OddSibling{"IndexIsAFolder", "-shm", true},
                                           OddSibling{"IndexIsALink", "-shm", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(StoreListing, ReadsPastALogThatIsNoFile) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    {
        auto store = eng::SqliteStore::open(path);
        store->setInt("Gold", 5);
        ASSERT_TRUE(store->flush());
    }
    // Made after the store is gone, so Gold 5 has to come from the database file itself and not
    // from a log.
    fs::create_directories(path + "-wal");
    std::string error;
    const std::optional<eng::StoreMap> values = eng::readStoreFile(path, error);
    ASSERT_TRUE(values) << error;
    EXPECT_EQ(std::get<int>(values->at("Gold")), 5);
    // Reading only lists the values: unlike opening the store, it must leave the odd folder where
    // it is.
    EXPECT_TRUE(fs::is_directory(path + "-wal"));
}

} // namespace
