// One frame of the stage scene mid-run, drawn offscreen at 1280x720 through the GL ES 3 backend
// (Mesa's software renderer where there is no GPU). glFinish ends every timed frame, so the
// rasterising the driver defers is counted in the frame that asked for it.
#include <benchmark/benchmark.h>

#if SKYVANE_BENCH_GLES3
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/content.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/gles3/gles3_render_backend.h"
#include "engine/render/gles3/offscreen_gl_context.h"
#include "engine/render/render.h"
#include "engine/runtime/headless.h"
#include "game/run/game_control.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The run reaches its Game state after ~3 s; obstacles are on screen a little after.
constexpr double kMinSimulatedSeconds = 6.0;
constexpr int kMaxWarmupFrames = 60 * 30;

int roadBlocks(const eng::Engine& engine) {
    int n = 0;
    for (const auto& o : engine.objects()) n += o->activeInHierarchy() && o->compareTag("RoadBlock") ? 1 : 0;
    return n;
}

bool midRun(const eng::Engine& engine) {
    const GameControl* run = GameControl::CurrentGameCotntrol;
    return run && run->GameState == GameStates::Game && engine.time().time >= kMinSimulatedSeconds &&
           roadBlocks(engine) > 0;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void BM_RenderStageFrame(benchmark::State& state) {
    // Software rendering on four rasteriser threads is the figure asked for, GPU or not; a
    // caller's own settings win.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    auto gl = eng::OffscreenGLContext::create(kWidth, kHeight);
    if (!gl) {
        state.SkipWithError("no offscreen GL ES 3 context (no EGL display or no GL ES 3 driver)");
        return;
    }
    auto backend = eng::GLES3RenderBackend::create();
    if (!backend) {
        state.SkipWithError("the GL ES 3 backend could not be created on the offscreen context");
        return;
    }
    backend->setFramebuffer(gl->framebuffer());
    eng::logSetEcho(false); // the run's own log lines would be timed with the frames

    GameControl::HoldLife = true; // an idle rider would lose before the obstacles build up
    auto engine = eng::makeHeadlessEngine();
    eng::Render& render = engine->module<eng::Render>();
    render.setBackend(std::move(backend));
    render.setViewport(kWidth, kHeight);
    registerContent(*engine);
    engine->loadScene(Quarnel::Skyvane::kStageScene);
    for (int i = 0; i < kMaxWarmupFrames && !midRun(*engine); ++i) engine->frame();
    glFinish();
    if (!midRun(*engine)) {
        GameControl::HoldLife = false;
        engine.reset();
        eng::logSetEcho(true);
        state.SkipWithError("the run did not reach its Game state with obstacles on the road");
        return;
    }

    std::vector<double> millis;
    millis.reserve(static_cast<std::size_t>(state.max_iterations));
    double drawCalls = 0, triangles = 0, objectsDrawn = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine->frame();
        glFinish();
        const auto t1 = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        millis.push_back(seconds * 1e3);
        const eng::RenderStats& s = render.stats();
        drawCalls += s.drawCalls;
        triangles += s.triangles;
        objectsDrawn += s.objectsDrawn;
    }
    const double frames = static_cast<double>(millis.size());
    double total = 0;
    for (double m : millis) total += m;
    if (frames > 0) {
        state.counters["fps"] = 1e3 * frames / total;
        state.counters["p50_ms"] = percentile(millis, 0.50);
        state.counters["p99_ms"] = percentile(millis, 0.99);
        state.counters["draw_calls"] = drawCalls / frames;
        state.counters["triangles"] = triangles / frames;
        state.counters["objects_drawn"] = objectsDrawn / frames;
    }
    state.counters["road_blocks"] = roadBlocks(*engine);
    state.counters["lp_threads"] = std::atof(std::getenv("LP_NUM_THREADS"));
    state.SetLabel(gl->renderer());

    engine.reset(); // the backend frees its GL objects while the context is still current
    gl.reset();
    GameControl::HoldLife = false;
    eng::logSetEcho(true);
}

} // namespace

BENCHMARK(BM_RenderStageFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

#else // a build without the window backends (SKYVANE_WINDOW=OFF)

namespace {
void BM_RenderStageFrame(benchmark::State& state) {
    state.SkipWithError("built without the GL ES 3 backend (SKYVANE_WINDOW=OFF)");
}
} // namespace
BENCHMARK(BM_RenderStageFrame);

#endif

BENCHMARK_MAIN();
