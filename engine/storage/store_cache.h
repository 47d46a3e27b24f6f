#pragma once
// The in-memory view every store serves reads from: current values plus the changes
// not yet written out.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

using StoreValue = std::variant<int, std::string>;
using StoreMap = std::map<std::string, StoreValue, std::less<>>;
// Per key: the value to write, or nullopt to delete it.
using StoreChanges = std::map<std::string, std::optional<StoreValue>, std::less<>>;

class StoreCache {
public:
    // Replaces everything with values already durable; drops pending changes.
    void reset(StoreMap values);

    const StoreValue* find(std::string_view key) const;
    void set(std::string_view key, StoreValue value);
    void erase(std::string_view key);

    const StoreMap& values() const { return values_; }
    const StoreChanges& changes() const { return changes_; }
    bool hasChanges() const { return !changes_.empty(); }
    void clearChanges() { changes_.clear(); }

    int getInt(std::string_view key, int defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    std::vector<std::pair<std::string, std::string>> entries() const;

private:
    StoreMap values_;
    StoreChanges changes_;
};

} // namespace eng
