#pragma once
// The page's window.localStorage as a StorageArea (browser build only).
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/storage_area.h"
#include "engine/storage/store_cache.h"

namespace eng {

class BrowserStorageArea final : public StorageArea {
public:
    // Null when the page has no localStorage it can read (absent, or blocked by the browser).
    static std::unique_ptr<BrowserStorageArea> open();

    StoredItem getItem(std::string_view key) const override;
    bool setItem(std::string_view key, std::string_view value, std::string& error) override;

private:
    BrowserStorageArea() = default;
};

// Every value of the save `name` in the page's localStorage, read without writing anything
// (--print-store). An absent save is empty; nullopt with `error` filled when the page has no
// localStorage or the save is damaged.
std::optional<StoreMap> readBrowserStore(const std::string& name, std::string& error);

} // namespace eng
