// The raw-image widget, the grid layout and particle bursts in the screen layer.
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/render/texture.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_burst.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

namespace {

// Adds a view of the frame's draw commands, so that tests can tell which textures were drawn and
// in what order.
class Widgets : public UiTest {
protected:
    // Draw commands of the last frame's background list, each with its texture id.
    std::vector<ImDrawCmd> commands() const {
        std::vector<ImDrawCmd> out;
        const ImDrawData* d = ui->drawData();
        for (int i = 0; d && i < d->CmdListsCount; ++i) {
            for (const ImDrawCmd& c : d->CmdLists[i]->CmdBuffer) {
                // Commands without indices draw nothing and would upset the command counts
                // compared in the tests.
                if (c.ElemCount > 0) out.push_back(c);
            }
        }
        return out;
    }
};

TEST_F(Widgets, RawImageDrawsItsTextureStretchedOrNothing) {
    auto tex = std::make_shared<eng::Texture>();
    // The texture is 2:1 and the box 3:1, so keeping the aspect would show: the quad would be 200
    // wide and start at x = 540 instead of 490.
    tex->width = 4;
    tex->height = 2;
    eng::RectTransform& rt = widget("Picture");
    rt.sizeDelta = {300, 100};
    auto& raw = rt.gameObject().addComponent<eng::RawImage>();
    engine->frame();
    // A raw image without a texture still counts as a drawn widget, though it must add no command
    // with a null texture.
    EXPECT_EQ(ui->widgetsDrawn(), 1);
    for (const ImDrawCmd& c : commands()) EXPECT_NE(c.TextureId, static_cast<ImTextureID>(nullptr));
    const std::size_t before = commands().size();
    raw.texture = tex;
    engine->frame();
    // The new texture needs a command of its own, so exactly one is added.
    ASSERT_EQ(commands().size(), before + 1);
    EXPECT_EQ(commands().back().TextureId, static_cast<ImTextureID>(tex.get()));
    const ImDrawList* list = ui->drawData()->CmdLists[0];
    // The quad was added last, so it is the final four vertices, starting with the top-left
    // corner.
    const ImDrawVert& first = list->VtxBuffer[list->VtxBuffer.Size - 4];
    EXPECT_FLOAT_EQ(first.pos.x, 490.0f); // stretched over 300 x 100, centred: no aspect kept
    EXPECT_FLOAT_EQ(first.pos.y, 310.0f);
}

TEST_F(Widgets, GridPlacesShownChildrenRowByRowFromTheTopLeft) {
    eng::RectTransform& parent = widget("Grid");
    parent.sizeDelta = {400, 300};
    auto& grid = parent.gameObject().addComponent<eng::GridLayout>();
    grid.cellSize = {100, 50};
    grid.spacing = {20, 10};
    grid.paddingLeft = 10;
    grid.paddingTop = 5;
    std::vector<eng::RectTransform*> cells;
    // The hidden child sits in the middle, so C moves into the third cell only if inactive
    // children take up no place.
    for (const char* name : {"A", "B", "Hidden", "C", "D"}) cells.push_back(&widget(name, &parent.gameObject()));
    cells[2]->gameObject().setActive(false);
    engine->frame();
    // Parent: pixels (440, 210) to (840, 510); free width 390 fits 3 columns of 100 + 20.
    EXPECT_EQ(grid.columnsFor(400), 3);
    // A starts at 440 + 10 and 210 + 5. Columns are 100 + 20 apart and rows 50 + 10, so D, the
    // fourth shown child, wraps to (450, 275). The empty entry keeps the indices in step with
    // `cells`.
    const eng::Rect expected[] = {{450, 215, 100, 50}, {570, 215, 100, 50}, {}, {690, 215, 100, 50},
                                  {450, 275, 100, 50}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i == 2) continue;
        const eng::Rect& r = cells[i]->screenRect();
        EXPECT_NEAR(r.x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(r.y, expected[i].y, 0.01f) << i;
        EXPECT_NEAR(r.width, 100.0f, 0.01f) << i;
    }
    // A set column count replaces the three that would fit, so B ends the first row and C starts
    // the second.
    grid.columns = 2;
    grid.childAlignment = {0.5f, 0.0f};
    engine->frame();
    // Two columns, 220 wide, centred in the 390 free: starting 85 in from the padding.
    EXPECT_NEAR(cells[1]->screenRect().x, 440 + 10 + 85 + 120, 0.01f);
    // C has moved down one row: 215 + 60 = 275.
    EXPECT_NEAR(cells[3]->screenRect().y, 275, 0.01f);
}

TEST_F(Widgets, BurstFliesFromTheWidgetItIsPlacedAtAndCoversEarlierPanels) {
    eng::RectTransform& coin = widget("Coin");
    // With y up, the centre is at (640 - 300, 360 - 200) = (340, 160) in pixels.
    coin.anchoredPosition = {-300, 200};
    coin.sizeDelta = {40, 40};
    // The panel comes after the coin and covers the whole canvas, so sparks drawn at the coin's
    // place in the order would be hidden.
    eng::RectTransform& panel = widget("Panel");
    panel.sizeDelta = {1280, 720};
    panel.gameObject().addComponent<eng::Image>().color = {0, 0, 0, 1};
    eng::RectTransform& fx = widget("Sparks");
    auto& burst = fx.gameObject().addComponent<eng::ParticleBurst>();
    // The pool is smaller than the count of 12 asked for, to show what happens to the surplus.
    burst.setMaxParticles(8);
    burst.count = 12;
    // Without gravity, and with both ends of the speed and lifetime ranges equal, all particles
    // travel equally far and live equally long.
    burst.gravity = {0, 0};
    burst.speed = {100, 100};
    burst.lifetime = {0.5f, 0.5f};
    // Lays out the coin, so that its place is known when the burst starts.
    engine->frame();
    burst.playAt(coin);
    EXPECT_EQ(burst.particleCount(), 8); // the pool's size; the rest are dropped
    engine->runFrames(6);
    EXPECT_NEAR(glm::length(burst.particleOffset(0)), 10.0f, 0.01f); // 0.1 s at 100 units/s
    // Panel first, then one quad per particle around the coin's centre (340, 160).
    const ImDrawList* list = ui->drawData()->CmdLists[0];
    // Four vertices for the panel and four for each of the eight particles make 36.
    ASSERT_GE(list->VtxBuffer.Size, 4 + 8 * 4);
    const ImDrawVert* quad = &list->VtxBuffer[list->VtxBuffer.Size - 4];
    // The midpoint of two opposite corners is the quad's centre, even if the quad is turned.
    const float cx = (quad[0].pos.x + quad[2].pos.x) * 0.5f, cy = (quad[0].pos.y + quad[2].pos.y) * 0.5f;
    // Only the distance from the coin is checked, because the test does not set the direction of
    // flight.
    EXPECT_NEAR(std::hypot(cx - 340.0f, cy - 160.0f), 10.0f, 0.5f);
    // That makes 36 frames, or 0.6 s, which is past the 0.5 s lifetime.
    engine->runFrames(30);
    EXPECT_EQ(burst.particleCount(), 0);
}

} // namespace
