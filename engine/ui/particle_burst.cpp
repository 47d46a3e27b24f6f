/*
 * Simulates and draws a burst from a fixed pool whose first alive_ entries are the live particles.
 * play() appends to that range, update() ages and compacts it, and draw() only reads it. Positions
 * are offsets from the centre, so live particles follow when the target moves or changes.
 */
#include "engine/ui/particle_burst.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace eng {

ParticleBurst::ParticleBurst() { pool_.resize(64); }

void ParticleBurst::setMaxParticles(int n) {
    // Replaces the whole pool, so particles in flight vanish; zero or less gives an empty pool.
    pool_.assign(static_cast<std::size_t>(n > 0 ? n : 0), Particle{});
    alive_ = 0;
}

float ParticleBurst::random01() {
    // xorshift: bursts must not draw from the engine's generator, whose sequence the game seeds.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits over 2^24 give a value from 0 up to but excluding 1, exact in a float.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleBurst::play() {
    for (int i = 0; i < count && alive_ < static_cast<int>(pool_.size()); ++i) {
        Particle& p = pool_[static_cast<std::size_t>(alive_++)];
        const float angle = random01() * 2.0f * kPi;
        p.position = Vec2(0.0f);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * random(speed);
        p.age = 0.0f;
        // The floor keeps draw() from dividing by a zero lifetime.
        p.lifetime = std::max(1e-3f, random(lifetime));
        p.size = random(size);
    }
}

void ParticleBurst::playAt(RectTransform& widget) {
    at.reset(&widget);
    play();
}

void ParticleBurst::onEnable() {
    if (playOnEnable) play();
}

void ParticleBurst::update() {
    const float dt = engine().time().deltaTime;
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and i stays put so that particle is updated
            // too.
            p = pool_[static_cast<std::size_t>(--alive_)];
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleBurst::draw(UI& ui, const Rect& screen, float alpha, float scale) const {
    if (alive_ == 0) return;
    const RectTransform* target = at.get();
    const Vec2 centre = target && target->layoutFrame() > 0 ? target->screenRect().center() : screen.center();
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = pool_[static_cast<std::size_t>(i)];
        const float t = p.age / p.lifetime;
        // Each factor runs from 1 at birth to its end value: endSize 0.4 at half life gives 0.7.
        const Color c{color.r * (1.0f + (endColor.r - 1.0f) * t), color.g * (1.0f + (endColor.g - 1.0f) * t),
                      color.b * (1.0f + (endColor.b - 1.0f) * t),
                      color.a * (1.0f + (endColor.a - 1.0f) * t) * alpha};
        const float half = 0.5f * p.size * (1.0f + (endSize - 1.0f) * t) * scale;
        // Minus on y turns the upward offset into downward screen pixels.
        const Rect r{centre.x + p.position.x * scale - half, centre.y - p.position.y * scale - half, 2 * half, 2 * half};
        if (texture) ui.drawTexture(texture.get(), r, Rect{0.0f, 0.0f, 1.0f, 1.0f}, c);
        else ui.drawFill(r, c);
    }
}

} // namespace eng
