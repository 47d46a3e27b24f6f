// Power cuts during a save-heavy run: whatever the disk kept of the writes since their last sync,
// the store opens intact and holds one whole save, no older than the last save that returned.
#include "engine/core/log.h"
#include "engine/storage/open_store.h"
#include "engine/storage/sqlite_store.h"
#include "sqlite_power_cut_vfs.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 14;
constexpr int kSessions = 5; // launches, each saving kSaves times and then exiting cleanly
constexpr int kSaves = 30;

// Save n writes every key from n, so a save torn in two or mixed with another shows.
int valueOf(int save, int key) { return save * 100 + key; }
std::string keyName(int key) { return "key_" + std::to_string(key); }

struct Outcome {
    int returned = 0; // the last save whose flush returned true
    bool cut = false;
};

// The script, until the power goes. `path` names the file inside the VFS.
Outcome runScript(const std::string& path, const storage_test::PowerCutVfs& vfs) {
    Outcome out;
    int save = 0;
    for (int session = 0; session < kSessions && !vfs.powerCut(); ++session) {
        std::unique_ptr<eng::SqliteStore> store = eng::SqliteStore::open(path);
        if (!store) break;
        for (int i = 0; i < kSaves; ++i) {
            ++save;
            for (int key = 0; key < kKeys; ++key) store->setInt(keyName(key), valueOf(save, key));
            if (!store->flush()) break;
            out.returned = save;
        }
        if (vfs.powerCut()) break;
    }
    out.cut = vfs.powerCut();
    return out;
}

// Which save the recovered store holds (0: none yet), or -1 with a message when it is not one.
int recoveredSave(const std::string& path, std::string& problem) {
    std::unique_ptr<eng::KeyValueStore> store = eng::openKeyValueStore(path);
    if (!dynamic_cast<eng::SqliteStore*>(store.get())) {
        problem = "the store did not open as a file";
        return -1;
    }
    if (!store->hasKey(keyName(0))) {
        for (int key = 1; key < kKeys; ++key) {
            if (store->hasKey(keyName(key))) problem = "a save with some of its keys";
        }
        return problem.empty() ? 0 : -1;
    }
    const int save = store->getInt(keyName(0)) / 100;
    for (int key = 0; key < kKeys; ++key) {
        if (store->getInt(keyName(key), -1) != valueOf(save, key)) {
            problem = keyName(key) + " is " + std::to_string(store->getInt(keyName(key), -1)) + " in save " +
                      std::to_string(save);
            return -1;
        }
    }
    return save;
}

// Every cut point of the script, or every `stride`-th; SKYVANE_POWER_CUT_STRIDE sets it (the
// drill runs them all) and SKYVANE_POWER_CUT_SEED the disk's choices.
TEST(PowerLoss, EveryCutRecoversAWholeSaveNoOlderThanTheLastThatReturned) {
    storage_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    std::uint64_t total = 0;
    {
        storage_test::PowerCutVfs vfs;
        const Outcome whole = runScript(path, vfs);
        ASSERT_EQ(whole.returned, kSessions * kSaves);
        total = vfs.events();
    }
    const char* strideText = std::getenv("SKYVANE_POWER_CUT_STRIDE");
    const std::uint64_t stride = strideText ? std::max(1, std::atoi(strideText)) : 7;
    const char* seedText = std::getenv("SKYVANE_POWER_CUT_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 1;
    std::printf("power loss: %llu cut points, every %llu tried, seed %u\n", static_cast<unsigned long long>(total),
                static_cast<unsigned long long>(stride), seed);

    int setAside = 0;
    eng::logSetEcho(false); // thousands of failed saves, each said once
    for (std::uint64_t cutAt = 1; cutAt <= total; cutAt += stride) {
        SCOPED_TRACE("cut at " + std::to_string(cutAt) + ", seed " + std::to_string(seed));
        std::mt19937 rng(seed * 7919u + static_cast<unsigned>(cutAt));
        Outcome outcome;
        std::map<std::string, std::string> disk;
        {
            eng::LogCapture quiet;
            storage_test::PowerCutVfs vfs(cutAt);
            outcome = runScript(path, vfs);
            disk = vfs.afterCut(rng);
        }
        ASSERT_TRUE(outcome.cut);
        // The disk as the next boot finds it; the -shm is memory SQLite rebuilds.
        const std::string boot = dir.file("boot");
        fs::remove_all(boot);
        fs::create_directories(boot);
        for (const auto& [name, bytes] : disk) {
            if (name.rfind(path, 0) != 0 || name.ends_with("-shm")) {
                continue;
            }
            storage_test::writeBytes(boot + "/progress.db" + name.substr(path.size()), bytes);
        }
        std::string problem;
        eng::LogCapture log;
        const int save = recoveredSave(boot + "/progress.db", problem);
        ASSERT_GE(save, 0) << problem;
        // The save in flight may have reached the disk whole, or not at all.
        EXPECT_GE(save, outcome.returned);
        EXPECT_LE(save, outcome.returned + 1);
        for (const auto& entry : fs::directory_iterator(boot)) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
            setAside += entry.path().filename().string().find(".rejected-") != std::string::npos;
        }
    }
    eng::logSetEcho(true);
    std::printf("power loss: %d recoveries set a torn log aside\n", setAside);
}

} // namespace
