// A player's walk through the screens in a real (virtual) window, with real clicks found from the
// trace's button list: splash, start screen, level select, a level, the lose screen, the main
// menu, the bike shop and back. A screenshot of the window is kept at each step.
#include <gtest/gtest.h>

#ifdef SKYVANE_TEST_WINDOW

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app_paths.h"
#include "process.h"
#include "trace.h"
#include "window_fixture.h"

namespace {

using apptest::kHeight;
using apptest::kWidth;

// New whole lines of a trace the game is still writing.
class TraceTail {
public:
    explicit TraceTail(std::string path) : path_(std::move(path)) {}
    std::vector<apptest::TraceFrame> next() {
        std::ifstream in(path_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(offset_));
        std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto last = chunk.rfind('\n');
        if (last == std::string::npos) return {};
        chunk.resize(last + 1);
        offset_ += chunk.size();
        return apptest::parseTrace(chunk);
    }

private:
    std::string path_;
    std::size_t offset_ = 0;
};

const apptest::TraceButton* findButton(const apptest::TraceFrame& f, const std::string& handler) {
    for (const auto& b : f.buttons) {
        if (b.handler == handler) return &b;
    }
    return nullptr;
}

bool showing(const apptest::TraceFrame& f, const std::string& screen) {
    return std::find(f.screens.begin(), f.screens.end(), screen) != f.screens.end();
}

class AppWindowFlow : public apptest::WindowFixture {
protected:
    void TearDown() override {
        if (game_ > 0 && !ended_) apptest::waitFor(game_, 0.0);
        WindowFixture::TearDown();
    }

