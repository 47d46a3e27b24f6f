#include "game/track/score_text_3d.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/bike/camera_handle.h"

namespace {
constexpr float kLifetime = 1.0f;
const eng::Vec3 kGlideTarget{0.0f, 0.0f, 7.0f}; // in front of the camera, in its frame
constexpr float kGlideRate = 4.0f;
constexpr float kShrinkPerSecond = 1.0f;
} // namespace

void ScoreText3D::start() {
    engine().destroy(gameObject(), kLifetime);

    const CameraHandle* rig = CameraHandle::CurrentCameraHandle;
    eng::Camera* camera = rig ? rig->MyCamera : nullptr;
    if (!camera) {
        eng::logWarning("ScoreText3D: no current camera; the text floats where it was made");
        return;
    }
    // The world offset's numbers become coordinates in the camera's frame, so the text starts
    // where the bike appears on screen whatever way the camera faces.
    eng::Transform& cam = camera->transform();
    const eng::Vec3 offset = transform().position() - cam.position();
    transform().setParent(&cam);
    transform().setLocalPosition(offset);
}

void ScoreText3D::update() {
    const float dt = engine().time().deltaTime;
    eng::Transform& t = transform();
    const eng::Vec3 p = t.localPosition();
    t.setLocalPosition(p + (kGlideTarget - p) * (kGlideRate * dt));
    t.setLocalScale(t.localScale() - eng::Vec3(kShrinkPerSecond * dt));
}
