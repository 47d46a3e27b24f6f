#include "content/looks/textures.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "content/palette.h"
#include "engine/render/textures.h"

namespace Quarnel::Skyvane::Content {

namespace {

// A small integer hash, so the patterns are the same on every run.
std::uint32_t hash(std::uint32_t x) {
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
    const float t = eng::clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
    return glm::length(p - (a + ab * t));
}

eng::TexturePtr finish(std::shared_ptr<eng::Texture> t, const char* name) {
    t->name = name;
    return t;
}

} // namespace

eng::TexturePtr makeLaneTexture() {
    constexpr int kSize = 64;
    auto t = std::make_shared<eng::Texture>(kSize, kSize);
    const eng::TexturePtr grain = eng::makeNoise(kSize, kSize, 8, 7u, Palette::kAsphaltDark, Palette::kAsphalt);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            eng::Color c = grain->pixel(x, y);
            // Speckles of lighter gravel.
            if (hash(static_cast<std::uint32_t>(y * kSize + x)) % 37u == 0u) c = Palette::scaled(c, 1.5f);
            // Border dashes: half of each tile's length, on both lane edges.
            const bool edge = x < 2 || x >= kSize - 2;
            if (edge && y < kSize / 2) c = Palette::kLaneLine;
            t->setPixel(x, y, c);
        }
    }
    return finish(t, "RoadLanes");
}

eng::TexturePtr makeSkylineTexture() {
    constexpr int kSize = 128;
    auto t = std::make_shared<eng::Texture>(kSize, kSize, Palette::kSkylineWall);
    // Towers are columns of 16 pixels with a dark gap between them; windows 2 x 3 on a 4 x 6 grid.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int tower = x / 16;
            const int inTower = x % 16;
            const float shade = 0.7f + 0.6f * unit(hash(static_cast<std::uint32_t>(tower) * 977u));
            eng::Color c = Palette::scaled(Palette::kSkylineWall, shade);
            if (inTower < 2) c = Palette::kNight;
            const int wx = (inTower - 2) / 4;
            const int wy = y / 6;
            const bool inWindow = inTower >= 3 && (inTower - 2) % 4 < 2 && y % 6 < 3;
            if (inWindow) {
                const std::uint32_t h = hash(static_cast<std::uint32_t>((tower * 8 + wx) * 131 + wy));
                const float lit = unit(h);
                if (lit < 0.30f) c = Palette::kWindowWarm;
                else if (lit < 0.42f) c = Palette::kWindowCool;
                else c = Palette::scaled(c, 1.4f);
            }
            t->setPixel(x, y, c);
        }
    }
    return finish(t, "Skyline");
}

eng::TexturePtr makeSwitchTexture(bool used) {
    constexpr int kSize = 64;
    const eng::Color plate = used ? Palette::kSwitchUsed : Palette::kSwitchIdle;
    const eng::Color rim = Palette::scaled(plate, 0.45f);
    auto t = std::make_shared<eng::Texture>(kSize, kSize, plate);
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
