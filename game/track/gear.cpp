#include "game/track/gear.h"

#include "engine/core/det_math.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/bike/bike.h"
#include "game/track/travel.h"

namespace {
constexpr float kMinExtraSpeed = 2.0f;
constexpr float kMaxExtraSpeed = 10.0f;
constexpr float kArm = 4.0f;
constexpr float kPhasePerSpeed = 0.03f;
constexpr float kSwingDeg = 60.0f;
const eng::Vec3 kTubeAxis{0.0f, 0.0f, 1.0f};
} // namespace

void Gear::start() {
    tempPos = eng::Vec3(0.0f, 0.0f, transform().position().z);

    // Re-seeded like the patterns, so a run replays from its seed.
    eng::Random& random = engine().random();
    random.initState(random.seed() + 1);
    Arc1 = random.range(0.0f, eng::kFullTurn);
    ExteraSpeed = random.range(kMinExtraSpeed, kMaxExtraSpeed);

    // The wall is chosen once: a bike that flips later meets the gear where it was placed.
    const Bike* bike = Bike::CurrentPlayerBike;
    if (!bike) eng::logWarning("Gear: no player bike; swinging on the floor");
    const bool floor = !bike || bike->VerticalPos < 0.0f;
    UpVector = eng::Vec3(0.0f, floor ? -kArm : kArm, 0.0f);
}

void Gear::update() {
    const float dt = engine().time().deltaTime;
    const float speed = currentRunSpeed(warned_, "Gear");

    // The pivot travels, not the gear itself, whose pose is rebuilt from it every frame.
    tempPos.z -= speed * dt;
    if (tempPos.z <= kLimitZ && !gameObject().destroyed()) engine().destroy(gameObject());

    Arc1 += dt * (speed + ExteraSpeed) * kPhasePerSpeed;
    Arct2 = eng::det::sin(Arc1) * kSwingDeg;
    transform().setPositionAndRotation(tempPos + eng::angleAxis(Arct2, kTubeAxis) * UpVector,
                                       eng::euler(0.0f, 0.0f, -2.0f * Arct2));
}
