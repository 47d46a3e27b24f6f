#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace eng {

Camera::~Camera() {
    if (render_) render_->remove(*this);
}

Vec2 Camera::screenSize() const {
    if (const Render* r = engine().findModule<Render>()) return {static_cast<float>(r->width()), static_cast<float>(r->height())};
    return {1280.0f, 720.0f};
}

PixelRect Camera::pixelRect(const Vec2& screen) const {
    const float x0 = clamp01(rect.x), y0 = clamp01(rect.y);
    const float x1 = clamp01(rect.x + rect.width), y1 = clamp01(rect.y + rect.height);
    PixelRect p;
    // Edges are rounded rather than sizes, so neighbours leave no gap or overlap: on 1281 pixels,
    // two halves meeting at 640.5 become 0 to 641 and 641 to 1281.
    p.x = static_cast<int>(std::lround(x0 * screen.x));
    p.y = static_cast<int>(std::lround(y0 * screen.y));
    p.width = static_cast<int>(std::lround(x1 * screen.x)) - p.x;
    p.height = static_cast<int>(std::lround(y1 * screen.y)) - p.y;
    return p;
}

float Camera::aspect(const Vec2& screen) const {
    const PixelRect p = pixelRect(screen);
    return (p.width > 0 && p.height > 0) ? static_cast<float>(p.width) / static_cast<float>(p.height) : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const Quat r = glm::normalize(t.rotation());
    // Inverse of the camera's pose (scale ignored), then z flipped: +z ahead becomes GL's -z.
    Mat4 v = glm::mat4_cast(glm::conjugate(r));
    v = glm::translate(v, -t.position());
    const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    // The flip goes on the left, so it acts last: a point 5 ahead of an unrotated camera at the
    // origin moves from z 5 to z -5.
    return flip * v;
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    const float a = aspectRatio > 1e-6f ? aspectRatio : 1.0f;
    const float n = nearClip > 1e-5f ? nearClip : 1e-5f;
    const float f = farClip > n + 1e-4f ? farClip : n + 1e-4f;
    if (orthographic) {
        const float s = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
        return glm::orthoRH_NO(-s * a, s * a, -s, s, n, f);
    }
    float fov = clampf(fieldOfView, 0.01f, 179.0f) * kDegToRad;
    if (minHorizontalFov > 0.0f) {
        const float across = std::tan(clampf(minHorizontalFov, 0.01f, 179.0f) * kDegToRad * 0.5f);
        fov = std::max(fov, std::min(2.0f * std::atan(across / a), 179.0f * kDegToRad));
    }
    return glm::perspectiveRH_NO(fov, a, n, f);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, const Vec2& screen) const {
    const PixelRect p = pixelRect(screen);
    const Vec4 clip = projectionMatrix(aspect(screen)) * viewMatrix() * Vec4(world, 1.0f);
    // A point level with a perspective camera has w 0, and the tiny value avoids dividing by it.
    // Behind the camera w is negative and x and y come out mirrored, so z has to be checked too.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vec3 ndc = Vec3(clip) / w;
    const float sx = static_cast<float>(p.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(p.width);
    const float sy = static_cast<float>(p.y) + (0.5f - ndc.y * 0.5f) * static_cast<float>(p.height);
    const float z = glm::dot(world - transform().position(), transform().forward());
    return {sx, sy, z};
}

ViewRay Camera::screenPointToRay(const Vec2& point, const Vec2& screen) const {
    const PixelRect p = pixelRect(screen);
    const float w = p.width > 0 ? static_cast<float>(p.width) : 1.0f;
    const float h = p.height > 0 ? static_cast<float>(p.height) : 1.0f;
    const float nx = (point.x - static_cast<float>(p.x)) / w * 2.0f - 1.0f;
    const float ny = 1.0f - (point.y - static_cast<float>(p.y)) / h * 2.0f;
    const Mat4 inv = glm::inverse(projectionMatrix(aspect(screen)) * viewMatrix());
    // The same pixel on the near (-1) and far (+1) planes of GL's depth range. Joining the two
    // world points works for both perspective and orthographic cameras.
    Vec4 a = inv * Vec4(nx, ny, -1.0f, 1.0f);
    Vec4 b = inv * Vec4(nx, ny, 1.0f, 1.0f);
    a /= a.w;
    b /= b.w;
    ViewRay ray;
    ray.origin = Vec3(a);
    ray.direction = normalizeSafe(Vec3(b) - Vec3(a));
    return ray;
}

Camera* Camera::main(Engine& engine) {
    const Render* r = engine.findModule<Render>();
    if (!r) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : r->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

void Camera::onEnable() {
    if (Render* r = engine().findModule<Render>()) r->add(*this);
}

void Camera::onDisable() {
    if (render_) render_->remove(*this);
}

} // namespace eng
