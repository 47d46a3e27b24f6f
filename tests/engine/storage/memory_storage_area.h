#pragma once
// A StorageArea in memory whose items outlive the store (as localStorage outlives a page), and
// that can be told to refuse writes (as a full localStorage does).
#include <map>
#include <memory>
#include <string>

#include "engine/storage/storage_area.h"

namespace storage_test {

struct AreaItems {
    std::map<std::string, std::string, std::less<>> items;
    bool refuseWrites = false;
    bool refuseReads = false; // as when storage is switched off after the page opened
    int writes = 0;
};

class MemoryStorageArea final : public eng::StorageArea {
public:
    explicit MemoryStorageArea(std::shared_ptr<AreaItems> items) : items_(std::move(items)) {}

    eng::StoredItem getItem(std::string_view key) const override {
        if (items_->refuseReads) return {std::nullopt, "SecurityError"};
        auto it = items_->items.find(key);
        if (it == items_->items.end()) return {};
        return {it->second, {}};
    }
    bool setItem(std::string_view key, std::string_view value, std::string& error) override {
        if (items_->refuseWrites) {
            error = "QuotaExceededError";
            return false;
        }
        ++items_->writes;
        items_->items.insert_or_assign(std::string(key), std::string(value));
        return true;
    }

private:
    std::shared_ptr<AreaItems> items_;
};

} // namespace storage_test
