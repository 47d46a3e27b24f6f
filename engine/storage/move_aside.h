#pragma once
// Sets a damaged save file aside, never deleting it, so its data can still be recovered by hand.
#include <optional>
#include <string>

namespace eng {

// Renames `path` to `<path>.corrupt-<n>` (n = 1, 2, ... the first free number) and its
// -wal, -shm and -journal siblings to `<path>.corrupt-<n>-wal` etc. so the set stays openable
// together. Returns the new name, or nullopt with `error` filled when any rename failed.
std::optional<std::string> moveAsideDamaged(const std::string& path, std::string& error);

} // namespace eng
