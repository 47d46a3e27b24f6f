#pragma once
// The save-file store: one SQLite database holding a single key -> value table.
#include "engine/storage/cached_store.h"
#include "engine/storage/store_lock.h"

#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Why no SqliteStore could be opened at a path.
enum class StoreFailure {
    None,
    Rights,      // the file or its folder may not be read or written by this process
    Unavailable, // no file can be made there, or it is held, out of space or failing for now
    NotAFile,    // a FIFO, a device, a socket or a folder is in its place: never opened, never moved
};

// The whole table is loaded at open and served from memory; flush() writes the pending
// changes in one transaction. Integers are stored as SQLite integers and strings as text,
// so the column's own storage class is the type tag. Nothing is flushed on destruction:
// unflushed writes are lost, as after a crash.
//
// The file is kept in write-ahead-log mode, and each save is checkpointed into the file itself
// before flush() returns: the log is synced, copied into the file and the file synced, so a save
// that returned survives a power loss and never lives in the log alone.
class SqliteStore final : public CachedStore {
public:
    // Opens or creates the file (and its folder). Only a verdict on the contents moves a file
    // aside: SQLite finding it not a database or corrupt, a failed integrity check, or a schema
    // that is not ours. Such a file is logged, moved aside to
    // `<path>.corrupt-<n>` (`<path>.newer-<n>` when a newer build wrote it) with its -wal and
    // -shm files and replaced by a fresh one, whose notice is then Damaged. A log SQLite would
    // drop in part is copied aside first (`<path>-wal.rejected-<n>`), one it would drop whole or
    // that is too long to be ours is moved there, and a -wal, -shm or -journal that is no
    // regular file is moved aside. Null when no usable database can be had at `path` (I/O
    // errors, a full disk, locks, no rights, no regular file): the file stays where it is,
    // `failure` says why and `why` gets the reason; without `why` the reason is logged.
    static std::unique_ptr<SqliteStore> open(const std::string& path, StoreFailure* failure = nullptr,
                                             std::string* why = nullptr);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::string& path() const { return path_; }
    // Holds `lock` for as long as the store is open. A held lock that is lost (its file removed
    // or replaced) is taken again when no other connection wrote the file meanwhile; otherwise
    // saving stops for the run, with the OtherInstance notice.
    void keepLock(StoreLock lock) { lock_ = std::move(lock); }
    // Copies the file as it is now to a free `<path>.<tag>-<n>`; its name, or nullopt with `error`.
    std::optional<std::string> copyAside(const std::string& tag, std::string& error);
    // On by default; off only to measure what the checkpoint costs (each commit is then synced
    // instead, and the log holds the saves until SQLite checkpoints on its own).
    void setCheckpointAfterSave(bool on);

protected:
    bool persist(const StoreChanges& changes, const StoreMap& values) override;
    std::string describe() const override { return "'" + path_ + "'"; }

private:
    friend std::optional<StoreMap> readStoreFile(const std::string& path, std::string& error);
    struct Attempt;
    // With `readFrom`, that connection is read (and closed) instead of opening `path` to write.
    static Attempt tryOpen(const std::string& path, sqlite3* readFrom = nullptr);
    SqliteStore() = default;
    bool writeChanges(const StoreChanges& changes, std::string& error);
    bool checkpoint(std::string& error);
    bool copyAsideOnce();
    bool reopen(std::string& error);
    bool lockStillOurs();
    long long dataVersion() const;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    bool copiedAside_ = false;
    bool writeRefused_ = false;
    bool saveFailing_ = false; // the last flush failed; said once until one succeeds
    bool reopen_ = false;      // it failed for the moment: the next save starts from a new connection
    bool damagedFound_ = false; // the file was kept aside as damaged at open: told for the whole run
    bool lockLost_ = false;
    long long dataVersion_ = 0; // after this connection's last look: another writer changes it
    bool checkpointAfterSave_ = true;
    StoreLock lock_;
};

// Every value of the store file at `path`, read without creating, changing or moving any
// file beside it (the file and its logs are read from a private copy). Values no typed read
// can return are left out. Nullopt with `error` filled when the file cannot be read.
std::optional<StoreMap> readStoreFile(const std::string& path, std::string& error);

} // namespace eng