    // Waits for a frame `ready` accepts and returns it; nothing when the game ended or time ran out.
    std::optional<apptest::TraceFrame> waitFor(const std::function<bool(const apptest::TraceFrame&)>& ready,
                                               double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            for (auto& f : tail_->next()) {
                if (ready(f)) return f;
            }
            if (apptest::ended(game_, exitCode_)) {
                ended_ = true;
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

    // A frame `ready` accepts that comes a few frames after the first one: a screen just shown
    // has been laid out by then.
    std::optional<apptest::TraceFrame> settled(const std::function<bool(const apptest::TraceFrame&)>& ready,
                                               double seconds) {
        const auto first = waitFor(ready, seconds);
        if (!first) return first;
        const long after = first->frame + 6;
        return waitFor([&](const apptest::TraceFrame& f) { return f.frame >= after && ready(f); }, seconds);
    }

    // A press and release at the button's centre, as a finger would tap it.
    void click(const apptest::TraceButton& b) {
        const int x = static_cast<int>(b.x + 0.5f * b.width);
        const int y = static_cast<int>(b.y + 0.5f * b.height);
        XTestFakeMotionEvent(x_, -1, x, y, CurrentTime);
        XFlush(x_);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        XTestFakeButtonEvent(x_, 1, True, CurrentTime);
        XFlush(x_);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        XTestFakeButtonEvent(x_, 1, False, CurrentTime);
        XFlush(x_);
    }
    void key(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(x_, sym);
        XTestFakeKeyEvent(x_, code, True, CurrentTime);
        XFlush(x_);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        XTestFakeKeyEvent(x_, code, False, CurrentTime);
        XFlush(x_);
    }

    // The whole screen as the player sees it, to a PNG; false when X gave no picture.
    bool screenshot(const std::string& path) {
        XImage* img = XGetImage(x_, DefaultRootWindow(x_), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (!img) return false;
        std::vector<unsigned char> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const unsigned long p = XGetPixel(img, x, y);
                unsigned char* out = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
                out[0] = static_cast<unsigned char>((p >> 16) & 0xff);
                out[1] = static_cast<unsigned char>((p >> 8) & 0xff);
                out[2] = static_cast<unsigned char>(p & 0xff);
            }
        }
        XDestroyImage(img);
        return stbi_write_png(path.c_str(), kWidth, kHeight, 3, rgb.data(), kWidth * 3) != 0;
    }

    std::unique_ptr<TraceTail> tail_;
    pid_t game_ = -1;
    bool ended_ = false;
    int exitCode_ = -1;
};

TEST_F(AppWindowFlow, SplashToALevelToTheMainMenuAndTheBikeShopWithRealClicks) {
    const apptest::ScratchDir dir("flow");
    const std::string trace = dir + "/trace.jsonl";
    const std::string log = dir + "/run.log";
    tail_ = std::make_unique<TraceTail>(trace);
    game_ = apptest::spawn({apptest::kSkyvane, "--touch", "--seed", "1", "--data-dir", dir + "/data", "--trace", trace},
                           log);
    ASSERT_GT(game_, 0);
    auto at = [&](const char* what) { return std::string(what) + "\n" + apptest::readFile(log).substr(0, 4000); };
    // Kept with the scratch folder when the test fails, or in $SKYVANE_TEST_SHOTS when set.
    const char* keep = std::getenv("SKYVANE_TEST_SHOTS");
    const std::string shots = keep && *keep ? std::string(keep) : std::string(dir);
    auto shot = [&](const char* name) { EXPECT_TRUE(screenshot(shots + "/" + name + ".png")) << name; };

    ASSERT_TRUE(waitFor([](const auto& f) { return f.scene == "Splash"; }, 120.0)) << at("no splash");
    shot("1-splash");

    auto start = settled([](const auto& f) { return findButton(f, "StartUI.StartGame") != nullptr; }, 60.0);
    ASSERT_TRUE(start) << at("the splash never handed over to the start screen");
    EXPECT_EQ(start->scene, "StartMenu");
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // the fade clears
    shot("2-start");
    click(*findButton(*start, "StartUI.StartGame"));

    auto levels = settled([](const auto& f) { return showing(f, "LevelsUI") && findButton(f, "Btn_Level.BtnClicked"); },
                          60.0);
    ASSERT_TRUE(levels) << at("the level select never showed");
    EXPECT_FALSE(showing(*levels, "StartUI"));
    EXPECT_EQ(std::count_if(levels->buttons.begin(), levels->buttons.end(),
                            [](const auto& b) { return b.handler == "Btn_Level.BtnClicked"; }),
              57);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    shot("3-levels");
    click(*findButton(*levels, "Btn_Level.BtnClicked"));

    ASSERT_TRUE(waitFor([](const auto& f) { return f.scene == "LevelDesign_Varnel" && f.state == "Game"; }, 120.0))
        << at("the level never started");
    shot("4-level");

    // The rider keeps still: the run is lost on its own.
    // The lose screen does not move: its first laid-out frame gives MENU's place.
    auto lost = waitFor([](const auto& f) {
        const auto* exit = findButton(f, "LoseUI.Exit");
        return exit && exit->width > 0.0f;
    }, 240.0);
    ASSERT_TRUE(lost) << at("the run was never lost");
    EXPECT_EQ(lost->state, "Lose");
    // The lose screen stays; MENU leads to the main menu, which first shows the level's results
    // over it. Back walks them (each one's CONTINUE) to the main menu as a player would.
    click(*findButton(*lost, "LoseUI.Exit"));
    shot("5-lose");
    auto results = [](const apptest::TraceFrame& f) {
        return showing(f, "WinUI") || showing(f, "RandomRewardUI") || showing(f, "RewardUnlockUI");
    };
    auto left = waitFor([&](const auto& f) { return f.scene == "MainMenu" && results(f); }, 60.0);
    ASSERT_TRUE(left) << at("MENU on the lose screen did not lead to the level's results in the main menu");
    // A key pressed while the window is still busy with the scene load may be missed: each
    // screen gets a few presses before the walk gives up.
    for (int i = 0; i < 9 && results(*left); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        key(XK_Escape);
        const std::string before = left->screens.empty() ? "" : left->screens.back();
        auto next = waitFor(
            [&](const auto& f) { return !results(f) || (!f.screens.empty() && f.screens.back() != before); }, 10.0);
        if (next) left = next;
    }
    ASSERT_FALSE(results(*left)) << at("back on the result screens never reached the main menu");

    auto menu = settled([](const auto& f) { return f.scene == "MainMenu" && findButton(f, "MainMenuUI.Btn_Bikes"); }, 120.0);
    ASSERT_TRUE(menu) << at("the main menu never showed");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    shot("6-main-menu");
    click(*findButton(*menu, "MainMenuUI.Btn_Bikes"));

    // A build without the shops keeps the main menu up and the walk goes on from there.
    auto shop = waitFor([](const auto& f) { return showing(f, "BikesUI"); }, 5.0);
    if (shop && showing(*shop, "BikesUI")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        shot("7-bike-shop");
        key(XK_Escape);
        ASSERT_TRUE(waitFor([](const auto& f) { return showing(f, "MainMenuUI") && !showing(f, "BikesUI"); }, 30.0))
            << at("back from the bike shop never reached the main menu");
        shot("8-back");
    }

    // Back walks to the start screen, which asks the rate question; its QUIT ends the game.
    key(XK_Escape);
    auto startAgain = settled([](const auto& f) { return showing(f, "StartUI") && findButton(f, "StartUI.BtnExit"); }, 30.0);
    ASSERT_TRUE(startAgain) << at("back from the main menu never reached the start screen");
    click(*findButton(*startAgain, "StartUI.BtnExit"));
    auto question =
        settled([](const auto& f) { return findButton(f, "RateQuestionUI.BtnExit") != nullptr; }, 30.0);
    ASSERT_TRUE(question) << at("the rate question never showed");
    shot("9-question");
    click(*findButton(*question, "RateQuestionUI.BtnExit"));
    const int rc = ended_ ? exitCode_ : apptest::waitFor(game_, 60.0);
    ended_ = true;
    EXPECT_EQ(rc, 0) << at("the game did not quit cleanly");
}

} // namespace

#else
TEST(AppWindowFlow, NeedsAWindowBuild) { GTEST_SKIP() << "built without a window (SKYVANE_WINDOW=OFF)"; }
#endif
