// Start-up of the real game process: wall time from spawning it to the log line it prints after
// its first frame ("first frame drawn"), and to its exit after `--frames 2`.
//   Splash: the first frame of the game as a player first sees it (the default scene).
//   Menu:  the first frame of the menu scene (--scene MainMenu), where runs return to.
//   Stage: the first frame of a run (--scene Stage1: the run controller exists from the scene
//          load on, so this is the first frame in which it runs).
// Headless (`skyvane-headless`, which links no window library) and in a window (`skyvane` on a
// private Xvfb, else $DISPLAY).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "processes.h"

namespace {

namespace fs = std::filesystem;
using bench::environmentWith;
using bench::executable;
using bench::onPath;
using bench::PrivateXServer;
using bench::spawn;
using Clock = std::chrono::steady_clock;

constexpr const char* kFirstFrameLine = "first frame drawn";
constexpr double kTimeoutSeconds = 30.0;

enum class Mode { Headless, Window };

#if defined(SKYVANE_APP_PATH) && defined(SKYVANE_HEADLESS_APP_PATH)
const char* appPath(Mode mode) { return mode == Mode::Headless ? SKYVANE_HEADLESS_APP_PATH : SKYVANE_APP_PATH; }
#else
const char* appPath(Mode) { return ""; }
#endif

struct Launch {
    bool ok = false;
    std::string error;
    double firstFrameMs = -1.0; // -1: the line never came
    double exitMs = 0.0;
};

Launch launch(const std::vector<std::string>& args, const std::string& display) {
    Launch r;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        r.error = "no pipe";
        return r;
    }
    auto env = environmentWith(display);
    const auto t0 = Clock::now();
    const pid_t pid = spawn(args, std::move(env), fds[1]);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        r.error = "cannot start " + args[0];
        return r;
    }
    std::string text;
    std::string tail;
    bool timedOut = false;
    pollfd p{fds[0], POLLIN, 0};
    while (true) {
        const double left = kTimeoutSeconds - std::chrono::duration<double>(Clock::now() - t0).count();
        if (left <= 0 || poll(&p, 1, static_cast<int>(left * 1e3) + 1) <= 0) {
            timedOut = true;
            break;
        }
        char buf[4096];
        const ssize_t n = read(fds[0], buf, sizeof(buf));
        if (n <= 0) break; // every copy of the write end is closed: the child has gone
        if (r.firstFrameMs < 0) {
            text.append(buf, static_cast<std::size_t>(n));
            if (text.find(kFirstFrameLine) != std::string::npos) {
                r.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            }
        }
        tail.append(buf, static_cast<std::size_t>(n));
        if (tail.size() > 2000) tail.erase(0, tail.size() - 2000);
    }
    close(fds[0]);
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (timedOut) {
        r.error = "skyvane did not finish within " + std::to_string(static_cast<int>(kTimeoutSeconds)) + " s";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.error = "skyvane failed (status " + std::to_string(status) + "): " + tail;
    } else {
        r.ok = true;
    }
    return r;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_Startup(benchmark::State& state, Mode mode, const char* scene) {
    const std::string app = appPath(mode);
    if (!executable(app)) {
        state.SkipWithError(("the skyvane binary is missing (" + (app.empty() ? std::string("not built") : app) + ")").c_str());
        return;
    }
    std::optional<PrivateXServer> x;
    std::string display;
    if (mode == Mode::Window) {
        if (const auto xvfb = onPath("Xvfb")) {
            x.emplace(*xvfb, "1280x720x24");
            display = x->display();
            if (display.empty()) {
                state.SkipWithError("Xvfb did not start");
                return;
            }
        } else if (const char* d = std::getenv("DISPLAY"); d && *d) {
            display = d;
        } else {
            state.SkipWithError("no X display: DISPLAY is unset and Xvfb is not installed");
            return;
        }
    }

    std::error_code ec;
    const fs::path dataDir = fs::temp_directory_path(ec) / ("skyvane-bench-startup-" + std::to_string(getpid()));
    std::vector<std::string> args = {app, "--frames", "2", "--seed", "1", "--scene", scene, "--data-dir", dataDir.string(),
                                     "--verbose"}; // the first-frame line is an info line
    if (mode == Mode::Headless) args.push_back("--headless");

    // One untimed launch first: the binary and its libraries come off the disk only once.
    Launch warm = launch(args, display);
    if (!warm.ok) {
        fs::remove_all(dataDir, ec);
        state.SkipWithError(warm.error.c_str());
        return;
    }
    std::vector<double> first, exits;
    bool lineSeen = true;
    for (auto _ : state) {
        const Launch r = launch(args, display);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        lineSeen = lineSeen && r.firstFrameMs >= 0;
        const double ms = r.firstFrameMs >= 0 ? r.firstFrameMs : r.exitMs;
        state.SetIterationTime(ms * 1e-3);
        first.push_back(ms);
        exits.push_back(r.exitMs);
    }
    fs::remove_all(dataDir, ec);
    // Without the app's line the first frame reads as the exit after two frames.
    state.counters["first_frame_ms"] = median(first);
    // The goal holds in every run, not on the median.
    state.counters["worst_first_frame_ms"] = first.empty() ? 0.0 : *std::max_element(first.begin(), first.end());
    state.counters["runs"] = static_cast<double>(first.size());
    state.counters["exit_ms"] = median(exits);
    state.counters["line_seen"] = lineSeen ? 1 : 0;
}

} // namespace

BENCHMARK_CAPTURE(BM_Startup, headless_splash, Mode::Headless, "Splash")
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, headless_menu, Mode::Headless, "MainMenu")
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, headless_stage, Mode::Headless, "Stage1")
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, window_splash, Mode::Window, "Splash")
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, window_menu, Mode::Window, "MainMenu")
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, window_stage, Mode::Window, "Stage1")
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
