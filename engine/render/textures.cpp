/*
 * Paints procedural textures pixel by pixel from a few parameters. Most makers take a named image
 * of clamped size from blank(), return it at once when it is sizes-only, and otherwise compute a
 * colour for each pixel; the solid one lets the constructor fill it. The caller receives the
 * result as a pointer to const, so painting has to finish before the return.
 */
#include "engine/render/textures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

int clampSize(int v) { return std::clamp(v, 1, 4096); }

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::shared_ptr<Texture> blank(int w, int h, const char* name) {
    auto t = std::make_shared<Texture>(clampSize(w), clampSize(h));
    t->name = name;
    return t;
}

// Depends on its three inputs alone, so a seed reproduces the same noise. Unsigned arithmetic
// makes the overflowing products wrap in a defined way.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

} // namespace

std::shared_ptr<const Texture> makeSolidTexture(const Color& c, int size) {
    auto t = std::make_shared<Texture>(clampSize(size), clampSize(size), c);
    t->name = "Solid";
    return t;
}

std::shared_ptr<const Texture> makeChecker(int width, int height, int cells, const Color& a, const Color& b) {
    auto t = blank(width, height, "Checker");
    if (t->sizesOnly()) return t;
    const int n = std::max(cells, 1);
    for (int y = 0; y < t->height; ++y) {
        for (int x = 0; x < t->width; ++x) {
            // Multiplying before dividing spreads uneven sizes: 10 pixels in 3 cells become runs
            // of 4, 3 and 3.
            const int cx = x * n / t->width;
            const int cy = y * n / t->height;
            t->setPixel(x, y, ((cx + cy) & 1) ? b : a);
        }
    }
    return t;
}

std::shared_ptr<const Texture> makeStripes(int width, int height, int count, float stripeWidth, const Color& stripe,
                                           const Color& background, bool vertical) {
    auto t = blank(width, height, "Stripes");
    if (t->sizesOnly()) return t;
    const int n = std::max(count, 1);
    const float w = clamp01(stripeWidth);
    for (int y = 0; y < t->height; ++y) {
        for (int x = 0; x < t->width; ++x) {
            const float s = vertical ? (x + 0.5f) / static_cast<float>(t->width) : (y + 0.5f) / static_cast<float>(t->height);
            // Fraction of the current period, 0 to 1. For count 1, stripeWidth 0.5 and 4 pixels
            // the phases are 0.125, 0.375, 0.625 and 0.875; the distances to the nearest period
            // start are 0.125, 0.375, 0.375 and 0.125, so the two outer pixels, half the texture,
            // get the stripe.
            const float phase = s * static_cast<float>(n) - std::floor(s * static_cast<float>(n));
            // The stripe is centred on each period's start (so on the texture's edge for count 1).
            const float d = std::min(phase, 1.0f - phase);
            t->setPixel(x, y, d < 0.5f * w ? stripe : background);
        }
    }
    return t;
}

std::shared_ptr<const Texture> makeNoise(int width, int height, int scale, std::uint32_t seed, const Color& a,
                                         const Color& b) {
    auto t = blank(width, height, "Noise");
    if (t->sizesOnly()) return t;
    const int n = std::max(scale, 1);
    auto lattice = [&](int x, int y) {
        // Wrapping the index makes the noise tile: with n = 4, the last cell asks for column 4 and
        // gets column 0. Adding n before the second remainder keeps negative indices in range.
        const auto ux = static_cast<std::uint32_t>(((x % n) + n) % n);
        const auto uy = static_cast<std::uint32_t>(((y % n) + n) % n);
        return static_cast<float>(hash(ux, uy, seed) & 0xffffu) / 65535.0f;
    };
    for (int y = 0; y < t->height; ++y) {
        for (int x = 0; x < t->width; ++x) {
            const float fx = (x + 0.5f) / static_cast<float>(t->width) * static_cast<float>(n);
            const float fy = (y + 0.5f) / static_cast<float>(t->height) * static_cast<float>(n);
            const int ix = static_cast<int>(std::floor(fx));
            const int iy = static_cast<int>(std::floor(fy));
            float tx = fx - static_cast<float>(ix);
            float ty = fy - static_cast<float>(iy);
            // Eases the blend so its slope is zero at the lattice points, which hides the cell
            // borders; 0.25 becomes about 0.156.
            tx = tx * tx * (3.0f - 2.0f * tx);
            ty = ty * ty * (3.0f - 2.0f * ty);
            const float v0 = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
            const float v1 = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
            t->setPixel(x, y, mix(a, b, v0 + (v1 - v0) * ty));
        }
    }
    return t;
}

std::shared_ptr<const Texture> makeGradient(int width, int height, const Color& bottom, const Color& top) {
    auto t = blank(width, height, "Gradient");
    // Set before the sizes-only return, so that texture carries the same wrap mode. Repeating
    // would let filtering blend the top row into the bottom one.
    t->wrap = WrapMode::Clamp;
    if (t->sizesOnly()) return t;
    for (int y = 0; y < t->height; ++y) {
        // Dividing by height - 1 makes the first and last rows hit the exact end colours: 5 rows
        // give 0, 0.25, 0.5, 0.75 and 1. A single row takes `bottom` and avoids dividing by zero.
        const float v = t->height > 1 ? static_cast<float>(y) / static_cast<float>(t->height - 1) : 0.0f;
        const Color c = mix(bottom, top, v);
        for (int x = 0; x < t->width; ++x) t->setPixel(x, y, c);
    }
    return t;
}

std::shared_ptr<const Texture> makeRadialGlow(int size, const Color& inner, const Color& outer, float falloff) {
    auto t = blank(size, size, "RadialGlow");
    t->wrap = WrapMode::Clamp;
    if (t->sizesOnly()) return t;
    const float k = falloff > 0.0f ? falloff : 1.0f;
    const float half = 0.5f * static_cast<float>(t->width);
    for (int y = 0; y < t->height; ++y) {
        for (int x = 0; x < t->width; ++x) {
            const float dx = (x + 0.5f - half) / half;
            const float dy = (y + 0.5f - half) / half;
            // Corners lie farther than 1 from the centre; the clamp gives them plain `outer` and
            // keeps the base of pow() from going negative.
            const float d = clamp01(std::sqrt(dx * dx + dy * dy));
            // With falloff 2, a pixel halfway out is 1 - 0.25 = 0.75 of the way to `outer`.
            t->setPixel(x, y, mix(inner, outer, 1.0f - std::pow(1.0f - d, k)));
        }
    }
    return t;
}

} // namespace eng
