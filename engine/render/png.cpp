/*
 * Checks the pixel buffer against the given size, encodes the whole image in memory as PNG or
 * binary PPM, then writes it to disk, logging whichever step fails.
 */
#include "engine/render/png.h"

#include "engine/core/log.h"
#include "engine/core/png_codec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace eng {

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    // The sign tests come first because a negative size would turn huge in the cast. A 2x2 image
    // needs 16 bytes; a longer buffer passes and its tail is ignored for PPM.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        logError("writePng '" + path + "': " + std::to_string(width) + "x" + std::to_string(height) +
                 " does not match " + std::to_string(rgba.size()) + " bytes");
        return false;
    }
    // Encoded to memory and written here, so a short write or a failed close (a full disk)
    // is a failure too, not only a failed open.
    const bool raw = path.size() >= 4 && path.compare(path.size() - 4, 4, ".ppm") == 0;
    std::string png;
    if (raw) {
        png = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
        png.reserve(png.size() + static_cast<std::size_t>(width) * height * 3);
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
            // Copies red, green and blue and skips the fourth byte, as PPM has no alpha.
            png.append(reinterpret_cast<const char*>(&rgba[i * 4]), 3);
        }
    } else {
        png = encodePng(rgba, width, height);
    }
    if (png.empty()) {
        logError("writePng '" + path + "': could not encode the image");
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        logError("writePng '" + path + "': cannot write the file: " + std::strerror(errno));
        return false;
    }
    // Flushing here brings out errors on buffered bytes before the close.
    const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
    // Kept because fclose, which must run even after a failed write to release the file, can
    // change errno.
    const int writeError = errno;
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) {
        logError("writePng '" + path + "': cannot write the file: " + std::strerror(wrote ? errno : writeError));
        return false;
    }
    return true;
}

} // namespace eng
