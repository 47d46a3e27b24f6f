/*
 * Turns a Burst description into a configured particle system on an object, copying its values
 * across and deriving only the particle limit and the end colour.
 */
#include "content/templates/particle_kit.h"

#include "content/palette.h"
#include "engine/core/object.h"

namespace Quarnel::Skyvane::Content {

eng::ParticleSystem& addBurst(eng::GameObject& o, const Burst& b, eng::MaterialPtr material) {
    auto& p = o.addComponent<eng::ParticleSystem>();
    p.setMaterial(std::move(material));
    // With the defaults the limit is 30 + 0 + 8 = 38; a rate of 40 over 2 seconds with no burst
    // gives 88. The cast drops any fraction, which the 8 spare covers.
    p.setMaxParticles(b.maxParticles > 0 ? b.maxParticles : b.count + static_cast<int>(b.rate * b.duration) + 8);
    p.looping = b.looping;
    p.playOnAwake = b.playOnAwake;
    p.duration = b.duration;
    p.emissionRate = b.rate;
    p.burstCount = b.count;
    p.startLifetime = b.lifetime;
    p.startSpeed = b.speed;
    p.startSize = b.size;
    p.startColor = b.color;
    p.endColor = Palette::withAlpha(b.color, 0.0f);
    p.endSize = b.endSize;
    p.gravity = b.gravity;
    p.drag = b.drag;
    p.shape = b.shape;
    p.shapeRadius = b.radius;
    p.coneAngle = b.coneAngle;
    p.velocityStretch = b.stretch;
    p.simulationSpace = b.space;
    return p;
}

} // namespace Quarnel::Skyvane::Content
