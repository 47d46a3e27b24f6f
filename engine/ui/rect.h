#pragma once
// Rectangles on the screen and in textures.
#include "engine/core/math.h"

namespace eng {

// An axis-aligned rectangle: left, top (or bottom, by context), width and height.
// Screen rectangles are pixels from the top-left corner, y down; texture rectangles are
// fractions of the texture, v up (row 0 of a Texture is its bottom).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a touch on the border of a button counts.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

} // namespace eng
