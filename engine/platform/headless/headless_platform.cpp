/*
 * Records what the game asks of a device instead of doing it, and passes a quit on at the frame's
 * end.
 */
#include "engine/platform/headless/headless_platform.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

bool HeadlessPlatform::openUrl(std::string_view url) {
    logOpenUrl(url);
    openedUrls.emplace_back(url);
    return true;
}

void HeadlessPlatform::applyUpdate() {
    // Clearing the flag below makes a repeated call count nothing.
    if (!updateWaitingSetting) return;
    logInfo("update: restarting into the new build");
    updateWaitingSetting = false;
    ++updatesApplied;
}

void HeadlessPlatform::frameEnd(Engine& engine) {
    if (quit_) engine.quit();
}

} // namespace eng
