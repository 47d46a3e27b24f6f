#pragma once
// Particle systems in the 3D view: how particles are emitted, move and fade.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/math.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"

namespace eng {

// A value drawn uniformly from [min, max] for each new particle.
struct Range {
    float min = 1.0f;
    float max = 1.0f;
};

enum class EmitShape {
    Sphere,     // from a ball of shapeRadius, flying outward
    Hemisphere, // the half ball on the local +z side
    Cone,       // from a disc of shapeRadius in the local xy plane, within coneAngle of +z
};
enum class SimulationSpace { World, Local };

// CPU particles drawn as camera-facing quads; every system sharing a material is one draw.
// The pool holds maxParticles() and never grows while playing; what does not fit is dropped.
// Emission happens in the frame hook, so a burst from play() starts where the object is once
// the frame's spawning code has placed it.
class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    // Emission and lifetime.
    float duration = 1.0f; // seconds of emission per cycle
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10.0f; // particles per second while emitting
    int burstCount = 0;         // particles at the start of each cycle
    // Particles.
    Range startLifetime{1.0f, 1.0f};
    Range startSpeed{5.0f, 5.0f};
    Range startSize{1.0f, 1.0f};
    Color startColor;
    // Multiplies startColor by the end of each particle's life (blended in linearly);
    // the default keeps the hue and fades out.
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float endSize = 1.0f;                    // size multiplier at the end of life
    Vec3 gravity{0.0f};                      // world acceleration
    float drag = 0.0f;                       // velocity lost per second, as a fraction
    SimulationSpace simulationSpace = SimulationSpace::World;
    // Shape.
    EmitShape shape = EmitShape::Cone;
    float shapeRadius = 0.0f;
    float coneAngle = 25.0f; // degrees
    // Quads stretched along the motion by this many seconds of velocity (0: square).
    float velocityStretch = 0.0f;
    // Destroys the object once a non-looping run has ended and its particles have died.
    bool destroyWhenDone = false;

    // Resizes the pool (this allocates; do it while building the effect). Clears live particles.
    void setMaxParticles(int count);
    int maxParticles() const { return static_cast<int>(pool_.size()); }

    // Starts a cycle; does nothing while already playing.
    void play();
    // Stops emitting; live particles fade out unless `clear`.
    void stop(bool clear = false);
    void clear();
    // From play() until stop(), or until a non-looping run has emitted and its particles died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    std::size_t particleCount() const { return alive_; }
    // Particles that did not fit in the pool since the last play().
    std::size_t droppedCount() const { return dropped_; }
    // Emits `count` now, at the current pose.
    void emit(int count);
    // Advances by dt seconds (the frame hook calls it with the frame time).
    void simulate(float dt);

    // Position (world space) of live particle i, for tests and effects that follow particles.
    Vec3 particlePosition(std::size_t i) const;
    // Appends four vertices per live particle; returns how many quads.
    std::size_t appendQuads(std::vector<QuadVertex>& out, const Vec3& camRight, const Vec3& camUp,
                            const Vec3& camForward) const;

    // Additive soft glow, used when no material is set.
    static const Material& defaultMaterial();

    void onEnable() override;
    void update() override;

private:
    struct Particle {
        Vec3 position{0.0f}; // world or local, per simulationSpace
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };
    float random01();
    float random(const Range& r);
    Vec3 randomInSphere();
    void spawnOne(float share);

    std::vector<Particle, PoolAllocator<Particle>> pool_; // effects come with spawns
    std::size_t alive_ = 0;
    std::size_t dropped_ = 0;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    float shareCarry_ = 0.999f; // toward the next particle drawn: the first one always is
    bool playing_ = false;
    bool emitting_ = false;
    bool burstPending_ = false;
    bool finishing_ = false; // ended or stopped: done once the last particle dies
    bool seeded_ = false;
    std::uint32_t rng_ = 0x9e3779b9u;
};

} // namespace eng
