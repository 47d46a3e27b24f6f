/*
 * Streams a beam toward the bike and, if it swings, turns it about z by the sine of a running
 * phase.
 */
#include "game/track/laser.h"

#include "engine/core/det_math.h"
#include "engine/core/engine.h"
#include "game/track/travel.h"

namespace {
constexpr float kPhasePerSpeed = 0.04f;
constexpr float kSweepDeg = 60.0f;
} // namespace

void Laser::start() {
    // Re-seeded like the patterns, so a run replays from its seed.
    eng::Random& random = engine().random();
    random.initState(random.seed() + 1);
    Arc1 = random.range(0.0f, eng::kFullTurn);
}

void Laser::update() {
    const float speed = currentRunSpeed(warned_, "Laser");
    travel(*this, speed, kLimitZ);
    if (!Swing) return;
    // The phase follows the distance run: at speed 25 it gains 1 radian a second, at 0 the beam
    // holds still.
    Arc1 += speed * kPhasePerSpeed * engine().time().deltaTime;
    transform().setRotation(eng::euler(0.0f, 0.0f, eng::det::sin(Arc1) * kSweepDeg));
}
