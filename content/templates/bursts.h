#pragma once
// Particle bursts as data: one description, one call that puts it on an object.
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"

namespace Quarnel::Skyvane::Content {

// The world streams toward -z at the run speed: particles left in world space drift back with it.
inline constexpr eng::Vec3 kStreamWind{0.0f, 0.0f, -30.0f};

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
};

// A one-shot burst that plays when its object wakes.
eng::ParticleSystem& addBurst(eng::GameObject& o, const Burst& b, eng::MaterialPtr material);

} // namespace Quarnel::Skyvane::Content
