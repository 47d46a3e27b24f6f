/*
 * Emits, moves and retires particles on the CPU and turns the live ones into quads. Live particles
 * fill the front of the pool, below alive_; the slots from there on are free. play() only arms the
 * flags and counters; simulate() moves what is alive, then emits through emit() and spawnOne(),
 * and ends the run once emission is over and the last particle has died. appendQuads() reads the
 * live part without changing it.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "engine/render/textures.h"

namespace eng {

namespace {
constexpr int kDefaultCapacity = 128;
constexpr int kMaxCapacity = 65536;

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

ParticleSystem::ParticleSystem() : Renderer(RendererKind::Particles) { pool_.resize(kDefaultCapacity); }

const Material& ParticleSystem::defaultMaterial() {
    // Built on the first call and then shared, so systems without a material of their own all
    // return the same one and can merge into one draw.
    static const Material m = [] {
        Material d(Color{}, makeRadialGlow(64, Color{1, 1, 1, 1}, Color{1, 1, 1, 0}, 1.6f));
        d.name = "DefaultParticle";
        d.unlit = true;
        d.blend = BlendMode::Additive;
        return d;
    }();
    return m;
}

void ParticleSystem::setMaxParticles(int count) {
    const int n = std::clamp(count, 1, kMaxCapacity);
    if (n != count) logWarning("particle pool size " + std::to_string(count) + " clamped to " + std::to_string(n));
    pool_.assign(static_cast<std::size_t>(n), Particle{});
    alive_ = 0;
}

void ParticleSystem::play() {
    if (playing_) return;
    // Seeded once, so a replay continues the sequence. The low bit is forced on because xorshift
    // never leaves a state of zero.
    if (!seeded_) {
        // Own generator, seeded by creation order: effects never disturb the game's random draws.
        rng_ = static_cast<std::uint32_t>(id() * 0x9e3779b97f4a7c15ull >> 32) | 1u;
        seeded_ = true;
    }
    playing_ = true;
    emitting_ = true;
    finishing_ = false;
    burstPending_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    dropped_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
    // Only a run in progress is marked as finishing, so stopping a system that never played cannot
    // trigger destroyWhenDone.
    if (playing_) finishing_ = true;
    playing_ = false;
    emitting_ = false;
    burstPending_ = false;
    if (clearParticles) alive_ = 0;
}

void ParticleSystem::clear() { alive_ = 0; }

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    if (playOnAwake && !playing_) play();
}

void ParticleSystem::update() { simulate(engine().time().deltaTime); }

float ParticleSystem::random01() {
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::random(const Range& r) { return r.min + (r.max - r.min) * random01(); }

Vec3 ParticleSystem::randomInSphere() {
    // Points of the cube outside the ball are rejected, which keeps the density even. About 52% of
    // tries succeed; the limit bounds the loop, with +z as the fallback.
    for (int i = 0; i < 16; ++i) {
        const Vec3 p(random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    return Vec3(0.0f, 0.0f, 1.0f);
}

void ParticleSystem::spawnOne(float share) {
    if (alive_ >= pool_.size()) {
        ++dropped_;
        return;
    }
    Vec3 pos(0.0f);
    Vec3 dir(0.0f, 0.0f, 1.0f);
    switch (shape) {
    case EmitShape::Sphere:
    case EmitShape::Hemisphere: {
        const Vec3 p = randomInSphere();
        dir = normalizeSafe(p);
        if (dir == Vec3(0.0f)) dir = Vec3(0.0f, 0.0f, 1.0f);
        // Mirrored rather than drawn again; pos follows because it is built from dir.
        if (shape == EmitShape::Hemisphere && dir.z < 0.0f) dir.z = -dir.z;
        pos = dir * (glm::length(p) * shapeRadius);
        break;
    }
    case EmitShape::Cone: {
        const float a = random01() * 2.0f * kPi;
        // Area grows with the square of the radius, so the root spreads points evenly: a quarter
        // of them land within half the radius.
        const float r = shapeRadius * std::sqrt(random01());
        pos = Vec3(r * std::cos(a), r * std::sin(a), 0.0f);
        const float cosMax = std::cos(clampf(coneAngle, 0.0f, 180.0f) * kDegToRad);
        // Uniform in the cosine, which covers the cone's directions evenly. At 25 degrees cosMax
        // is about 0.906, so c runs from there to 1.
        const float c = 1.0f - random01() * (1.0f - cosMax);
        const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
        const float b = random01() * 2.0f * kPi;
        dir = Vec3(s * std::cos(b), s * std::sin(b), c);
        break;
    }
    }
    Particle& p = pool_[alive_++];
    const Vec3 vel = dir * random(startSpeed);
    // World particles take the object's pose at birth and ignore its later moves; local ones stay
    // untransformed and follow it when drawn.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().transformPoint(pos);
        p.velocity = transform().rotation() * vel;
    } else {
        p.position = pos;
        p.velocity = vel;
    }
    p.age = 0.0f;
    // The floor keeps appendQuads() from dividing by a zero lifetime.
    p.lifetime = std::max(random(startLifetime), 1e-3f);
    p.size = std::max(random(startSize), 0.0f);
    // An unseen particle still draws its numbers, so the seen ones are where they always were.
    shareCarry_ += share;
    // With a share of 0.5 the carry goes 0.999, 1.499 (drawn, leaves 0.499), 0.999 (size 0), 1.499
    // (drawn): every second particle shows.
    if (shareCarry_ >= 1.0f) shareCarry_ -= 1.0f;
    else p.size = 0.0f;
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    const Render* render = engine().findModule<Render>();
    const float share = render ? render->particleShare() : 1.0f;
    for (int i = 0; i < count; ++i) spawnOne(share);
}

void ParticleSystem::simulate(float dt) {
    // Written as a negation so that NaN becomes 0 too. A zero step still releases a pending burst.
    if (!(dt > 0.0f)) dt = 0.0f;
    const Vec3 g = simulationSpace == SimulationSpace::World ? gravity : glm::conjugate(transform().rotation()) * gravity;
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; the floor stops a long step from reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (std::size_t i = 0; i < alive_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap and i stays put, so that one is advanced in
            // this step too. Indices therefore do not follow a particle across steps.
            p = pool_[--alive_];
            continue;
        }
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }

    if (emitting_) {
        if (burstPending_) {
            burstPending_ = false;
            emit(burstCount);
        }
        const float cycle = duration > 0.0f ? duration : 0.0f;
        // The final step of a single run counts only up to its end: at 0.9 of 1 s, a dt of 0.25
        // emits for 0.1 s.
        const float step = looping ? dt : std::min(dt, std::max(0.0f, cycle - cycleTime_));
        // The fraction carries over: 10 per second at 0.016 s adds 0.16 a step, so the seventh
        // reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += std::max(0.0f, emissionRate) * step;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        emit(n);
        cycleTime_ += dt;
        if (cycleTime_ >= cycle) {
            if (looping && cycle > 0.0f) {
                // A step longer than the cycle wraps to the right phase but queues one burst,
                // released by the next simulate().
                cycleTime_ = std::fmod(cycleTime_, cycle);
                burstPending_ = burstCount > 0;
            } else if (!looping) {
                emitting_ = false;
                finishing_ = true;
            }
        }
    }

    if (finishing_ && alive_ == 0) {
        finishing_ = false;
        playing_ = false;
        if (destroyWhenDone) engine().destroy(gameObject());
    }
}

Vec3 ParticleSystem::particlePosition(std::size_t i) const {
    if (i >= alive_) return Vec3(0.0f);
    return simulationSpace == SimulationSpace::World ? pool_[i].position : transform().transformPoint(pool_[i].position);
}

std::size_t ParticleSystem::appendQuads(std::vector<QuadVertex>& out, const Vec3& camRight, const Vec3& camUp,
                                        const Vec3& camForward) const {
    const bool local = simulationSpace == SimulationSpace::Local;
    const Mat4& toWorld = transform().localToWorld();
    // Sized once, then written in place: the list keeps its capacity from frame to frame.
    const std::size_t base = out.size();
    const std::size_t n = alive_;
    out.resize(base + 4 * n);
    // Taken after the resize, which may move the buffer.
    QuadVertex* quad = out.data() + base;
    // Settings and axes in locals: the vertex stores could alias them, and would make every
    // particle load them again.
    const Particle* particles = pool_.data();
    const Color start = startColor, end = endColor;
    const float grow = endSize - 1.0f, stretch = velocityStretch;
    const Vec3 camR = camRight, camU = camUp, camF = camForward;
    for (std::size_t i = 0; i < n; ++i, quad += 4) {
        const Particle& p = particles[i];
        const float t = clamp01(p.age / p.lifetime);
        const float size = p.size * (1.0f + grow * t);
        const Color k = mix(Color{}, end, t);
        const std::uint32_t c = packColor({start.r * k.r, start.g * k.g, start.b * k.b, start.a * k.a});
        const Vec3 center = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
        Vec3 right = camR * (0.5f * size);
        Vec3 up = camU * (0.5f * size);
        if (stretch > 0.0f) {
            // A w of 0 leaves the object's translation out of the velocity.
            const Vec3 v = local ? Vec3(toWorld * Vec4(p.velocity, 0.0f)) : p.velocity;
            // Only motion across the view stretches the quad; a particle flying almost straight
            // along it stays square, which also avoids dividing by a tiny length.
            const Vec3 onScreen = v - camF * glm::dot(v, camF);
            const float len = glm::length(onScreen);
            if (len > 1e-4f) {
                const Vec3 axis = onScreen / len;
                // Size 1, screen speed 4 and stretch 0.5 give a half length of 1.5, so the quad is
                // 3 long and still 1 wide.
                up = axis * (0.5f * size + 0.5f * len * stretch);
                right = glm::cross(axis, camF) * (0.5f * size);
            }
        }
        quad[0] = QuadVertex{center - right - up, Vec2(0, 0), c};
        quad[1] = QuadVertex{center - right + up, Vec2(0, 1), c};
        quad[2] = QuadVertex{center + right + up, Vec2(1, 1), c};
        quad[3] = QuadVertex{center + right - up, Vec2(1, 0), c};
    }
    return n;
}

} // namespace eng
