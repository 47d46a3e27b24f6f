// The window backends are a module beside the executable: a start that needs it and finds it
// missing or broken says so and exits, and a headless start never needs it.
#include <gtest/gtest.h>

#ifdef SKYVANE_TEST_WINDOW

#include <filesystem>
#include <fstream>

#include "app_paths.h"
#include "process.h"

namespace {

namespace fs = std::filesystem;

enum class Module { Missing, NotALibrary };

// The game alone in a folder of its own, with `module` where its window module would be.
std::string lonelyGame(const std::string& dir, Module module) {
    const fs::path game = fs::path(dir) / "skyvane";
    std::error_code ec;
    fs::create_hard_link(apptest::kSkyvane, game, ec);
    if (ec) fs::copy_file(apptest::kSkyvane, game);
    const fs::path so = fs::path(dir) / "skyvane-window.so";
    if (module == Module::NotALibrary) std::ofstream(so) << "not a shared library\n";
    return game.string();
}

TEST(AppWindowModule, AStartThatNeedsAMissingOrBrokenModuleSaysSoAndExits) {
    struct Case {
        const char* name;
        Module module;
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {"window, no module", Module::Missing, {"--frames", "2"}, 1, "no window could be opened: "},
        {"window, not a library", Module::NotALibrary, {"--frames", "2"}, 1, "no window could be opened: "},
        {"headless screenshot, no module",
         Module::Missing,
         {"--headless", "--frames", "2", "--screenshot", "shot.png", "--screenshot-frame", "1"},
         2,
         "has no pixels"},
        {"print-store, no module", Module::Missing, {"--print-store"}, 2, "no per-user data folder: "},
        {"headless, no module", Module::Missing, {"--headless", "--frames", "2", "--verbose"}, 0, "first frame drawn"},
    };
    for (const Case& c : cases) {
        const apptest::ScratchDir dir("window_module");
        std::vector<std::string> args{lonelyGame(dir, c.module)};
        for (const std::string& a : c.args) args.push_back(a == "shot.png" ? dir + "/shot.png" : a);
        if (c.args[0] != "--print-store") args.insert(args.end(), {"--data-dir", dir + "/data"});
        const std::string log = dir + "/log.txt";
        EXPECT_EQ(apptest::run(args, 60.0, log), c.code) << c.name;
        EXPECT_NE(apptest::readFile(log).find(c.says), std::string::npos) << c.name << ":\n" << apptest::readFile(log);
    }
}

} // namespace

#else
TEST(AppWindowModule, NeedsAWindowBuild) { GTEST_SKIP() << "built without a window (SKYVANE_WINDOW=OFF)"; }
#endif
