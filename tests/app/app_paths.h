#pragma once
// Where the app tests find the game and their scratch folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#if !defined(SKYVANE_BINARY) || !defined(SKYVANE_HEADLESS_BINARY)
#error "SKYVANE_BINARY and SKYVANE_HEADLESS_BINARY (the game's executables) must be defined by the build"
#endif

namespace apptest {

inline const std::string kSkyvane = SKYVANE_BINARY;
// The same game without its window backends (every start headless).
inline const std::string kSkyvaneHeadless = SKYVANE_HEADLESS_BINARY;

// A fresh, empty folder for one test, removed afterwards unless the test failed (to look at).
class ScratchDir {
public:
    // The process id keeps test processes running side by side apart; two folders alive in one
    // process need different names.
    explicit ScratchDir(const std::string& name)
        : path_((std::filesystem::temp_directory_path() /
                 ("skyvane_app_test_" + std::to_string(::getpid()) + "_" + name))
                    .string()) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, as an exception leaving a
        // destructor would end the process.
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    operator const std::string&() const { return path_; }
    std::string operator+(const char* tail) const { return path_ + tail; }

private:
    std::string path_;
};

} // namespace apptest
