/*
 * Turns a string into textured quads, first in local space and then, on request, as world-space
 * vertices. Setters that affect the shape of the text store a value and raise dirty_; the next
 * glyphs() call runs layout(), and glyphCount(), localBounds() and appendQuads() all go through
 * it. layout() places glyphs in font pixels, then applies anchor, alignment and scale in a second
 * pass, once the line widths are known. Colour and transform enter in appendQuads(), so changing
 * them needs no new layout.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace eng {

const Material& TextMesh::defaultMaterial() {
    static const Material m = [] {
        Material d;
        d.name = "DefaultText";
        d.unlit = true;
        d.blend = BlendMode::Alpha;
        d.fog = false;
        return d;
    }();
    return m;
}

void TextMesh::setText(std::string text) {
    // Equal text keeps the finished layout, so setting it repeatedly costs a comparison and no
    // rebuild.
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void TextMesh::setCharacterSize(float size) {
    // The negated comparison also catches NaN. Zero passes: the quads then shrink to nothing but
    // still count as glyphs.
    if (!(size >= 0.0f) || !std::isfinite(size)) {
        logError("text mesh character size must be a finite value >= 0; kept " + std::to_string(characterSize_));
        return;
    }
    characterSize_ = size;
    dirty_ = true;
}

void TextMesh::setFontSize(int size) {
    if (size <= 0) {
        logError("text mesh font size must be positive; kept " + std::to_string(fontSize_));
        return;
    }
    fontSize_ = size;
    dirty_ = true;
}

void TextMesh::setLineSpacing(float spacing) {
    if (!std::isfinite(spacing)) return;
    lineSpacing_ = spacing;
    dirty_ = true;
}

void TextMesh::setAnchor(TextAnchor anchor) {
    anchor_ = anchor;
    dirty_ = true;
}

void TextMesh::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    dirty_ = true;
}

void TextMesh::setFont(std::shared_ptr<const BitmapFont> font) {
    // layout() and fontTexture() dereference font_ without a check, so null must not be stored.
    font_ = font ? std::move(font) : BitmapFont::builtin();
    dirty_ = true;
}

std::size_t TextMesh::glyphCount() const { return glyphs().size(); }

const TextMesh::GlyphList& TextMesh::glyphs() const {
    if (dirty_) layout();
    return glyphs_;
}

void TextMesh::layout() const {
    dirty_ = false;
    glyphs_.clear();
    const BitmapFont& f = *font_;
    // Local units per font pixel. With characterSize 1, fontSize 20 and capHeight 14 it is 2 / 14,
    // so capitals stand 2 units high. A zero capHeight gives scale 0 instead of a division by
    // zero.
    const float scale = f.capHeight > 0.0f ? characterSize_ * static_cast<float>(fontSize_) / 10.0f / f.capHeight : 0.0f;
    const float lineStep = f.lineHeight * lineSpacing_;

    // First pass: glyph boxes at the pen positions, one line after another, in font pixels
    // (y down from the top of the first line); remember where each line starts and its width.
    auto& lines = lines_;
    lines.clear();
    // One line exists even for empty text, which keeps lines.size() - 1 below from wrapping
    // around.
    lines.push_back({0, 0.0f});
    float penX = 0.0f;
    float top = 0.0f;
    for (std::size_t i = 0; i < text_.size();) {
        const std::uint32_t cp = decodeUtf8(text_, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            lines.back().width = penX;
            lines.push_back({glyphs_.size(), 0.0f});
            penX = 0.0f;
            top += lineStep;
            continue;
        }
        const Glyph& g = f.glyphOrFallback(cp);
        // Blank glyphs get no quad but still advance the pen, so glyph indices do not match
        // character indices.
        if (g.size.x > 0.0f && g.size.y > 0.0f && cp != ' ') {
            GlyphQuad q;
            // Flips y to point up: with top 0, offset.y 2 and size.y 7 the box spans -9 to -2.
            q.min = Vec2(penX + g.offset.x, -(top + g.offset.y + g.size.y));
            q.max = Vec2(penX + g.offset.x + g.size.x, -(top + g.offset.y));
            q.uvMin = g.uvMin;
            q.uvMax = g.uvMax;
            glyphs_.push_back(q);
        }
        penX += g.advance;
    }
    lines.back().width = penX;

    float blockWidth = 0.0f;
    for (const Line& l : lines) blockWidth = std::max(blockWidth, l.width);
    // From the cap top of the first line to the baseline of the last.
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineStep + f.capHeight;
    // Relies on the enum's row-by-row order: MiddleRight is 5, giving column 2 and row 1.
    const int col = static_cast<int>(anchor_) % 3;
    const int row = static_cast<int>(anchor_) / 3;
    const float left = col == 0 ? 0.0f : (col == 1 ? -0.5f * blockWidth : -blockWidth);
    const float capTop = row == 0 ? 0.0f : (row == 1 ? 0.5f * blockHeight : blockHeight);
    // The block's cap top sits at y = capTop; the glyph boxes' y = 0 is the first line's top,
    // which lies ascent - capHeight above the capitals.
    const float lineTopY = capTop + (f.ascent - f.capHeight);

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::size_t end = li + 1 < lines.size() ? lines[li + 1].first : glyphs_.size();
        // In a block 40 wide, a line of 30 has slack 10 and moves by 0, 5 or 10 for left, centre
        // or right.
        const float slack = blockWidth - lines[li].width;
        const float shift = alignment_ == TextAlignment::Left ? 0.0f : (alignment_ == TextAlignment::Center ? 0.5f * slack : slack);
        for (std::size_t k = lines[li].first; k < end; ++k) {
            GlyphQuad& q = glyphs_[k];
            q.min = Vec2((q.min.x + left + shift) * scale, (q.min.y + lineTopY) * scale);
            q.max = Vec2((q.max.x + left + shift) * scale, (q.max.y + lineTopY) * scale);
        }
    }
}

Bounds TextMesh::localBounds() const {
    const auto& g = glyphs();
    if (g.empty()) return Bounds{};
    // Starts from a real quad, so the box is not stretched to a default one's corners.
    Bounds b{Vec3(g[0].min, 0.0f), Vec3(g[0].max, 0.0f)};
    for (const GlyphQuad& q : g) {
        b.min = glm::min(b.min, Vec3(q.min, 0.0f));
        b.max = glm::max(b.max, Vec3(q.max, 0.0f));
    }
    return b;
}

std::size_t TextMesh::appendQuads(std::vector<QuadVertex>& out) const {
    const auto& g = glyphs();
    const Mat4& m = transform().localToWorld();
    const std::uint32_t c = packColor(color_);
    auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
    const std::size_t base = out.size();
    // Grow before taking the pointer, since resizing can move the storage. Vertices already in the
    // vector stay in front of the new ones.
    out.resize(base + 4 * g.size());
    QuadVertex* v = out.data() + base;
    for (const GlyphQuad& q : g) {
        v[0] = QuadVertex{at(q.min.x, q.min.y), Vec2(q.uvMin.x, q.uvMin.y), c};
        v[1] = QuadVertex{at(q.min.x, q.max.y), Vec2(q.uvMin.x, q.uvMax.y), c};
        v[2] = QuadVertex{at(q.max.x, q.max.y), Vec2(q.uvMax.x, q.uvMax.y), c};
        v[3] = QuadVertex{at(q.max.x, q.min.y), Vec2(q.uvMax.x, q.uvMin.y), c};
        v += 4;
    }
    return g.size();
}

} // namespace eng
