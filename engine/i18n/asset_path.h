#pragma once
// Per-language asset names resolved inside their root folder only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The file `relative` names under `root`, when it stays inside: an empty name, an absolute
// path, a ".." step, or a symbolic link anywhere below `root` is refused (nullopt, with
// `why` set). Whether the file exists is not checked.
std::optional<std::filesystem::path> pathInside(const std::filesystem::path& root, std::string_view relative,
                                                std::string* why = nullptr);

} // namespace eng
