/*
 * Prints the saved progress as key=value lines without starting the engine, and returns the
 * process's exit code.
 */
#include "store_listing.h"

#include <filesystem>

#include "engine/core/log.h"
#ifdef __EMSCRIPTEN__
#include "engine/storage/web/browser_storage_area.h"
#else
#include "engine/storage/sqlite_store.h"
#endif

namespace skyvane {

int printStore(const std::string& path, std::FILE* out) {
    std::string error;
#ifdef __EMSCRIPTEN__
    // In a browser the save is a localStorage item named after the path, never a file.
    const std::optional<eng::StoreMap> values = eng::readBrowserStore(path, error);
#else
    // The link itself is examined, so a dangling symbolic link goes on to the reader instead of
    // counting as no progress, which is a success.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        eng::logInfo("no saved progress at '" + path + "'");
        return 0;
    }
    const std::optional<eng::StoreMap> values = eng::readStoreFile(path, error);
#endif
    if (!values) {
        std::fprintf(stderr, "skyvane: cannot read the saved progress at '%s': %s\n", path.c_str(), error.c_str());
        return 1;
    }
    for (const auto& [key, value] : *values) {
        // A value that is not an int must be a string, or std::get throws.
        if (const int* i = std::get_if<int>(&value)) std::fprintf(out, "%s=%d\n", key.c_str(), *i);
        else std::fprintf(out, "%s=%s\n", key.c_str(), std::get<std::string>(value).c_str());
    }
    // Output is buffered, so a full disk may show only at the flush.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(stderr, "skyvane: cannot write the listing of '%s'\n", path.c_str());
        return 2;
    }
    return 0;
}

} // namespace skyvane
