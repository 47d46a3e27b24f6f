#include "engine/storage/open_store.h"

#include "engine/core/log.h"
#include "engine/storage/memory_store.h"
#include "engine/storage/move_aside.h"
#include "engine/storage/retrying_store.h"
#include "engine/storage/sqlite_store.h"
#include "engine/storage/store_lock.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

namespace eng {

namespace {
namespace fs = std::filesystem;

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The moved-aside copies `<path>.<tag>-<n>`, newest (highest n) first.
std::map<int, std::string, std::greater<>> movedAsideCopies(const std::string& path, const std::string& tag) {
    std::map<int, std::string, std::greater<>> copies;
    const fs::path p(path);
    const std::string prefix = p.filename().string() + "." + tag + "-";
    std::error_code ec;
    const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size() ||
            name.size() - prefix.size() > 6) {
            continue;
        }
        const std::string digits = name.substr(prefix.size());
        bool numeric = true;
        for (const char c : digits) numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
        if (numeric) copies.emplace(std::stoi(digits), it->path().string());
    }
    return copies;
}

// A store with nothing in it beside a moved-aside copy that reads whole (it passes the integrity
// check and holds our table): the copy was set aside by mistake (older builds took an I/O error
// for damage), so its progress comes back. The copy stays where it is.
void restoreIntactCopy(SqliteStore& store, const std::string& path) {
    if (!store.entries().empty()) return;
    for (const auto& [n, copy] : movedAsideCopies(path, "corrupt")) {
        std::string error;
        const std::optional<StoreMap> values = readStoreFile(copy, error);
        if (!values || values->empty()) continue;
        for (const auto& [key, value] : *values) {
            if (const int* i = std::get_if<int>(&value)) store.setInt(key, *i);
            else store.setString(key, std::get<std::string>(value));
        }
        const bool saved = store.flush();
        logWarning("storage: '" + path + "' held no progress, and '" + copy +
                   "' passes the integrity check: restored its progress from it" +
                   (saved ? std::string() : " (kept in memory until it can be saved)") + "; the copy stays there");
        return;
    }
}

// A copy a newer build wrote, kept aside by an older one (`<path>.newer-<n>`), that this build
// reads: its progress is the player's own and comes back. What the store holds now (played in
// the older build meanwhile) is copied aside first, and the copy is renamed so it comes back once.
void restoreNewerCopy(SqliteStore& store, const std::string& path) {
    for (const auto& [n, copy] : movedAsideCopies(path, "newer")) {
        std::string error;
        const std::optional<StoreMap> values = readStoreFile(copy, error);
        if (!values) continue;
        std::string kept;
        if (!store.entries().empty()) {
            const std::optional<std::string> target = store.copyAside("replaced", error);
            if (!target) {
                logError("storage: '" + copy + "' can be read again, but '" + path + "' cannot be copied aside (" +
                         error + "), so it is not restored yet");
                return;
            }
            kept = *target;
        }
        for (const auto& [key, text] : store.entries()) {
            if (!values->count(key)) store.deleteKey(key);
        }
        for (const auto& [key, value] : *values) {
            if (const int* i = std::get_if<int>(&value)) store.setInt(key, *i);
            else store.setString(key, std::get<std::string>(value));
        }
        if (!store.flush()) return; // kept in memory for this run; the copy is tried again next launch
        const std::optional<std::string> done = moveAsideDamaged(copy, "restored", error);
        logWarning("storage: restored the progress in '" + copy + "', which a newer build wrote" +
                   (kept.empty() ? std::string() : "; what '" + path + "' held is kept in '" + kept + "'") +
                   (done ? "; the copy is now '" + *done + "'" : "; the copy stays (" + error + ")"));
        return;
    }
}

std::unique_ptr<KeyValueStore> secondInstance(const std::string& path) {
    std::string error;
    std::optional<StoreMap> values = exists(path) ? readStoreFile(path, error) : StoreMap{};
    logError("storage: another copy of the game is using '" + path +
             "'; this one plays from the saved progress and never writes it: its own progress is not saved" +
             (values ? std::string() : " (nor can the saved progress be read: " + error + ")"));
    auto store = std::make_unique<MemoryStore>(values ? std::move(*values) : StoreMap{});
    store->setNotice(StoreNotice::OtherInstance);
    return store;
}

} // namespace

std::unique_ptr<KeyValueStore> openKeyValueStore(const std::string& path) {
    if (path.empty()) {
        logInfo("storage: no save file given; keeping progress in memory");
        return std::make_unique<MemoryStore>();
    }
    StoreLock lock = StoreLock::acquire(path);
    if (lock.state() == StoreLock::State::HeldByOther) return secondInstance(path);

    StoreFailure failure = StoreFailure::None;
    std::string why;
    if (std::unique_ptr<SqliteStore> store = SqliteStore::open(path, &failure, &why)) {
        if (!lock.held()) {
            logWarning("storage: " + lock.reason() + "; another copy of the game on this folder would go unnoticed");
        }
        store->keepLock(std::move(lock));
        restoreNewerCopy(*store, path);
        restoreIntactCopy(*store, path);
        return store;
    }
    if (failure == StoreFailure::NotAFile) {
        logError("storage: " + why + "; it is left as it is, and this run's progress is kept in memory only");
        auto store = std::make_unique<MemoryStore>();
        store->setNotice(StoreNotice::MemoryOnly);
        return store;
    }
    if (failure == StoreFailure::Rights) {
        // The saved progress still counts for this run: start from what can be read.
        std::string error;
        std::optional<StoreMap> values = readStoreFile(path, error);
        std::string line = "storage: no permission to write save file '" + path +
                           "'; this run's progress is kept in memory only and is lost when the game exits";
        if (!values && exists(path)) line += " (nor can it be read: " + error + ")";
        logError(line);
        auto store = std::make_unique<MemoryStore>(values ? std::move(*values) : StoreMap{});
        store->setNotice(StoreNotice::MemoryOnly);
        return store;
    }
    // For now only: the file stays as it is, and every save tries it again.
    std::string error;
    std::optional<StoreMap> saved = exists(path) ? readStoreFile(path, error) : StoreMap{};
    logError("storage: " + why + "; " +
             (saved ? std::string("playing from the saved progress; ")
                    : "nor can the saved progress be read (" + error + "), so the file is never written over; ") +
             "new progress is kept in memory and saved as soon as the file can be written");
    return std::make_unique<RetryingStore>(path, std::move(saved), std::move(lock));
}

} // namespace eng
