#pragma once
// PNG images in memory, 8-bit RGBA rows from the top: the screenshots written and the language
// pictures read. stb's coder, in the same one file as the zlib coder (stb_codecs.cpp).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Empty when the image cannot be encoded (no pixels, `rgba` shorter than width × height × 4).
std::string encodePng(const std::vector<std::uint8_t>& rgba, int width, int height);

// Nullopt when `bytes` are no readable PNG.
std::optional<RgbaImage> decodePng(std::string_view bytes);

} // namespace eng
