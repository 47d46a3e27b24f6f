#pragma once
// The one call the platform makes to get the game's store.
#include "engine/storage/key_value_store.h"

#include <memory>
#include <string>

namespace eng {

// A SQLite store at `path`, or, when no file can be opened there, an in-memory store so the
// game still runs (logged: progress then lasts only this session). An empty path asks for
// the in-memory store directly. Never null.
std::unique_ptr<KeyValueStore> openKeyValueStore(const std::string& path);

} // namespace eng
