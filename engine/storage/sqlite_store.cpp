#include "engine/storage/sqlite_store.h"

#include "engine/core/log.h"
#include "engine/storage/move_aside.h"

#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eng {

namespace {

// Rollback journal with full sync rather than WAL. Saves are rare (player actions, the end of
// a run), so WAL's faster writes buy nothing; in return, after every commit the save is one
// self-contained file, with no -wal/-shm companions to lose when the file is copied or backed
// up and no shared-memory file, which not every app storage file system supports. FULL syncs
// the journal and then the database before a commit returns: after a power loss the file
// holds either the previous save or the new one.
constexpr const char* kSetupSql = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";
constexpr const char* kCreateSql =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)";
constexpr const char* kRemoveSql = "DELETE FROM kv WHERE key = ?1";
// Only another process (a backup tool, a debugger) can hold the file; wait briefly for it.
constexpr int kBusyTimeoutMs = 1000;

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

std::string columnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    const int size = sqlite3_column_bytes(st, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Keeps a log line one line: SQLite's integrity report spans several.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

void bindText(sqlite3_stmt* st, int index, const std::string& text) {
    sqlite3_bind_text64(st, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

} // namespace

struct SqliteStore::Attempt {
    std::unique_ptr<SqliteStore> store;
    bool damaged = false; // the file is there but is no usable save database
    std::string reason;
};

SqliteStore::Attempt SqliteStore::tryOpen(const std::string& path) {
    Attempt attempt;
    std::unique_ptr<SqliteStore> s(new SqliteStore());
    s->path_ = path;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    s->db_ = db; // closed by the destructor even when the open failed
    auto failed = [&](int code, const std::string& what) {
        attempt.damaged = isDamage(code);
        attempt.reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        return std::move(attempt);
    };
    if (rc != SQLITE_OK) return failed(rc, "open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    if ((rc = sqlite3_exec(db, kSetupSql, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc, "setup");

    {
        Statement check;
        if ((rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check.handle, nullptr)) != SQLITE_OK) {
            return failed(rc, "integrity check");
        }
        rc = sqlite3_step(check.handle);
        if (rc == SQLITE_ROW) {
            std::string verdict = columnText(check.handle, 0);
            if (verdict != "ok") {
                attempt.damaged = true;
                attempt.reason = "integrity check: " + oneLine(verdict);
                return attempt;
            }
        } else if (rc != SQLITE_DONE) {
            return failed(rc, "integrity check");
        }
    }

    {
        Statement kind;
        if ((rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = 'kv'", -1, &kind.handle,
                                     nullptr)) != SQLITE_OK) {
            return failed(rc, "schema");
        }
        rc = sqlite3_step(kind.handle);
        if (rc == SQLITE_ROW) {
            bool layoutOk = columnText(kind.handle, 0) == "table";
            Statement columns;
            if ((rc = sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &columns.handle, nullptr)) != SQLITE_OK) {
                return failed(rc, "schema");
            }
            // Expect exactly (key, primary key) then (value).
            int count = 0;
            while ((rc = sqlite3_step(columns.handle)) == SQLITE_ROW) {
                const std::string name = columnText(columns.handle, 1);
                const int pk = sqlite3_column_int(columns.handle, 5);
                layoutOk = layoutOk && ((count == 0 && name == "key" && pk == 1) ||
                                        (count == 1 && name == "value" && pk == 0));
                ++count;
            }
            if (rc != SQLITE_DONE) return failed(rc, "schema");
            if (!layoutOk || count != 2) {
                attempt.damaged = true;
                attempt.reason = "table 'kv' has an unexpected layout";
                return attempt;
            }
        } else if (rc == SQLITE_DONE) {
            // Never write into some other program's database.
            Statement others;
            if ((rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                         -1, &others.handle, nullptr)) != SQLITE_OK ||
                (rc = sqlite3_step(others.handle)) != SQLITE_ROW) {
                return failed(rc, "schema");
            }
            if (sqlite3_column_int(others.handle, 0) != 0) {
                attempt.damaged = true;
                attempt.reason = "it holds other tables and no key-value table";
                return attempt;
            }
            if ((rc = sqlite3_exec(db, kCreateSql, nullptr, nullptr, nullptr)) != SQLITE_OK) {
                return failed(rc, "create table");
            }
        } else {
            return failed(rc, "schema");
        }
    }

    StoreMap values;
    int ignored = 0;
    {
        Statement rows;
        if ((rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &rows.handle, nullptr)) != SQLITE_OK) {
            return failed(rc, "read");
        }
        while ((rc = sqlite3_step(rows.handle)) == SQLITE_ROW) {
            if (sqlite3_column_type(rows.handle, 0) != SQLITE_TEXT) {
                ++ignored;
                continue;
            }
            std::string key = columnText(rows.handle, 0);
            const int type = sqlite3_column_type(rows.handle, 1);
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(rows.handle, 1);
                if (v < INT_MIN || v > INT_MAX) {
                    ++ignored;
                    continue;
                }
                values.emplace(std::move(key), static_cast<int>(v));
            } else if (type == SQLITE_TEXT) {
                values.emplace(std::move(key), columnText(rows.handle, 1));
            } else {
                ++ignored;
            }
        }
        if (rc != SQLITE_DONE) return failed(rc, "read");
    }

    if ((rc = sqlite3_prepare_v2(db, kUpsertSql, -1, &s->upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, kRemoveSql, -1, &s->remove_, nullptr)) != SQLITE_OK) {
        return failed(rc, "prepare");
    }

    if (ignored > 0) {
        logWarning("storage: '" + path + "': ignored " + std::to_string(ignored) +
                   " entries whose key is not text or whose value is neither a 32-bit integer nor text");
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        logWarning("storage: save file '" + path + "' is read-only; changes will not be saved");
    }
    s->load(std::move(values));
    attempt.store = std::move(s);
    return attempt;
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path) {
    std::error_code dirError;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, dirError);

    Attempt first = tryOpen(path);
    if (first.store) return std::move(first.store);
    if (!first.damaged) {
        std::string line = "storage: cannot open save file '" + path + "': " + first.reason;
        if (dirError) line += " (creating its folder: " + dirError.message() + ")";
        logError(line);
        return nullptr;
    }

    std::string moveError;
    const std::optional<std::string> moved = moveAsideDamaged(path, moveError);
    if (!moved) {
        logError("storage: save file '" + path + "' is damaged (" + first.reason +
                 ") and cannot be moved aside: " + moveError);
        return nullptr;
    }
    Attempt fresh = tryOpen(path);
    if (!fresh.store) {
        logError("storage: save file '" + path + "' was damaged (" + first.reason + "), moved it to '" + *moved +
                 "', but cannot create a fresh one: " + fresh.reason);
        return nullptr;
    }
    logError("storage: save file '" + path + "' is damaged (" + first.reason + "); moved it to '" + *moved +
             "' and started a fresh one");
    return std::move(fresh.store);
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_close_v2(db_);
}

bool SqliteStore::writeChanges(const StoreChanges& changes, std::string& error) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    for (const auto& [key, value] : changes) {
        sqlite3_stmt* st = value ? upsert_ : remove_;
        bindText(st, 1, key);
        if (value) {
            if (const int* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(st, 2, *i);
            } else {
                bindText(st, 2, std::get<std::string>(*value));
            }
        }
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) return false;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SqliteStore::persist(const StoreChanges& changes, const StoreMap&) {
    std::string error;
    if (writeChanges(changes, error)) return true;
    // A failed COMMIT can leave the transaction open; end it so the next flush starts clean.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    logError("storage: could not save to '" + path_ + "': " + error);
    return false;
}

} // namespace eng
