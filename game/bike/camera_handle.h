#pragma once
// The chase camera rig: frames the bike per run state with a slow hand-held wobble, and shakes
// its child camera on hits.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Camera;
}

class CameraHandle : public eng::Component {
public:
    static CameraHandle* CurrentCameraHandle;

private:
    eng::Quat CameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Smoothed position, before the wobble.
    eng::Vec3 CameraPosition{0.0f};

public:
    // The child camera that shakes.
    eng::Camera* MyCamera = nullptr;

private:
    // Centre of the shake: MyCamera's local position at start.
    eng::Vec3 CameraInitPos{0.0f};
    float ShakeTime = 0.0f;
    float ShakeArc = 0.0f;
    float ShakeRadius = 0.2f;
    float ShakeSpeed = 20.0f;
    float HandShakeArc = 0.0f;

public:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    // A request weaker than the running shake is ignored, so it never cuts a stronger one short.
    void ShakeCamera(float speed, float radius);

    // Read-only views, for tests.
    float shakeRadius() const { return ShakeRadius; }
    float shakeTime() const { return ShakeTime; }
    const eng::Vec3& smoothedPosition() const { return CameraPosition; }

private:
    void PlaceBehindStart();
    eng::Vec3 Wobble(float kx, float ky, float kz) const;

    bool placed_ = false;
    bool warnedNoCamera_ = false;
};
