#include "engine/storage/memory_store.h"

#include "engine/core/log.h"

namespace eng {

int MemoryStore::getInt(std::string_view key, int defaultValue) const { return cache_.getInt(key, defaultValue); }
void MemoryStore::setInt(std::string_view key, int value) { cache_.set(key, value); }

std::string MemoryStore::getString(std::string_view key, std::string_view defaultValue) const {
    return cache_.getString(key, defaultValue);
}
void MemoryStore::setString(std::string_view key, std::string_view value) { cache_.set(key, std::string(value)); }

bool MemoryStore::hasKey(std::string_view key) const { return cache_.find(key) != nullptr; }
void MemoryStore::deleteKey(std::string_view key) { cache_.erase(key); }

std::vector<std::pair<std::string, std::string>> MemoryStore::entries() const { return cache_.entries(); }

bool MemoryStore::flush() {
    ++flushCount_;
    if (flushFails_) {
        logError("storage: in-memory store flush failed (simulated)");
        return false;
    }
    flushed_ = cache_.values();
    cache_.clearChanges();
    return true;
}

void MemoryStore::reopen() { cache_.reset(flushed_); }

} // namespace eng
