#include "engine/storage/sqlite_store.h"

#include "engine/core/log.h"
#include "engine/storage/move_aside.h"
#include "engine/storage/sqlite_wal_check.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

namespace eng {

namespace {
namespace fs = std::filesystem;

// IF NOT EXISTS: a game that could not take the folder's lock may race another to a new file,
// and the loser's "already exists" is no verdict on the file. SQLite stores the schema without it.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)";
constexpr const char* kRemoveSql = "DELETE FROM kv WHERE key = ?1";
// Only another process (a backup tool, a debugger) can hold the file; wait briefly for it.
constexpr int kBusyTimeoutMs = 1000;

// The layout this build reads and writes (PRAGMA user_version). A build that changes the table
// raises it, so an older build keeps that file aside instead of writing into it.
constexpr int kLayoutVersion = 0;

// Only SQLite finding the file not a database or corrupt is a verdict on its contents (with the
// layout checks below). Everything else (I/O errors, a full disk, locks, memory, a result this
// build does not know) says nothing about the file, so it is left where it is.
bool isVerdict(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

// What the header says of the format, when it names one newer than this SQLite reads or writes
// (its read or write version above 2, or a schema format above 4); empty otherwise.
std::string newerFormat(const std::string& path) {
    unsigned char header[48] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    const ssize_t n = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    if (n != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) return {};
    if (header[18] > 2 || header[19] > 2) return "its header names a file format newer than this build can write";
    const std::uint32_t schemaFormat = (std::uint32_t{header[44]} << 24) | (std::uint32_t{header[45]} << 16) |
                                       (std::uint32_t{header[46]} << 8) | header[47];
    if (schemaFormat > 4) return "its header names a schema format newer than this build reads";
    return {};
}

// An integrity report that blames a page it could not read (the check's "error code=N" for
// an I/O error or a lack of memory) is about the disk, not the file.
bool reportsReadFailure(const std::string& report) {
    for (std::size_t at = report.find("error code"); at != std::string::npos; at = report.find("error code", at + 1)) {
        std::size_t digits = at + 10;
        while (digits < report.size() && (report[digits] == '=' || report[digits] == ' ')) ++digits;
        const int code = std::atoi(report.c_str() + digits);
        if (code != 0 && !isVerdict(code)) return true;
    }
    return false;
}

// A file URI for `path`, so it can be opened with URI parameters.
std::string fileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += ch;
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

bool isRightsErrno(int e) { return e == EACCES || e == EPERM || e == EROFS; }

// Why this process may not read and write the file and make its -wal and -shm files next
// to it, or nullopt when it may (or when the reason is not one of rights).
std::optional<std::string> missingRights(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::nullopt;
        if (::access(path.c_str(), R_OK | W_OK) != 0 && isRightsErrno(errno)) {
            return std::string("no permission to read and write it (") + std::strerror(errno) + ")";
        }
    }
    std::string dir = fs::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    if (::access(dir.c_str(), W_OK | X_OK) != 0 && isRightsErrno(errno)) {
        return "no permission to write its folder '" + dir + "' (" + std::strerror(errno) + ")";
    }
    return std::nullopt;
}

// Before SQLite opens the file: a -wal, -shm or -journal that is no regular file is moved aside
// (SQLite cannot use it, and would fail at every launch), and a log SQLite would drop in part is
// set aside first: moved when it drops all of it or is no log of ours, copied when it replays a
// part. False with `error` when that cannot be done, or the log cannot be read: the file is then
// not opened.
bool prepareLogs(const std::string& path, std::string& error) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string sibling = path + suffix;
        struct stat st {};
        if (::lstat(sibling.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        const std::optional<std::string> target = freeAsideName(sibling, "moved", error);
        std::error_code ec;
        if (target) fs::rename(sibling, *target, ec);
        if (!target || ec) {
            error = "'" + sibling + "' is not a regular file and cannot be moved aside: " + (ec ? ec.message() : error);
            return false;
        }
        logError("storage: '" + sibling + "' is not a regular file, which SQLite cannot use; moved it to '" + *target +
                 "'");
    }
    const std::string walPath = path + "-wal";
    const WalInspection wal = inspectWal(walPath);
    using V = WalInspection::Verdict;
    if (wal.verdict == V::Absent || wal.verdict == V::Intact) return true;
    if (wal.verdict == V::Unreadable || wal.verdict == V::NotAFile) {
        error = "its log '" + walPath + "' cannot be read: " + wal.reason;
        return false;
    }
    const std::optional<std::string> target = freeAsideName(walPath, "rejected", error);
    std::error_code ec;
    if (target) {
        if (wal.verdict == V::FramesRejected) fs::copy_file(walPath, *target, ec);
        else fs::rename(walPath, *target, ec);
    }
    if (!target || ec) {
        error = "its log '" + walPath + "' would be dropped by SQLite (" + wal.reason +
                ") and cannot be set aside: " + (ec ? ec.message() : error);
        return false;
    }
    if (wal.verdict == V::TooLarge) {
        logError("storage: the log '" + walPath + "' (" + std::to_string(wal.size) +
                 " bytes) is longer than any save's log grows, so it is none of ours; moved it to '" + *target + "'");
    } else if (wal.verdict == V::HeaderRejected) {
        logError("storage: the log '" + walPath + "' (" + std::to_string(wal.size) + " bytes) " + wal.reason +
                 ", so SQLite would drop all of it; moved it to '" + *target + "'");
    } else {
        logError("storage: in the log '" + walPath + "', " + wal.reason + " by SQLite (it replays " +
                 std::to_string(wal.replayed) + " frames); copied it to '" + *target + "'");
    }
    return true;
}

// Why `path` is no file SQLite may open: a FIFO would block the open or the first read for
// ever, a device or a folder is no save. Nullopt for a regular file (or a link to one) or none.
std::optional<std::string> notARegularFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
    return std::string("it is not a regular file (") +
           (S_ISDIR(st.st_mode)    ? "a folder"
            : S_ISFIFO(st.st_mode) ? "a FIFO"
            : S_ISSOCK(st.st_mode) ? "a socket"
                                   : "a device") +
           ")";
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

// What a stored value is, when it is neither a 32-bit integer nor text.
const char* unreadableKind(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(st, column);
        return v < INT_MIN || v > INT_MAX ? "an integer past 32 bits" : nullptr;
    }
    case SQLITE_TEXT: return nullptr;
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_BLOB: return "a blob";
    default: return "null";
    }
}

} // namespace

