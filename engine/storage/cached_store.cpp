/*
 * Answers typed reads from the cache and passes its pending changes to a backend's persist(). A
 * read first checks which type the key holds and reports a mismatch, then leaves the choice of
 * value or default to the cache. The sentences shown to the player for each notice are kept here
 * too, in enum order.
 */
#include "engine/storage/cached_store.h"

#include "engine/core/log.h"

#include <iterator>

namespace eng {

const char* storeNoticeText(StoreNotice notice) {
    static constexpr const char* kTexts[] = {
        "",
        "Progress can't be saved right now. It is kept, and saved when it can be.",
        "Progress can't be saved here. It lasts until the game closes.",
        "The game is open elsewhere. Progress made here is not saved.",
        "The game is open in another tab. Progress made here is not saved while it is open.",
        "Saved progress could not be read; a copy is kept.",
    };
    // The table is indexed by the enum's value, so an enumerator added without its sentence stops
    // the build here.
    static_assert(std::size(kTexts) == static_cast<std::size_t>(StoreNotice::Count));
    const auto i = static_cast<std::size_t>(notice);
    return i < std::size(kTexts) ? kTexts[i] : "";
}

namespace {
// Keys come from the file, so a log line shows at most this much of one.
std::string shown(std::string_view key) {
    constexpr std::size_t kMax = 80;
    return key.size() <= kMax ? std::string(key) : std::string(key.substr(0, kMax)) + "...";
}
} // namespace

int CachedStore::getInt(std::string_view key, int defaultValue) const {
    const StoreValue* v = cache_.find(key);
    // A missing key gives null and is no mismatch, so nothing is logged for it.
    if (v && !std::holds_alternative<int>(*v)) reportUnreadable(key, "text where an integer was expected");
    return cache_.getInt(key, defaultValue);
}

std::string CachedStore::getString(std::string_view key, std::string_view defaultValue) const {
    const StoreValue* v = cache_.find(key);
    if (v && !std::holds_alternative<std::string>(*v)) reportUnreadable(key, "an integer where text was expected");
    return cache_.getString(key, defaultValue);
}

void CachedStore::reportUnreadable(std::string_view key, std::string_view what) const {
    // emplace() gives false for a key already in the set, so a value read over and over is logged
    // once.
    if (!reported_.emplace(key).second) return;
    logWarning("storage: " + describe() + ": the value of '" + shown(key) + "' is " + std::string(what) +
               "; it reads as the default until it is saved again");
}

bool CachedStore::flush() {
    if (!cache_.hasChanges()) return true;
    if (!persist(cache_.changes(), cache_.values())) return false;
    // Cleared only after persist() succeeded; clearing sooner would lose the changes when a save
    // fails.
    cache_.clearChanges();
    return true;
}

} // namespace eng
