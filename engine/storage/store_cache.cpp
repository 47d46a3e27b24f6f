/*
 * Serves reads from an in-memory map and records beside it, per key, the last value or deletion
 * still to be written out. Edits update both maps in the same call, so readers see them at once.
 * The pending map keeps only a key's final state: setting a key twice leaves one write.
 */
#include "engine/storage/store_cache.h"

namespace eng {

void StoreCache::reset(StoreMap values) {
    values_ = std::move(values);
    changes_.clear();
}

const StoreValue* StoreCache::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void StoreCache::set(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    // Rewriting the current value changes nothing on disk either: whatever is pending for
    // the key already produces it. Saves rewrite every key, so this keeps flushes small.
    if (it != values_.end() && it->second == value) return;
    std::string owned(key);
    // Copied, because the value is moved into values_ below; moving it there first would record a
    // moved-from value.
    changes_.insert_or_assign(owned, value);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::move(owned), std::move(value));
    }
}

void StoreCache::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // Must precede the erase, which destroys the key that it->first refers to. It also overwrites
    // a pending write, so a set followed by an erase leaves just the deletion.
    changes_.insert_or_assign(it->first, std::nullopt);
    values_.erase(it);
}

int StoreCache::getInt(std::string_view key, int defaultValue) const {
    const StoreValue* v = find(key);
    // No conversion between types: a key holding the string "5" yields defaultValue here, just
    // like a missing key.
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

std::string StoreCache::getString(std::string_view key, std::string_view defaultValue) const {
    const StoreValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

std::vector<std::pair<std::string, std::string>> StoreCache::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            out.emplace_back(key, std::to_string(*i));
        } else {
            out.emplace_back(key, std::get<std::string>(value));
        }
    }
    return out;
}

} // namespace eng
