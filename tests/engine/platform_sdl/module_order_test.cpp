// A window engine and a headless one hold the same modules in the same order (the recipe's,
// engine/recipe/module_recipe.h), their platforms in the same place.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/sdl/window_engine.h"
#include "engine/runtime/headless.h"

namespace {

constexpr int kNoDisplay = 77;

// Each module's type name, the platform's as "platform".
std::vector<std::string> order(const eng::Engine& engine, std::string_view platform) {
    std::vector<std::string> out;
    for (std::string_view n : engine.moduleNames()) out.emplace_back(n == platform ? "platform" : n);
    return out;
}

TEST(ModuleOrder, AWindowEngineAndAHeadlessOneHaveTheSameOrder) {
    eng::HeadlessOptions headlessOptions;
    headlessOptions.ads.network = true;
    const auto headless = eng::makeHeadlessEngine(std::move(headlessOptions));
    const std::vector<std::string> expected = order(*headless, "eng::HeadlessPlatform");

    // The window in a child that ends with _Exit, as the lifecycle test does (the GL driver's
    // allocations at unload would read as leaks).
    char path[] = "/tmp/skyvane_module_order_XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::WindowEngineOptions options;
        options.window.width = 320;
        options.window.height = 240;
        options.window.vsync = false;
        options.window.dataDir = std::string(path) + ".data/";
        options.ads.network = true;
        auto engine = eng::makeWindowEngine(options);
        if (!engine) std::_Exit(kNoDisplay);
        std::ofstream out(path);
        for (const std::string& n : order(*engine, "eng::SdlPlatform")) out << n << '\n';
        out.close();
        std::_Exit(out ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::vector<std::string> window;
    for (std::ifstream in(path); in;) {
        std::string line;
        if (std::getline(in, line)) window.push_back(line);
    }
    std::remove(path);
    std::system(("rm -rf '" + std::string(path) + ".data'").c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoDisplay) GTEST_SKIP() << "no display";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(window, expected);
}

} // namespace
