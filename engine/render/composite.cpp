/*
 * Flattens two RGBA8 images into one opaque picture, in place. Sizes are checked first, so a
 * mismatch leaves the top image untouched; then each top pixel is mapped to four neighbours in the
 * lower image, whose blend shows through by whatever the pixel's alpha leaves uncovered.
 */
#include "engine/render/composite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"

namespace eng {

namespace {

bool sized(const std::vector<std::uint8_t>& rgba, int w, int h) {
    return w > 0 && h > 0 && rgba.size() == std::size_t(w) * std::size_t(h) * 4;
}

// Where a pixel centre of the top falls in the stretched one: the two columns (or rows) either
// side and the weight of the second, clamped at the edges.
struct Tap {
    int a = 0;
    int b = 0;
    float t = 0.0f;
};

Tap tap(int i, int size, int underSize) {
    // Centres map to centres: 2 columns stretched to 4 put column 1 at 1.5 * 2 / 4 - 0.5 = 0.25, a
    // quarter of the way from column 0 to 1. Column 0 lands at -0.25, where both taps clamp to 0
    // and the weight no longer matters.
    const float x = (float(i) + 0.5f) * float(underSize) / float(size) - 0.5f;
    const float f = std::floor(x);
    Tap out;
    out.a = std::clamp(int(f), 0, underSize - 1);
    out.b = std::clamp(int(f) + 1, 0, underSize - 1);
    out.t = x - f;
    return out;
}

} // namespace

bool compositeOver(const std::vector<std::uint8_t>& under, int underW, int underH, std::vector<std::uint8_t>& over,
                   int width, int height) {
    if (!sized(under, underW, underH) || !sized(over, width, height)) {
        logError("composite: " + std::to_string(underW) + "x" + std::to_string(underH) + " under " +
                 std::to_string(width) + "x" + std::to_string(height) + " does not match the pixels given");
        return false;
    }
    const auto at = [&](int x, int y, int c) { return float(under[(std::size_t(y) * underW + x) * 4 + c]); };
    for (int y = 0; y < height; ++y) {
        const Tap ty = tap(y, height, underH);
        for (int x = 0; x < width; ++x) {
            const Tap tx = tap(x, width, underW);
            std::uint8_t* p = &over[(std::size_t(y) * width + x) * 4];
            const float cover = p[3] / 255.0f;
            for (int c = 0; c < 3; ++c) {
                const float top = at(tx.a, ty.a, c) + (at(tx.b, ty.a, c) - at(tx.a, ty.a, c)) * tx.t;
                const float bottom = at(tx.a, ty.b, c) + (at(tx.b, ty.b, c) - at(tx.a, ty.b, c)) * tx.t;
                const float below = top + (bottom - top) * ty.t;
                // The top colour already carries its alpha, so only the lower one is scaled; the
                // clamp catches a colour brighter than its alpha allows.
                p[c] = std::uint8_t(std::clamp(std::lround(p[c] + below * (1.0f - cover)), 0L, 255L));
            }
            p[3] = 255;
        }
    }
    return true;
}

} // namespace eng
