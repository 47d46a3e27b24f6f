#pragma once
// The engine in a window: the counterpart of eng::makeHeadlessEngine for players.
//
//   auto engine = eng::makeWindowEngine(options);   // null when there is no display
//   engine->loadScene("Stage1");
//   while (!engine->quitRequested()) engine->frame();
//
// The modules are the recipe's (engine/recipe/module_recipe.h), with the device's backends:
// OpenAL (silent without a sound device), GL ES 3, SdlPlatform (also exposed as eng::Platform),
// and the store at the platform's data folder + storeFile. Frames follow the real clock.
#include <memory>
#include <string>

#include "engine/ads/ad_settings.h"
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
    // The local test network and its behaviour, or none (engine/ads/ad_settings.h).
    AdSettings ads;
};

std::unique_ptr<Engine> makeWindowEngine(const WindowEngineOptions& options = {});

} // namespace eng
