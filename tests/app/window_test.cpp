// The real game in a real (virtual) window: a mouse acting as one finger holds the right half of
// the screen, and the bike heads right; a screenshot shows the tube, the bike and the HUD.
#include <gtest/gtest.h>

#include <string>

#ifdef SKYVANE_TEST_WINDOW

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stb/stb_image.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "app_paths.h"
#include "process.h"
#include "trace.h"
#include "window_fixture.h"

namespace {

using apptest::kHeight;
using apptest::kWidth;

class AppWindow : public apptest::WindowFixture {
protected:
    void moveTo(int x, int y) {
        XTestFakeMotionEvent(x_, -1, x, y, CurrentTime);
        XFlush(x_);
    }
    void button(bool down) {
        XTestFakeButtonEvent(x_, 1, down ? True : False, CurrentTime);
        XFlush(x_);
    }
    void key(KeySym sym, bool down) {
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, sym), down ? True : False, CurrentTime);
        XFlush(x_);
    }

    // Waits until the trace holds a frame that `ready` accepts; returns it, or 0 when the game
    // ended or the time ran out.
    template <class Pred>
    long waitForFrame(const std::string& trace, pid_t game, Pred ready, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            for (const auto& f : apptest::parseTrace(apptest::readFile(trace))) {
                if (ready(f)) return f.frame;
            }
            if (apptest::ended(game, exitCode_)) {
                gameEnded_ = true;
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    }

    bool gameEnded_ = false;
    int exitCode_ = -1;
};

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Distinct colours (quantised to 5 bits a channel) in a pixel rectangle.
    std::size_t colours(int x0, int y0, int x1, int y1) const {
        std::set<unsigned> seen;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        }
        return seen.size();
    }
    // Pixels clearly bluer than they are red (the console's buttons and frames).
    int bluish(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                n += p[2] > 90 && p[2] > p[0] + 40;
            }
        }
        return n;
    }
    // Pixels brighter than `level` in every channel (white text).
    int bright(int x0, int y0, int x1, int y1, int level) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                n += p[0] > level && p[1] > level && p[2] > level;
            }
        }
        return n;
    }
};

Image load(const std::string& path) {
    Image img;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 3);
    if (data) {
        img.rgb.assign(data, data + static_cast<std::size_t>(img.width) * img.height * 3);
        stbi_image_free(data);
    }
    return img;
}

TEST_F(AppWindow, HeldRightHalfSteersRightAndScreenshotShowsTheRun) {
    const apptest::ScratchDir dir("window");
    const std::string trace = dir + "/trace.jsonl";
    // The run starts about 3 s in: at 60 frames a second (a virtual display has no vsync, so the
    // cap holds the rate) near frame 180, sooner on a machine too slow for 60, so the shot lands in
    // the run either way.
    constexpr int kFrames = 600;
    constexpr int kShotFrame = 590;
    const std::string shot = dir + "/frame.png";
    const pid_t game = apptest::spawn({apptest::kSkyvane, "--scene", "Stage1", "--touch", "--invulnerable", "--seed", "1", "--max-fps", "60", "--frames",
                                       std::to_string(kFrames), "--data-dir", dir + "/data", "--trace", trace, "--screenshot",
                                       shot, "--screenshot-frame", std::to_string(kShotFrame)},
                                      dir + "/run.log");
    ASSERT_GT(game, 0);

    // Hold once the run is under way; the pointer goes there first so the press starts the
    // finger on the right half.
    const long start = waitForFrame(trace, game, [](const apptest::TraceFrame& f) { return f.state == "Game"; }, 120.0);
    ASSERT_GT(start, 0) << "the run never started:\n" << apptest::readFile(dir + "/run.log").substr(0, 4000);
    moveTo(kWidth * 3 / 4, kHeight / 2);
    button(true);
    const long pressed = waitForFrame(trace, game, [&](const apptest::TraceFrame& f) { return f.frame >= start + 5; }, 60.0);
    const long held =
        waitForFrame(trace, game, [&](const apptest::TraceFrame& f) { return f.frame >= start + 120; }, 120.0);
    button(false);
    const int rc = gameEnded_ ? exitCode_ : apptest::waitFor(game, 300.0);
    ASSERT_EQ(rc, 0) << apptest::readFile(dir + "/run.log").substr(0, 4000);
    ASSERT_GT(pressed, 0);
    ASSERT_GT(held, 0);

    const auto frames = apptest::parseTrace(apptest::readFile(trace));
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFrames));
    ASSERT_EQ(frames[kShotFrame - 1].state, "Game") << "the shot would not show the run";
    const auto& before = frames[static_cast<std::size_t>(pressed - 1)];
    const auto& after = frames[static_cast<std::size_t>(held - 1)];
    ASSERT_TRUE(before.bikeX && after.bikeX);
    EXPECT_GT(*after.bikeX, *before.bikeX + 0.5f) << "frames " << pressed << " to " << held;

    const Image img = load(shot);
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    EXPECT_GT(img.colours(0, 0, kWidth, kHeight), 500u) << "the frame is (nearly) blank";
    // The tube fills the sides, the bike rides low in the middle, the HUD's texts fill the top rows.
    EXPECT_GT(img.colours(0, 100, 300, 600), 60u) << "left wall";
    EXPECT_GT(img.colours(980, 100, kWidth, 600), 60u) << "right wall";
    EXPECT_GT(img.colours(540, 400, 740, 650), 60u) << "bike";
    EXPECT_GT(img.bright(0, 0, kWidth, 160, 220), 200) << "HUD texts";
}

