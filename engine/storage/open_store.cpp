/*
 * Chooses the game's store: the SQLite file if it opens, otherwise memory. When permissions are
 * the obstacle, the in-memory store starts from whatever can still be read; after other failures
 * it starts empty.
 */
#include "engine/storage/open_store.h"

#include "engine/core/log.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/sqlite_store.h"

#include <filesystem>

namespace eng {

std::unique_ptr<KeyValueStore> openKeyValueStore(const std::string& path) {
    if (path.empty()) {
        logInfo("storage: no save file given; keeping progress in memory");
        return std::make_unique<MemoryStore>();
    }
    StoreFailure failure = StoreFailure::None;
    // Passing &failure also keeps open() from logging a rights failure itself, so the branch below
    // has to.
    if (std::unique_ptr<SqliteStore> store = SqliteStore::open(path, &failure)) return store;
    if (failure == StoreFailure::Rights) {
        // The saved progress still counts for this run: start from what can be read.
        std::string error;
        std::optional<StoreMap> values = readStoreFile(path, error);
        std::string line = "storage: no permission to write save file '" + path +
                           "'; this run's progress is kept in memory only and is lost when the game exits";
        // With no file at the path there was nothing to read, so the read error is left out.
        if (!values && std::filesystem::exists(path)) line += " (nor can it be read: " + error + ")";
        logError(line);
        return std::make_unique<MemoryStore>(values ? std::move(*values) : StoreMap{});
    }
    logWarning("storage: keeping progress in memory; it will be lost when the game exits");
    return std::make_unique<MemoryStore>();
}

} // namespace eng
