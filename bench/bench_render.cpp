// The stage scene mid-run through the GL ES 3 backend on Mesa's software renderer (llvmpipe).
//   BM_RenderStageFrame: the 3D view alone at 1280x720 and render scale 1, offscreen; glFinish
//     ends every timed frame, so the rasterising the driver defers is counted in the frame that
//     asked for it. It is what scripts/bench-render-baseline sets beside an older build.
//   BM_PlayerFrame/W/H/T: the frame the player sees: a window of W x H on a private Xvfb, the 3D
//     view at the scale the frame budget picks, the screens over it and the swap, on T
//     rasteriser threads (LP_NUM_THREADS).
#include <benchmark/benchmark.h>

#if SKYVANE_BENCH_GLES3
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/content.h"
#include "content/glyphs.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/gles3/gles3_render_backend.h"
#include "engine/render/gles3/offscreen_gl_context.h"
#include "engine/render/render.h"
#include "engine/runtime/headless.h"
#include "game/run/game_control.h"
#if SKYVANE_BENCH_WINDOW
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/sdl/window_engine.h"
#include "engine/ui/font.h"
#include "processes.h"
#endif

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

// One timed frame: its milliseconds go to `millis` and to the benchmark's manual time.
void timeFrame(benchmark::State& state, eng::Engine& engine, bool finish, std::vector<double>& millis) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.frame();
    if (finish) glFinish();
    const auto t1 = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    millis.push_back(seconds * 1e3);
}

// fps over all the frames, and their median and 99th percentile; false without frames.
bool frameCounters(benchmark::State& state, const std::vector<double>& millis) {
    if (millis.empty()) return false;
    double total = 0;
    for (double m : millis) total += m;
    state.counters["fps"] = 1e3 * static_cast<double>(millis.size()) / total;
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p99_ms"] = percentile(millis, 0.99);
    return true;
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
    render.renderScale().fix(1.0f); // every pixel shaded: the cost of shading itself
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
        timeFrame(state, *engine, true, millis);
        const eng::RenderStats& s = render.stats();
        drawCalls += s.drawCalls;
        triangles += s.triangles;
        objectsDrawn += s.objectsDrawn;
    }
    const double frames = static_cast<double>(millis.size());
    if (frameCounters(state, millis)) {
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

#if SKYVANE_BENCH_WINDOW
// Frames after the run is under way before the timed ones: the render scale settles in these.
constexpr int kSettleFrames = 240;

void BM_PlayerFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::string threads = std::to_string(state.range(2));
    const auto xvfb = bench::onPath("Xvfb");
    if (!xvfb) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    // Room for either orientation of the largest window.
    bench::PrivateXServer x(*xvfb, "1600x1600x24");
    if (x.display().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("LP_NUM_THREADS", threads.c_str(), 1); // read as the driver opens the display
    setenv("ALSOFT_DRIVERS", "null", 0);           // no sound device to look for: the frames are silent
    eng::logSetEcho(false);
    std::error_code ec;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path(ec) / ("skyvane-bench-render-" + std::to_string(getpid()));
    eng::addFontDirectory(SKYVANE_ASSET_DIR "/fonts");
    eng::setScriptGlyphs(Quarnel::Skyvane::Content::textGlyphRanges());

    eng::WindowEngineOptions options;
    options.window.width = width;
    options.window.height = height;
    options.window.resizable = false;
    options.window.vsync = false;
    options.window.maxFps = 0; // as fast as it goes: the figure is what a frame costs
    options.window.dataDir = data.string();
    options.localization.roots = {SKYVANE_ASSET_DIR};
    options.fixedFrameTime = 1.0 / 60.0; // the same run whatever the speed
    GameControl::HoldLife = true;
    auto engine = eng::makeWindowEngine(options);
    const auto finish = [&] {
        engine.reset();
        GameControl::HoldLife = false;
        std::filesystem::remove_all(data, ec);
        eng::logSetEcho(true);
    };
    if (!engine) {
        finish();
        state.SkipWithError("no window with a GL ES 3 context on the private Xvfb");
        return;
    }
    eng::Render& render = engine->module<eng::Render>();
    registerContent(*engine);
    engine->loadScene(Quarnel::Skyvane::kStageScene);
    for (int i = 0; i < kMaxWarmupFrames && !midRun(*engine); ++i) engine->frame();
    for (int i = 0; i < kSettleFrames; ++i) engine->frame();
    if (!midRun(*engine)) {
        finish();
        state.SkipWithError("the run did not reach its Game state with obstacles on the road");
        return;
    }

    std::vector<double> millis;
    millis.reserve(static_cast<std::size_t>(state.max_iterations));
    double scale = 0;
    for (auto _ : state) {
        // 3D, screens and swap, which waits for the software rasteriser: no glFinish.
        timeFrame(state, *engine, false, millis);
        scale += render.renderScale().scale();
    }
    if (frameCounters(state, millis)) state.counters["render_scale"] = scale / static_cast<double>(millis.size());
    state.counters["lp_threads"] = static_cast<double>(state.range(2));
    finish();
}
#endif

} // namespace

BENCHMARK(BM_RenderStageFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
#if SKYVANE_BENCH_WINDOW
BENCHMARK(BM_PlayerFrame)
    ->ArgNames({"w", "h", "threads"})
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 4})
    ->Args({720, 1560, 1})
    ->Args({720, 1560, 4})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
#endif

#else // a build without the window backends (SKYVANE_WINDOW=OFF)

namespace {
void BM_RenderStageFrame(benchmark::State& state) {
    state.SkipWithError("built without the GL ES 3 backend (SKYVANE_WINDOW=OFF)");
}
} // namespace
BENCHMARK(BM_RenderStageFrame);

#endif

BENCHMARK_MAIN();
