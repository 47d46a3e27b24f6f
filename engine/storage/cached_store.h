#pragma once
// The part every store shares: reads and writes served from a StoreCache, and a flush that
// hands the pending changes to the backend in one go.
#include "engine/storage/key_value_store.h"
#include "engine/storage/store_cache.h"

#include <set>

namespace eng {

// A backend only loads what it holds (load()) and makes a batch of changes durable
// (persist()); everything else is here, so all stores answer reads the same way.
// A read of the other type (text where an integer is asked for, or the reverse) gives the
// default and is logged once per key, naming it.
class CachedStore : public KeyValueStore {
public:
    int getInt(std::string_view key, int defaultValue = 0) const final;
    void setInt(std::string_view key, int value) final { cache_.set(key, value); }
    std::string getString(std::string_view key, std::string_view defaultValue = "") const final;
    void setString(std::string_view key, std::string_view value) final { cache_.set(key, std::string(value)); }
    bool hasKey(std::string_view key) const final { return cache_.find(key) != nullptr; }
    void deleteKey(std::string_view key) final { cache_.erase(key); }
    std::vector<std::pair<std::string, std::string>> entries() const final { return cache_.entries(); }

    // Nothing pending is a success without touching the backend. On failure the changes
    // stay pending, so the next flush retries them.
    bool flush() override;
    bool hasPendingWrites() const { return cache_.hasChanges(); }

    StoreNotice notice() const override { return notice_; }
    // Set by whoever knows the store's state: the store itself, or the opener of a fallback.
    void setNotice(StoreNotice notice) { notice_ = notice; }

protected:
    // Writes `changes` all or nothing; `values` is the whole state once they are applied.
    // False when it failed, after logging why.
    virtual bool persist(const StoreChanges& changes, const StoreMap& values) = 0;
    // How log lines name this store.
    virtual std::string describe() const { return "the in-memory store"; }

    // Replaces the cache with what the backend holds; drops pending changes.
    void load(StoreMap values) { cache_.reset(std::move(values)); }
    const StoreMap& values() const { return cache_.values(); }
    const StoreChanges& pendingChanges() const { return cache_.changes(); }

    // Logs (once per key) that the value under `key` is `what` and so reads as the default.
    void reportUnreadable(std::string_view key, std::string_view what) const;
    // Whether any value was found that no typed read could return.
    bool sawUnreadable() const { return !reported_.empty(); }

private:
    StoreCache cache_;
    StoreNotice notice_ = StoreNotice::None;
    mutable std::set<std::string, std::less<>> reported_;
};

} // namespace eng
