#pragma once
// A string-to-string area that keeps its items across sessions, shaped like a browser's
// localStorage: each item is written whole or not at all.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class StorageArea {
public:
    virtual ~StorageArea() = default;
    // nullopt when there is no such item.
    virtual std::optional<std::string> getItem(std::string_view key) const = 0;
    // False with `error` filled when the item could not be written (full, or storage disabled);
    // the previous item is then left as it was.
    virtual bool setItem(std::string_view key, std::string_view value, std::string& error) = 0;
};

} // namespace eng
