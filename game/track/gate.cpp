#include "game/track/gate.h"

#include <algorithm>

#include "engine/audio/source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "game/track/travel.h"

namespace {
constexpr int kMinAngle = -60;
constexpr int kMaxAngle = 60; // exclusive
// Door leaf x: shut at ±kDoorShutX, open at ±(kDoorShutX + kDoorTravel).
constexpr float kDoorShutX = 3.0f;
constexpr float kDoorTravel = 5.3f;
} // namespace

eng::AudioSource* Gate::audioSource() const { return gameObject().getComponent<eng::AudioSource>(); }

void Gate::OpenGate() {
    Open = true;
    if (eng::ParticleSystem* dust = DustParticle.get()) {
        // A playing effect ignores play(); a second switch must still show its burst.
        dust->stop();
        dust->play();
    }
    if (eng::AudioSource* source = audioSource()) source->play();
}

void Gate::start() {
    const int angle = engine().random().range(kMinAngle, kMaxAngle);
    if (BaseGate) {
        BaseGate->setRotation(eng::euler(0.0f, 0.0f, static_cast<float>(angle)));
    } else {
        eng::logError("Gate '" + gameObject().name() + "' has no BaseGate to turn");
    }
}

void Gate::update() {
    const float dt = engine().time().deltaTime;
    slide = Open ? std::min(slide + dt, 1.0f) : std::max(slide - dt, 0.0f);

    if (Doors.size() >= 2 && Doors[0] && Doors[1]) {
        const float x = kDoorTravel * slide + kDoorShutX;
        Doors[0]->setLocalPosition(eng::Vec3(x, 0.0f, 0.0f));
        Doors[1]->setLocalPosition(eng::Vec3(-x, 0.0f, 0.0f));
    }

    // A desk shortcut for trying the doors: no effect, no sound.
    if (const eng::Input* input = engine().findModule<eng::Input>(); input && input->getKeyDown(eng::Key::Space)) {
        Open = !Open;
    }

    travel(*this, currentRunSpeed(warned_, "Gate"), kLimitZ);
}
