/*
 * Reads a PNG within a size limit, decodes it and builds a bilinear, clamped RGBA texture, four
 * bytes a pixel. Failures are logged and give null.
 */
#include "engine/i18n/picture_file.h"

#include <algorithm>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/png_codec.h"

namespace eng {

TexturePtr loadPicture(const std::filesystem::path& file, const std::string& name, std::size_t maxBytes) {
    std::string why;
    const std::optional<std::string> bytes = readFile(file.string(), maxBytes, &why);
    if (!bytes) {
        logError("picture '" + file.string() + "' cannot be read: " + why);
        return nullptr;
    }
    const std::optional<RgbaImage> image = decodePng(*bytes);
    if (!image) {
        logError("picture '" + file.string() + "' is not a readable PNG");
        return nullptr;
    }
    const int w = image->width, h = image->height;
    auto tex = std::make_shared<Texture>();
    tex->name = name;
    tex->width = w;
    tex->height = h;
    tex->filter = FilterMode::Bilinear;
    tex->wrap = WrapMode::Clamp;
    // The cast comes first so that the whole product is computed in std::size_t, not int.
    tex->pixels.resize(static_cast<std::size_t>(w) * h * 4);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // Decoded rows run top to bottom and the texture's bottom to top, so rows swap ends: with
        // h = 3, image row 0 lands in texture row 2.
        std::copy_n(image->rgba.data() + static_cast<std::size_t>(y) * row, row, tex->pixels.data() + (h - 1 - y) * row);
    }
    return tex;
}

} // namespace eng
