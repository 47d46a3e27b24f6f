// One frame of the stage scene at spawn level 7: every hook, both bike queries and spawning,
// on the headless engine, with the run's life held up so the rider survives to get there.
// And the heap calls of the same run as the game makes it (`--headless --seed 7 --invulnerable`),
// frame by frame over 20,000 frames at level 7, spawn frames and all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "bench/alloc_counter.h"
#include "content/content.h"
#include "engine/audio/null/null_backend.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/runtime/headless.h"
#include "game/run/game_control.h"

namespace {

constexpr std::size_t kGameSoundLog = 256; // as app/skyvane/main.cpp sets it
constexpr int kAllocationRunFrames = 20000;
constexpr int kAllocationWarmFrames = 600; // the pools fill up to the run's crowd

struct Level7Run {
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine();
    // With a seed, set up as the game's headless start does (its seed, its sound log's limit).
    explicit Level7Run(std::optional<int> seed = std::nullopt) {
        eng::logSetEcho(false);
        if (seed) {
            engine->random().initState(*seed);
            eng::headlessAudio(*engine).setEventLimit(kGameSoundLog);
        }
        GameControl::HoldLife = true;
        registerContent(*engine);
        engine->loadScene("Stage1");
        engine->frame();
        for (int i = 0; i < 400000; ++i) {
            const GameControl* run = GameControl::CurrentGameCotntrol;
            if (run && run->SpawnLevel >= 7) break;
            engine->frame();
        }
    }
    ~Level7Run() {
        GameControl::HoldLife = false;
        eng::logSetEcho(true);
    }
    std::uint64_t newestId() const { return engine->objects().empty() ? 0 : engine->objects().back()->id(); }
};

// Nearest-rank percentile on a sorted copy, so the caller's order is kept. For 11000 samples and p
// = 0.99, 10999 * 0.99 + 0.5 = 10889.51, which gives index 10889.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void BM_RunFrameLevel7(benchmark::State& state) {
    Level7Run run;
    if (!GameControl::CurrentGameCotntrol || GameControl::CurrentGameCotntrol->SpawnLevel < 7) {
        state.SkipWithError("the run did not reach spawn level 7");
        return;
    }
    std::vector<double> micros;
    // Room for more than the 11000 iterations registered below, so the vector does not grow during
    // the loop.
    micros.reserve(20000);
    std::uint64_t quietFrames = 0, quietAllocs = 0, spawnFrames = 0, spawnAllocs = 0;
    for (auto _ : state) {
        const std::uint64_t idBefore = run.newestId();
        const std::uint64_t allocsBefore = bench::allocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        run.engine->frame();
        const auto t1 = std::chrono::steady_clock::now();
        // Taken before the sample is stored, so the benchmark's own bookkeeping stays out of the
        // frame's count.
        const std::uint64_t allocs = bench::allocationCount() - allocsBefore;
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        // Manual time is given in seconds: a frame of 250 us is passed as 0.00025.
        state.SetIterationTime(us * 1e-6);
        micros.push_back(us);
        if (run.newestId() == idBefore) {
            ++quietFrames;
            quietAllocs += allocs;
        } else {
            ++spawnFrames;
            spawnAllocs += allocs;
        }
    }
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["objects"] = static_cast<double>(run.engine->objectCount());
    state.counters["colliders"] = static_cast<double>(run.engine->module<eng::Physics>().colliderCount());
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    // Either kind of frame may be absent, and the average is then 0 instead of a division by zero.
    state.counters["allocs_per_quiet_frame"] = quietFrames ? static_cast<double>(quietAllocs) / quietFrames : 0.0;
    state.counters["allocs_per_spawn_frame"] = spawnFrames ? static_cast<double>(spawnAllocs) / spawnFrames : 0.0;
}

// Not timed: every heap call of every frame after the first 600 at level 7, in the game's own
// scene at the game's seed, counted through the global operator new.
void BM_GameFrameAllocations(benchmark::State& state) {
    Level7Run run(7);
    if (!GameControl::CurrentGameCotntrol || GameControl::CurrentGameCotntrol->SpawnLevel < 7) {
        state.SkipWithError("the run did not reach spawn level 7");
        return;
    }
    std::uint64_t total = 0, worst = 0, framesWith = 0, spawnFrames = 0;
    for (auto _ : state) {
        for (int i = 0; i < kAllocationRunFrames; ++i) {
            const std::uint64_t idBefore = run.newestId();
            const std::uint64_t before = bench::allocationCount();
            run.engine->frame();
            const std::uint64_t allocs = bench::allocationCount() - before;
            if (i < kAllocationWarmFrames) continue;
            total += allocs;
            worst = std::max(worst, allocs);
            framesWith += allocs ? 1 : 0;
            spawnFrames += run.newestId() != idBefore ? 1 : 0;
        }
    }
    state.counters["allocations"] = static_cast<double>(total);
    state.counters["worst_frame"] = static_cast<double>(worst);
    state.counters["frames_with_allocations"] = static_cast<double>(framesWith);
    state.counters["frames_counted"] = static_cast<double>(kAllocationRunFrames - kAllocationWarmFrames);
    state.counters["spawn_frames"] = static_cast<double>(spawnFrames);
}

} // namespace

BENCHMARK(BM_GameFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunFrameLevel7)->UseManualTime()->Iterations(11000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
