#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/text_mesh.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

// Font metrics of the built-in font, in units of characterSize (the capital height).
constexpr float kAdvance = 6.0f / 7.0f; // digits advance 6 font pixels, capitals are 7 high

TextMesh& addText(RenderScene& s, const std::string& text, TextAnchor anchor) {
    GameObject& o = s.engine.createObject("Text");
    auto& t = o.addComponent<TextMesh>(text);
    t.setAnchor(anchor);
    return t;
}

// Top of the capitals and right edge of the advances, for a one-line text.
struct Box {
    float left, right, capTop, baseline;
};
Box capBox(const TextMesh& t) {
    const Bounds b = t.localBounds();
    const float cap = t.characterSize();
    return {b.min.x, b.max.x, b.max.y, b.max.y - cap};
}

TEST(RenderTextMesh, AnchorPlacesTheBlockAroundTheOrigin) {
    struct Case {
        TextAnchor anchor;
        float left;    // of a 2-character block of width 2 * kAdvance
        float capTop;  // of capitals 1 high
    };
    const float w = 2 * kAdvance;
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},        {TextAnchor::UpperCenter, -w / 2, 0},   {TextAnchor::UpperRight, -w, 0},
        {TextAnchor::MiddleLeft, 0, 0.5f},    {TextAnchor::MiddleCenter, -w / 2, 0.5f}, {TextAnchor::MiddleRight, -w, 0.5f},
        {TextAnchor::LowerLeft, 0, 1},        {TextAnchor::LowerCenter, -w / 2, 1},   {TextAnchor::LowerRight, -w, 1},
    };
    RenderScene s;
    for (const Case& c : cases) {
        TextMesh& t = addText(s, "42", c.anchor);
        const Box b = capBox(t);
        SCOPED_TRACE(static_cast<int>(c.anchor));
        EXPECT_NEAR(b.left, c.left, 1e-5f);
        EXPECT_NEAR(b.right, c.left + w, 1e-5f);
        EXPECT_NEAR(b.capTop, c.capTop, 1e-5f);
    }
}

TEST(RenderTextMesh, SizeScalesWithCharacterSizeAndFontSize) {
    RenderScene s;
    TextMesh& t = addText(s, "8", TextAnchor::LowerLeft);
    t.setCharacterSize(2.0f);
    EXPECT_NEAR(capBox(t).capTop, 2.0f, 1e-5f);
    t.setFontSize(20); // twice the default 10
    EXPECT_NEAR(capBox(t).capTop, 4.0f, 1e-5f);
    EXPECT_NEAR(capBox(t).right, 4.0f * kAdvance, 1e-5f);
}

TEST(RenderTextMesh, LinesStackDownAndAlignInsideTheBlock) {
    RenderScene s;
    TextMesh& t = addText(s, "1000\n10", TextAnchor::UpperLeft);
    t.setAlignment(TextAlignment::Right);
    ASSERT_EQ(t.glyphCount(), 6u);
    EXPECT_EQ(t.lineCount(), 2u);
    const auto& g = t.glyphs();
    // The second line is one line height (12 font pixels) lower and pushed right by two digits.
    EXPECT_NEAR(g[4].max.y - g[0].max.y, -12.0f / 7.0f, 1e-5f);
    EXPECT_NEAR(g[4].min.x - g[0].min.x, 2 * kAdvance, 1e-5f);
    EXPECT_NEAR(g[5].max.x, g[3].max.x, 1e-5f);

    t.setAnchor(TextAnchor::LowerLeft);
    // Now the baseline of the last line sits on the origin.
    EXPECT_NEAR(t.glyphs()[4].max.y, 1.0f, 1e-5f);
}

TEST(RenderTextMesh, SpacesAdvanceAndUnknownCharactersShowAsQuestionMarks) {
    RenderScene s;
    TextMesh& t = addText(s, "1 1", TextAnchor::UpperLeft);
    ASSERT_EQ(t.glyphCount(), 2u);
    const float gap = t.glyphs()[1].min.x - t.glyphs()[0].min.x;
    EXPECT_GT(gap, kAdvance);

    t.setText("\xD8\xB3" "A"); // a Persian letter the built-in font lacks, then A
    ASSERT_EQ(t.glyphCount(), 2u);
    const Glyph* q = BitmapFont::builtin()->find('?');
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(t.glyphs()[0].uvMin, q->uvMin);

    t.setText("\xff"); // malformed UTF-8: still one stand-in glyph, no crash
    EXPECT_EQ(t.glyphCount(), 1u);
}

TEST(RenderTextMesh, TextsShareOneDrawAndFollowTheirTransform) {
    RenderScene s;
    TextMesh& a = addText(s, "12", TextAnchor::MiddleCenter);
    TextMesh& b = addText(s, "345", TextAnchor::MiddleCenter);
    a.transform().setPosition({0, 0, 10});
    b.transform().setPosition({3, 0, 10});
    b.transform().setLocalScale(Vec3(0.5f));
    b.setColor({1, 0, 0, 1});
    const auto& f = s.frame();
    ASSERT_EQ(f.drawCalls(), 1);
    EXPECT_EQ(f.batches[0].count, 5u);
    EXPECT_EQ(f.batches[0].texture, BitmapFont::builtin()->texture.get());
    const auto& q = s.render.lastList().quads;
    ASSERT_EQ(q.size(), 20u);
    // b's quads sit around x = 3 at half size, in red.
    const QuadVertex& first = q[8];
    EXPECT_NEAR(first.position.z, 10.0f, 1e-5f);
    EXPECT_NEAR(first.position.x, 3.0f - 0.5f * 1.5f * kAdvance, 1e-4f);
    EXPECT_EQ(first.color, packColor({1, 0, 0, 1}));
}

TEST(RenderTextMesh, BuiltinFontHasPrintableAscii) {
    const auto font = BitmapFont::builtin();
    ASSERT_TRUE(font->texture && font->texture->valid());
    for (std::uint32_t c = 32; c < 127; ++c) {
        const Glyph* g = font->find(c);
        ASSERT_NE(g, nullptr) << c;
        EXPECT_GT(g->advance, 0.0f);
        EXPECT_LT(g->uvMin.x, g->uvMax.x);
        EXPECT_LT(g->uvMin.y, g->uvMax.y);
    }
    // Glyph '8' has ink in its atlas cell; space has none.
    auto inked = [&](const Glyph& g) {
        int n = 0;
        const auto& t = *font->texture;
        for (int y = static_cast<int>(g.uvMin.y * t.height); y < static_cast<int>(g.uvMax.y * t.height); ++y) {
            for (int x = static_cast<int>(g.uvMin.x * t.width); x < static_cast<int>(g.uvMax.x * t.width); ++x) {
                n += t.pixel(x, y).a > 0.5f;
            }
        }
        return n;
    };
    EXPECT_GT(inked(*font->find('8')), 50);
    EXPECT_EQ(inked(*font->find(' ')), 0);
}

TEST(RenderTextMesh, BadSizesAreRefused) {
    RenderScene s;
    TextMesh& t = addText(s, "1", TextAnchor::UpperLeft);
    LogCapture log;
    logSetEcho(false);
    t.setCharacterSize(-1.0f);
    t.setFontSize(0);
    logSetEcho(true);
    EXPECT_EQ(t.characterSize(), 1.0f);
    EXPECT_EQ(t.fontSize(), 10);
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace
} // namespace eng::test
