#include "store_listing.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/open_store.h"

namespace skyvane {

int printStore(const std::string& path, std::FILE* out) {
#ifndef __EMSCRIPTEN__
    // In a browser the save is a localStorage item named after the path, never a file, and
    // opening it creates nothing either.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        eng::logInfo("no saved progress at '" + path + "'");
        return 0;
    }
#endif
    auto store = eng::openKeyValueStore(path);
    for (const auto& [key, value] : store->entries()) std::fprintf(out, "%s=%s\n", key.c_str(), value.c_str());
    return 0;
}

} // namespace skyvane
