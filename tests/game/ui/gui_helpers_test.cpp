// The immediate-mode helpers, read back from the UI module's draw lists and drawn texts.
#include <gtest/gtest.h>

#include <imgui.h>

#include <chrono>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/texture.h"
#include "engine/runtime/headless.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui.h"
#include "game/ui/general_helper.h"
#include "game/ui/progress_bar.h"
#include "game/ui/scroll_points.h"

namespace {

using namespace std::chrono_literals;

// One drawn rectangle as read back from the vertex buffer. The colour is that of the top-left
// vertex, and the texture is the id given to the draw command.
struct Quad {
    eng::Rect rect;
    eng::Vec2 uv0, uv1; // top-left and bottom-right corners' texture coordinates
    ImU32 color;
    const void* texture;
};

// Runs `draw` in an onGUI hook.
class Drawer : public eng::Component {
public:
    // May be left empty, in which case the hook draws nothing.
    std::function<void()> draw;
    void onGUI() override {
        if (draw) draw();
    }
};

// Has a size but no pixels. That is enough here, since the textures are told apart by address when
// the quads are read back.
eng::TexturePtr texture(int w = 8, int h = 8) {
    auto t = std::make_shared<eng::Texture>();
    t->width = w;
    t->height = h;
    return t;
}

// Packs the colour with ImGui's own conversion, so the expected value is rounded to 8 bits per
// channel the same way as the drawn one.
ImU32 rgba(float r, float g, float b, float a) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a));
}

struct Helpers : ::testing::Test {
    std::unique_ptr<eng::Engine> engine = eng::makeHeadlessEngine(); // 1280 x 720
    eng::UI& ui = engine->module<eng::UI>();

    // Textured quads of the last frame in draw order, font glyphs left out.
    std::vector<Quad> quads() const {
        // Rebuilds rectangles from the index and vertex buffers. A missing draw list gives an
        // empty result.
        std::vector<Quad> out;
        const ImDrawData* d = ui.drawData();
        const void* font = ImGui::GetIO().Fonts ? ImGui::GetIO().Fonts->TexID : nullptr;
        for (int l = 0; d && l < d->CmdListsCount; ++l) {
            const ImDrawList* list = d->CmdLists[l];
            for (const ImDrawCmd& c : list->CmdBuffer) {
                // Text is drawn from the font atlas, so commands using that texture are glyphs,
                // not images.
                if (c.TextureId == font || c.TextureId == nullptr) continue;
                // A rectangle is two triangles, thus six indices per step.
                for (unsigned k = 0; k + 6 <= c.ElemCount; k += 6) {
                    // ImGui writes a rectangle's indices as 0, 1, 2, 0, 2, 3 from the top-left
                    // corner clockwise. The first index is therefore the top-left and the third
                    // the bottom-right, and those two give position, size and texture range.
                    const ImDrawVert& a = list->VtxBuffer[list->IdxBuffer[c.IdxOffset + k] + c.VtxOffset];
                    const ImDrawVert& b = list->VtxBuffer[list->IdxBuffer[c.IdxOffset + k + 2] + c.VtxOffset];
                    out.push_back({{a.pos.x, a.pos.y, b.pos.x - a.pos.x, b.pos.y - a.pos.y},
                                   {a.uv.x, a.uv.y}, {b.uv.x, b.uv.y}, a.col, c.TextureId});
                }
            }
        }
        return out;
    }
    // The callback runs later, during engine frames, so whatever it captures by reference must
    // outlive the last frame run.
    Drawer& drawer(std::function<void()> draw) {
        auto& d = engine->createObject("Drawer").addComponent<Drawer>();
        d.draw = std::move(draw);
        return d;
    }
};

// Fields are minutes, seconds and hundredths, cut rather than rounded: 65.078 s is 1 min, 5 s and
// 7.8 hundredths, shown as 07, and 59.999 s stays at 59 : 99 instead of carrying over.
TEST(GeneralHelper, TimeToString) {
    struct Case {
        std::chrono::duration<double> t;
        const char* text;
    };
    const Case cases[] = {
        {0s, "00 : 00 : 00"},
        {65.078s, "01 : 05 : 07"},
        {1h + 2min, "02 : 00 : 00"}, // the hour is dropped
        {59min + 59.999s, "59 : 59 : 99"},
        {12.5s, "00 : 12 : 50"},
        {1.01s, "00 : 01 : 01"},
    };
    for (const Case& c : cases) EXPECT_EQ(GeneralHelper::TimeToString(c.t), c.text) << c.t.count();
}

