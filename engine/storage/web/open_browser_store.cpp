// The browser build's openKeyValueStore: the save lives in localStorage under the path's name.
#include "engine/storage/open_store.h"

#include "engine/core/log.h"
#include "engine/storage/local_storage_store.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/web/browser_storage_area.h"

namespace eng {

// Falls back step by step to a MemoryStore, so the caller gets a store on every path and never has
// to handle null.
std::unique_ptr<KeyValueStore> openKeyValueStore(const std::string& path) {
    if (path.empty()) {
        logInfo("storage: no save file given; keeping progress in memory");
        return std::make_unique<MemoryStore>();
    }
    if (std::unique_ptr<BrowserStorageArea> area = BrowserStorageArea::open()) {
        // The area is given away here, so it cannot be used again if the store comes back null.
        // Control then drops to the in-memory fallback, skipping the warning about localStorage,
        // which belongs to the outer test.
        if (auto store = LocalStorageStore::open(std::move(area), path)) return store;
    } else {
        logWarning("storage: this page has no usable localStorage");
    }
    logWarning("storage: keeping progress in memory; it will be lost when the page closes");
    return std::make_unique<MemoryStore>();
}

std::optional<StoreMap> readBrowserStore(const std::string& name, std::string& error) {
    std::unique_ptr<BrowserStorageArea> area = BrowserStorageArea::open();
    if (!area) {
        error = "this page has no usable localStorage";
        return std::nullopt;
    }
    std::optional<std::string> item = area->getItem(name);
    if (!item) return StoreMap{};
    // A failed decode is passed on as nullopt, which keeps a damaged save distinct from the empty
    // map of an absent one.
    std::optional<StoreMap> values = decodeStoreItem(*item);
    if (!values) error = "the save is damaged";
    return values;
}

} // namespace eng
