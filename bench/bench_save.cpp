// SaveData (14 keys and a flush into the SQLite file, checkpointed into the file itself) beside
// the durable-write floor on the same disk: the same bytes written to a file, fsync, rename; and
// the same save without its checkpoint, which is what folding each save into the file costs.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/storage/sqlite_store.h"
#include "engine/storage/storage_module.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"

namespace {

using Quarnel::Skyvane::DataAssets::Contents;
using Quarnel::Skyvane::DataAssets::DataStorage;

std::filesystem::path benchDir() {
    // Next to the build, so both writers hit the disk the game's data would.
    auto dir = std::filesystem::current_path() / "bench-save-tmp";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void saveData(benchmark::State& state, bool checkpoint) {
    const auto dir = benchDir();
    eng::Engine engine;
    std::unique_ptr<eng::SqliteStore> store = eng::SqliteStore::open((dir / "progress.db").string());
    store->setCheckpointAfterSave(checkpoint);
    engine.addModule<eng::Storage>(std::move(store));
    Contents contents;
    contents.m_PlayerBikes.resize(1);
    contents.m_Stages.resize(1);
    DataStorage data;
    data.bind(engine, &contents);
    data.LoadData();
    data.SaveData();
    for (auto _ : state) {
        data.Gold += 1; // a real save follows a change; an unchanged store writes nothing
        data.SaveData();
    }
    std::filesystem::remove_all(dir);
}

void BM_SaveData(benchmark::State& state) { saveData(state, true); }
void BM_SaveWithoutCheckpoint(benchmark::State& state) { saveData(state, false); }

std::string snapshotBytes(int gold) {
    std::string s;
    const char* keys[] = {"Gold", "HighScore", "Stage", "Bikenum", "Color", "MuteMusic",
                          "m_BikeUnlocked_0", "m_BikeUnlocked_1", "m_BikeUnlocked_2", "m_BikeUnlocked_3",
                          "m_StageUnlocked_0", "m_StageUnlocked_1", "m_StageUnlocked_2", "m_StageUnlocked_3"};
    for (const char* k : keys) s += std::string(k) + "=" + std::to_string(k[0] == 'G' ? gold : 0) + "\n";
    return s;
}

void BM_FsyncRename(benchmark::State& state) {
    const auto dir = benchDir();
    const std::string tmp = (dir / "progress.tmp").string();
    const std::string dst = (dir / "progress.txt").string();
    int gold = 0;
    for (auto _ : state) {
        const std::string bytes = snapshotBytes(++gold);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
        ::close(fd);
        std::rename(tmp.c_str(), dst.c_str());
    }
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_FsyncRename)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_SaveWithoutCheckpoint)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();
