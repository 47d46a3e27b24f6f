#include "engine/storage/open_store.h"

#include "engine/core/log.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/sqlite_store.h"

namespace eng {

std::unique_ptr<KeyValueStore> openKeyValueStore(const std::string& path) {
    if (path.empty()) {
        logInfo("storage: no save file given; keeping progress in memory");
        return std::make_unique<MemoryStore>();
    }
    if (std::unique_ptr<SqliteStore> store = SqliteStore::open(path)) return store;
    logWarning("storage: keeping progress in memory; it will be lost when the game exits");
    return std::make_unique<MemoryStore>();
}

} // namespace eng
