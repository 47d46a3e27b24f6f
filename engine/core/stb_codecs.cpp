// The one file that holds stb's image coders: the zlib coder (deflate.h) and PNG (png_codec.h).
#include "engine/core/deflate.h"
#include "engine/core/png_codec.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

// stb's own code is not held to our warnings; its functions stay private to this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace eng {

std::string deflateBytes(std::string_view data) {
    if (data.size() > static_cast<std::size_t>(INT_MAX)) return {};
    int size = 0;
    unsigned char* out = stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(data.data())),
                                            static_cast<int>(data.size()), &size, 8);
    if (!out) return {};
    std::string result(reinterpret_cast<const char*>(out), static_cast<std::size_t>(size));
    STBIW_FREE(out);
    return result;
}

std::optional<std::string> inflateBytes(std::string_view data, std::size_t maxBytes) {
    if (data.size() > static_cast<std::size_t>(INT_MAX) || maxBytes > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    // The output grows from a guess up to one byte more than allowed, so a stream that fills
    // the limit exactly is told from one past it (the coder says -1 for both a full buffer and
    // a damaged stream, so a damaged one is tried at each size).
    const std::size_t limit = maxBytes + 1;
    std::size_t size = data.size() >= limit / 32 ? limit : std::min(limit, std::max<std::size_t>(1u << 16, data.size() * 32));
    for (;;) {
        // Left unset: the coder writes what it returns.
        const std::unique_ptr<char[]> buffer(new char[size]);
        const int n = stbi_zlib_decode_buffer(buffer.get(), static_cast<int>(size), data.data(),
                                              static_cast<int>(data.size()));
        if (n >= 0) {
            if (static_cast<std::size_t>(n) > maxBytes) return std::nullopt;
            return std::string(buffer.get(), static_cast<std::size_t>(n));
        }
        if (size == limit) return std::nullopt;
        size = std::min(limit, size * 8);
    }
}

std::string encodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() / 4 / static_cast<std::size_t>(width) < static_cast<std::size_t>(height))
        return {};
    std::string png;
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) return {};
    return png;
}

std::optional<RgbaImage> decodePng(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, n = 0;
    unsigned char* rgba = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!rgba) return std::nullopt;
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.rgba.assign(rgba, rgba + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(rgba);
    return image;
}

} // namespace eng
