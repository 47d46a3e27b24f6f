#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/textures.h"
#include "engine/ui/font.h"
#include "engine/ui/font_library.h"
#include "engine/ui/gui.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

// Draws two labels and a texture in its immediate-mode hook.
class Hud : public eng::Component {
public:
    eng::TexturePtr texture = eng::makeSolidTexture({1, 0, 0, 1});
    void onGUI() override {
        eng::gui::setDepth(7);
        eng::gui::setColor({0, 1, 0, 1});
        eng::gui::label({10, 10, 300, 40}, "deep");
        eng::gui::setDepth(0);
        eng::gui::label({10, 60, 300, 40}, "front");
        eng::gui::setColor({1, 1, 1, 1});
        eng::gui::texture({0, 0, 16, 16}, texture);
    }
};

TEST_F(UiTest, TextWidgetIsRecordedWithItsStringAndBox) {
    // The in-run score label: digits, then Persian presentation forms in display order.
    const std::string label = "42  : \uFE96\uFED3\uFE8E\uFEB4\uFEE3";
    eng::RectTransform& rt = widget("Score");
    rt.sizeDelta = {400, 60};
    auto& text = rt.gameObject().addComponent<eng::Text>(label);
    text.fontSize = 30;
    text.alignment = eng::TextAnchor::MiddleRight;
    input().setScreenSize(2560, 1440);
    engine->frame();

    ASSERT_EQ(ui->drawnTextCount(), 1u);
    const eng::DrawnText& t = ui->drawnTexts()[0];
    EXPECT_EQ(t.text, label);
    EXPECT_FALSE(t.immediate);
    EXPECT_EQ(t.object, &rt.gameObject());
    EXPECT_FLOAT_EQ(t.pixelSize, 60.0f); // canvas units doubled on a 2560 x 1440 screen
    EXPECT_EQ(t.rect, (eng::Rect{880, 660, 800, 120}));
    EXPECT_EQ(ui->findText("42"), &t);

    // Right-aligned: the last glyph ends at the right edge of the box.
    const ImDrawList* list = ui->drawData()->CmdLists[0];
    ASSERT_GT(list->VtxBuffer.Size, 4 * 7);
    float maxX = 0.0f;
    for (const ImDrawVert& v : list->VtxBuffer) maxX = std::max(maxX, v.pos.x);
    EXPECT_NEAR(maxX, 1680.0f, 6.0f);

    // Rewriting the text shows the new one next frame; an empty text draws nothing.
    text.setText("");
    engine->frame();
    EXPECT_EQ(ui->drawnTextCount(), 0u);
}

TEST_F(UiTest, ImmediateLabelsSortByDepthOverTheCanvas) {
    widget("Under").gameObject().addComponent<eng::Text>("widget");
    engine->createObject("Hud").addComponent<Hud>();
    engine->frame();
    engine->frame();
    ASSERT_EQ(ui->drawnTextCount(), 3u);
    EXPECT_EQ(ui->drawnTexts()[0].text, "widget");
    EXPECT_EQ(ui->drawnTexts()[1].text, "deep"); // depth 7 drawn first, under depth 0
    EXPECT_EQ(ui->drawnTexts()[2].text, "front");
    EXPECT_TRUE(ui->drawnTexts()[2].immediate);
    EXPECT_EQ(ui->drawnTexts()[1].color, (eng::Color{0, 1, 0, 1}));
    // The texture went in with its own id, as `const eng::Texture*`.
    bool found = false;
    const ImDrawList* list = ui->drawData()->CmdLists[0];
    for (const ImDrawCmd& c : list->CmdBuffer) {
        found = found || c.TextureId == static_cast<ImTextureID>(const_cast<eng::Texture*>(
                                            engine->find("Hud")->getComponent<Hud>()->texture.get()));
    }
    EXPECT_TRUE(found);
}

TEST(UiOutsidePass, GuiCallsOutsideThePassAreIgnored) {
    eng::gui::label({0, 0, 10, 10}, "nowhere"); // no crash, one warning
    EXPECT_EQ(eng::gui::screenWidth(), 0);
}

TEST(UiFont, AtlasHoldsLatinAndArabicPresentationForms) {
    const eng::Font& f = eng::defaultFont();
    for (std::uint32_t cp : {0x41u, 0x7Au, 0x30u, 0xFE96u, 0xFED3u, 0xFE8Eu, 0xFEB4u, 0xFEE3u, 0xFB8Au, 0x0627u}) {
        EXPECT_TRUE(f.hasGlyph(cp)) << std::hex << cp;
    }
    EXPECT_FALSE(f.hasGlyph(0x4E2Du)); // CJK is not baked
    EXPECT_FALSE(eng::findFontFile("NotoSansArabic-Regular.ttf").empty());
    const eng::TexturePtr& atlas = eng::fontAtlasTexture();
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->valid());
    EXPECT_GT(f.measure("\uFE96\uFED3", 36.0f).x, 10.0f);
}

