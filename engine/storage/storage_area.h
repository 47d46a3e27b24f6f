#pragma once
// A string-to-string area that keeps its items across sessions, shaped like a browser's
// localStorage: each item is written whole or not at all.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// One item as read: its text, or none, or the reason it could not be read (storage switched off
// or failing after the page opened), which is not the same as no item.
struct StoredItem {
    std::optional<std::string> text;
    std::string error; // empty when the read worked
    bool failed() const { return !error.empty(); }
};

class StorageArea {
public:
    virtual ~StorageArea() = default;
    virtual StoredItem getItem(std::string_view key) const = 0;
    // False with `error` filled when the item could not be written (full, or storage disabled);
    // the previous item is then left as it was.
    virtual bool setItem(std::string_view key, std::string_view value, std::string& error) = 0;
};

} // namespace eng
