#pragma once
// Text drawn in the 3D view with a bitmap font.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/math.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/mesh.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"

namespace eng {

// Where the text block sits relative to the object's origin; numbered as the user interface
// numbers its alignments (upper left 0 ... lower right 8).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// How lines of different widths line up inside the block.
enum class TextAlignment { Left, Center, Right };

// 3D text in the object's xy plane, readable from -z (by a camera looking along +z).
// The vertical extent used by the anchor runs from the top of the capitals on the first line to
// the baseline of the last, so digits anchored in the middle are centred on the origin.
class TextMesh : public Renderer {
public:
    // Quad of one glyph, in the object's local space.
    struct GlyphQuad {
        Vec2 min{0.0f};
        Vec2 max{0.0f};
        Vec2 uvMin{0.0f};
        Vec2 uvMax{0.0f};
    };

    TextMesh() : Renderer(RendererKind::Text) {}
    explicit TextMesh(std::string text) : Renderer(RendererKind::Text), text_(std::move(text)) {}

    // UTF-8; '\n' breaks lines; characters the font lacks show as '?'.
    void setText(std::string text);
    const std::string& text() const { return text_; }
    // Height of capitals in local units at font size 10.
    void setCharacterSize(float size);
    float characterSize() const { return characterSize_; }
    // Scales with characterSize: the capitals are characterSize * fontSize / 10 high.
    void setFontSize(int size);
    int fontSize() const { return fontSize_; }
    void setLineSpacing(float spacing);
    float lineSpacing() const { return lineSpacing_; }
    void setAnchor(TextAnchor anchor);
    TextAnchor anchor() const { return anchor_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment alignment() const { return alignment_; }
    void setColor(const Color& c) { color_ = c; }
    const Color& color() const { return color_; }
    // Null restores the built-in font.
    void setFont(std::shared_ptr<const BitmapFont> font);
    const std::shared_ptr<const BitmapFont>& font() const { return font_; }

    std::size_t glyphCount() const;
    std::size_t lineCount() const {
        glyphs();
        return lines_.size();
    }
    using GlyphList = std::vector<GlyphQuad, PoolAllocator<GlyphQuad>>;
    const GlyphList& glyphs() const;
    // Box around every glyph quad, local space (z = 0).
    Bounds localBounds() const;
    const Texture* fontTexture() const { return font_->texture.get(); }

    // Four world-space vertices per visible glyph; returns how many quads.
    std::size_t appendQuads(std::vector<QuadVertex>& out) const;

    // Unlit, alpha-blended, no fog: used when no material is set.
    static const Material& defaultMaterial();

private:
    void layout() const;

    std::string text_;
    float characterSize_ = 1.0f;
    int fontSize_ = 10;
    float lineSpacing_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    Color color_;
    std::shared_ptr<const BitmapFont> font_ = BitmapFont::builtin();

    mutable GlyphList glyphs_; // score texts come with pickups
    struct Line {
        std::size_t first = 0; // index of its first glyph quad
        float width = 0.0f;
    };
    mutable std::vector<Line, PoolAllocator<Line>> lines_;
    mutable bool dirty_ = true;
};

} // namespace eng