TEST(GeneralHelper, HDistanceIgnoresHeightAndRaycastAllTakesTheNearest) {
    // The height difference of 7 is left out: 3 across and 4 ahead give 5.
    EXPECT_FLOAT_EQ(GeneralHelper::HDistance({0, 5, 0}, {3, -2, 4}), 5.0f);
    auto engine = eng::makeHeadlessEngine();
    // Created out of order so that the first or last created is not the nearest. The name uses the
    // whole part of z, so the sphere at 3.5 is Hit3.
    for (float z : {5.5f, 3.5f, 4.5f}) {
        eng::GameObject& o = engine->createObject("Hit" + std::to_string(static_cast<int>(z)));
        o.transform().setPosition({0, 0, z});
        o.addComponent<eng::SphereCollider>().setRadius(0.5f);
    }
    eng::RaycastHit hit;
    ASSERT_TRUE(GeneralHelper::RaycastAll(*engine, {{0, 0, 0}, {0, 0, 1}}, 100.0f, hit));
    // The ray meets the sphere's surface, not its centre: 3.5 - 0.5 = 3.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
    EXPECT_EQ(hit.collider->gameObject().name(), "Hit3");
    // The nearest surface is at 3, beyond this limit of 2. The miss must also clear the hit left
    // over from the call before.
    EXPECT_FALSE(GeneralHelper::RaycastAll(*engine, {{0, 0, 0}, {0, 0, 1}}, 2.0f, hit));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(Helpers, ShadowedLabelAndTextureRows) {
    const auto dot = texture();
    drawer([&] {
        GeneralHelper::DrawShadowText({100, 50, 300, 40}, "Hi", {1, 1, 1, 0.5f});
        GeneralHelper::DrawShadowTextFactorCenter({0.5f, 0.5f}, {0.5f, 0.1f}, "Mid", {1, 0, 0, 1});
        // The helpers tint through the shared GUI colour and must put it back to white, or later
        // drawing would be tinted too.
        EXPECT_EQ(eng::gui::color(), (eng::Color{1, 1, 1, 1}));
        GeneralHelper::DrawTextureQue({0.1f, 0.5f}, {0.05f, 0.1f}, {0.1f, 0}, 0, dot.get());
        GeneralHelper::DrawTextureQue({0.1f, 0.5f}, {0.05f, 0.1f}, {0.1f, 0}, 3, dot.get());
    });
    engine->frame();
    const auto texts = ui.drawnTexts();
    // Each label is drawn twice, shadow first, so that the text lies on top.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].rect, (eng::Rect{103, 53, 300, 40})); // the shadow, 3 px right and down
    EXPECT_EQ(texts[0].color, (eng::Color{0, 0, 0, 0.35f}));
    EXPECT_EQ(texts[1].rect, (eng::Rect{100, 50, 300, 40}));
    EXPECT_EQ(texts[1].color, (eng::Color{1, 1, 1, 0.5f}));
    // The fractions are scaled by 1280 x 720: the size is 640 x 72 and the centre (640, 360),
    // which puts the top-left corner at (320, 324).
    EXPECT_EQ(texts[3].rect, (eng::Rect{320, 324, 640, 72}));
    EXPECT_EQ(texts[2].rect, (eng::Rect{321, 325, 640, 72})); // 1 px for the fraction forms
    const auto q = quads();
    ASSERT_EQ(q.size(), 3u); // count 0 drew nothing
    for (int i = 0; i < 3; ++i) {
        // The centres step by a tenth of the width: 128, 256 and 384.
        EXPECT_NEAR(q[i].rect.center().x, (0.1f + 0.1f * i) * 1280, 0.01f);
        EXPECT_NEAR(q[i].rect.width, 64.0f, 0.01f);
    }
}

TEST_F(Helpers, PageDotsAreCentredOnThePositionWithOneSelected) {
    const auto normal = texture(), selected = texture(), front = texture();
    eng::GameObject& row = engine->createObject("Dots");
    row.transform().setPosition({0.5f, 0.9f, 0});
    row.transform().setLocalScale({0.02f, 0.03f, 1});
    auto& dots = row.addComponent<ScrollPoints>();
    dots.NormalPointImage = normal;
    dots.SelectedPointImage = selected;
    dots.CurrentPoint = 1;
    // Drawn earlier at depth 0, it still covers the dots at depth 7.
    drawer([&] { eng::gui::texture({0, 0, 10, 10}, front.get()); });
    engine->frame();
    auto q = quads();
    // Four dots plus the front texture.
    ASSERT_EQ(q.size(), 5u);
    // Four dots 0.1 apart span 0.3, so centring them on 0.5 puts the first at 0.35.
    const float centres[] = {0.35f, 0.45f, 0.55f, 0.65f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q[i].rect.center().x, centres[i] * 1280, 0.01f) << i;
        EXPECT_NEAR(q[i].rect.center().y, 0.9f * 720, 0.01f) << i;
        EXPECT_EQ(q[i].texture, i == 1 ? selected.get() : normal.get()) << i;
    }
    EXPECT_EQ(q[4].texture, front.get());
    // One past the last index, 3: no dot is highlighted and nothing else changes.
    dots.CurrentPoint = 4;
    engine->frame();
    q = quads();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i].texture, normal.get()) << i;
}

