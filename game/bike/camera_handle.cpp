/*
 * Drives the view in two independent layers. The late hook eases the rig's own transform toward a
 * framing chosen by the game state, while update adds a short, fading shake to the camera's local
 * position. CameraPosition and CameraRotation carry the smoothed framing from frame to frame, and
 * the hand-held wobble is added on top without being stored in the position. The late hook does
 * nothing until a bike exists, and needs a run controller for anything beyond the first placement.
 */
#include "game/bike/camera_handle.h"

#include <cmath>

#include "engine/core/det_math.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/bike/bike.h"
#include "game/data/player_settings.h"
#include "game/run/game_control.h"

CameraHandle* CameraHandle::CurrentCameraHandle = nullptr;

namespace {
const eng::Vec3 kStartPosition(2.0f, -2.0f, 4.0f);
} // namespace

void CameraHandle::awake() { CurrentCameraHandle = this; }

void CameraHandle::onDestroy() {
    if (CurrentCameraHandle == this) CurrentCameraHandle = nullptr;
}

void CameraHandle::start() {
    if (MyCamera) {
        // The rest position that every shake offset is added to, so it has to be read before the
        // first shake moves the camera.
        CameraInitPos = MyCamera->transform().localPosition();
    } else {
        eng::logWarning("CameraHandle '" + gameObject().name() + "' has no camera; it will not shake");
        warnedNoCamera_ = true;
    }
    // Stage scenes create the run controller (which makes the bike) before the rig; if no bike yet, the late hook places it.
    if (Bike::CurrentPlayerBike) PlaceBehindStart();
}

// Needs a current bike, which both callers check. It also seeds the smoothed framing, so the
// easing in lateUpdate starts from this pose.
void CameraHandle::PlaceBehindStart() {
    eng::Transform& t = transform();
    t.setPosition(kStartPosition);
    t.setRotation(eng::lookRotation(Bike::CurrentPlayerBike->transform().position() - t.position()));
    CameraPosition = t.position();
    CameraRotation = t.rotation();
    placed_ = true;
}

void CameraHandle::ShakeCamera(float speed, float radius) {
    // A weaker shake cannot replace a stronger one still running; an equal one restarts it.
    if (ShakeRadius > radius) return;
    ShakeTime = 1.0f;
    ShakeArc = 0.0f;
    ShakeRadius = radius;
    ShakeSpeed = speed;
}

void CameraHandle::update() {
    const float dt = engine().time().deltaTime;
    // ShakeTime is both clock and strength: it falls from 1 to 0 in half a second, and the offset
    // fades with it.
    ShakeTime -= 2.0f * dt;
    ShakeArc += ShakeSpeed * dt;
    if (ShakeTime <= 0.0f) {
        ShakeTime = 0.0f;
        ShakeArc = 0.0f;
        // Clearing the radius lets a weaker shake start again, and the zero offset puts the camera
        // back exactly on CameraInitPos.
        ShakeRadius = 0.0f;
    }
    if (!MyCamera) {
        if (!warnedNoCamera_) {
            warnedNoCamera_ = true;
            eng::logWarning("CameraHandle '" + gameObject().name() + "' has no camera; it will not shake");
        }
        return;
    }
    const auto* settings = Quarnel::Skyvane::DataAssets::PlayerSettings::of(engine());
    const float damp = settings ? settings->shakeScale() : 1.0f;
    const eng::Vec3 offset =
        damp * ShakeTime *
        eng::Vec3(eng::det::sin(1.4f * ShakeArc) * ShakeRadius, 0.5f * eng::det::sin(ShakeArc) * ShakeRadius, 0.0f);
    MyCamera->transform().setLocalPosition(CameraInitPos + offset);
}

// Reads HandShakeArc without advancing it; the caller does that first. The factors are the largest
// offset per axis, and the axes run at different rates.
eng::Vec3 CameraHandle::Wobble(float kx, float ky, float kz) const {
    // Under reduced motion the hand holds still; the framing itself is the same.
    const auto* settings = Quarnel::Skyvane::DataAssets::PlayerSettings::of(engine());
    if (settings && settings->loopsStill()) return eng::Vec3(0.0f);
    const float h = HandShakeArc;
    return eng::Vec3(kx * eng::det::sin(1.4f * h), ky * eng::det::sin(2.0f * h), kz * eng::det::sin(h));
}

void CameraHandle::lateUpdate() {
    const Bike* bike = Bike::CurrentPlayerBike;
    const GameControl* run = GameControl::CurrentGameCotntrol;
    if (!bike) return;
    if (!placed_) PlaceBehindStart();
    if (!run) return;
    const float dt = engine().time().deltaTime;
    const eng::Vec3 b = bike->transform().position();
    eng::Transform& t = transform();
    switch (run->GameState) {
    case GameStates::MainMenu: {
        HandShakeArc += 6.0f * dt;
        t.setPosition(CameraPosition + Wobble(0.05f, 0.03f, 0.008f));
        CameraRotation = eng::slerpClamped(CameraRotation, eng::lookRotation(b - t.position()), 2.0f * dt);
        t.setRotation(CameraRotation);
        break;
    }
    case GameStates::GoBehind: {
        const eng::Vec3 target = eng::Vec3(3.0f, -1.0f, -6.0f) + eng::Vec3(0.8f * b.x, 0.3f * b.y, -0.1f * std::fabs(b.x));
        // Eases slowly, by half the remaining gap per second; for a bike at (0, -5, 0) the target
        // is (3, -2.5, -6).
        CameraPosition += (target - CameraPosition) * 0.5f * dt;
        t.setPosition(CameraPosition + Wobble(0.03f, 0.01f, 0.004f));
        CameraRotation = eng::slerpClamped(CameraRotation, eng::lookRotation(b - t.position()), 10.0f * dt);
        t.setRotation(CameraRotation);
        break;
    }
    case GameStates::Game: {
        // At low life the hand-held wobble runs twice as fast and four times as wide.
        const bool low = run->Life < 2;
        HandShakeArc += dt * (low ? 20.0f : 10.0f);
        const float m = glm::length(b);
        // Depth follows the bike's distance from the axis: -7 on the wall at radius 5, and -11
        // after a hop to radius 1, so the camera backs away in mid-air.
        const eng::Vec3 target = eng::Vec3(0.0f, 0.0f, m - 12.0f) + eng::Vec3(0.6f * b.x, 0.5f * b.y, -0.1f * std::fabs(b.x));
        CameraPosition += (target - CameraPosition) * 6.0f * dt;
        // The wobble goes only into the transform. Added to CameraPosition, it would build up and
        // disturb the easing.
        t.setPosition(CameraPosition + (low ? 4.0f : 1.0f) * Wobble(0.03f, 0.01f, 0.004f));
        CameraRotation = eng::slerpClamped(CameraRotation, eng::euler(-3.0f * b.y, b.x, 4.0f * b.x), 6.0f * dt);
        t.setRotation(CameraRotation);
        break;
    }
    default:
        // Preview, Win, Lose and None freeze the framing; a running shake still plays out.
        break;
    }
}
