#pragma once
// Cameras: what part of the screen they draw, how they clear and project.
#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_backend.h"

namespace eng {

class Engine;
class Render;

enum class ClearMode { Color, Depth, Nothing };

// Part of the screen a camera draws into, as fractions, origin at the top left.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

struct ViewRay {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

// Looks along its object's forward axis (+z), y up. The view matrix flips z once, so the
// left-handed world meets GL's right-handed clip space only here.
// Screen points are pixels from the top left of the screen, y down.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    // Degrees across that a narrow (portrait) screen still shows: its vertical field widens to
    // keep them. 0: the vertical field alone decides.
    float minHorizontalFov = 0.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height in world units
    Color clearColor{0.05f, 0.06f, 0.10f, 1.0f};
    ClearMode clearMode = ClearMode::Color;
    // Cameras draw in increasing depth; the highest depth is the main camera.
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xffffffffu;
    ViewportRect rect;

    ~Camera() override;

    // The screen size comes from the Render module (1280 x 720 without one).
    Vec2 screenSize() const;
    PixelRect pixelRect() const { return pixelRect(screenSize()); }
    PixelRect pixelRect(const Vec2& screen) const;
    float aspect() const { return aspect(screenSize()); }
    float aspect(const Vec2& screen) const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    Mat4 viewProjection() const { return projectionMatrix(aspect()) * viewMatrix(); }

    // x, y in screen pixels; z is the distance in front of the camera (negative behind it).
    Vec3 worldToScreenPoint(const Vec3& world) const { return worldToScreenPoint(world, screenSize()); }
    Vec3 worldToScreenPoint(const Vec3& world, const Vec2& screen) const;
    // From the near plane through the screen pixel, direction normalised.
    ViewRay screenPointToRay(const Vec2& point) const { return screenPointToRay(point, screenSize()); }
    ViewRay screenPointToRay(const Vec2& point, const Vec2& screen) const;

    // The enabled camera with the highest depth (the first such on a tie), or null.
    static Camera* main(Engine& engine);

    void onEnable() override;
    void onDisable() override;

private:
    friend class Render;
    Render* render_ = nullptr;
};

} // namespace eng