TEST_F(Helpers, ProgressBarSlidesToItsAmountAndCutsTheFill) {
    const auto back = texture(), fill = texture();
    eng::GameObject& o = engine->createObject("Bar");
    o.transform().setPosition({0.5f, 0.5f, 0});
    o.transform().setLocalScale({0.5f, 0.1f, 1});
    auto& bar = o.addComponent<ProgressBar>();
    bar.BarBack1 = back;
    bar.Bar1 = fill;
    bar.StartColor = {0, 1, 0, 1};
    bar.EndColor = {1, 0, 0, 1};
    bar.Amount = 0.5f;
    // The first frame takes over Amount directly, so a bar does not fill up from zero when it
    // appears.
    engine->frame(); // start: no slide
    EXPECT_FLOAT_EQ(bar.TempAmount, 0.5f);
    bar.Amount = 1.0f;
    float previous = bar.TempAmount;
    for (int i = 0; i < 60; ++i) {
        engine->frame();
        // The shown amount must grow on each frame of the slide; a step that stalls before the
        // target fails here.
        EXPECT_GT(bar.TempAmount, previous);
        EXPECT_LE(bar.TempAmount, 1.0f); // never overshoots
        previous = bar.TempAmount;
    }
    // In one second the gap shrinks from 0.5 to about 0.02, so the slide slows as it nears the
    // target.
    EXPECT_NEAR(bar.TempAmount, 0.98f, 0.005f);

    struct Case {
        float amount;
        bool vertical;
        eng::Rect rect;
        eng::Vec2 uv0, uv1;
        ImU32 color;
    };
    // The bar spans (320, 324) to (960, 396); v is up, so the quad's top edge reads v = 1.
    const Case cases[] = {
        {0.0f, false, {320, 324, 0, 72}, {0, 1}, {0, 0}, rgba(1, 0, 0, 1)},
        {1.0f, false, {320, 324, 640, 72}, {0, 1}, {1, 0}, rgba(0, 1, 0, 1)},
        {0.25f, false, {320, 324, 160, 72}, {0, 1}, {0.25f, 0}, rgba(0.75f, 0.25f, 0, 1)},
        {0.25f, true, {320, 378, 640, 18}, {0, 0.25f}, {1, 0}, rgba(0.75f, 0.25f, 0, 1)},
    };
    for (const Case& c : cases) {
        bar.Amount = c.amount;
        // Set together with Amount so that there is no distance to slide and the next frame shows
        // the exact value.
        bar.TempAmount = c.amount;
        bar.Vertical = c.vertical;
        engine->frame();
        const auto q = quads();
        // Holds for an amount of 0 too, where the fill is still emitted with zero width.
        ASSERT_EQ(q.size(), 2u);
        EXPECT_EQ(q[0].texture, back.get());
        EXPECT_EQ(q[0].rect, (eng::Rect{320, 324, 640, 72}));
        EXPECT_EQ(q[1].texture, fill.get());
        EXPECT_NEAR(q[1].rect.x, c.rect.x, 0.01f) << c.amount;
        EXPECT_NEAR(q[1].rect.y, c.rect.y, 0.01f) << c.amount;
        EXPECT_NEAR(q[1].rect.width, c.rect.width, 0.01f) << c.amount;
        EXPECT_NEAR(q[1].rect.height, c.rect.height, 0.01f) << c.amount;
        EXPECT_NEAR(q[1].uv0.x, c.uv0.x, 1e-5f);
        EXPECT_NEAR(q[1].uv0.y, c.uv0.y, 1e-5f);
        EXPECT_NEAR(q[1].uv1.x, c.uv1.x, 1e-5f);
        EXPECT_NEAR(q[1].uv1.y, c.uv1.y, 1e-5f);
        EXPECT_EQ(q[1].color, c.color) << c.amount;
    }
}

} // namespace
