/*
 * Converts between keys and their script names through one table indexed by the enum value, so
 * both directions agree: keyName indexes it, keyFromName searches it.
 */
#include "engine/input/key.h"

#include <iterator>

namespace eng {

namespace {
// By Key; a key added without its name here does not compile.
constexpr std::string_view kNames[] = {
    "Space", "LeftControl", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Escape", "Return", "Backquote",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Backspace",
    "Tab", "LeftShift",
};
// Checks only the count; the order must follow the enum by hand, as two swapped names would still
// compile.
static_assert(std::size(kNames) == static_cast<std::size_t>(kKeyCount));

// Folds ASCII letters alone, so the locale plays no part.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}
} // namespace

std::string_view keyName(Key key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

// An empty name matches nothing, since no table entry is empty.
std::optional<Key> keyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (equalsIgnoreCase(name, kNames[static_cast<std::size_t>(i)])) return static_cast<Key>(i);
    }
    return std::nullopt;
}

} // namespace eng
