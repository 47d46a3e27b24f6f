#pragma once
// A SQLite VFS for power-loss drills: files live in memory as a disk holds them, what was synced
// apart from the writes since. At a chosen call the power goes: that call and every later one
// fail, and afterCut() gives what the disk could hold, each unsynced write kept, dropped or torn
// sector by sector, in any mix (a disk reorders what it was not told to sync).
// While alive it is SQLite's default VFS.
#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace storage_test {

class PowerCutVfs {
public:
    // The power goes at the `cutAt`-th write, sync, truncate or delete (1-based); 0: never.
    explicit PowerCutVfs(std::uint64_t cutAt = 0);
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // Writes, syncs, truncates and deletes so far (the one the power went at included).
    std::uint64_t events() const;
    bool powerCut() const;
    // Every file by path, as the disk could hold it after the cut (or now, when none happened:
    // then only what was synced).
    std::map<std::string, std::string> afterCut(std::mt19937& rng) const;
};

} // namespace storage_test
