#pragma once
// A store that lives in memory only: for tests, and the fallback when no save file can be opened.
#include "engine/storage/key_value_store.h"
#include "engine/storage/store_cache.h"

namespace eng {

// Keeps what a flush would have made durable apart from pending writes, so tests can
// check what survives a restart with reopen().
class MemoryStore final : public KeyValueStore {
public:
    int getInt(std::string_view key, int defaultValue = 0) const override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    std::vector<std::pair<std::string, std::string>> entries() const override;
    bool flush() override;

    // As if the process ended and the store was opened again: unflushed writes are lost.
    void reopen();
    bool hasPendingWrites() const { return cache_.hasChanges(); }
    // Number of flush() calls, successful or not.
    int flushCount() const { return flushCount_; }
    // Makes flush() fail (logging, keeping the writes pending) until cleared.
    void setFlushFails(bool fails) { flushFails_ = fails; }

private:
    StoreCache cache_;
    StoreMap flushed_;
    int flushCount_ = 0;
    bool flushFails_ = false;
};

} // namespace eng
