/*
 * Looks up the store links and the platform module on each call and copes when either is absent.
 */
#include "game/ui/platform_actions.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/ui/store_links.h"

namespace Quarnel::Skyvane::UI {

const StoreLinks& storeLinks(eng::Engine& engine) {
    if (const StoreLinks* links = engine.assets().find<StoreLinks>()) return *links;
    // Static because the function returns a reference, which must outlive the call.
    static const StoreLinks kNone;
    eng::logError("no store links were set for this engine");
    return kNone;
}

void openLink(eng::Engine& engine, std::string_view url) {
    if (url.empty()) {
        eng::logError("openLink: the link setting is empty");
        return;
    }
    eng::Platform* platform = engine.findModule<eng::Platform>();
    if (!platform) {
        eng::logError("openLink: no platform to open '" + std::string(url) + "'");
        return;
    }
    if (!platform->openUrl(url)) eng::logWarning("openLink: the platform did not open '" + std::string(url) + "'");
}

void quitApplication(eng::Engine& engine) {
    // The platform goes first, while the engine has not yet been told to stop; without a platform
    // the engine still quits.
    if (eng::Platform* platform = engine.findModule<eng::Platform>()) platform->quit();
    engine.quit();
}

} // namespace Quarnel::Skyvane::UI
