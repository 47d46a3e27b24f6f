#pragma once
// The keys the game and its tools read, named as input scripts write them.
#include <optional>
#include <string_view>

namespace eng {

enum class Key {
    Space,
    LeftControl,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Escape,
    Return,
    Backquote,
    A, B, C, D, E, F, G, H, I, J, K, L, M,
    N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Backspace, // text fields
    Tab,       // the keyboard's way through a screen's buttons (eng::UI)
    LeftShift, // either shift key
    Count // not a key: the number of keys
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "Space", "LeftArrow", "A"...; "" for Key::Count or a value out of range.
std::string_view keyName(Key key);
// The key with this name, ignoring case; nothing for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

} // namespace eng
