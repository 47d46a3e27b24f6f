/*
 * Paints the road, the stage walls, the stage icon, the switches and the coin pixel by pixel, from
 * a stage's colours or the palette. Each maker creates its texture and, when sizesOnly() holds,
 * returns it named but undrawn; otherwise it loops over the pixels, picks a colour from the
 * position, with a hash where a pattern should look scattered, and hands the texture to finish().
 * The stage icon samples finished lane and scenery textures, so those two have to be drawn first.
 * Row 0 is the bottom row.
 */
#include "content/looks/textures.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "content/palette.h"
#include "content/stages.h"
#include "engine/render/textures.h"

namespace Quarnel::Skyvane::Content {

namespace {

// A small integer hash, so the patterns are the same on every run.
std::uint32_t hash(std::uint32_t x) {
    // Each step can be undone, so different inputs never share an output, and unsigned overflow
    // wraps by definition. Zero stays zero: the first tower, sand block and star pixel get the
    // lowest value unit() can give.
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float unit(std::uint32_t h) { return static_cast<float>(h & 0xffffu) / 65535.0f; }

eng::Color mix(const eng::Color& a, const eng::Color& b, float t) {
    return eng::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Distance from p to the segment a-b.
float segmentDistance(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
    const eng::Vec2 ab = b - a;
    // The clamp holds the nearest point between a and b, which gives strokes round ends. The two
    // points must differ, or this divides zero by zero.
    const float t = eng::clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
    return glm::length(p - (a + ab * t));
}

eng::TexturePtr finish(std::shared_ptr<eng::Texture> t, const char* name) {
    t->name = name;
    return t;
}

} // namespace

eng::TexturePtr makeLaneTexture(const StageLook& look) {
    constexpr int kSize = 64;
    auto t = std::make_shared<eng::Texture>(kSize, kSize);
    if (t->sizesOnly()) return finish(t, "RoadLanes");
    const eng::TexturePtr grain = eng::makeNoise(kSize, kSize, 8, 7u, look.asphaltDark, look.asphalt);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            eng::Color c = grain->pixel(x, y);
            // Speckles of lighter gravel.
            if (hash(static_cast<std::uint32_t>(y * kSize + x)) % 37u == 0u) c = Palette::scaled(c, 1.5f);
            // Border dashes: half of each tile's length, on both lane edges.
            const bool edge = x < 2 || x >= kSize - 2;
            // Runs after the speckles so that they don't break up a dash, which fills columns 0,
            // 1, 62 and 63 in rows 0 to 31.
            if (edge && y < kSize / 2) c = look.laneLine;
            t->setPixel(x, y, c);
        }
    }
    return finish(t, "RoadLanes");
}

namespace {

// Towers are columns of 16 pixels with a dark gap between them; windows 2 x 3 on a 4 x 6 grid.
eng::Color city(const StageLook& look, int x, int y) {
    const int tower = x / 16;
    const int inTower = x % 16;
    const float shade = 0.7f + 0.6f * unit(hash(static_cast<std::uint32_t>(tower) * 977u));
    eng::Color c = Palette::scaled(look.sky, shade);
    if (inTower < 2) c = look.night;
    const int wx = (inTower - 2) / 4;
    const int wy = y / 6;
    // Columns 3, 6-7, 10-11 and 14-15 of a tower carry windows. Column 2 would belong to the first
    // window but stays wall beside the gap, so that window is a pixel narrower.
    const bool inWindow = inTower >= 3 && (inTower - 2) % 4 < 2 && y % 6 < 3;
    if (inWindow) {
        // The seed gives each window its own number, as wy stays below 131 (at most 21 for 128
        // rows), so all pixels of a window agree.
        const float lit = unit(hash(static_cast<std::uint32_t>((tower * 8 + wx) * 131 + wy)));
        if (lit < 0.30f) c = look.skyAccent;
        else if (lit < 0.42f) c = look.skyLight;
        else c = Palette::scaled(c, 1.4f);
    }
    return c;
}

// Wind-combed sand: ripples that wander across the wall, dark rock outcrops, a low sun band.
eng::Color dunes(const StageLook& look, int x, int y) {
    // One full turn over 128 columns, the width of the texture, so the ripples meet where its left
    // and right edges join.
    const float fx = static_cast<float>(x) / 128.0f * 2.0f * eng::kPi;
    const float ripple = std::sin(0.35f * static_cast<float>(y) + 3.0f * std::sin(fx) + 1.5f * std::sin(2.0f * fx));
    eng::Color c = mix(look.sky, Palette::scaled(look.sky, 0.75f), 0.5f + 0.5f * ripple);
    if (unit(hash(static_cast<std::uint32_t>((x / 8) * 61 + (y / 8)))) < 0.06f) c = look.skyAccent;
    if (y % 64 < 3) c = mix(c, look.skyLight, 0.7f);
    return c;
}

// Rows of snow-capped peaks over a band of aurora.
eng::Color peaks(const StageLook& look, int x, int y) {
    const int period = 32;
    const float fromCentre = std::fabs(static_cast<float>(x % period) - 0.5f * period);
    const float height = 60.0f + 40.0f * unit(hash(static_cast<std::uint32_t>(x / period) * 313u));
    // The slope loses 2.5 rows per column: a peak of height 60 drops to 20 at the edge of its 32
    // columns, 16 from the centre. The top 14 rows under the ridge become snow.
    const float ridge = height - 2.5f * fromCentre;
    const float fy = static_cast<float>(y % 128);
    const float aurora = 0.5f + 0.5f * std::sin(0.09f * static_cast<float>(x) + 0.05f * fy);
    // The aurora starts above row 70 and reaches its full strength from row 120.
    eng::Color c = mix(look.sky, look.skyLight, 0.35f * aurora * eng::clamp01((fy - 70.0f) / 50.0f));
    if (fy < ridge) c = fy > ridge - 14.0f ? look.skyAccent : Palette::scaled(look.sky, 0.7f);
    return c;
}

// Deep space: a faint nebula and scattered stars, a few of them bright.
eng::Color stars(const StageLook& look, int x, int y, const eng::Texture& nebula) {
    eng::Color c = mix(look.sky, look.skyAccent, nebula.pixel(x, y).r);
    const float h = unit(hash(static_cast<std::uint32_t>(y * 128 + x) * 7919u));
    if (h < 0.012f) c = look.skyLight;
    else if (h < 0.03f) c = mix(c, look.skyLight, 0.45f);
    return c;
}

} // namespace

eng::TexturePtr makeSceneryTexture(const StageLook& look) {
    constexpr int kSize = 128;
    auto t = std::make_shared<eng::Texture>(kSize, kSize, look.sky);
    if (t->sizesOnly()) return finish(t, "Scenery");
    // Only the stars show the nebula; the other walls skip the noise.
    const eng::TexturePtr nebula = look.scenery == Scenery::Stars
                                       ? eng::makeNoise(kSize, kSize, 4, 11u, eng::Color{0.0f, 0.0f, 0.0f, 1.0f},
                                                        eng::Color{0.6f, 0.6f, 0.6f, 1.0f})
                                       : nullptr;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            eng::Color c;
            switch (look.scenery) {
            case Scenery::City: c = city(look, x, y); break;
            case Scenery::Dunes: c = dunes(look, x, y); break;
            case Scenery::Peaks: c = peaks(look, x, y); break;
            // The nebula exists only for this case; another scenery that reads it needs the
            // condition above widened.
            case Scenery::Stars: c = stars(look, x, y, *nebula); break;
            }
            t->setPixel(x, y, c);
        }
    }
    return finish(t, "Scenery");
}

