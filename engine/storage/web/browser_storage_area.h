#pragma once
// The page's window.localStorage as a StorageArea (browser build only).
#include <memory>

#include "engine/storage/storage_area.h"

namespace eng {

class BrowserStorageArea final : public StorageArea {
public:
    // Null when the page has no usable localStorage (absent, or blocked by the browser).
    static std::unique_ptr<BrowserStorageArea> open();

    std::optional<std::string> getItem(std::string_view key) const override;
    bool setItem(std::string_view key, std::string_view value, std::string& error) override;

private:
    BrowserStorageArea() = default;
};

} // namespace eng
