// The browser build's openKeyValueStore: the save lives in localStorage under the path's name.
#include "engine/storage/open_store.h"

#include "engine/core/log.h"
#include "engine/storage/local_storage_store.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/web/browser_storage_area.h"
#include "engine/storage/web/tab_lock.h"

namespace eng {

// Tries the choices in order and returns the first that works. An empty path means memory was
// asked for, so that store carries no notice.
std::unique_ptr<KeyValueStore> openKeyValueStore(const std::string& path) {
    if (path.empty()) {
        logInfo("storage: no save file given; keeping progress in memory");
        return std::make_unique<MemoryStore>();
    }
    if (std::unique_ptr<BrowserStorageArea> area = BrowserStorageArea::open()) {
        // One writer among the tabs: the others wait their turn, their progress kept in memory.
        if (auto store = LocalStorageStore::open(std::move(area), path, std::make_unique<BrowserTabLock>(path)))
            return store;
    } else {
        logWarning("storage: this page has no usable localStorage (switched off, or a private window)");
    }
    // Reached in two cases: the page has no readable localStorage, or LocalStorageStore::open gave
    // back null. Either way the game still gets a working store, and the MemoryOnly notice marks
    // it as a fallback.
    logWarning("storage: keeping progress in memory; it will be lost when the page closes");
    auto store = std::make_unique<MemoryStore>();
    store->setNotice(StoreNotice::MemoryOnly);
    return store;
}

std::optional<StoreMap> readBrowserStore(const std::string& name, std::string& error) {
    std::unique_ptr<BrowserStorageArea> area = BrowserStorageArea::open();
    if (!area) {
        error = "this page has no usable localStorage";
        return std::nullopt;
    }
    const StoredItem item = area->getItem(name);
    // Tested before the text, because a failed read leaves text unset just as an absent item does;
    // in the other order a read error would pass for an empty save.
    if (item.failed()) {
        error = "the save cannot be read: " + item.error;
        return std::nullopt;
    }
    // No item is a success: the map is empty and error stays as the caller left it.
    if (!item.text) return StoreMap{};
    std::optional<StoreMap> values = decodeStoreItem(*item.text);
    if (!values) error = "the save is damaged";
    return values;
}

} // namespace eng
