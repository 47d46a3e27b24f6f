// One frame of the stage scene at spawn level 7: every hook, both bike queries and spawning,
// on the headless engine, with the run's life held up so the rider survives to get there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/alloc_counter.h"
#include "content/content.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/runtime/headless.h"
#include "game/run/game_control.h"

namespace {

// Brings a run to spawn level 7 before any timing starts. The frame limit ends the loop if the
// level is never reached, so the constructor can return short of it and the caller must check
// SpawnLevel.
struct Level7Run {
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine();
    Level7Run() {
        eng::logSetEcho(false);
        // A static flag that outlives this object, so the destructor clears it, and turns log echo
        // back on, for whatever runs next in the process.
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
    // Id of the last object in the engine's list, or 0 for an empty list. The benchmark compares
    // it across a frame and takes a change as a spawn.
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

} // namespace

// The run goes on from frame to frame, so a fixed iteration count keeps the measured stretch
// equally long each time.
BENCHMARK(BM_RunFrameLevel7)->UseManualTime()->Iterations(11000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
