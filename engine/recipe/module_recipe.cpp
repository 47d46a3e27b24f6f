#include "engine/recipe/module_recipe.h"

#include "engine/ads/local_ad_network.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/haptics/haptics.h"
#include "engine/physics/physics.h"
#include "engine/platform/away_hold.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/ui.h"

namespace eng {

bool addEngineModules(Engine& engine, ModuleBackends& backends, ModuleSettings settings) {
    Input& input = engine.addModule<Input>();
    input.setPath(settings.inputPath);
    engine.addModule<AwayHold>(engine);
    engine.addModule<Audio>(backends.audio());
    engine.addModule<Haptics>(backends.haptics(engine));
    engine.addModule<Physics>();
    Render& render = engine.addModule<Render>(backends.render());
    if (settings.screenWidth > 0 && settings.screenHeight > 0) {
        input.setScreenSize(settings.screenWidth, settings.screenHeight);
        render.setViewport(settings.screenWidth, settings.screenHeight);
    }
    engine.addModule<UI>();
    Platform* platform = backends.addPlatform(engine);
    if (!platform) return false;
    engine.exposeModule<Platform>(*platform);
    Storage& storage = engine.addModule<Storage>(backends.openStore(*platform));
    engine.addModule<Localization>(engine, std::move(settings.localization));
    backends.addLifecycle(engine, storage);
    addAdNetwork(engine, settings.ads);
    return true;
}

} // namespace eng
