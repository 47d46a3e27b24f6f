/*
 * Assembles an engine that runs without a screen, sound or vibration, on a clock with a fixed
 * frame time and a seeded random generator. makeHeadlessEngine() hands null backends to the shared
 * module recipe, and the accessors below fetch the resulting modules and backends from an engine
 * built this way.
 */
#include "engine/runtime/headless.h"

#include "engine/ads/local_ad_network.h"
#include "engine/audio/audio.h"
#include "engine/audio/null/null_backend.h"
#include "engine/haptics/haptics.h"
#include "engine/haptics/null/null_backend.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/recipe/module_recipe.h"
#include "engine/render/null/null_render_backend.h"
#include "engine/storage/memory_store.h"

namespace eng {

namespace {

class HeadlessBackends final : public ModuleBackends {
public:
    explicit HeadlessBackends(std::unique_ptr<KeyValueStore> store) : store_(std::move(store)) {}

    std::unique_ptr<AudioBackend> audio() override { return std::make_unique<NullAudioBackend>(); }
    std::unique_ptr<HapticsBackend> haptics(const Engine& engine) override {
        return std::make_unique<NullHapticsBackend>(&engine);
    }
    std::unique_ptr<RenderBackend> render() override { return std::make_unique<NullRenderBackend>(); }
    Platform* addPlatform(Engine& engine) override { return &engine.addModule<HeadlessPlatform>(); }
    std::unique_ptr<KeyValueStore> openStore(const Platform&) override {
        // The first call gives away the caller's store and leaves store_ empty, so a further call
        // gets a new memory store, as does an engine made without one.
        return store_ ? std::move(store_) : std::make_unique<MemoryStore>();
    }

private:
    std::unique_ptr<KeyValueStore> store_;
};

} // namespace

std::unique_ptr<Engine> makeHeadlessEngine(HeadlessOptions options) {
    auto engine = std::make_unique<Engine>(std::make_unique<FixedClock>(options.frameTime));
    // Seeded before modules are added, so numbers drawn during their setup follow the seed too.
    engine->random().initState(options.seed);
    // Lives only until this function returns; modules own the backends it creates.
    HeadlessBackends backends(std::move(options.store));
    ModuleSettings settings;
    settings.inputPath = options.inputPath;
    settings.screenWidth = options.screenWidth;
    settings.screenHeight = options.screenHeight;
    settings.localization = std::move(options.localization);
    settings.ads = options.ads;
    addEngineModules(*engine, backends, std::move(settings));
    return engine;
}

// Needs an engine running on the null audio backend, since the result of of() is dereferenced
// unchecked.
NullAudioBackend& headlessAudio(Engine& engine) { return *NullAudioBackend::of(engine.module<Audio>()); }

NullHapticsBackend& headlessHaptics(Engine& engine) { return *NullHapticsBackend::of(engine.module<Haptics>()); }

HeadlessPlatform& headlessPlatform(Engine& engine) { return engine.module<HeadlessPlatform>(); }

LocalAdNetwork* headlessAds(Engine& engine) { return engine.findModule<LocalAdNetwork>(); }

} // namespace eng
