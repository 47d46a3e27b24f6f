/*
 * Keeps a run's progress in memory while its save file cannot be opened, and moves it into a
 * SqliteStore once it can. Each persist() first calls attach() until that yields a file; from then
 * on it passes the changes to that store and reports its flush result and notice. A refusal in
 * attach() is final for the run, while its other failures leave the next flush free to try again.
 */
#include "engine/storage/retrying_store.h"

#include "engine/core/log.h"

#include <utility>

namespace eng {

RetryingStore::RetryingStore(std::string path, std::optional<StoreMap> saved, StoreLock lock)
    : path_(std::move(path)), baseKnown_(saved.has_value()), lock_(std::move(lock)) {
    load(saved ? std::move(*saved) : StoreMap{});
    setNotice(StoreNotice::Retrying);
}

bool RetryingStore::attach(const StoreMap& values) {
    if (refused_) return false;
    if (!lock_.held()) {
        StoreLock lock = StoreLock::acquire(path_);
        if (lock.state() == StoreLock::State::HeldByOther) {
            refused_ = true;
            setNotice(StoreNotice::OtherInstance);
            logError("storage: another copy of the game opened '" + path_ +
                     "' meanwhile; this run's progress is kept in memory only");
            return false;
        }
        if (lock.state() == StoreLock::State::Failed) return false;
        lock_ = std::move(lock);
    }
    StoreFailure failure = StoreFailure::None;
    std::string why;
    // With both pointers given, open() hands back the reason instead of logging it, so a file that
    // stays unavailable does not add a log line at every flush.
    std::unique_ptr<SqliteStore> file = SqliteStore::open(path_, &failure, &why);
    if (!file) return false;
    if (!baseKnown_ && !file->entries().empty()) {
        // The run started without the saved progress; writing its values would replace it.
        refused_ = true;
        setNotice(StoreNotice::MemoryOnly);
        logError("storage: '" + path_ +
                 "' can be opened again, but this run started without its progress; "
                 "the file is kept as it is and this run's progress is lost when the game exits");
        return false;
    }
    // Everything this run holds, so a file made fresh meanwhile gets the whole save.
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) file->setInt(key, *i);
        else file->setString(key, std::get<std::string>(value));
    }
    // Handed over only after the last failure return, so a failed try keeps the lock for the next
    // one.
    file->keepLock(std::move(lock_));
    file_ = std::move(file);
    return true;
}

bool RetryingStore::persist(const StoreChanges& changes, const StoreMap& values) {
    if (!file_ && !attach(values)) return false;
    // Needed even right after attach(), which only sets keys: a key deleted in this run but still
    // in the file goes away here.
    for (const auto& [key, value] : changes) {
        if (!value) file_->deleteKey(key);
        else if (const int* i = std::get_if<int>(&*value)) file_->setInt(key, *i);
        else file_->setString(key, std::get<std::string>(*value));
    }
    const bool saved = file_->flush();
    setNotice(file_->notice());
    if (saved && !announced_) {
        announced_ = true;
        logWarning("storage: saved to '" + path_ + "' again; nothing was lost");
    }
    return saved;
}

} // namespace eng
