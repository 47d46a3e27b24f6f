#pragma once
// A font baked into a texture, for 3D text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

// One character's box in font pixels, y measured down from the top of its line.
struct Glyph {
    std::uint32_t codepoint = 0;
    Vec2 offset{0.0f}; // from the pen position to the box's top left
    Vec2 size{0.0f};
    float advance = 0.0f;
    Vec2 uvMin{0.0f}; // lower left in the texture
    Vec2 uvMax{0.0f};
};

// A font baked into one texture. The built-in one is a small pixel font covering printable
// ASCII; other fonts (baked from a TrueType file elsewhere) fill the same table.
class BitmapFont {
public:
    std::string name;
    std::shared_ptr<const Texture> texture;
    float capHeight = 7.0f;   // height of capitals and digits
    float ascent = 7.0f;      // from the line top to the baseline
    float lineHeight = 12.0f; // from one line to the next

    void addGlyph(const Glyph& g);
    // The glyph, or null when the font lacks it.
    const Glyph* find(std::uint32_t codepoint) const;
    // The glyph, or the font's stand-in ('?') when it lacks it.
    const Glyph& glyphOrFallback(std::uint32_t codepoint) const;

    static std::shared_ptr<const BitmapFont> builtin();

private:
    std::vector<Glyph> ascii_ = std::vector<Glyph>(128);
    std::vector<bool> hasAscii_ = std::vector<bool>(128, false);
    std::vector<Glyph> others_; // sorted by codepoint
    Glyph empty_;
};

// Next codepoint of UTF-8 text at `i` (advanced past it); malformed bytes read as U+FFFD.
std::uint32_t decodeUtf8(const std::string& text, std::size_t& i);

} // namespace eng
