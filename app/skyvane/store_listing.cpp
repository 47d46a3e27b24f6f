#include "store_listing.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/sqlite_store.h"

namespace skyvane {

int printStore(const std::string& path, std::FILE* out) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        eng::logInfo("no saved progress at '" + path + "'");
        return 0;
    }
    std::string error;
    const std::optional<eng::StoreMap> values = eng::readStoreFile(path, error);
    if (!values) {
        std::fprintf(stderr, "skyvane: cannot read the saved progress at '%s': %s\n", path.c_str(), error.c_str());
        return 1;
    }
    for (const auto& [key, value] : *values) {
        if (const int* i = std::get_if<int>(&value)) std::fprintf(out, "%s=%d\n", key.c_str(), *i);
        else std::fprintf(out, "%s=%s\n", key.c_str(), std::get<std::string>(value).c_str());
    }
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(stderr, "skyvane: cannot write the listing of '%s'\n", path.c_str());
        return 2;
    }
    return 0;
}

} // namespace skyvane
