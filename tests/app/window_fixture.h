#pragma once
// A private virtual X display with the XTest extension for the window tests, and the settings a
// software-rendered game needs on it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "process.h"
#include "virtual_display.h"

namespace apptest {

// The virtual screen, which the game's window fills.
inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        display_ = std::make_unique<VirtualDisplay>(kWidth, kHeight);
        ASSERT_TRUE(display_->ok()) << display_->error();
        setenv("DISPLAY", display_->name().c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        // The GL driver is unloaded before a sanitizer build's leak check runs, so what it keeps
        // is reported from an unknown module that no suppression can name. The game's own leaks
        // are checked by the headless runs and the unit tests.
        savedAsan_ = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (savedAsan_.empty() ? std::string("detect_leaks=0") : savedAsan_ + ":detect_leaks=0").c_str(),
               1);
        x_ = XOpenDisplay(display_->name().c_str());
        ASSERT_NE(x_, nullptr);
        int ev = 0, err = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(x_, &ev, &err, &major, &minor)) << "no XTest on the virtual display";
    }
    void TearDown() override {
        setenv("ASAN_OPTIONS", savedAsan_.c_str(), 1);
        if (x_) XCloseDisplay(x_);
        display_.reset();
    }

    std::string savedAsan_;
    std::unique_ptr<VirtualDisplay> display_;
    Display* x_ = nullptr;
};

} // namespace apptest
