#pragma once
// A language's picture read from its PNG file.
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/render/texture.h"

namespace eng {

// A PNG file as a texture named `name` (row 0 the bottom); null (logged) when the file is
// bigger than `maxBytes` or not a readable PNG.
TexturePtr loadPicture(const std::filesystem::path& file, const std::string& name, std::size_t maxBytes);

} // namespace eng
