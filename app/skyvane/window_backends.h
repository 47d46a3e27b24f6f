#pragma once
// The window backends (SDL, GL ES, OpenAL) as the game reaches them: a table of the few calls a
// start needs. The window build links them in (window_backends_sdl.cpp); the headless
// executable links none (no_window_backends.cpp), so it maps no SDL, GL or OpenAL library and
// every start of it is headless.
#include <memory>
#include <string>

#include "engine/platform/sdl/window_engine.h"

namespace eng {
class Engine;
}

namespace skyvane {

// Frame N of a headless run drawn on an offscreen GL context: made in that frame's frameBegin
// (it sets the Render module's GL backend), written in its render stage.
class OffscreenFrame {
public:
    virtual ~OffscreenFrame() = default;
    // Draws the UI over the 3D view, writes the PNG and puts the null backend back.
    virtual bool write(eng::Engine& engine, const std::string& path) = 0;
};

struct WindowBackends {
    // SDL's video started ahead of the platform (eng::SdlVideoHold), before any worker thread.
    void* (*holdVideo)() = nullptr;
    void (*releaseVideo)(void* hold) = nullptr;
    // Null (logged) when no window opens.
    std::unique_ptr<eng::Engine> (*makeWindowEngine)(const eng::WindowEngineOptions& options) = nullptr;
    // eng::defaultDataDirectory(): SDL's per-user folder, where saved progress lives.
    std::string (*defaultDataDirectory)() = nullptr;
    // A window's screenshot of this frame (false when the engine has no window platform), and
    // whether one was written.
    bool (*requestScreenshot)(eng::Engine& engine, const std::string& path) = nullptr;
    bool (*screenshotWritten)(const eng::Engine& engine) = nullptr;
    // Null where there is no offscreen GL (the browser; no EGL display): logged.
    std::unique_ptr<OffscreenFrame> (*openOffscreenFrame)(eng::Engine& engine) = nullptr;
};

// The table; null, with the reason in `why`, in a build without a window.
const WindowBackends* windowBackends(std::string& why);

} // namespace skyvane
