#pragma once
// zlib-format compression for small records (replays) that leave the process: in the store, in a
// link. stb's coder, which both the native and the browser build carry as headers.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::string deflateBytes(std::string_view data);

// The inflated bytes, or nullopt when `data` is no zlib stream or inflates past `maxBytes`:
// outside input never makes more than that.
std::optional<std::string> inflateBytes(std::string_view data, std::size_t maxBytes);

} // namespace eng
