/*
 * Turns screen fractions into pixel boxes for the immediate-mode GUI, and adds time formatting,
 * ground distance and a nearest-hit ray query. The shadowed text variants all end in shadowed(),
 * which sets the shared GUI tint and leaves it white.
 */
#include "game/ui/general_helper.h"

#include <cmath>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/gui.h"

namespace {

constexpr float kShadowAlpha = 0.7f;

float screenW() { return static_cast<float>(eng::gui::screenWidth()); }
float screenH() { return static_cast<float>(eng::gui::screenHeight()); }

// Pads single characters only: 7 becomes "07", while -5 already has two characters and stays "-5".
std::string twoDigits(long long v) {
    std::string s = std::to_string(v);
    if (s.size() == 1) s.insert(s.begin(), '0');
    return s;
}

// The shadow is drawn first so the text lies over it. The final white tint keeps this colour from
// leaking into whatever is drawn next.
void shadowed(const eng::Rect& r, float offset, std::string_view text, const eng::Color& c) {
    eng::gui::setColor({0.0f, 0.0f, 0.0f, kShadowAlpha * c.a});
    eng::gui::label({r.x + offset, r.y + offset, r.width, r.height}, text);
    eng::gui::setColor(c);
    eng::gui::label(r, text);
    eng::gui::setColor({1.0f, 1.0f, 1.0f, 1.0f});
}

} // namespace

std::string GeneralHelper::TimeToString(std::chrono::duration<double> time) {
    // Parts of a span in whole milliseconds, each carrying the span's sign.
    const auto ms = static_cast<long long>(std::llround(time.count() * 1000.0));
    // Rounding to milliseconds came first, so 59.9996 s counts as 60000 ms and gives minute 1,
    // second 0. The divisions below truncate: 78 ms gives 7 hundredths.
    const long long minutes = (ms / 60000) % 60;
    const long long seconds = (ms / 1000) % 60;
    const long long hundredths = (ms % 1000) / 10;
    return twoDigits(minutes) + " : " + twoDigits(seconds) + " : " + twoDigits(hundredths);
}

void GeneralHelper::DrawShadowText(const eng::Rect& r, std::string_view text, const eng::Color& c) {
    shadowed(r, 3.0f, text, c);
}

void GeneralHelper::DrawShadowTextFactor(const eng::Rect& f, std::string_view text, const eng::Color& c) {
    const float W = screenW(), H = screenH();
    // The shadow offset is in pixels and does not scale with the screen: 3 here, but 1 in the
    // overload taking a position and a size.
    shadowed({f.x * W, f.y * H, f.width * W, f.height * H}, 3.0f, text, c);
}

void GeneralHelper::DrawShadowTextFactor(eng::Vec2 pos, eng::Vec2 size, std::string_view text, const eng::Color& c) {
    const float W = screenW(), H = screenH();
    shadowed({pos.x * W, pos.y * H, size.x * W, size.y * H}, 1.0f, text, c);
}

void GeneralHelper::DrawShadowTextFactorCenter(eng::Vec2 m, eng::Vec2 size, std::string_view text,
                                               const eng::Color& c) {
    const float W = screenW(), H = screenH();
    shadowed({(m.x - size.x / 2) * W, (m.y - size.y / 2) * H, size.x * W, size.y * H}, 1.0f, text, c);
}

void GeneralHelper::DrawCenterTexture(eng::Vec2 m, eng::Vec2 size, const eng::Texture* t) {
    const float W = screenW(), H = screenH();
    // Only the size is scaled, as the centre is already in pixels: on a screen 1000 wide, centre
    // 500 and size 0.2 give a box from 400 to 600.
    eng::gui::texture({m.x - size.x / 2 * W, m.y - size.y / 2 * H, size.x * W, size.y * H}, t);
}

void GeneralHelper::DrawCenterTextureFactor(eng::Vec2 m, eng::Vec2 size, const eng::Texture* t) {
    const float W = screenW(), H = screenH();
    eng::gui::texture({(m.x - size.x / 2) * W, (m.y - size.y / 2) * H, size.x * W, size.y * H}, t);
}

// The centre is a by-value copy, so stepping it leaves the caller's vector alone. A count of 0 or
// less draws nothing.
void GeneralHelper::DrawTextureQue(eng::Vec2 m, eng::Vec2 size, eng::Vec2 step, int count, const eng::Texture* t) {
    for (int i = 0; i < count; ++i) {
        DrawCenterTextureFactor(m, size, t);
        m += step;
    }
}

float GeneralHelper::HDistance(const eng::Vec3& p, const eng::Vec3& q) {
    return glm::length(eng::Vec2(p.x - q.x, p.z - q.z));
}

bool GeneralHelper::RaycastAll(eng::Engine& engine, const Ray& ray, float distance, eng::RaycastHit& hit) {
    // Cleared before the early returns, so a caller reusing its hit never sees an old result.
    hit = eng::RaycastHit{};
    eng::Physics* physics = engine.findModule<eng::Physics>();
    if (!physics) return false;
    const auto hits = physics->raycastAll(ray.origin, ray.direction, distance);
    if (hits.empty()) return false;
    hit = hits.front();
    float best = distance;
    for (const eng::RaycastHit& h : hits) {
        // The strict comparison keeps the first of equal hits: distances 5, 3, 3 give the first 3.
        // A hit exactly at the full distance never passes this test, which is why the front hit is
        // taken beforehand.
        if (h.distance < best) {
            hit = h;
            best = h.distance;
        }
    }
    return true;
}
