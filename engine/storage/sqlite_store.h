#pragma once
// The save-file store: one SQLite database holding a single key -> value table.
#include "engine/storage/key_value_store.h"
#include "engine/storage/store_cache.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The whole table is loaded at open and served from memory; flush() writes the pending
// changes in one transaction. Integers are stored as SQLite integers and strings as text,
// so the column's own storage class is the type tag. Nothing is flushed on destruction:
// unflushed writes are lost, as after a crash.
class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the file (and its directory). A file that is not a usable save
    // database is logged, moved aside to `<path>.corrupt-<n>` and replaced by a fresh one.
    // Null (logged) only when no database can be opened at `path` at all.
    static std::unique_ptr<SqliteStore> open(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    std::vector<std::pair<std::string, std::string>> entries() const override;
    bool flush() override;

    const std::string& path() const { return path_; }

private:
    struct Attempt;
    static Attempt tryOpen(const std::string& path);
    SqliteStore() = default;
    bool writeChanges(std::string& error);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    StoreCache cache_;
};

} // namespace eng
