#pragma once
// Sets a save file aside, never deleting it, so its data can still be recovered by hand.
#include <optional>
#include <string>

namespace eng {

// The first `<path>.<tag>-<n>` (n = 1, 2, ...) that names no file and no -wal, -shm or
// -journal sibling; nullopt with `error` filled when none is free.
std::optional<std::string> freeAsideName(const std::string& path, const std::string& tag, std::string& error);

// Renames `path` to `<path>.<tag>-<n>` ("corrupt", say) and its -wal, -shm and -journal
// siblings to `<path>.<tag>-<n>-wal` etc., so the set stays openable together; the file itself
// is renamed last. Returns the new name, or nullopt with `error` filled when any rename failed.
std::optional<std::string> moveAsideDamaged(const std::string& path, const std::string& tag, std::string& error);

} // namespace eng
