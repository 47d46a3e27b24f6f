/*
 * Reads a whole picture file into memory, decodes it with stb_image and copies the pixels into a
 * new Texture, turning the rows over on the way. A file that is too large, unreadable or not
 * decodable gives a log line and null.
 */
#include "engine/i18n/picture_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"

// A private PNG-only decoder: nothing else links it, and a browser build has no stb library.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace eng {

TexturePtr loadPicture(const std::filesystem::path& file, const std::string& name, std::size_t maxBytes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > maxBytes) {
        logError("picture '" + file.string() + "' " + (ec ? "cannot be read" : "is over the size limit"));
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0, n = 0;
    unsigned char* rgba =
        bytes.empty() ? nullptr : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!rgba) {
        logError("picture '" + file.string() + "' is not a readable PNG");
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->name = name;
    tex->width = w;
    tex->height = h;
    tex->filter = FilterMode::Bilinear;
    tex->wrap = WrapMode::Clamp;
    tex->pixels.resize(static_cast<std::size_t>(w) * h * 4);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // stb_image puts the top row first, the texture the bottom one: with h = 3, row 0 goes to
        // row 2 and row 2 to row 0.
        std::copy_n(rgba + static_cast<std::size_t>(y) * row, row, tex->pixels.data() + (h - 1 - y) * row);
    }
    stbi_image_free(rgba);
    return tex;
}

} // namespace eng
