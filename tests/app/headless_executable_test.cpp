// skyvane-headless: the game without its window backends, for tests and benchmarks that need a
// fast start. Every start of it is headless, it loads no window library, and what needs a
// window says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <stdlib.h>

#include "app_paths.h"
#include "process.h"

namespace {

TEST(AppHeadlessExecutable, RunsHeadlessAndSaysWhatNeedsAWindow) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {"no --headless", {"--frames", "2", "--verbose"}, 0, "first frame drawn"},
        {"--headless", {"--headless", "--frames", "2", "--verbose"}, 0, "first frame drawn"},
        {"screenshot", {"--frames", "2", "--screenshot", "shot.png", "--screenshot-frame", "1"}, 2, "has no pixels"},
        {"print-store, no folder", {"--print-store"}, 2, "no per-user data folder: this build has no window"},
    };
    for (const Case& c : cases) {
        const apptest::ScratchDir dir("headless_executable");
        std::vector<std::string> args{apptest::kSkyvaneHeadless};
        for (const std::string& a : c.args) args.push_back(a == "shot.png" ? dir + "/shot.png" : a);
        if (c.args[0] != "--print-store") args.insert(args.end(), {"--data-dir", dir + "/data"});
        const std::string log = dir + "/log.txt";
        EXPECT_EQ(apptest::run(args, 60.0, log), c.code) << c.name;
        EXPECT_NE(apptest::readFile(log).find(c.says), std::string::npos) << c.name << ":\n" << apptest::readFile(log);
    }
}

// The dynamic loader's own list of what the executable maps (as ldd shows it).
TEST(AppHeadlessExecutable, LoadsNoWindowLibrary) {
    const apptest::ScratchDir dir("headless_libraries");
    const std::string log = dir + "/libraries.txt";
    ::setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);
    const int code = apptest::run({apptest::kSkyvaneHeadless}, 60.0, log);
    ::unsetenv("LD_TRACE_LOADED_OBJECTS");
    ASSERT_EQ(code, 0);
    const std::string libraries = apptest::readFile(log);
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    for (const char* library : {"libSDL2", "libGL", "libEGL", "libopenal"}) {
        EXPECT_EQ(libraries.find(library), std::string::npos) << library << " in:\n" << libraries;
    }
}

} // namespace
