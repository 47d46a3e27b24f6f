#pragma once
// The browser's store: the whole table kept as one item of a StorageArea (localStorage), so a
// flush is a single write and a tab closed in the middle of a save keeps the previous save whole.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/cached_store.h"
#include "engine/storage/storage_area.h"

namespace eng {

class LocalStorageStore final : public CachedStore {
public:
    // Loads the item `name`. An item that does not read as a save (damaged, or some other
    // program's) is logged and copied to `<name>.corrupt-<n>` (n = 1, 2, ... the first free
    // number) before the store starts empty. Null (logged) when the item cannot be read or that
    // copy cannot be written, so a save is never overwritten by a store that did not load it.
    static std::unique_ptr<LocalStorageStore> open(std::unique_ptr<StorageArea> area, std::string name);

    const std::string& name() const { return name_; }

protected:
    // One setItem of the whole table: the area keeps either the old item or the new one.
    bool persist(const StoreChanges& changes, const StoreMap& values) override;
    std::string describe() const override { return "'" + name_ + "' in localStorage"; }

private:
    LocalStorageStore(std::unique_ptr<StorageArea> area, std::string name);

    std::unique_ptr<StorageArea> area_;
    std::string name_;
    bool saveFailing_ = false; // said once until a save works again
};

// The item's text: a header line, then one line per key ("i KEY 12" or "s KEY TEXT") with
// '%', spaces, control and non-ASCII bytes written as %XX, so any bytes survive a
// JavaScript string unchanged.
std::string encodeStoreItem(const StoreMap& values);
// nullopt when `text` is not such an item.
std::optional<StoreMap> decodeStoreItem(std::string_view text);

} // namespace eng
