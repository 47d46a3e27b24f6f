/*
 * Walks a relative name one step at a time under a root and gives back the joined path, or a
 * reason at the first step it refuses.
 */
#include "engine/i18n/asset_path.h"

namespace eng {

namespace fs = std::filesystem;

std::optional<fs::path> pathInside(const fs::path& root, std::string_view relative, std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<fs::path> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (relative.empty()) return refuse("an empty name");
    if (relative.find('\0') != std::string_view::npos) return refuse("a name with a NUL byte");
    if (relative.front() == '/' || relative.front() == '\\') return refuse("an absolute path");
    if (relative.find('\\') != std::string_view::npos) return refuse("a backslash in the name");
    const fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name()) return refuse("an absolute path");
    fs::path at = root;
    std::error_code ec;
    // Each prefix is tested as it is built, so a link in a middle folder is found too. A step that
    // does not exist has the status "not found", which is not a link, so missing files pass.
    for (const fs::path& step : rel) {
        if (step == "..") return refuse("a \"..\" step");
        if (step.empty() || step == ".") continue;
        at /= step;
        // A link could point anywhere: refuse it, whether or not its target is inside.
        if (fs::is_symlink(fs::symlink_status(at, ec))) return refuse("a symbolic link");
    }
    return at;
}

} // namespace eng
