#pragma once
// The save-file store: one SQLite database holding a single key -> value table.
#include "engine/storage/cached_store.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The whole table is loaded at open and served from memory; flush() writes the pending
// changes in one transaction. Integers are stored as SQLite integers and strings as text,
// so the column's own storage class is the type tag. Nothing is flushed on destruction:
// unflushed writes are lost, as after a crash.
class SqliteStore final : public CachedStore {
public:
    // Opens or creates the file (and its directory). A file that is not a usable save
    // database is logged, moved aside to `<path>.corrupt-<n>` and replaced by a fresh one.
    // Null (logged) only when no database can be opened at `path` at all.
    static std::unique_ptr<SqliteStore> open(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::string& path() const { return path_; }

protected:
    bool persist(const StoreChanges& changes, const StoreMap& values) override;

private:
    struct Attempt;
    static Attempt tryOpen(const std::string& path);
    SqliteStore() = default;
    bool writeChanges(const StoreChanges& changes, std::string& error);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

} // namespace eng
