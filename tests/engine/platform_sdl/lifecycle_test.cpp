// The SDL platform's phone lifecycle: the store is on disk as soon as the system says the app
// is leaving, before any further frame, and the time away is not game time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/clock.h"
#include "engine/platform/sdl/window_engine.h"
#include "engine/storage/sqlite_store.h"
#include "engine/storage/storage_module.h"

namespace {

namespace fs = std::filesystem;

void send(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

int storedGold(const std::string& path) {
    std::string error;
    const std::optional<eng::StoreMap> values = eng::readStoreFile(path, error);
    if (!values || !values->count("Gold")) return -1;
    return std::get<int>(values->at("Gold"));
}

constexpr int kNoDisplay = 77;

// The window's checks, in a child process that ends with _Exit: the GL driver is unloaded when
// the window closes, and its allocations would then read as leaks of no known module.
int runInWindow(const std::string& store, const std::string& dataDir) {
    eng::WindowEngineOptions options;
    options.window.dataDir = dataDir;
    options.window.width = 320;
    options.window.height = 240;
    options.window.vsync = false;
    auto engine = eng::makeWindowEngine(options);
    if (!engine) return kNoDisplay;
    engine->frame();
    auto check = [](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "FAILED: %s\n", what);
        return ok;
    };
    bool ok = true;
    engine->module<eng::Storage>().store().setInt("Gold", 42);
    send(SDL_APP_WILLENTERBACKGROUND);
    ok &= check(storedGold(store) == 42, "going to the background flushes before any further frame");

    engine->module<eng::Storage>().store().setInt("Gold", 43);
    send(SDL_APP_TERMINATING);
    ok &= check(storedGold(store) == 43, "termination flushes");

    send(SDL_APP_DIDENTERBACKGROUND);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    send(SDL_APP_DIDENTERFOREGROUND);
    engine->frame();
    ok &= check(engine->time().deltaTime == static_cast<float>(eng::RealClock::kNominalStep),
                "the first frame back counts one nominal frame");
    return ok ? 0 : 1;
}

TEST(SdlLifecycle, LeavingFlushesAtOnceAndTheFirstFrameBackIsNominal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path dir = fs::temp_directory_path() / ("skyvane-sdl-lifecycle-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string store = (dir / "progress.db").string();
    // Passing without a display is the window tests' rule too: there is nothing to open.
    EXPECT_EXIT(std::_Exit(runInWindow(store, dir.string() + "/")),
                [](int status) { return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kNoDisplay); },
                "");
    fs::remove_all(dir);
}

} // namespace
