// Pictures for the shop and reward screens, drawn in code like the rest of the game's art.
#include <cmath>
#include <functional>
#include <memory>

#include "content/library.h"
#include "content/palette.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Vec2;
using namespace Palette;

constexpr eng::Color kClear{1.0f, 1.0f, 1.0f, 0.0f};

eng::Sprite paint(const char* name, int size, const std::function<eng::Color(Vec2 p)>& pixel) {
    auto t = std::make_shared<eng::Texture>(size, size, kClear);
    t->name = name;
    if (t->sizesOnly()) return eng::Sprite{name, t, {0.0f, 0.0f, 1.0f, 1.0f}};
    const float half = 0.5f * static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // p in [-1, 1], y up (row 0 is the bottom).
            const Vec2 p((static_cast<float>(x) + 0.5f - half) / half, (static_cast<float>(y) + 0.5f - half) / half);
            t->setPixel(x, y, pixel(p));
        }
    }
    return eng::Sprite{name, t, {0.0f, 0.0f, 1.0f, 1.0f}};
}

// Coverage of an edge at signed distance d (in [-1, 1] units), softened over about a pixel.
float cover(float d, float pixel) { return eng::clamp01(0.5f - d / pixel); }

eng::Color over(eng::Color base, eng::Color top, float amount) {
    const float a = eng::clamp01(top.a * amount);
    const float outA = a + base.a * (1.0f - a);
    if (outA <= 0.0f) return kClear;
    auto ch = [&](float b, float t) { return (t * a + b * base.a * (1.0f - a)) / outA; };
    return eng::Color{ch(base.r, top.r), ch(base.g, top.g), ch(base.b, top.b), outA};
}

// A round page bullet: a filled dot, or a ring.
eng::Sprite dot(const char* name, eng::Color c, bool filled) {
    return paint(name, 32, [=](Vec2 p) {
        const float r = glm::length(p);
        const float d = filled ? r - 0.8f : std::fabs(r - 0.65f) - 0.15f;
        return over(kClear, c, cover(d, 0.07f));
    });
}

// A chevron pointing left or right.
eng::Sprite arrow(const char* name, bool left) {
    return paint(name, 64, [=](Vec2 p) {
        const float x = left ? -p.x : p.x;
        // Two thick strokes meeting at (0.45, 0).
        const float d = std::fabs((0.45f - x) - 1.1f * std::fabs(p.y)) - 0.16f;
        const float inside = std::fabs(p.y) < 0.75f ? d : 1.0f;
        return over(kClear, kWhite, cover(inside, 0.05f));
    });
}

// A wrapped present: the closed box of the random reward.
eng::Sprite giftBox() {
    return paint("GiftBox", 96, [](Vec2 p) {
        eng::Color c = kClear;
        const float box = std::max(std::fabs(p.x) - 0.75f, std::fabs(p.y + 0.15f) - 0.6f);
        c = over(c, eng::Color{0.75f, 0.15f, 0.55f, 1.0f}, cover(box, 0.04f));
        const float lid = std::max(std::fabs(p.x) - 0.85f, std::fabs(p.y - 0.5f) - 0.14f);
        c = over(c, eng::Color{0.90f, 0.25f, 0.65f, 1.0f}, cover(lid, 0.04f));
        const float ribbon = std::min(std::fabs(p.x) - 0.12f, std::fabs(p.y - 0.5f) - 0.05f);
        if (box < 0.0f || lid < 0.0f) c = over(c, kGold, cover(ribbon, 0.04f));
        // The bow: two loops over the lid.
        for (float side : {-1.0f, 1.0f}) {
            const float loop = std::fabs(glm::length(Vec2(p.x - 0.22f * side, p.y - 0.78f)) - 0.16f) - 0.05f;
            c = over(c, kGold, cover(loop, 0.04f));
        }
        return c;
    });
}

// A heap of coins, the win screen's gold.
eng::Sprite goldHeap() {
    return paint("GoldHeap", 96, [](Vec2 p) {
        eng::Color c = kClear;
        const Vec2 coins[] = {{-0.45f, -0.45f}, {0.0f, -0.5f}, {0.45f, -0.45f}, {-0.22f, -0.05f}, {0.22f, -0.05f},
                              {0.0f, 0.35f}};
        for (Vec2 k : coins) {
            const float r = glm::length((p - k) * Vec2(1.0f, 1.6f));
            c = over(c, kGoldDeep, cover(r - 0.38f, 0.05f));
            c = over(c, kGold, cover(r - 0.28f, 0.05f));
        }
        return c;
    });
}

// A cut gem.
eng::Sprite gem() {
    return paint("Gem", 96, [](Vec2 p) {
        const float top = std::max(std::fabs(p.x) - 0.75f + 0.5f * (p.y - 0.3f), p.y - 0.55f);
        const float bottom = std::fabs(p.x) * 0.9f - (p.y + 0.75f) * 0.9f;
        const float d = p.y > 0.3f ? std::max(top, -p.y + 0.3f) : std::max(bottom, p.y - 0.3f);
        const eng::Color face = p.x > 0.0f ? eng::Color{0.30f, 0.95f, 1.0f, 1.0f} : eng::Color{0.15f, 0.60f, 0.95f, 1.0f};
        return over(kClear, face, cover(d, 0.04f));
    });
}

// A key, for an unlock.
eng::Sprite key() {
    return paint("Key", 96, [](Vec2 p) {
        const float ring = std::fabs(glm::length(p - Vec2(-0.45f, 0.0f)) - 0.28f) - 0.1f;
        const float shaft = std::max(std::fabs(p.y) - 0.08f, std::fabs(p.x - 0.3f) - 0.5f);
        const float teeth = std::max(std::fabs(p.x - 0.65f) - 0.14f, std::fabs(p.y + 0.15f) - 0.12f);
        return over(kClear, kSwitchUsed, cover(std::min(ring, std::min(shaft, teeth)), 0.04f));
    });
}

} // namespace

ScreenArt buildScreenArt() {
    ScreenArt a;
    a.bulletOff = dot("BulletOff", withAlpha(kWhite, 0.55f), false);
    a.bulletOn = dot("BulletOn", kRailGlow, true);
    a.arrowLeft = arrow("ArrowLeft", true);
    a.arrowRight = arrow("ArrowRight", false);
    a.box = giftBox();
    a.counterOff = dot("CounterOff", withAlpha(kWhite, 0.35f), false);
    a.counterOn = dot("CounterOn", kGold, true);
    a.goldHeap = goldHeap();
    // The same picture as a texture of its own (the win screen's and the box's are separate).
    eng::Sprite heap = a.goldHeap;
    heap.texture = std::make_shared<eng::Texture>(*a.goldHeap.texture);
    a.rewards = {heap, gem(), key()};
    return a;
}

} // namespace Quarnel::Skyvane::Content
