// Pictures of the menu screens: the level button plates, the lock mark and the speaker of the
// mute button.
#include <algorithm>
#include <cmath>
#include <memory>

#include "content/looks/textures.h"
#include "content/palette.h"

namespace Quarnel::Skyvane::Content {

namespace {

using namespace Palette;

// Coverage of a rounded rectangle [x0, x1] x [y0, y1] with corner radius r at a pixel centre,
// softened over one pixel.
float roundedBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
    const float cx = std::clamp(x, x0 + r, x1 - r);
    const float cy = std::clamp(y, y0 + r, y1 - r);
    const float d = std::hypot(x - cx, y - cy) - r;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

void blend(eng::Texture& t, int x, int y, eng::Color c, float coverage) {
    if (coverage <= 0.0f) return;
    const eng::Color under = t.pixel(x, y);
    const float a = c.a * coverage;
    const float out = a + under.a * (1.0f - a);
    if (out <= 0.0f) return;
    auto mixChannel = [&](float top, float bottom) { return (top * a + bottom * under.a * (1.0f - a)) / out; };
    t.setPixel(x, y, eng::Color{mixChannel(c.r, under.r), mixChannel(c.g, under.g), mixChannel(c.b, under.b), out});
}

// A transparent square picture: `layers(t, x, y, px, py)` paints the pixel (x, y) whose centre
// is (px, py) from the top-left corner.
template <class Layers>
eng::TexturePtr paint(int size, const char* name, Layers layers) {
    auto t = std::make_shared<eng::Texture>(size, size, eng::Color{1.0f, 1.0f, 1.0f, 0.0f});
    t->wrap = eng::WrapMode::Clamp;
    t->name = name;
    if (t->sizesOnly()) return t;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            layers(*t, x, y, static_cast<float>(x) + 0.5f, static_cast<float>(size - y) - 0.5f);
        }
    }
    return t;
}

} // namespace

eng::TexturePtr makeLevelPlate(bool locked) {
    const eng::Color face = locked ? kDarkSteel : scaled(kRailGlow, 0.75f);
    const eng::Color lip = scaled(face, 0.45f);
    const eng::Color shine = withAlpha(kWhite, locked ? 0.08f : 0.22f);
    return paint(96, locked ? "LevelPlateLocked" : "LevelPlate", [&](eng::Texture& t, int x, int y, float px, float py) {
        // A lip under the face makes the plate read as a key that can be pressed.
        blend(t, x, y, lip, roundedBox(px, py, 2.0f, 8.0f, 94.0f, 94.0f, 16.0f));
        blend(t, x, y, face, roundedBox(px, py, 2.0f, 2.0f, 94.0f, 86.0f, 16.0f));
        blend(t, x, y, shine, roundedBox(px, py, 8.0f, 6.0f, 88.0f, 40.0f, 12.0f));
    });
}

eng::TexturePtr makeLockIcon() {
    return paint(64, "Lock", [](eng::Texture& t, int x, int y, float px, float py) {
        // The shackle: a ring's upper half, then the body over its lower part.
        const float ring = std::fabs(std::hypot(px - 32.0f, py - 26.0f) - 13.0f);
        if (py < 34.0f) blend(t, x, y, kChrome, std::clamp(3.5f - ring, 0.0f, 1.0f));
        blend(t, x, y, kWarningAmber, roundedBox(px, py, 14.0f, 28.0f, 50.0f, 58.0f, 5.0f));
        blend(t, x, y, kBlack, roundedBox(px, py, 29.0f, 38.0f, 35.0f, 50.0f, 3.0f));
    });
}

eng::TexturePtr makeSpeakerIcon(bool muted) {
    return paint(64, muted ? "SpeakerMuted" : "Speaker", [muted](eng::Texture& t, int x, int y, float px, float py) {
        blend(t, x, y, kWhite, roundedBox(px, py, 8.0f, 24.0f, 22.0f, 40.0f, 2.0f));
        // The cone widens to the right.
        const float half = 8.0f + (px - 20.0f) * 0.9f;
        if (px >= 20.0f && px <= 34.0f) blend(t, x, y, kWhite, std::clamp(half - std::fabs(py - 32.0f), 0.0f, 1.0f));
        if (muted) {
            // No waves, and a red stroke across the whole speaker, corner to corner: it reads as
            // "off" at a glance, not as a speaker drawn a little darker.
            const float d = std::fabs((px - 32.0f) - (py - 32.0f)) * 0.7071f;
            const float along = std::fabs((px - 32.0f) + (py - 32.0f)) * 0.7071f;
            if (along < 26.0f) {
                blend(t, x, y, kBlack, std::clamp(6.5f - d, 0.0f, 1.0f));
                blend(t, x, y, kBarrierRed, std::clamp(4.0f - d, 0.0f, 1.0f));
            }
            return;
        }
        // Two sound waves.
        for (float radius : {14.0f, 22.0f}) {
            const float d = std::fabs(std::hypot(px - 32.0f, py - 32.0f) - radius);
            if (px > 38.0f && std::fabs(py - 32.0f) < (px - 32.0f) * 1.1f) {
                blend(t, x, y, kWhite, std::clamp(2.5f - d, 0.0f, 1.0f));
            }
        }
    });
}

eng::TexturePtr makeGhostArrow(int side) {
    static constexpr const char* kNames[] = {"GhostArrowLeft", "GhostArrowRight", "GhostArrowUp", "GhostArrowDown"};
    return paint(48, kNames[side], [side](eng::Texture& t, int x, int y, float px, float py) {
        // A right-pointing triangle, turned for the other sides: (u, v) runs along and across it.
        const float cx = px - 24.0f, cy = py - 24.0f;
        float u = cx, v = cy;
        if (side == 0) u = -cx;
        if (side == 2) u = -cy, v = cx;
        if (side == 3) u = cy, v = cx;
        // Tip at u = 18, base at u = -14, half as wide as it is long at the base.
        const float inside = std::min(u + 14.0f, (18.0f - u) * 0.5f - std::fabs(v) * 1.0f);
        blend(t, x, y, kBlack, std::clamp(inside + 3.0f, 0.0f, 1.0f) * 0.6f);
        blend(t, x, y, eng::Color{0.55f, 0.85f, 1.0f, 1.0f}, std::clamp(inside + 0.5f, 0.0f, 1.0f));
    });
}

} // namespace Quarnel::Skyvane::Content