TEST(UiFont, AtlasTextureIsImGuisOwnRgbaImage) {
    const eng::TexturePtr& atlas = eng::fontAtlasTexture();
    ASSERT_TRUE(atlas && atlas->valid());
    eng::FontLibrary& lib = eng::FontLibrary::get();
    const std::lock_guard<std::recursive_mutex> hold(lib.lock);
    unsigned char* rgba = nullptr;
    int w = 0, h = 0;
    lib.atlas.GetTexDataAsRGBA32(&rgba, &w, &h);
    ASSERT_EQ(w, atlas->width);
    ASSERT_EQ(h, atlas->height);
    EXPECT_TRUE(std::equal(atlas->pixels.begin(), atlas->pixels.end(), rgba));
}

// Pairs of one nominal size: each script's reference letters (capital H and alef; x and heh, the
// body of each script), and game labels as the sheets store them (Persian joined, in display
// order) whose Persian has a full-height letter; `compare` off for the labels that have none
// (their letters are all body height, as "menu" in lower case would be).
struct LabelPair {
    const char* english;
    const char* persian;
    bool compare = true;
};
constexpr LabelPair kLabels[] = {
    {"H", "\u0627"},
    {"x", "\u0647"},
    {"PLAY", "\uFBFC\uFEAF\uFE8E\uFE91"},
    {"RETRY", "\uFEE9\uFEAD\uFE8E\uFE91\uFEED\uFEA9"},
    {"CONTINUE", "\uFEEA\uFEE3\uFE8D\uFEA9\uFE8D"},
    {"BIKES", "\uFE8E\uFEEB\uFEAD\uFEEE\uFEE7\uFEEE\uFEE3"},
    {"MENU", "\uFEEE\uFEE8\uFEE3", false},
    {"EXIT", "\uFE9D\uFEED\uFEAE\uFEA7", false},
};

TEST_F(UiTest, PersianLabelsStandAsTallAsEnglishOnesAndKeepInTheirLine) {
    // One nominal size, one box a line tall: the letters above the baseline (Latin capitals,
    // the tallest Arabic letters and dots) come out alike, and Arabic descenders stay in the box.
    constexpr float kSize = 40.0f;
    const eng::Rect box{0, 0, 600, kSize};
    for (const LabelPair& pair : kLabels) {
        ui->drawText(nullptr, kSize, box, eng::TextAnchor::MiddleCenter, {1, 1, 1, 1}, pair.english, 0, false, nullptr);
        ui->drawText(nullptr, kSize, box, eng::TextAnchor::MiddleCenter, {1, 1, 1, 1}, pair.persian, 0, false, nullptr);
    }
    ASSERT_EQ(ui->drawnTextCount(), 2 * std::size(kLabels));
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        const eng::DrawnText& en = ui->drawnTexts()[2 * i];
        const eng::DrawnText& fa = ui->drawnTexts()[2 * i + 1];
        const float enHeight = en.baseline - en.ink.y;
        const float faHeight = fa.baseline - fa.ink.y;
        SCOPED_TRACE(kLabels[i].english);
        EXPECT_GT(enHeight, kSize * 0.3f);
        if (kLabels[i].compare) EXPECT_NEAR(faHeight / enHeight, 1.0f, 0.15f);
        EXPECT_GE(fa.ink.y, box.y - 1.0f);
        EXPECT_LE(fa.ink.yMax(), box.yMax() + 1.0f);
        EXPECT_LE(en.ink.yMax(), box.yMax() + 1.0f);
    }
}

} // namespace

namespace {

// A font file that is there but cannot be read (an I/O error, here the kernel's for reading an
// unmapped address), or is no font: the face falls back to the built-in one instead of stopping
// in ImGui's assertion.
TEST(UiFont, AFileThatCannotBeOpenedOrReadFallsBackToTheBuiltInFont) {
    const std::string notAFont = ::testing::TempDir() + "skyvane-not-a-font.ttf";
    {
        std::FILE* f = std::fopen(notAFont.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("this is no TrueType file, only text pretending to be one", f);
        std::fclose(f);
    }
    std::vector<std::string> paths = {notAFont};
#ifndef __EMSCRIPTEN__
    paths.push_back("/proc/self/mem"); // no such file in the browser build's file system
#endif
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        eng::LogCapture log;
        const eng::Font* font = eng::addFont("broken " + path, {{path, false}}, 20.0f);
        ASSERT_NE(font, nullptr);
        EXPECT_GT(font->measure("RIDE", 20.0f).x, 10.0f);
        EXPECT_EQ(log.count("cannot read '" + path + "'"), 1u);
        EXPECT_EQ(log.count("built-in font"), 1u);
    }
    std::remove(notAFont.c_str());
}

} // namespace