eng::TexturePtr makeStageIcon(const StageLook& look, const eng::Texture& scenery, const eng::Texture& lanes) {
    constexpr int kWidth = 160;
    constexpr int kHeight = 96;
    auto t = std::make_shared<eng::Texture>(kWidth, kHeight, look.night);
    if (t->sizesOnly()) return finish(t, "StageIcon");
    // The view down the tube: the scenery above the horizon, the road narrowing toward it.
    const float horizon = 0.45f * kHeight;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float fy = static_cast<float>(y);
            const float fx = static_cast<float>(x) - 0.5f * kWidth;
            // The icon is wider than the 128-pixel scenery, so columns wrap. Rows are taken two at
            // a time: row 63 reads 126 and row 64 starts again at 0.
            eng::Color c = scenery.pixel(x % scenery.width, (y * 2) % scenery.height);
            if (fy < horizon) {
                // Adding 1 keeps the divisor above 1 right up to the horizon at 43.2: row 43 gives
                // 43.2 / 1.2 = 36, a road about 2.8 pixels to each side.
                const float depth = horizon / (horizon - fy + 1.0f); // 1 near the bottom, large far away
                const float halfWidth = 0.62f * kWidth / depth;
                if (std::fabs(fx) < halfWidth) {
                    // Runs from 0 to 5 across the road, and the fraction picks the lane column: fx
                    // = 0 gives 2.5, so column 32 of 64, the middle of the centre lane.
                    const float u = (fx / halfWidth + 1.0f) * 2.5f; // five lanes
                    const int lx = static_cast<int>((u - std::floor(u)) * lanes.width);
                    const int ly = static_cast<int>(depth * 8.0f) % lanes.height;
                    c = lanes.pixel(lx, ly);
                } else if (std::fabs(fx) < halfWidth + 2.0f) {
                    c = look.railGlow;
                }
                // Fades road, rails and the scenery beside them, from nothing at depth 1 to full
                // night at depth 15.
                c = mix(c, look.night, eng::clamp01((depth - 1.0f) / 14.0f));
            }
            t->setPixel(x, y, c);
        }
    }
    return finish(t, "StageIcon");
}

