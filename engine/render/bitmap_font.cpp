/*
 * Keeps glyphs in a table keyed by codepoint, bakes the built-in font into such a table, and
 * decodes UTF-8 text into the codepoints to look up. Codepoints below 128 index a flat array, with
 * a flag telling present from absent; the rest sit in a vector that addGlyph keeps sorted, since
 * find searches it by halves. The built-in font is drawn once, on the first request, and shared
 * from then on.
 */
#include "engine/render/bitmap_font.h"

#include <algorithm>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace eng {

void BitmapFont::addGlyph(const Glyph& g) {
    if (g.codepoint < 128) {
        ascii_[g.codepoint] = g;
        hasAscii_[g.codepoint] = true;
        return;
    }
    auto it = std::lower_bound(others_.begin(), others_.end(), g.codepoint,
                               [](const Glyph& a, std::uint32_t cp) { return a.codepoint < cp; });
    if (it != others_.end() && it->codepoint == g.codepoint) {
        *it = g;
    } else {
        // Inserting at the lower bound keeps the order find() relies on. It can move other
        // entries, so pointers from find() to glyphs at 128 and above do not outlive an addGlyph.
        others_.insert(it, g);
    }
}

const Glyph* BitmapFont::find(std::uint32_t cp) const {
    if (cp < 128) return hasAscii_[cp] ? &ascii_[cp] : nullptr;
    auto it = std::lower_bound(others_.begin(), others_.end(), cp,
                               [](const Glyph& a, std::uint32_t c) { return a.codepoint < c; });
    return (it != others_.end() && it->codepoint == cp) ? &*it : nullptr;
}

// Tries the glyph, then '?', then an empty glyph with no size and no advance, so even a font
// without glyphs yields a valid reference.
const Glyph& BitmapFont::glyphOrFallback(std::uint32_t cp) const {
    if (const Glyph* g = find(cp)) return *g;
    if (const Glyph* q = find('?')) return *q;
    return empty_;
}

std::shared_ptr<const BitmapFont> BitmapFont::builtin() {
    static const std::shared_ptr<const BitmapFont> font = [] {
        // Rasterise stb's segment font (quads on a pixel grid) into an atlas, each font pixel a
        // 4x4 block so bilinear filtering keeps the edges crisp when the text is scaled up.
        constexpr int kScale = 4;
        constexpr int kPad = 4;
        constexpr int kRows = 10; // capitals rows 0..6, descenders to 9
        constexpr int kMaxAdvance = 10;
        constexpr int kCellW = kMaxAdvance * kScale + 2 * kPad;
        constexpr int kCellH = kRows * kScale + 2 * kPad;
        constexpr int kSize = 512;
        // Cells are 10 * 4 + 2 * 4 = 48 texels each way, so 10 fit in a row of 512; the 95
        // characters take 10 rows, 480 texels. A bigger scale or pad needs this sum done again.
        constexpr int kPerRow = kSize / kCellW;

        auto f = std::make_shared<BitmapFont>();
        f->name = "Builtin";
        auto tex = std::make_shared<Texture>(kSize, kSize, Color{1, 1, 1, 0});
        tex->name = "BuiltinFont";
        tex->filter = FilterMode::Bilinear;
        tex->wrap = WrapMode::Clamp;

        static char quads[64 * 1024];
        for (int c = 32; c < 127; ++c) {
            const int idx = c - 32;
            const int cellX = (idx % kPerRow) * kCellW + kPad;
            // Texel rows count upwards, font rows downwards. 'A' has index 33, so column 3 of row
            // 3: cellX is 3 * 48 + 4 = 148 and cellTop is 511 - 148 = 363.
            const int cellTop = kSize - 1 - ((idx / kPerRow) * kCellH + kPad); // texel row of font row 0
            char text[2] = {static_cast<char>(c), 0};
            const int n = stb_easy_font_print(0.0f, 0.0f, text, nullptr, quads, sizeof(quads));
            for (int q = 0; q < n; ++q) {
                // stb writes 16 bytes per vertex and four vertices per quad; the first and third
                // are opposite corners, enough to fill the box.
                const auto* v0 = reinterpret_cast<const float*>(quads + q * 64);
                const auto* v2 = reinterpret_cast<const float*>(quads + q * 64 + 32);
                for (int fy = static_cast<int>(v0[1]); fy < static_cast<int>(v2[1]) && fy < kRows; ++fy) {
                    for (int fx = static_cast<int>(v0[0]); fx < static_cast<int>(v2[0]) && fx < kMaxAdvance; ++fx) {
                        for (int sy = 0; sy < kScale; ++sy) {
                            for (int sx = 0; sx < kScale; ++sx) {
                                tex->setPixel(cellX + fx * kScale + sx, cellTop - (fy * kScale + sy), Color{1, 1, 1, 1});
                            }
                        }
                    }
                }
            }
            const float advance = static_cast<float>(stb_easy_font_charinfo[idx].advance & 15);
            Glyph g;
            g.codepoint = static_cast<std::uint32_t>(c);
            g.advance = advance;
            g.offset = Vec2(0.0f);
            g.size = Vec2(advance, static_cast<float>(kRows));
            const float left = static_cast<float>(cellX);
            const float top = static_cast<float>(cellTop + 1); // texel edge above font row 0
            g.uvMin = Vec2(left / kSize, (top - kRows * kScale) / kSize);
            g.uvMax = Vec2((left + advance * kScale) / kSize, top / kSize);
            f->addGlyph(g);
        }
        f->texture = tex;
        return std::shared_ptr<const BitmapFont>(f);
    }();
    return font;
}

// The lead byte is read without a check, so the caller keeps i below s.size().
std::uint32_t decodeUtf8(const std::string& s, std::size_t& i) {
    constexpr std::uint32_t kBad = 0xfffd;
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    std::uint32_t cp = 0;
    if ((b0 & 0xe0) == 0xc0) {
        extra = 1;
        cp = b0 & 0x1f;
    } else if ((b0 & 0xf0) == 0xe0) {
        extra = 2;
        cp = b0 & 0x0f;
    } else if ((b0 & 0xf8) == 0xf0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return kBad;
    }
    for (int k = 0; k < extra; ++k) {
        // A missing or wrong continuation byte is not consumed, so the next call starts on it. A
        // whole sequence, e2 82 ac, builds up as 2, 0x82, 0x20ac.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return kBad;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}

} // namespace eng
