#include "engine/storage/move_aside.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace eng {

namespace {
namespace fs = std::filesystem;

// The file first: it is renamed last.
constexpr std::array<const char*, 4> kSuffixes = {"", "-wal", "-shm", "-journal"};

bool anyExists(const std::string& base) {
    std::error_code ec;
    for (const char* s : kSuffixes) {
        // symlink_status looks at the link itself, so a dangling link also counts as taken.
        if (fs::exists(fs::symlink_status(base + s, ec))) return true;
    }
    return false;
}
} // namespace

std::optional<std::string> freeAsideName(const std::string& path, const std::string& tag, std::string& error) {
    for (int n = 1; n <= 100000; ++n) {
        std::string target = path + "." + tag + "-" + std::to_string(n);
        if (!anyExists(target)) return target;
    }
    error = "no free name to set it aside as";
    return std::nullopt;
}

std::optional<std::string> moveAsideDamaged(const std::string& path, const std::string& tag, std::string& error) {
    const std::optional<std::string> target = freeAsideName(path, tag, error);
    if (!target) return std::nullopt;
    // The file itself last: a kill half-way must not leave a log beside a file made fresh in its
    // place, which SQLite would replay into it.
    for (auto it = kSuffixes.rbegin(); it != kSuffixes.rend(); ++it) {
        const char* s = *it;
        const std::string from = path + s;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, *target + s, ec);
        if (ec) {
            error = "cannot rename '" + from + "': " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

} // namespace eng
