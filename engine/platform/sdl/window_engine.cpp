#include "engine/platform/sdl/window_engine.h"

#include "engine/audio/audio.h"
#include "engine/audio/openal/openal_backend.h"
#include "engine/core/clock.h"
#include "engine/haptics/haptics.h"
#include "engine/i18n/localization.h"
#include "engine/physics/physics.h"
#include "engine/platform/away_hold.h"
#include "engine/platform/sdl/sdl_haptics.h"
#include "engine/render/render.h"
#include "engine/storage/open_store.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/ui.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/sdl/page_lifecycle.h"
#include "engine/platform/web/web_page.h"
#endif

namespace eng {

std::unique_ptr<Engine> makeWindowEngine(const WindowEngineOptions& options) {
    std::unique_ptr<Clock> clock;
    if (options.fixedFrameTime > 0.0) clock = std::make_unique<FixedClock>(options.fixedFrameTime);
    else clock = std::make_unique<RealClock>();
    auto engine = std::make_unique<Engine>(std::move(clock));
    // Stage order: input first; the platform after Render, since it draws the UI over the 3D
    // view and swaps; the UI before the platform, so the platform's GL parts go first at exit.
    Input& input = engine->addModule<Input>();
    input.setPath(options.inputPath);
    engine->addModule<AwayHold>(*engine);
    WindowOptions window = options.window;
#ifdef __EMSCRIPTEN__
    // A phone's browser: touch steers, and the canvas fills the page (it follows resizes and
    // rotation itself, through SDL's resize events).
    if (web::pageHasTouch()) input.setPath(InputPath::Touch);
    int pageW = 0, pageH = 0;
    web::viewportSize(pageW, pageH);
    if (pageW > 0 && pageH > 0) {
        window.width = pageW;
        window.height = pageH;
    }
#endif
    engine->addModule<Audio>(std::make_unique<OpenALBackend>());
    engine->addModule<Haptics>(std::make_unique<SdlHapticsBackend>());
    engine->addModule<Physics>();
    engine->addModule<Render>();
    engine->addModule<UI>();
    SdlPlatform& platform = engine->addModule<SdlPlatform>(window);
    if (!platform.ok()) return nullptr;
    engine->exposeModule<Platform>(platform);
    const std::string dir = platform.dataDirectory();
    Storage& storage = engine->addModule<Storage>(openKeyValueStore(dir.empty() ? std::string{} : dir + options.storeFile));
    engine->addModule<Localization>(*engine, options.localization);
#ifdef __EMSCRIPTEN__
    engine->addModule<PageLifecycle>(storage);
#else
    (void)storage;
#endif
    platform.attach(*engine);
    return engine;
}

} // namespace eng
