#pragma once
// Drawing and geometry helpers for the immediate-mode pass. Positions and sizes named
// "fractions" are shares of the screen: x and widths of its width W, y and heights of its height
// H, origin at the top-left, y down. The drawing operations only work inside an onGUI hook.
#include <chrono>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect.h"

namespace eng {
class Engine;
class Texture;
} // namespace eng

class GeneralHelper : public eng::Component {
public:
    struct Ray {
        eng::Vec3 origin{0.0f};
        eng::Vec3 direction{0.0f, 0.0f, 1.0f};
    };

    // "mm : ss : hh": the minutes part (whole hours dropped), the seconds part and the
    // hundredths, each at least two digits; 65.078 s gives "01 : 05 : 07".
    static std::string TimeToString(std::chrono::duration<double> time);

    // A label with a black shadow of 0.7 times the text's alpha, moved right and down. The tint
    // is opaque white afterwards.
    static void DrawShadowText(const eng::Rect& pixels, std::string_view text, const eng::Color& color);
    static void DrawShadowTextFactor(const eng::Rect& fractions, std::string_view text, const eng::Color& color);
    static void DrawShadowTextFactor(eng::Vec2 position, eng::Vec2 size, std::string_view text,
                                     const eng::Color& color);
    static void DrawShadowTextFactorCenter(eng::Vec2 centre, eng::Vec2 size, std::string_view text,
                                           const eng::Color& color);
    // A texture stretched over a box of `size` (fractions) centred on `centre`, in pixels or in
    // fractions.
    static void DrawCenterTexture(eng::Vec2 centrePixels, eng::Vec2 size, const eng::Texture* texture);
    static void DrawCenterTextureFactor(eng::Vec2 centre, eng::Vec2 size, const eng::Texture* texture);
    // `count` textures, the first centred on `first`, each next one `step` further.
    static void DrawTextureQue(eng::Vec2 first, eng::Vec2 size, eng::Vec2 step, int count,
                               const eng::Texture* texture);

    // Distance on the ground plane: heights ignored.
    static float HDistance(const eng::Vec3& p, const eng::Vec3& q);
    // The nearest collider the ray crosses within `distance` (of equally near ones, the first
    // found); false with `hit` all zeros when none.
    static bool RaycastAll(eng::Engine& engine, const Ray& ray, float distance, eng::RaycastHit& hit);
};
