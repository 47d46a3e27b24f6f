#include "game/track/pickup_base.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/track/travel.h"

namespace {
constexpr float kPickupLimitZ = -16.0f;
constexpr float kSpinDegPerSecond = 200.0f;
} // namespace

void PickupBase::update() {
    travel(*this, currentRunSpeed(warned_, "PickupBase"), kPickupLimitZ);
    transform().rotate(eng::Vec3(0.0f, 0.0f, kSpinDegPerSecond * engine().time().deltaTime));
}

void PickupBase::onTriggerEnter(eng::Collider& other) {
    // Collecting is the bike's job (score, sound, effect); the pickup only tells the player's
    // bike apart from other contacts and leaves everything else as it is.
    if (!other.gameObject().compareTag("PlayerCar")) return;
}
