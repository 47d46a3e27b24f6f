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

// Every texture the looks hold, in one order for any two builds.
std::vector<eng::TexturePtr> allTextures(const Content::Looks& l) {
    std::vector<eng::TexturePtr> out = {l.glow,           l.softShadow,  l.switchIdleFace,
                                        l.switchUsedFace, l.shieldBands, l.coinIcon};
    for (const eng::Sprite* s :
         {&l.coinSprite, &l.levelPlates[0], &l.levelPlates[1], &l.lockSprite, &l.speakerSprite, &l.speakerMutedSprite})
        out.push_back(s->texture);
    for (const eng::Sprite* s : artSprites(l.art)) out.push_back(s->texture);
    for (const Content::StageLooks& s : l.stages) out.insert(out.end(), {s.roadLanes, s.skyline, s.icon.texture});
    return out;
}

// Made for a renderer that draws nothing, the looks keep every texture's name, size and
// sampling and hold no pixels; the builder's thread makes pixels again afterwards.
TEST(Looks, SizesOnlyLooksMatchThePaintedOnesButForTheirPixels) {
    const auto painted = allTextures(Content::buildLooks(Content::PictureDetail::Pixels));
    const auto sized = allTextures(Content::buildLooks(Content::PictureDetail::SizesOnly));
    ASSERT_EQ(painted.size(), sized.size());
    for (std::size_t i = 0; i < painted.size(); ++i) {
        ASSERT_TRUE(painted[i] && sized[i]) << i;
        SCOPED_TRACE(painted[i]->name);
        EXPECT_EQ(sized[i]->name, painted[i]->name);
        EXPECT_EQ(sized[i]->width, painted[i]->width);
        EXPECT_EQ(sized[i]->height, painted[i]->height);
        EXPECT_EQ(sized[i]->filter, painted[i]->filter);
        EXPECT_EQ(sized[i]->wrap, painted[i]->wrap);
        EXPECT_TRUE(painted[i]->valid());
        EXPECT_TRUE(sized[i]->sizesOnly());
    }
    EXPECT_TRUE(eng::Texture(2, 2).valid());
}

} // namespace

// The muted speaker is struck through: red across its middle and on its diagonal, where the
// sound-on one has white or nothing; and it has no waves to its right.
TEST(Looks, TheMutedSpeakerIsStruckThroughInRedAndHasNoWaves) {
    const Content::Looks l = Content::buildLooks(Content::PictureDetail::Pixels);
    const eng::Texture& on = *l.speakerSprite.texture;
    const eng::Texture& off = *l.speakerMutedSprite.texture;
    const auto red = [](eng::Color c) { return c.a > 0.5f && c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; };
    for (int p : {20, 32, 44}) {
        EXPECT_TRUE(red(off.pixel(p, 63 - p))) << p; // rows count from the bottom
        EXPECT_FALSE(red(on.pixel(p, 63 - p))) << p;
    }
    // The outer wave, right of the cone at mid height.
    EXPECT_GT(on.pixel(54, 32).a, 0.5f);
    EXPECT_LT(off.pixel(54, 32).a, 0.1f);
}
