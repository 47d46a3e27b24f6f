#include "engine/runtime/headless.h"

#include "engine/ads/local_ad_network.h"
#include "engine/audio/audio.h"
#include "engine/audio/null/null_backend.h"
#include "engine/haptics/haptics.h"
#include "engine/haptics/null/null_backend.h"
#include "engine/i18n/localization.h"
#include "engine/physics/physics.h"
#include "engine/platform/away_hold.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/render/render.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/ui.h"

namespace eng {

std::unique_ptr<Engine> makeHeadlessEngine(HeadlessOptions options) {
    auto engine = std::make_unique<Engine>(std::make_unique<FixedClock>(options.frameTime));
    engine->random().initState(options.seed);
    // Module order is stage order within a frame step: input before anything reads it,
    // physics' trigger contacts before later trigger-stage readers, screens over the 3D view.
    Input& input = engine->addModule<Input>();
    input.setScreenSize(options.screenWidth, options.screenHeight);
    input.setPath(options.inputPath);
    engine->addModule<AwayHold>(*engine);
    addNullAudio(*engine);
    addNullHaptics(*engine);
    engine->addModule<Physics>();
    Render& render = engine->addModule<Render>(std::make_unique<NullRenderBackend>());
    render.setViewport(options.screenWidth, options.screenHeight);
    engine->addModule<UI>();
    HeadlessPlatform& platform = engine->addModule<HeadlessPlatform>();
    engine->exposeModule<Platform>(platform);
    engine->addModule<Storage>(options.store ? std::move(options.store) : std::make_unique<MemoryStore>());
    engine->addModule<Localization>(*engine, std::move(options.localization));
    addAdNetwork(*engine, options.ads);
    return engine;
}

NullAudioBackend& headlessAudio(Engine& engine) { return *NullAudioBackend::of(engine.module<Audio>()); }

HeadlessPlatform& headlessPlatform(Engine& engine) { return engine.module<HeadlessPlatform>(); }

NullHapticsBackend& headlessHaptics(Engine& engine) { return *NullHapticsBackend::of(engine.module<Haptics>()); }

LocalAdNetwork* headlessAds(Engine& engine) { return engine.findModule<LocalAdNetwork>(); }

} // namespace eng
