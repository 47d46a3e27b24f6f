/*
 * Stands in for a device: links are recorded and succeed, and a quit waits for frameEnd.
 */
#include "engine/platform/headless/headless_platform.h"

#include "engine/core/engine.h"

namespace eng {

bool HeadlessPlatform::openUrl(std::string_view url) {
    logOpenUrl(url);
    openedUrls.emplace_back(url);
    return true;
}

void HeadlessPlatform::frameEnd(Engine& engine) {
    if (quit_) engine.quit();
}

} // namespace eng
