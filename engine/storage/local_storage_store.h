#pragma once
// The browser's store: the whole table kept as one item of a StorageArea (localStorage), so a
// flush is a single write and a tab closed in the middle of a save keeps the previous save whole.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/cached_store.h"
#include "engine/storage/storage_area.h"
#include "engine/storage/writer_lock.h"

namespace eng {

// Other tabs share the item. Only the tab holding the WriterLock writes it; the others keep
// their progress pending and fold it into the save when their turn comes. Whatever writes
// first reads the item again and folds its own changes into what it finds (by the merge
// rules), so a save is never written from values older than the item's.
class LocalStorageStore final : public CachedStore {
public:
    // Loads the item `name`. An item that does not read as a save (damaged, or some other
    // program's) is logged and copied to `<name>.corrupt-<n>` (n = 1, 2, ... the first free
    // number) before the store starts empty. Null (logged) when the item cannot be read or that
    // copy cannot be written, so a save is never overwritten by a store that did not load it.
    // Without a lock the store always writes.
    static std::unique_ptr<LocalStorageStore> open(std::unique_ptr<StorageArea> area, std::string name,
                                                   std::unique_ptr<WriterLock> lock = nullptr);
    ~LocalStorageStore() override;

    const std::string& name() const { return name_; }

    // Kept pending (false) while another tab writes; otherwise the item is read again first.
    bool flush() override;
    StoreNotice notice() const override;
    void setMergeRules(MergeRules rules) override { rules_ = std::move(rules); }
    void setTakenInListener(std::function<void()> listener) override { takenIn_ = std::move(listener); }

    // Takes in what another writer saved since this store last read or wrote the item, keeping
    // this store's pending changes on top. Nothing happens when the item is as this store left it.
    void refresh();

protected:
    // One setItem of the whole table: the area keeps either the old item or the new one.
    bool persist(const StoreChanges& changes, const StoreMap& values) override;
    std::string describe() const override { return "'" + name_ + "' in localStorage"; }

private:
    LocalStorageStore(std::unique_ptr<StorageArea> area, std::string name, std::unique_ptr<WriterLock> lock);
    void lockEvent(WriterLock::Event event);
    bool mayWrite() const { return !lock_ || lock_->state() == WriterLock::State::Held; }

    std::unique_ptr<StorageArea> area_;
    std::string name_;
    std::unique_ptr<WriterLock> lock_;
    StoreMap base_;        // the item as this store last read or wrote it
    std::string setAside_; // the damaged item last set aside, so it is copied once
    MergeRules rules_;
    std::function<void()> takenIn_;
    bool saveFailing_ = false; // said once until a save works again
    bool waitSaid_ = false;    // that another tab writes, said once per turn
    bool unreadSaid_ = false;  // that the item could not be read again, said once
};

// The item's text: a header line, then one line per key ("i KEY 12" or "s KEY TEXT") with
// '%', spaces, control and non-ASCII bytes written as %XX, so any bytes survive a
// JavaScript string unchanged.
std::string encodeStoreItem(const StoreMap& values);
// nullopt when `text` is not such an item.
std::optional<StoreMap> decodeStoreItem(std::string_view text);

} // namespace eng
