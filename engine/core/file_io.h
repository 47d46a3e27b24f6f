#pragma once
// Whole files in and out, as the engine's formats and the tools read and write them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A regular file of at most `maxBytes`, read in one piece. Nullopt, with why: "no such file",
// "it is a folder", "it is not a regular file" (a device or a pipe may never end), "it is larger
// than <maxBytes>" (also when it grows while it is read), "it cannot be opened", "read error".
std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes, std::string* why = nullptr);

// `bytes` as the file at `path`, whole or not at all: written to `path`.part, then renamed over
// it, so a reader never sees half a file and a failed write (a full disk) leaves the old one.
// False when it failed; the partial file is removed.
bool replaceFile(const std::string& path, std::string_view bytes);

} // namespace eng
