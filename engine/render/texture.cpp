/*
 * Holds the pixel access of RGBA8 images, the CPU mipmap step and the per-thread switch that makes
 * new textures carry a size but no pixels. The Texture constructor reads that switch once;
 * afterwards valid() keeps setPixel() and pixel() away from the empty buffer.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace eng {

// `src` must not point into `out`, which is resized before reading.
void halveRgba8(const std::uint8_t* src, int w, int h, std::vector<std::uint8_t>& out, int& outW, int& outH) {
    outW = w > 1 ? w / 2 : 1;
    outH = h > 1 ? h / 2 : 1;
    out.resize(static_cast<std::size_t>(outW) * outH * 4);
    const auto at = [&](int x, int y, int c) {
        // Clamping matters for images one pixel wide or high, where the second sample repeats the
        // first.
        return static_cast<unsigned>(src[(static_cast<std::size_t>(std::min(y, h - 1)) * w + std::min(x, w - 1)) * 4 + c]);
    };
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            for (int c = 0; c < 4; ++c) {
                const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                     at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: 1, 1, 2, 2 sum to 6 and give 2, not 1.
                out[(static_cast<std::size_t>(y) * outW + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}

namespace {
thread_local bool sizesOnlyHere = false;
} // namespace

// Only the instance that turned the flag on turns it off, so a nested one leaves it set.
SizesOnly::SizesOnly(bool on) : outer_(on && !sizesOnlyHere) {
    if (on) sizesOnlyHere = true;
}
SizesOnly::~SizesOnly() {
    if (outer_) sizesOnlyHere = false;
}
bool SizesOnly::active() { return sizesOnlyHere; }

Texture::Texture(int w, int h, const Color& fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
    if (sizesOnlyHere) return;
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t c[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = c[i & 3];
}

void Texture::setPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height || !valid()) return;
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || !valid()) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

} // namespace eng
