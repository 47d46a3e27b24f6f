/*
 * Moves the menu camera around the current bike, advancing its angle and wave time each frame and
 * deriving the position afresh from them.
 */
#include "game/menu/main_menu_camera.h"

#include "engine/core/det_math.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "game/bike/bike.h"

MainMenuCamera* MainMenuCamera::CurrentCamera = nullptr;

void MainMenuCamera::awake() { CurrentCamera = this; }

void MainMenuCamera::onDestroy() {
    // A camera that woke later may have taken the slot, and its entry must stay.
    if (CurrentCamera == this) CurrentCamera = nullptr;
}

void MainMenuCamera::start() { SideView = false; }

void MainMenuCamera::update() {
    const float dt = engine().time().deltaTime;
    angle += 15.0f * dt;
    Arc1 += dt;
    const Bike* bike = Bike::CurrentPlayerBike;
    if (!bike) return; // the shop may be between bikes; the camera waits for the next one
    const eng::Vec3 b = bike->transform().position();
    const eng::Quat around = eng::euler(0.0f, angle, 0.0f);
    eng::Vec3 position;
    // The side view stays 0.7 to 1.3 above the bike and 4.6 to 5 away; the other swings 1 to 3
    // above and 3 to 5 away.
    if (SideView) {
        position = b + eng::Vec3(0.0f, 1.0f + 0.3f * eng::det::sin(Arc1), 0.0f) +
                   around * eng::Vec3(0.0f, 0.0f, 4.8f + 0.2f * eng::det::sin(0.7f * Arc1));
    } else {
        position = b + eng::Vec3(0.0f, 2.0f + eng::det::sin(Arc1), 0.0f) +
                   around * eng::Vec3(0.0f, 0.0f, 4.0f + eng::det::sin(0.7f * Arc1));
    }
    transform().setPosition(position);
    transform().setForward(b - position);
}
