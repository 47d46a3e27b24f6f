#include "store_listing.h"

#include <filesystem>

#include "engine/core/log.h"
#ifdef __EMSCRIPTEN__
#include "engine/storage/web/browser_storage_area.h"
#else
#include "engine/storage/sqlite_store.h"
#endif

namespace skyvane {

namespace {
// One entry a line and one '=' an entry, whatever a key or value holds, so a stored text can
// never pass for another line or key.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        case '=': out += "\\="; break;
        default: out += c;
        }
    }
    return out;
}
} // namespace

int printStore(const std::string& path, std::FILE* out) {
    std::string error;
#ifdef __EMSCRIPTEN__
    // In a browser the save is a localStorage item named after the path, never a file.
    const std::optional<eng::StoreMap> values = eng::readBrowserStore(path, error);
#else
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
        const std::string line = escaped(key) + "=" +
                                 (std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                                                     : escaped(std::get<std::string>(value))) +
                                 "\n";
        std::fwrite(line.data(), 1, line.size(), out);
    }
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(stderr, "skyvane: cannot write the listing of '%s'\n", path.c_str());
        return 2;
    }
    return 0;
}

} // namespace skyvane
