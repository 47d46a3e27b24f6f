// Frame cost of the fixed obstacle workload at N = 0 (the engine alone), 100, 1,000 and 10,000:
// every hook, the moves, the replacements and two sphere queries per frame, 5,000 frames after
// 300 of warm-up; three repetitions, since this machine's timings wander.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/obstacle_field.h"

namespace {

void BM_ObstacleField(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench::ObstacleField field(n);
    field.engine->runFrames(300);
    const std::uint64_t allocsBefore = bench::allocationCount();
    for (auto _ : state) field.engine->frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(n);
    state.counters["colliders"] = static_cast<double>(field.engine->module<eng::Physics>().colliderCount());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - allocsBefore) / frames;
    state.counters["ns_per_object"] = benchmark::Counter(frames * n, benchmark::Counter::kIsRate |
                                                                        benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(field.probe->hits);
}

} // namespace

BENCHMARK(BM_ObstacleField)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(5000)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
