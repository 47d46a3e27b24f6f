#pragma once
// The engine in a window: the counterpart of eng::makeHeadlessEngine for players.
//
//   auto engine = eng::makeWindowEngine(options);   // null when there is no display
//   engine->loadScene("Stage1");
//   while (!engine->quitRequested()) engine->frame();
//
// Modules, in stage order: Input, Audio (OpenAL; silent without a sound device), Physics,
// Render (GL ES 3 backend), UI, SdlPlatform (also exposed as eng::Platform), Storage (SQLite
// at the platform's data folder + storeFile), Localization. Frames follow the real clock.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace eng {

struct WindowEngineOptions {
    WindowOptions window;
    InputPath inputPath = defaultInputPath();
    std::string storeFile = "progress.db";
    // Frame time: 0 follows the real clock; above 0 steps this much per frame.
    double fixedFrameTime = 0.0;
    LocalizationSettings localization;
};

std::unique_ptr<Engine> makeWindowEngine(const WindowEngineOptions& options = {});

} // namespace eng
