// Faults around the save as the player meets them: a damaged save told on screen, a FIFO in the
// save's place, the memory running out. None may block, crash or change the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "app_paths.h"
#include "engine/storage/sqlite_store.h"
#include "process.h"

namespace {

namespace fs = std::filesystem;

// Returns void because ASSERT_NE needs that. A failed open ends only this helper: the failure is
// recorded, but the calling test runs on. An existing file is replaced.
void writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Counts occurrences, not lines: two on one line count twice, and overlapping ones count too, so
// "aa" in "aaa" gives 2. It equals a frame count only where the fragment stands once in each trace
// line.
int lines(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

TEST(AppStoreFaults, ADamagedSaveIsToldOnScreenOnceAndItsCopyKept) {
    const apptest::ScratchDir dir("damaged_notice");
    const std::string data = dir + "/data";
    fs::create_directories(data);
    // 8192 letters lack the header an SQLite file starts with, so this cannot open as a database.
    // The folder is made first because fopen does not create it.
    writeFile(data + "/progress.db", std::string(8192, 'g'));
    const std::string trace = dir + "/t.jsonl";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", "MainMenu", "--frames", "3", "--data-dir", data,
                            "--trace", trace},
                           60.0, dir + "/run.log"),
              0)
        << apptest::readFile(dir + "/run.log");
    // Three frames were asked for, so the notice has to stand in each frame's line, not just the
    // first.
    EXPECT_EQ(lines(apptest::readFile(trace), "\"notice\":\"Saved progress could not be read; a copy is kept.\""), 3);
    EXPECT_EQ(apptest::readFile(data + "/progress.db.corrupt-1"), std::string(8192, 'g'));

    // In Persian, the same from the Persian sheet.
    writeFile(data + "/progress.db", std::string(8192, 'g'));
    // The second damaged save must get a copy of its own, corrupt-2, so that an earlier copy is
    // not overwritten.
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", "MainMenu", "--frames", "1", "--data-dir", data,
                            "--language", "FA", "--trace", trace},
                           60.0, dir + "/fa.log"),
              0)
        << apptest::readFile(dir + "/fa.log");
    const std::string persian = apptest::readFile(trace);
    // The checks below search from here on, so text earlier in the trace cannot satisfy or fail
    // them.
    const std::size_t at = persian.find("\"notice\":\"");
    ASSERT_NE(at, std::string::npos) << persian.substr(persian.size() > 300 ? persian.size() - 300 : 0);
    EXPECT_EQ(persian.find("Saved progress", at), std::string::npos);
    // These are the first two UTF-8 bytes of U+FE80 to U+FEBF, in the block of Arabic presentation
    // forms; unshaped letters from the basic Arabic block are encoded with other bytes.
    EXPECT_NE(persian.find("\xEF\xBA", at), std::string::npos) << "Arabic letters, shaped";
    EXPECT_EQ(apptest::readFile(data + "/progress.db.corrupt-2"), std::string(8192, 'g'));

    // The next start finds the fresh save: nothing more to tell.
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", "MainMenu", "--frames", "2", "--data-dir", data,
                            "--trace", trace},
                           60.0, dir + "/again.log"),
              0);
    EXPECT_EQ(lines(apptest::readFile(trace), "\"notice\":null"), 2);
}

// Opening a FIFO for reading normally blocks until a writer comes, and none does here. A hang
// would run into the 20 second limit and come back from run as -1, which matches neither expected
// code.
TEST(AppStoreFaults, AFifoInPlaceOfTheSaveBlocksNeitherTheGameNorTheListing) {
    const apptest::ScratchDir dir("fifo_store");
    const std::string data = dir + "/data";
    fs::create_directories(data);
    ASSERT_EQ(::mkfifo((data + "/progress.db").c_str(), 0644), 0);
    const std::string listing = dir + "/list.txt";
    // The listing has nothing it could print and ends with 1, while the game below still starts,
    // ends with 0 and tells the player on screen.
    EXPECT_EQ(apptest::run({apptest::kSkyvane, "--print-store", "--data-dir", data}, 20.0, listing), 1);
    EXPECT_EQ(lines(apptest::readFile(listing), "not a regular file"), 1) << apptest::readFile(listing);
    const std::string trace = dir + "/t.jsonl";
    EXPECT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", "MainMenu", "--frames", "3", "--data-dir", data,
                            "--trace", trace},
                           20.0, dir + "/run.log"),
              0)
        << apptest::readFile(dir + "/run.log");
    EXPECT_NE(apptest::readFile(trace).find("\"notice\":\"Progress can't be saved here."), std::string::npos);
}

// Address space too small at different points of a start: the game either starts or stops with
// one line and exit 1 (never a signal), and the save is as it was.
TEST(AppStoreFaults, RunningOutOfMemoryExitsWithOneLineAndKeepsTheSave) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory alone is past any limit that would matter";
#endif
    // Without prlimit the spawn would fail and give -1 for each limit, so the test is skipped
    // instead of failing.
    if (!apptest::onPath("prlimit")) GTEST_SKIP() << "prlimit is not installed";
    const apptest::ScratchDir dir("out_of_memory");
    const std::string data = dir + "/data";
    {
        // The inner block drops this handle before the game is started on the same file, and the
        // flush is asserted so that there is a known value to lose.
        auto store = eng::SqliteStore::open(data + "/progress.db");
        ASSERT_NE(store, nullptr);
        store->setInt("Gold", 4321);
        ASSERT_TRUE(store->flush());
    }
    // The baseline is the listing, not the file's bytes, so the comparison is about stored values
    // and not the layout on disk.
    const std::string before = dir + "/before.txt";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--print-store", "--data-dir", data}, 60.0, before), 0);
    int stopped = 0;
    // The limits are in MiB; shifting by 20 turns 24 into the 25165824 bytes passed to --as.
    for (const int megabytes : {24, 28, 30, 33, 36, 38, 40, 44}) {
        SCOPED_TRACE(megabytes);
        const std::string log = dir + "/run-" + std::to_string(megabytes) + ".log";
        // The headless executable: the window build's libraries alone fill the low limits at load.
        const int rc = apptest::run({"prlimit", "--as=" + std::to_string(megabytes << 20), apptest::kSkyvaneHeadless,
                                     "--headless", "--scene", "MainMenu", "--frames", "5", "--data-dir", data},
                                    60.0, log);
        // prlimit replaces itself with the game, so the game's own ending arrives here. Death by
        // SIGSEGV would be 128 + 11 = 139, and a hang would be -1; both fail.
        EXPECT_TRUE(rc == 0 || rc == 1) << rc << ": " << apptest::readFile(log);
        if (rc == 1) {
            ++stopped;
            EXPECT_EQ(lines(apptest::readFile(log), "skyvane: stopped: "), 1) << apptest::readFile(log);
        }
        const std::string after = dir + "/after.txt";
        // Listed without a memory limit, so a failure here comes from the save and not from the
        // listing running short. The file is truncated on each pass.
        ASSERT_EQ(apptest::run({apptest::kSkyvane, "--print-store", "--data-dir", data}, 60.0, after), 0);
        EXPECT_EQ(apptest::readFile(after), apptest::readFile(before));
    }
    // Guards against an empty success: if the game started under each limit, the check of the stop
    // message would never have run.
    EXPECT_GT(stopped, 0) << "no limit was tight enough to matter";
}

} // namespace
