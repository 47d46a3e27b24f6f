// Textures and materials, made once and shared by every object that wears them.
#include <array>
#include <future>
#include <utility>

#include "content/beside.h"
#include "content/bikes.h"
#include "content/library.h"
#include "content/looks/textures.h"
#include "content/palette.h"
#include "content/stages.h"
#include "engine/render/textures.h"

namespace Quarnel::Skyvane::Content {

namespace {

using namespace Palette;

// The helpers here stack: blended() goes through unlit(), and unlit() through this one, so a
// change here reaches the materials of all three.
eng::MaterialPtr material(const char* name, const eng::Color& c, eng::TexturePtr texture = nullptr) {
    eng::MaterialPtr m = eng::makeMaterial(c, std::move(texture));
    m->name = name;
    return m;
}

eng::MaterialPtr unlit(const char* name, const eng::Color& c, eng::TexturePtr texture = nullptr) {
    eng::MaterialPtr m = material(name, c, std::move(texture));
    m->unlit = true;
    return m;
}

eng::MaterialPtr blended(const char* name, const eng::Color& c, eng::TexturePtr texture, eng::BlendMode mode) {
    eng::MaterialPtr m = unlit(name, c, std::move(texture));
    m->blend = mode;
    m->doubleSided = true;
    return m;
}

// Ids break ties in the draw order (quads sort by texture id), so a texture made on another
// thread takes a fresh one here, where the textures are numbered in the order they always were.
eng::TexturePtr numbered(const eng::TexturePtr& made) {
    // A move takes the source's contents rather than copying them, so a caller has to keep the
    // returned pointer and must not pass the same texture in twice.
    auto t = std::make_shared<eng::Texture>();
    *t = std::move(const_cast<eng::Texture&>(*made)); // made here, non-const, and held by nobody else
    return t;
}

eng::Sprite numbered(eng::Sprite s) {
    s.texture = numbered(s.texture);
    return s;
}

ScreenArt numbered(ScreenArt a) {
    // Lists the sprites whose textures came from another thread; one added to ScreenArt must be
    // added here or it keeps the id it got there. The gold heap and rewards[0] need separate
    // textures, since moving one shared texture twice would leave the second sprite without its
    // picture.
    for (eng::Sprite* s : {&a.bulletOff, &a.bulletOn, &a.arrowLeft, &a.arrowRight, &a.box, &a.counterOff, &a.counterOn,
                           &a.goldHeap, &a.rewards[0], &a.rewards[1], &a.rewards[2]}) {
        *s = numbered(std::move(*s));
    }
    return a;
}

struct StageTextures {
    eng::TexturePtr lanes, scenery, icon;
};

StageTextures makeStageTextures(const StageLook& look) {
    StageTextures t;
    t.lanes = makeLaneTexture(look);
    t.scenery = makeSceneryTexture(look);
    // Reads the pixels of the other two, so it has to come last.
    t.icon = makeStageIcon(look, *t.scenery, *t.lanes);
    return t;
}

} // namespace

Looks buildLooks(PictureDetail pictures) {
    const bool sizesOnly = pictures == PictureDetail::SizesOnly;
    // The pictures are most of the content's time: the screens' and each stage's are drawn
    // beside the rest.
    std::future<ScreenArt> art = std::async(kBeside, [sizesOnly] {
        const eng::SizesOnly detail(sizesOnly);
        return buildScreenArt();
    });
    std::array<std::future<StageTextures>, kStageCount> stageTextures;
    for (std::size_t i = 0; i < kStages.size(); ++i) {
        // The index is captured by value because the loop moves on while the task may still need
        // it. Each task makes its own SizesOnly, as the rest of this function does below.
        stageTextures[i] = std::async(kBeside, [i, sizesOnly] {
            const eng::SizesOnly detail(sizesOnly);
            return makeStageTextures(kStages[i].look);
        });
    }
    const eng::SizesOnly detail(sizesOnly);
    Looks l;
    l.glow = eng::makeRadialGlow(64, kWhite, withAlpha(kWhite, 0.0f), 2.0f);
    l.softShadow = eng::makeRadialGlow(64, kWhite, withAlpha(kWhite, 0.0f), 1.2f);
    l.switchIdleFace = makeSwitchTexture(false);
    l.switchUsedFace = makeSwitchTexture(true);
    // get() waits for the screen art and rethrows what its task threw. Its place in this sequence
    // matters: these textures are numbered after the glows and switch faces and before the coin,
    // and moving the call could change the draw order between tied quads.
    l.art = numbered(art.get());
    l.coinIcon = makeCoinIcon();
    l.coinSprite = eng::Sprite{"Coin", l.coinIcon, {0.0f, 0.0f, 1.0f, 1.0f}};
    l.levelPlates[0] = eng::Sprite{"LevelPlate", makeLevelPlate(false), {0.0f, 0.0f, 1.0f, 1.0f}};
    l.levelPlates[1] = eng::Sprite{"LevelPlateLocked", makeLevelPlate(true), {0.0f, 0.0f, 1.0f, 1.0f}};
    l.lockSprite = eng::Sprite{"Lock", makeLockIcon(), {0.0f, 0.0f, 1.0f, 1.0f}};
    l.speakerSprite = eng::Sprite{"Speaker", makeSpeakerIcon(false), {0.0f, 0.0f, 1.0f, 1.0f}};
    l.speakerMutedSprite = eng::Sprite{"SpeakerMuted", makeSpeakerIcon(true), {0.0f, 0.0f, 1.0f, 1.0f}};
    // Sides run left, right, up, down; makeGhostArrow() has four names, so the array can't grow
    // past four without a new one there.
    for (int side = 0; side < static_cast<int>(l.ghostArrows.size()); ++side) {
        eng::TexturePtr arrow = makeGhostArrow(side);
        l.ghostArrows[static_cast<std::size_t>(side)] = eng::Sprite{arrow->name, arrow, {0.0f, 0.0f, 1.0f, 1.0f}};
    }
    l.shieldBands = eng::makeStripes(16, 64, 8, 0.35f, kWhite, withAlpha(kWhite, 0.35f), false);

    l.painted = material("Painted", kWhite);
    l.glowing = unlit("Glowing", kWhite);

    for (std::size_t i = 0; i < kStages.size(); ++i) {
        const StageLook& look = kStages[i].look;
        StageLooks& s = l.stages[i];
        // Each future gives its result only once. Taking them in stage order keeps the numbering
        // the same whichever task finishes first.
        StageTextures made = stageTextures[i].get();
        s.roadLanes = numbered(made.lanes);
        s.skyline = numbered(made.scenery);
        s.road = material("Road", kWhite, s.roadLanes);
        // The ceiling faces away from the light; a little glow keeps it from going black.
        s.road->emission = scaled(look.asphalt, 0.2f);
        s.rails = unlit("Rails", look.railGlow);
        s.background = unlit("Scenery", scaled(kWhite, 0.9f), s.skyline);
        // The icon already holds its own pixels, sampled from the lanes and scenery, so it doesn't
        // matter that those two were moved from above.
        s.icon = eng::Sprite{kStages[i].titleEnglish, numbered(made.icon), {0.0f, 0.0f, 1.0f, 1.0f}};
    }

    for (std::size_t i = 0; i < kBikes.size(); ++i) {
        l.bikePaints[i] = material(kBikes[i].key, kBikes[i].paint);
        l.bikePaints[i]->emission = scaled(kBikes[i].paint, 0.15f);
    }
    l.shield = blended("Shield", kShield, l.shieldBands, eng::BlendMode::Additive);
    l.shadow = blended("Shadow", kShadow, l.softShadow, eng::BlendMode::Alpha);
    // blended() turns on both sides and the shadow wants only one, so this has to follow the call.
    l.shadow->doubleSided = false;
    l.lifeFull = unlit("LifeFull", kLifeFull);
    l.lifeEmpty = unlit("LifeEmpty", kLifeEmpty);
    l.lifeOutline = unlit("LifeOutline", kLifeOutline);

    l.switchIdle = unlit("SwitchIdle", kWhite, l.switchIdleFace);
    l.switchUsed = unlit("SwitchUsed", kWhite, l.switchUsedFace);
    l.laserCore = blended("LaserCore", kWhite, nullptr, eng::BlendMode::Additive);
    l.laserCore->color = eng::Color{1.0f, 0.55f, 0.55f, 1.0f};
    l.laserGlow = blended("LaserGlow", withAlpha(kLaserRed, 0.45f), nullptr, eng::BlendMode::Additive);
    l.coin = material("Coin", kWhite);
    l.coin->emission = scaled(kGold, 0.35f);

    // These three share the one glow texture, so changing its pixels changes sparks, smoke and
    // dust together.
    l.sparks = blended("Sparks", kWhite, l.glow, eng::BlendMode::Additive);
    l.smoke = blended("Smoke", kWhite, l.glow, eng::BlendMode::Alpha);
    l.dust = blended("Dust", kWhite, l.glow, eng::BlendMode::Alpha);
    return l;
}

} // namespace Quarnel::Skyvane::Content