eng::TexturePtr makeSwitchTexture(bool used) {
    constexpr int kSize = 64;
    const eng::Color plate = used ? Palette::kSwitchUsed : Palette::kSwitchIdle;
    const eng::Color rim = Palette::scaled(plate, 0.45f);
    auto t = std::make_shared<eng::Texture>(kSize, kSize, plate);
    if (t->sizesOnly()) return finish(t, used ? "SwitchUsed" : "SwitchIdle");
    const eng::Vec2 centre(31.5f, 31.5f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const eng::Vec2 p(static_cast<float>(x), static_cast<float>(y));
            eng::Color c = plate;
            if (x < 3 || y < 3 || x >= kSize - 3 || y >= kSize - 3) c = rim;
            const float r = glm::length(p - centre);
            if (r > 20.0f && r < 25.0f) c = Palette::kWhite;
            bool mark = false;
            if (used) {
                // A tick.
                mark = segmentDistance(p, {20, 32}, {29, 23}) < 3.0f || segmentDistance(p, {29, 23}, {44, 40}) < 3.0f;
            } else {
                // An arrow pointing up the road (row 0 is the texture's bottom).
                mark = segmentDistance(p, {32, 20}, {32, 42}) < 3.0f || segmentDistance(p, {22, 33}, {32, 43}) < 3.0f ||
                       segmentDistance(p, {42, 33}, {32, 43}) < 3.0f;
            }
            // Comes after rim and ring so the mark wins where they cross; the glow below then
            // tints only pixels that still have the plate's colour.
            if (mark) c = Palette::kWhite;
            // Soft inner glow toward the centre.
            if (c == plate) c = mix(plate, Palette::kWhite, 0.25f * std::max(0.0f, 1.0f - r / 30.0f));
            t->setPixel(x, y, c);
        }
    }
    return finish(t, used ? "SwitchUsed" : "SwitchIdle");
}

eng::TexturePtr makeCoinIcon() {
    constexpr int kSize = 64;
    auto t = std::make_shared<eng::Texture>(kSize, kSize, Palette::withAlpha(Palette::kGold, 0.0f));
    if (t->sizesOnly()) return finish(t, "CoinIcon");
    const eng::Vec2 centre(31.5f, 31.5f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const eng::Vec2 p(static_cast<float>(x), static_cast<float>(y));
            const eng::Vec2 d = p - centre;
            const float r = glm::length(d);
            if (r > 30.5f) continue;
            eng::Color c = r > 25.0f ? Palette::kGoldDeep : Palette::kGold;
            // A five-pointed star: the radius it reaches swings with the angle.
            const float a = std::atan2(d.x, d.y);
            // The cosine's size peaks every 72 degrees, which makes five points. The angle counts
            // from straight up: 0 gives 9 + 8 = 17, a tip, and 36 degrees gives 9, a notch. The
            // cube makes the points slimmer.
            const float reach = 9.0f + 8.0f * std::pow(std::fabs(std::cos(2.5f * a)), 3.0f);
            if (r < reach) c = Palette::kGoldDeep;
            // Edge softened over one pixel.
            c.a = eng::clamp01(30.5f - r);
            t->setPixel(x, y, c);
        }
    }
    return finish(t, "CoinIcon");
}

} // namespace Quarnel::Skyvane::Content
