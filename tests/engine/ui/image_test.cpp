#include <gtest/gtest.h>

#include "engine/render/textures.h"
#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace {

// The four corners the image quad was drawn with (ImGui's AddImage: top-left first, clockwise).
struct Quad {
    ImVec2 pos[4];
    ImVec2 uv[4];
    ImTextureID texture = nullptr;
};

Quad lastQuad(const eng::UI& ui) {
    Quad q;
    if (ui.drawData()->CmdListsCount == 0) {
        ADD_FAILURE() << "nothing drawn";
        return q;
    }
    const ImDrawList* list = ui.drawData()->CmdLists[0];
    const int n = list->VtxBuffer.Size;
    for (int i = 0; i < 4; ++i) {
        q.pos[i] = list->VtxBuffer[n - 4 + i].pos;
        q.uv[i] = list->VtxBuffer[n - 4 + i].uv;
    }
    q.texture = list->CmdBuffer.back().TextureId;
    return q;
}

TEST_F(UiTest, SpriteIsDrawnUprightFromItsPartOfTheTexture) {
    eng::RectTransform& rt = widget("Icon");
    rt.sizeDelta = {200, 100};
    auto& img = rt.gameObject().addComponent<eng::Image>();
    const eng::TexturePtr tex = eng::makeChecker(64, 32, 2, {1, 0, 0, 1}, {0, 0, 1, 1});
    img.sprite.texture = tex;
    img.sprite.uv = {0.5f, 0.0f, 0.5f, 0.5f}; // the lower-right quarter (v up)
    engine->frame();

    const Quad q = lastQuad(*ui);
    EXPECT_EQ(q.texture, static_cast<ImTextureID>(const_cast<eng::Texture*>(tex.get())));
    // Top-left corner of the widget shows the top of the sprite (v = 0.5), bottom-right v = 0.
    EXPECT_FLOAT_EQ(q.pos[0].x, 540.0f);
    EXPECT_FLOAT_EQ(q.pos[0].y, 310.0f);
    EXPECT_FLOAT_EQ(q.uv[0].x, 0.5f);
    EXPECT_FLOAT_EQ(q.uv[0].y, 0.5f);
    EXPECT_FLOAT_EQ(q.pos[2].x, 740.0f);
    EXPECT_FLOAT_EQ(q.pos[2].y, 410.0f);
    EXPECT_FLOAT_EQ(q.uv[2].x, 1.0f);
    EXPECT_FLOAT_EQ(q.uv[2].y, 0.0f);

    // Kept aspect: a 32 x 16 pixel part in a 200 x 100 box fills it; in a 100 x 100 box it is
    // 100 x 50, centred.
    img.preserveAspect = true;
    rt.sizeDelta = {100, 100};
    engine->frame();
    const Quad k = lastQuad(*ui);
    EXPECT_FLOAT_EQ(k.pos[0].y, 335.0f);
    EXPECT_FLOAT_EQ(k.pos[2].y, 385.0f);
    EXPECT_FLOAT_EQ(k.pos[2].x - k.pos[0].x, 100.0f);

    // A tint with alpha 0 draws nothing; setSprite(nullptr) leaves a plain panel.
    img.color.a = 0.0f;
    engine->frame();
    EXPECT_EQ(ui->drawData()->TotalVtxCount, 0);
    img.color.a = 1.0f;
    img.setSprite(nullptr);
    engine->frame();
    EXPECT_NE(lastQuad(*ui).texture, static_cast<ImTextureID>(const_cast<eng::Texture*>(tex.get())));
}

} // namespace
