#pragma once
// The save file while it cannot be opened for a moment (a full disk, an I/O error, too many open
// files): the run plays from the saved values read at launch, keeps new progress in memory, and
// every flush tries to open the file again and write it there.
#include "engine/storage/cached_store.h"
#include "engine/storage/sqlite_store.h"
#include "engine/storage/store_lock.h"

#include <memory>
#include <optional>
#include <string>

namespace eng {

class RetryingStore final : public CachedStore {
public:
    // `saved` is what the file held when it could be read (nullopt: it could not be read, and an
    // existing file is then never written over from memory). `lock` is held or tried again.
    RetryingStore(std::string path, std::optional<StoreMap> saved, StoreLock lock);

    // The file, once a flush could open it.
    bool attached() const { return file_ != nullptr; }

protected:
    bool persist(const StoreChanges& changes, const StoreMap& values) override;
    std::string describe() const override { return "'" + path_ + "' (kept in memory for now)"; }

private:
    bool attach(const StoreMap& values);

    std::string path_;
    bool baseKnown_ = false;
    StoreLock lock_;
    std::unique_ptr<SqliteStore> file_;
    bool announced_ = false;
    bool refused_ = false; // it can never be written from here: said once, never tried again
};

} // namespace eng