// Backquote opens the debug console over the gallery: its window, buttons and lines show in the
// top-left part of the frame, where the gallery has no blue at all.
TEST_F(AppWindow, BackquoteOpensTheConsoleOverTheGallery) {
    const apptest::ScratchDir dir("console");
    const std::string trace = dir + "/trace.jsonl";
    const std::string shot = dir + "/console.png";
    const pid_t game = apptest::spawn({apptest::kSkyvane, "--scene", "UIGallery", "--frames", "140", "--data-dir",
                                       dir + "/data", "--trace", trace, "--screenshot", shot, "--screenshot-frame",
                                       "120"},
                                      dir + "/run.log");
    ASSERT_GT(game, 0);
    const long shown = waitForFrame(trace, game, [](const apptest::TraceFrame& f) { return f.frame >= 20; }, 120.0);
    ASSERT_GT(shown, 0) << apptest::readFile(dir + "/run.log").substr(0, 4000);
    ASSERT_LT(shown, 100) << "the game ran ahead of the key press";
    moveTo(kWidth / 2, kHeight / 2);
    key(XK_grave, true);
    waitForFrame(trace, game, [&](const apptest::TraceFrame& f) { return f.frame >= shown + 5; }, 60.0);
    key(XK_grave, false);
    const int rc = gameEnded_ ? exitCode_ : apptest::waitFor(game, 300.0);
    ASSERT_EQ(rc, 0) << apptest::readFile(dir + "/run.log").substr(0, 4000);

    const Image img = load(shot);
    ASSERT_EQ(img.width, kWidth);
    // The console's window spans about (25, 21) to (819, 417): its Clear button and filter frame
    // along the top, its lines below.
    EXPECT_GT(img.bluish(25, 21, 819, 90), 300) << "no console controls";
    EXPECT_GT(img.bright(25, 90, 819, 417, 180), 300) << "no console lines";
    EXPECT_EQ(img.bluish(900, 200, 1280, 360), 0) << "the gallery's right side has no blue";
}

// Headless, frame 300 alone is drawn on an offscreen GL context: the same picture, no window.
TEST(AppHeadlessScreenshot, OffscreenFrameShowsTheRun) {
    const apptest::ScratchDir dir("offscreen");
    const std::string shot = dir + "/frame300.png";
    const std::string log = dir + "/run.log";
    ASSERT_EQ(apptest::run({apptest::kSkyvane, "--headless", "--scene", "Stage1", "--seed", "1", "--max-fps", "60", "--frames", "300", "--screenshot", shot,
                            "--screenshot-frame", "300"},
                           120.0, log),
              0)
        << apptest::readFile(log);
    if (apptest::readFile(log).find("no pixels") != std::string::npos || !std::filesystem::exists(shot)) {
        GTEST_SKIP() << "no offscreen GL here: " << apptest::readFile(log).substr(0, 2000);
    }
    const Image img = load(shot);
    ASSERT_EQ(img.width, kWidth);
    EXPECT_GT(img.colours(0, 0, kWidth, kHeight), 500u);
    EXPECT_GT(img.colours(540, 400, 740, 650), 60u) << "bike";
    EXPECT_GT(img.bright(0, 0, kWidth, 160, 220), 200) << "HUD texts";
}

} // namespace

#endif // SKYVANE_TEST_WINDOW
