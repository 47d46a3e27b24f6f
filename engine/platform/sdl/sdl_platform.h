#pragma once
// The desktop (and phone) platform: an SDL2 window with a GL ES 3.0 context, its events, the
// per-user data folder, links and quitting.
//
// - Context: GL ES 3.0; where the driver offers none, desktop GL 3.3 core (the GL backends
//   read GL_VERSION and swap only their shaders' version line). SKYVANE_GL=core in the
//   environment goes straight to the desktop context.
// - Touches: SDL finger events, positions in drawable pixels from the top left. The mouse acts
//   as one finger (SDL_HINT_MOUSE_TOUCH_EVENTS), so desktop play and tests use the touch path.
// - Keys: the engine's keys (engine/input/key.h); the phone's back button is Escape.
// - Network: SDL has no network query, so the platform reports what SKYVANE_NETWORK says
//   (eng::reachabilityFromEnvironment, engine/platform/platform.h).
// - Quit: the window's close (SDL_QUIT) or Platform::quit() ask the engine to quit; the store
//   is flushed then.
// - Lifecycle (phones): going to the background, termination and low memory flush the store as
//   SDL sends them (an event watch, not the next poll); the first frame after a return from the
//   background counts one nominal frame (AppLifecycle).
//
// Module stages: render (after the Render module) draws the UI over the 3D view, takes a
// requested screenshot, swaps, hands the frame's time to the render scale and waits out what is
// left of the frame under the cap (FramePacer); frameEnd reads the events, which the Input
// module applies at the start of the next frame.
#include <memory>
#include <string>

#include "engine/core/frame_pacer.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/finger_ids.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class Engine;
class Render;
class UI;
class UiGLRenderer;
class AppLifecycle;
class Storage;

struct WindowOptions {
    std::string title = "Skyvane";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    // Frames a second at most where vsync does not hold the rate (virtual displays, software GL):
    // -1 the display's refresh rate (60 when it reports none), 0 no cap. In a browser the page's
    // animation frames pace the game instead.
    int maxFps = -1;
    // Empty: SDL's per-user folder for the game (SDL_GetPrefPath("Quarnel", "Skyvane")).
    std::string dataDir;
};

// SDL's per-user folder for the game, ending in '/'; empty (logged) when there is none.
std::string defaultDataDirectory();

// SDL's video started ahead of the platform, and stopped with this object (SDL counts starts, so
// the platform's own start is then free). Make it before any other thread: where no session bus
// is named, SDL_Init's libdbus forks to launch one, and a child forked beside a worker could
// inherit a lock the worker held (under AddressSanitizer its allocator's lock left the window
// unopened).
class SdlVideoHold {
public:
    SdlVideoHold();
    ~SdlVideoHold();
    SdlVideoHold(const SdlVideoHold&) = delete;
    SdlVideoHold& operator=(const SdlVideoHold&) = delete;

private:
    bool started_ = false;
};

class SdlPlatform final : public Platform {
public:
    // Opens the window and its context; ok() is false (logged) when there is no display or GL.
    explicit SdlPlatform(const WindowOptions& options = {});
    ~SdlPlatform() override;
    bool ok() const { return glContext_ != nullptr; }
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Wires the engine's Render (GL backend), UI (its GL renderer), Input and Storage modules
    // to this window; call once the modules are added.
    void attach(Engine& engine);

    Reachability reachability() const override { return reachability_; }
    bool openUrl(std::string_view url) override;
    void quit() override;
    bool quitRequested() const override { return quitRequested_; }
    std::string dataDirectory() const override { return dataDir_; }
    std::string deviceLanguage() const override;
#ifdef __EMSCRIPTEN__
    bool prefersReducedMotion() const override;
#endif

    // A PNG of the frame being drawn, read before the swap (this frame's render stage).
    void requestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    // How many requested screenshots were written, and how many could not be.
    int screenshotsWritten() const { return screenshotsWritten_; }
    int screenshotsFailed() const { return screenshotsFailed_; }
    bool gles() const { return gles_; }
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    SDL_Window* window() const { return window_; }

    // Reads every pending event into the engine (frameEnd does it every frame).
    void pumpEvents();

    void render(Engine& engine) override;
    void frameEnd(Engine& engine) override;

private:
    void handle(const SDL_Event& e);
    static int watchLifecycle(void* self, SDL_Event* e);
    void updateDrawableSize();
    bool screenshotPage(const std::string& path);
    void flushStore();

    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    bool gles_ = true;
    bool viewApart_ = false; // the 3D view in a canvas of its own (PageViewBackend)
    int drawableW_ = 0;
    int drawableH_ = 0;
    std::string dataDir_;
    Reachability reachability_ = Reachability::NotReachable;
    bool quitRequested_ = false;
    std::string screenshotPath_;
    int screenshotsWritten_ = 0;
    int screenshotsFailed_ = 0;
    FramePacer pacer_;
    FramePacer::Clock::time_point frameStart_{};
    bool frameStarted_ = false;

    Engine* engine_ = nullptr;
    Input* input_ = nullptr;
    Render* render_ = nullptr;
    UI* ui_ = nullptr;
    Storage* storage_ = nullptr;
    std::unique_ptr<UiGLRenderer> uiRenderer_;
    std::unique_ptr<AppLifecycle> lifecycle_;
    FingerIds fingers_;
};

} // namespace eng
