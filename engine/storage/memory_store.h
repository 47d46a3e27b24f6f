#pragma once
// A store that lives in memory only: for tests, and the fallback when no save file can be opened.
#include "engine/storage/cached_store.h"

namespace eng {

// Keeps what a flush would have made durable apart from pending writes, so tests can
// check what survives a restart with reopen().
class MemoryStore final : public CachedStore {
public:
    MemoryStore() = default;
    // Starts from values already "durable", as if a store holding them was reopened.
    explicit MemoryStore(StoreMap values);

    bool flush() override;

    // As if the process ended and the store was opened again: unflushed writes are lost.
    void reopen() { load(flushed_); }
    // Number of flush() calls, successful or not.
    int flushCount() const { return flushCount_; }
    // Makes flush() fail (logging, keeping the writes pending) until cleared.
    void setFlushFails(bool fails) { flushFails_ = fails; }

protected:
    bool persist(const StoreChanges& changes, const StoreMap& values) override;

private:
    StoreMap flushed_;
    int flushCount_ = 0;
    bool flushFails_ = false;
};

} // namespace eng
