#pragma once
// Particle emitters as data: one description for one-shot effects and for looping trails.
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"

namespace eng {
class GameObject;
}

namespace Quarnel::Skyvane::Content {

// The world streams toward -z at the run speed: particles left in world space drift back with it.
inline constexpr eng::Vec3 kStreamWind{0.0f, 0.0f, -30.0f};

// Particles fade to transparent over their life.
struct Burst {
    eng::Color color;
    int count = 30;
    eng::Range lifetime{0.4f, 0.8f};
    eng::Range speed{3.0f, 6.0f};
    eng::Range size{0.2f, 0.4f};
    float endSize = 0.0f;
    eng::EmitShape shape = eng::EmitShape::Sphere;
    float radius = 0.2f;
    float coneAngle = 25.0f;
    eng::Vec3 gravity = kStreamWind;
    float stretch = 0.0f;
    float drag = 0.0f;
    // Emits over this many seconds at `rate` per second, besides the burst.
    float duration = 0.1f;
    float rate = 0.0f;
    eng::SimulationSpace space = eng::SimulationSpace::World;
    // A looping emitter starts a new cycle of `duration` seconds after each.
    bool looping = false;
    // Off for an emitter its component plays when something happens.
    bool playOnAwake = true;
    // 0: room for the burst, the emission and a few more.
    int maxParticles = 0;
};

eng::ParticleSystem& addBurst(eng::GameObject& o, const Burst& b, eng::MaterialPtr material);

} // namespace Quarnel::Skyvane::Content
