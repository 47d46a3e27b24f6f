#include <gtest/gtest.h>

#include <vector>

#include "content/library.h"
#include "content/looks/textures.h"
#include "content/stages.h"

namespace Content = Quarnel::Skyvane::Content;

namespace {

void expectSamePicture(const eng::TexturePtr& made, const eng::TexturePtr& alone) {
    ASSERT_TRUE(made && alone);
    SCOPED_TRACE(alone->name);
    EXPECT_EQ(made->name, alone->name);
    EXPECT_EQ(made->width, alone->width);
    EXPECT_EQ(made->height, alone->height);
    EXPECT_EQ(made->filter, alone->filter);
    EXPECT_EQ(made->wrap, alone->wrap);
    EXPECT_TRUE(made->pixels == alone->pixels);
}

std::vector<const eng::Sprite*> artSprites(const Content::ScreenArt& a) {
    return {&a.bulletOff, &a.bulletOn, &a.arrowLeft,  &a.arrowRight, &a.box,       &a.counterOff,
            &a.counterOn, &a.goldHeap, &a.rewards[0], &a.rewards[1], &a.rewards[2]};
}

// The pictures drawn beside each other are the ones each builder draws alone, and they are
// numbered in the order they are listed, as when they were drawn one after another.
TEST(Looks, PicturesDrawnBesideEachOtherMatchTheirBuildersAndKeepTheirOrder) {
    const Content::Looks looks = Content::buildLooks();
    const Content::ScreenArt art = Content::buildScreenArt();
    const auto made = artSprites(looks.art), alone = artSprites(art);
    std::vector<std::uint64_t> ids;
    for (std::size_t i = 0; i < made.size(); ++i) {
        expectSamePicture(made[i]->texture, alone[i]->texture);
        ids.push_back(made[i]->texture->id());
    }
    ids.push_back(looks.coinIcon->id());
    for (std::size_t i = 0; i < Content::kStages.size(); ++i) {
        const Content::StageLook& look = Content::kStages[i].look;
        const Content::StageLooks& s = looks.stages[i];
        const eng::TexturePtr lanes = Content::makeLaneTexture(look);
        const eng::TexturePtr scenery = Content::makeSceneryTexture(look);
        expectSamePicture(s.roadLanes, lanes);
        expectSamePicture(s.skyline, scenery);
        expectSamePicture(s.icon.texture, Content::makeStageIcon(look, *scenery, *lanes));
        EXPECT_EQ(s.road->mainTexture, s.roadLanes);
        EXPECT_EQ(s.background->mainTexture, s.skyline);
        for (const eng::TexturePtr& t : {s.roadLanes, s.skyline, s.icon.texture}) ids.push_back(t->id());
    }
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_LT(ids[i - 1], ids[i]) << i;
}

} // namespace
