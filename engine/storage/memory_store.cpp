/*
 * Keeps the flushed state as a separate copy of the table, replaced only when a flush with pending
 * changes succeeds.
 */
#include "engine/storage/memory_store.h"

#include "engine/core/log.h"

namespace eng {

MemoryStore::MemoryStore(StoreMap values) : flushed_(std::move(values)) { load(flushed_); }

bool MemoryStore::flush() {
    ++flushCount_;
    // Returning before the base flush leaves the pending changes uncleared.
    if (flushFails_) {
        logError("storage: in-memory store flush failed (simulated)");
        return false;
    }
    return CachedStore::flush();
}

bool MemoryStore::persist(const StoreChanges&, const StoreMap& values) {
    flushed_ = values;
    return true;
}

} // namespace eng
