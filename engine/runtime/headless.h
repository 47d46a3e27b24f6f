#pragma once
// The engine without a device: what tests, benchmarks and `--headless` runs create in one line.
//
//   auto engine = eng::makeHeadlessEngine();            // null render, null audio, memory store,
//   engine->loadScene("Stage1");                        // scripted input, fixed 1/60 s frames
//   engine->runFrames(600);
#include <memory>

#include "engine/ads/ad_settings.h"
#include "engine/core/engine.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"

namespace eng {

class NullAudioBackend;
class NullHapticsBackend;
class HeadlessPlatform;
class LocalAdNetwork;

struct HeadlessOptions {
    double frameTime = 1.0 / 60.0;
    int seed = 0;
    int screenWidth = 1280;
    int screenHeight = 720;
    InputPath inputPath = InputPath::Keyboard;
    // Null means an in-memory store.
    std::unique_ptr<KeyValueStore> store;
    LocalizationSettings localization;
    // The local test network and its behaviour, or none (engine/ads/ad_settings.h).
    AdSettings ads;
};

std::unique_ptr<Engine> makeHeadlessEngine(HeadlessOptions options = {});

// The pieces a test reads back.
NullAudioBackend& headlessAudio(Engine& engine);
NullHapticsBackend& headlessHaptics(Engine& engine);
HeadlessPlatform& headlessPlatform(Engine& engine);
// The local test network; null when the options asked for none.
LocalAdNetwork* headlessAds(Engine& engine);

} // namespace eng
