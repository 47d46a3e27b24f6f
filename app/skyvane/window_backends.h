#pragma once
// The window backends (SDL, GL ES, OpenAL) as the game reaches them: a table of the few calls a
// start needs. Natively they live in a module beside the executable (skyvane-window.so), loaded
// only by a start that opens a window, takes a headless screenshot or looks up the per-user data
// folder: a headless start then maps none of their libraries, which took about a third of it.
// The module resolves the engine (its modules, the log, ImGui's context) from the executable, so
// there is one of each. The browser build links the same table in.
#include <cstdint>
#include <filesystem>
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

// Changed whenever the table's shape or meaning changes: a module of another shape is refused.
inline constexpr std::uint32_t kWindowBackendsVersion = 1;

struct WindowBackends {
    std::uint32_t version = kWindowBackendsVersion;
    std::uint32_t size = sizeof(WindowBackends);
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

// The table, loaded once from `exeFolder` where the build has a module; null with the reason in
// `why` where there is none, it cannot be loaded, or this build has no window.
const WindowBackends* windowBackends(const std::filesystem::path& exeFolder, std::string& why);

} // namespace skyvane

// The module's one entry point (a C name, so it is found without knowing C++ mangling).
extern "C" const skyvane::WindowBackends* skyvaneWindowBackends();