struct SqliteStore::Attempt {
    std::unique_ptr<SqliteStore> store;
    bool damaged = false; // the file is there but SQLite cannot use it as a save database
    bool newer = false;   // of those, one a newer build wrote: a build that reads it restores it
    std::string reason;
    std::vector<std::pair<std::string, const char*>> unreadable; // key, what its value is
    int foreignKeys = 0;                                         // rows whose key is not text
};

SqliteStore::Attempt SqliteStore::tryOpen(const std::string& path, sqlite3* readFrom) {
    Attempt attempt;
    std::unique_ptr<SqliteStore> s(new SqliteStore());
    s->path_ = path;
    sqlite3* db = readFrom;
    const bool readOnly = readFrom != nullptr;
    int rc = readOnly ? SQLITE_OK
                      : sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    s->db_ = db; // closed by the destructor even when the open failed
    auto failed = [&](int code, const std::string& what) {
        attempt.damaged = isVerdict(code);
        attempt.reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        return std::move(attempt);
    };
    auto damaged = [&](const std::string& why) {
        attempt.damaged = true;
        attempt.reason = why;
        return std::move(attempt);
    };
    auto newer = [&](const std::string& why) {
        attempt.newer = true;
        return damaged(why);
    };
    if (rc != SQLITE_OK) return failed(rc, "open");
    if (const std::string format = newerFormat(path); !format.empty()) return newer(format);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known to be good, closing it must not fold or drop its log: a damaged
    // set is moved aside as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A report that blames a page the check could not read, or one a second pass does not
    // repeat, came from the disk at that moment.
    for (int pass = 0;; ++pass) {
        Statement check;
        if ((rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check.handle, nullptr)) != SQLITE_OK) {
            return failed(rc, "integrity check");
        }
        rc = sqlite3_step(check.handle);
        if (rc == SQLITE_ROW) {
            const std::string verdict = oneLine(columnText(check.handle, 0));
            if (verdict == "ok") break;
            if (reportsReadFailure(verdict)) {
                attempt.reason = "integrity check could not read a page: " + verdict;
                return attempt;
            }
            if (pass > 0) return damaged("integrity check: " + verdict);
        } else if (rc != SQLITE_DONE) {
            return failed(rc, "integrity check");
        } else {
            break;
        }
    }
    {
        Statement version;
        if ((rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version.handle, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_step(version.handle)) != SQLITE_ROW) {
            return failed(rc, "layout version");
        }
        if (sqlite3_column_int(version.handle, 0) > kLayoutVersion) {
            return newer("its layout version " + std::to_string(sqlite3_column_int(version.handle, 0)) +
                         " is newer than this build reads");
        }
    }

    bool needsTable = false;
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
            if (!layoutOk || count != 2) return damaged("table 'kv' has an unexpected layout");
        } else if (rc == SQLITE_DONE) {
            // Never write into some other program's database.
            Statement others;
            if ((rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                         -1, &others.handle, nullptr)) != SQLITE_OK ||
                (rc = sqlite3_step(others.handle)) != SQLITE_ROW) {
                return failed(rc, "schema");
            }
            if (sqlite3_column_int(others.handle, 0) != 0) return damaged("it holds other tables and no key-value table");
            needsTable = true;
        } else {
            return failed(rc, "schema");
        }
    }

    StoreMap values;
    if (!needsTable) {
        Statement rows;
        if ((rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &rows.handle, nullptr)) != SQLITE_OK) {
            return failed(rc, "read");
        }
        while ((rc = sqlite3_step(rows.handle)) == SQLITE_ROW) {
            if (sqlite3_column_type(rows.handle, 0) != SQLITE_TEXT) {
                ++attempt.foreignKeys;
                continue;
            }
            std::string key = columnText(rows.handle, 0);
            if (const char* what = unreadableKind(rows.handle, 1)) {
                attempt.unreadable.emplace_back(std::move(key), what);
            } else if (sqlite3_column_type(rows.handle, 1) == SQLITE_INTEGER) {
                values.emplace(std::move(key), static_cast<int>(sqlite3_column_int64(rows.handle, 1)));
            } else {
                values.emplace(std::move(key), columnText(rows.handle, 1));
            }
        }
        if (rc != SQLITE_DONE) return failed(rc, "read");
    }
    if (readOnly) {
        s->load(std::move(values));
        attempt.store = std::move(s);
        return attempt;
    }
    // The header's write version can forbid writing to a file this process has every right to;
    // otherwise a read-only open is SQLite's fallback when it could not open the file to write
    // (too many open files, say), which is no verdict on the file.
    if (sqlite3_db_readonly(db, "main") == 1) {
        attempt.reason = "the file could only be opened to read";
        return attempt;
    }
    // Only a file known to be ours is changed: first to WAL, then given its table.
    {
        // WAL with FULL: every commit syncs the log, so a save that returned is durable;
        // a rollback journal's commit is the journal's deletion, which no sync covers.
        Statement mode;
        if ((rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode.handle, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_step(mode.handle)) != SQLITE_ROW) {
            return failed(rc, "setup");
        }
        if (columnText(mode.handle, 0) != "wal") {
            // A file system without shared memory, or a file held in another mode: not the file's fault.
            attempt.reason = "setup: the file cannot be switched to write-ahead logging";
            return attempt;
        }
    }
    // Each save is checkpointed at once, and a checkpoint syncs the log before it copies it and
    // the file after: that is what makes the save durable, with one sync fewer than a synced
    // commit would add.
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return failed(rc, "setup");
    }

    if (needsTable && (rc = sqlite3_exec(db, kCreateSql, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return failed(rc, "create table");
    }

    if ((rc = sqlite3_prepare_v2(db, kUpsertSql, -1, &s->upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, kRemoveSql, -1, &s->remove_, nullptr)) != SQLITE_OK) {
        return failed(rc, "prepare");
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    s->load(std::move(values));
    attempt.store = std::move(s);
    return attempt;
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, StoreFailure* failure, std::string* why) {
    if (failure) *failure = StoreFailure::None;
    if (why) why->clear();
    auto fail = [&](StoreFailure kind) -> std::unique_ptr<SqliteStore> {
        if (failure) *failure = kind;
        return nullptr;
    };
    auto unavailable = [&](const std::string& line) {
        if (why) *why = line;
        else logError("storage: " + line);
        return fail(StoreFailure::Unavailable);
    };
    std::error_code dirError;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, dirError);
    if (const std::optional<std::string> odd = notARegularFile(path)) {
        if (failure) *failure = StoreFailure::NotAFile;
        const std::string line = "cannot use save file '" + path + "': " + *odd;
        if (why) *why = line;
        else logError("storage: " + line);
        return nullptr;
    }

    if (const std::optional<std::string> rights = missingRights(path)) {
        // The caller that asked for the reason says what it does about it.
        if (!failure) logError("storage: cannot use save file '" + path + "': " + *rights);
        if (why) *why = *rights;
        return fail(StoreFailure::Rights);
    }
    std::string prepareError;
    if (!prepareLogs(path, prepareError)) return unavailable("cannot open save file '" + path + "': " + prepareError);

    Attempt first = tryOpen(path);
    if (!first.store && !first.damaged) {
        std::string line = "cannot open save file '" + path + "': " + first.reason;
        if (dirError) line += " (creating its folder: " + dirError.message() + ")";
        return unavailable(line);
    }
    if (first.store) {
        SqliteStore& s = *first.store;
        if (first.foreignKeys > 0) {
            logWarning("storage: '" + path + "': ignored " + std::to_string(first.foreignKeys) +
                       " entries whose key is not text");
        }
        for (const auto& [key, what] : first.unreadable) s.reportUnreadable(key, what);
        // A log left by a kill is folded into the file now and emptied: its saves then live in
        // the file, and a tail SQLite dropped (set aside above) is not met again at every launch.
        std::error_code ec;
        if (fs::file_size(path + "-wal", ec) > 0 && !ec) {
            sqlite3_wal_checkpoint_v2(s.db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        }
        s.dataVersion_ = s.dataVersion();
        return std::move(first.store);
    }

    first.store.reset(); // closes the damaged file before it is renamed
    std::string moveError;
    const std::optional<std::string> moved = moveAsideDamaged(path, first.newer ? "newer" : "corrupt", moveError);
    if (!moved) {
        logError("storage: save file '" + path + "' is damaged (" + first.reason +
                 ") and cannot be moved aside: " + moveError);
        return fail(StoreFailure::Unavailable);
    }
    Attempt fresh = tryOpen(path);
    if (!fresh.store) {
        logError("storage: save file '" + path + "' was damaged (" + first.reason + "), moved it to '" + *moved +
                 "', but cannot create a fresh one: " + fresh.reason);
        return fail(StoreFailure::Unavailable);
    }
    logError("storage: save file '" + path + "' " + (first.newer ? "was written by a newer build" : "is damaged") +
             " (" + first.reason + "); moved it to '" + *moved + "' and started a fresh one" +
             (first.newer ? "; a build that reads it restores it" : ""));
    fresh.store->damagedFound_ = true;
    fresh.store->setNotice(StoreNotice::Damaged);
    fresh.store->dataVersion_ = fresh.store->dataVersion();
    return std::move(fresh.store);
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_close_v2(db_);
}

std::optional<std::string> SqliteStore::copyAside(const std::string& tag, std::string& error) {
    const std::optional<std::string> target = freeAsideName(path_, tag, error);
    if (!target) return std::nullopt;
    Statement copy;
    if (sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &copy.handle, nullptr) == SQLITE_OK) {
        bindText(copy.handle, 1, *target);
        if (sqlite3_step(copy.handle) == SQLITE_DONE) return target;
    }
    error = sqlite3_errmsg(db_);
    return std::nullopt;
}

bool SqliteStore::copyAsideOnce() {
    copiedAside_ = true;
    std::string error;
    if (const std::optional<std::string> target = copyAside("unreadable", error)) {
        logWarning("storage: '" + path_ + "' holds values that cannot be read; copied it to '" + *target +
                   "' before saving over them");
        return true;
    }
    logError("storage: '" + path_ + "' holds values that cannot be read and could not be copied aside (" + error +
             "); saving over them anyway");
    return false;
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

void SqliteStore::setCheckpointAfterSave(bool on) {
    checkpointAfterSave_ = on;
    sqlite3_exec(db_, on ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

bool SqliteStore::checkpoint(std::string& error) {
    if (!checkpointAfterSave_) return true;
    // Folded into the file, a save needs the log no more: a log lost or damaged later (a kill, a
    // power cut, a bad sector) takes no finished save with it. Until the whole log is in the
    // file the save is not known to be durable, so it counts as failed and is written again.
    int logFrames = 0;
    int copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    if (rc == SQLITE_OK && copied == logFrames) return true;
    error = rc == SQLITE_OK ? "the checkpoint left part of the log" : std::string("checkpoint: ") + sqlite3_errmsg(db_);
    return false;
}

long long SqliteStore::dataVersion() const {
    Statement version;
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &version.handle, nullptr) != SQLITE_OK ||
        sqlite3_step(version.handle) != SQLITE_ROW) {
        return -1;
    }
    return sqlite3_column_int64(version.handle, 0);
}

bool SqliteStore::lockStillOurs() {
    if (lockLost_) return false;
    if (!lock_.held() || lock_.stillHeld()) return true;
    // Its file was removed or replaced: a game started since may hold the new one.
    StoreLock again = StoreLock::acquire(path_);
    const long long version = dataVersion();
    if (again.held() && version == dataVersion_ && version >= 0) {
        logWarning("storage: the lock file of '" + path_ + "' was removed while the game ran; took it again");
        lock_ = std::move(again);
        return true;
    }
    lockLost_ = true;
    setNotice(StoreNotice::OtherInstance);
    logError("storage: lost the lock file of '" + path_ + "' while the game ran" +
             (again.state() == StoreLock::State::HeldByOther ? ", and another copy of the game holds it now"
                                                              : ", and the file was written meanwhile") +
             "; this run's progress is no longer saved, so the other's is not written over");
    return false;
}

bool SqliteStore::reopen(std::string& error) {
    // The old connection goes first: only when this process has no descriptor left on the file
    // and its -shm does the system drop the locks a failed lock call left in doubt.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_close_v2(db_);
    upsert_ = remove_ = nullptr;
    db_ = nullptr;
    if (!prepareLogs(path_, error)) return false;
    Attempt again = tryOpen(path_);
    if (!again.store) {
        error = again.reason;
        return false;
    }
    SqliteStore& fresh = *again.store;
    std::swap(db_, fresh.db_);
    std::swap(upsert_, fresh.upsert_);
    std::swap(remove_, fresh.remove_);
    sqlite3_exec(db_, checkpointAfterSave_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr,
                 nullptr, nullptr);
    // Another writer is looked for from here on.
    dataVersion_ = dataVersion();
    reopen_ = false;
    return true;
}

bool SqliteStore::persist(const StoreChanges& changes, const StoreMap&) {
    std::string error;
    // A connection that met an I/O or lock error can stay failing (a lock left in doubt, a log
    // no checkpoint finishes) long after the disk is fine: the next save starts from a new one.
    const bool connected = !reopen_ || reopen(error);
    if (connected && !lockStillOurs()) return false;
    if (connected && sawUnreadable() && !copiedAside_) copyAsideOnce();
    if (connected && writeChanges(changes, error) && checkpoint(error)) {
        if (saveFailing_) logWarning("storage: saved to '" + path_ + "' again; nothing was lost");
        saveFailing_ = false;
        dataVersion_ = dataVersion();
        setNotice(damagedFound_ ? StoreNotice::Damaged : StoreNotice::None);
        return true;
    }
    reopen_ = true;
    // A failed COMMIT can leave the transaction open; end it so the next flush starts clean.
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (const std::optional<std::string> why = missingRights(path_)) {
        // Rights taken away while running: every later save fails the same way, so say it once.
        if (!writeRefused_) {
            logError("storage: cannot save to '" + path_ + "': " + *why +
                     "; this run's progress is kept in memory only and is lost when the game exits");
        }
        writeRefused_ = true;
        setNotice(StoreNotice::MemoryOnly);
        return false;
    }
    // A full disk or an I/O error is usually for a moment: the changes stay pending and every
    // later save tries them again, so say it once until one works.
    if (!saveFailing_) {
        logError("storage: could not save to '" + path_ + "': " + error +
                 "; the progress is kept in memory and saved at the next try");
    }
    saveFailing_ = true;
    setNotice(StoreNotice::Retrying);
    return false;
}

// The file as it stands with its log's committed pages laid over it, for when no copy can be
// read (a full disk): read-only, creating nothing beside it. Without its log a save a kill left
// there would be missed, and later written over. Null with `error` when it cannot be had.
sqlite3* openWithLogInPlace(const std::string& path, std::string& error) {
    WalPages log;
    const WalInspection wal = inspectWal(path + "-wal", &log);
    using V = WalInspection::Verdict;
    if (wal.verdict != V::Absent && wal.verdict != V::Intact && wal.verdict != V::FramesRejected) {
        error = "its log '" + path + "-wal' cannot be read: " + wal.reason;
        return nullptr;
    }
    sqlite3* db = nullptr;
    if (log.pages.empty()) {
        // Nothing to lay over it: the file through SQLite's own reads, with no lock or -shm.
        const int rc = sqlite3_open_v2((fileUri(path) + "?immutable=1").c_str(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) return db;
        error = std::string("open: ") + sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = "cannot read '" + path + "'";
        return nullptr;
    }
    image.resize(std::size_t{log.filePages} * log.pageSize);
    for (const auto& [page, bytes] : log.pages) {
        if (page >= 1 && page <= log.filePages) image.replace(std::size_t{page - 1} * log.pageSize, bytes.size(), bytes);
    }
    // A file in memory has no log of its own: mark it as a rollback-journal file.
    if (image.size() >= 100 && image.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0) {
        image[18] = 1;
        image[19] = 1;
    }
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = "cannot open a database in memory";
        sqlite3_close(db);
        return nullptr;
    }
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size() ? image.size() : 1));
    if (!bytes) {
        error = "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    std::memcpy(bytes, image.data(), image.size());
    const int rc = sqlite3_deserialize(db, "main", bytes, static_cast<sqlite3_int64>(image.size()),
                                       static_cast<sqlite3_int64>(image.size()),
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    if (rc != SQLITE_OK) {
        error = std::string("cannot read it in memory: ") + sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

std::optional<StoreMap> readStoreFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        error = "there is no file '" + path + "'";
        return std::nullopt;
    }
    if (const std::optional<std::string> odd = notARegularFile(path)) {
        error = "'" + path + "': " + *odd;
        return std::nullopt;
    }
    // A private copy of the file and its log, so the log is replayed without touching either.
    const auto readCopy = [&path](std::string& why) -> SqliteStore::Attempt {
        std::error_code err;
        std::string scratch = (fs::temp_directory_path(err) / "skyvane-read-XXXXXX").string();
        if (err || !::mkdtemp(scratch.data())) {
            why = "cannot make a scratch folder to read it in";
            return {};
        }
        struct Cleanup {
            std::string dir;
            ~Cleanup() {
                std::error_code ignored;
                fs::remove_all(dir, ignored);
            }
        } cleanup{scratch};

        const std::string copy = scratch + "/store.db";
        for (const char* suffix : {"", "-wal", "-journal"}) {
            const std::string from = path + suffix;
            // A log that is no regular file is not SQLite's to use either.
            if (*suffix && !fs::is_regular_file(fs::symlink_status(from, err))) continue;
            if (!fs::copy_file(from, copy + suffix, err)) {
                why = "cannot read '" + from + "': " + (err ? err.message() : std::string("not a file"));
                return {};
            }
        }
        SqliteStore::Attempt attempt = SqliteStore::tryOpen(copy);
        attempt.reason = (attempt.damaged ? "it is damaged: " : "") + attempt.reason;
        return attempt;
    };

    std::string copyError;
    SqliteStore::Attempt attempt = readCopy(copyError);
    if (!attempt.store && !attempt.damaged) {
        // No room for a copy (a full disk), or no -shm for it: the file itself with its log.
        std::string inPlaceError;
        if (sqlite3* db = openWithLogInPlace(path, inPlaceError)) {
            attempt = SqliteStore::tryOpen(path, db);
        } else {
            attempt = {};
            attempt.reason = inPlaceError;
        }
        if (!attempt.store) {
            error = (copyError.empty() ? std::string() : copyError + "; ") +
                    (attempt.damaged ? "it is damaged: " : "") + attempt.reason;
            return std::nullopt;
        }
    }
    if (!attempt.store) {
        error = copyError.empty() ? attempt.reason : copyError;
        return std::nullopt;
    }
    for (const auto& [key, what] : attempt.unreadable) {
        logWarning("storage: '" + path + "': the value of '" + key + "' is " + what + " and is left out");
    }
    return attempt.store->values();
}

} // namespace eng
