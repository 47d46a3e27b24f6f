#include "engine/platform/sdl/window_engine.h"

#include "engine/audio/openal/openal_backend.h"
#include "engine/core/clock.h"
#include "engine/platform/sdl/sdl_haptics.h"
#include "engine/recipe/module_recipe.h"
#include "engine/render/render_backend.h"
#include "engine/storage/open_store.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/sdl/page_lifecycle.h"
#include "engine/platform/web/web_page.h"
#endif

namespace eng {

namespace {

class SdlBackends final : public ModuleBackends {
public:
    SdlBackends(const WindowOptions& window, std::string storeFile) : window_(window), storeFile_(std::move(storeFile)) {}

    SdlPlatform* platform = nullptr;

    std::unique_ptr<AudioBackend> audio() override { return std::make_unique<OpenALBackend>(); }
    std::unique_ptr<HapticsBackend> haptics(const Engine&) override { return std::make_unique<SdlHapticsBackend>(); }
    // The platform gives Render its GL backend once the context is up (SdlPlatform::attach).
    std::unique_ptr<RenderBackend> render() override { return nullptr; }
    Platform* addPlatform(Engine& engine) override {
        SdlPlatform& p = engine.addModule<SdlPlatform>(window_);
        if (!p.ok()) return nullptr;
        platform = &p;
        return platform;
    }
    std::unique_ptr<KeyValueStore> openStore(const Platform& p) override {
        const std::string dir = p.dataDirectory();
        return openKeyValueStore(dir.empty() ? std::string{} : dir + storeFile_);
    }
#ifdef __EMSCRIPTEN__
    void addLifecycle(Engine& engine, Storage& storage) override { engine.addModule<PageLifecycle>(storage); }
#endif

private:
    WindowOptions window_;
    std::string storeFile_;
};

} // namespace

std::unique_ptr<Engine> makeWindowEngine(const WindowEngineOptions& options) {
    std::unique_ptr<Clock> clock;
    if (options.fixedFrameTime > 0.0) clock = std::make_unique<FixedClock>(options.fixedFrameTime);
    else clock = std::make_unique<RealClock>();
    auto engine = std::make_unique<Engine>(std::move(clock));
    ModuleSettings settings;
    settings.inputPath = options.inputPath;
    settings.localization = options.localization;
    settings.ads = options.ads;
    WindowOptions window = options.window;
#ifdef __EMSCRIPTEN__
    // A phone's browser: touch steers, and the canvas fills the page (it follows resizes and
    // rotation itself, through SDL's resize events).
    if (web::pageHasTouch()) settings.inputPath = InputPath::Touch;
    int pageW = 0, pageH = 0;
    web::viewportSize(pageW, pageH);
    if (pageW > 0 && pageH > 0) {
        window.width = pageW;
        window.height = pageH;
    }
#endif
    SdlBackends backends(window, options.storeFile);
    if (!addEngineModules(*engine, backends, std::move(settings))) return nullptr;
    backends.platform->attach(*engine);
    return engine;
}

} // namespace eng
