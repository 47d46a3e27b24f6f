/*
 * Plays up to three particle systems, skipping unset ones, when the message named in its table
 * arrives.
 */
#include "game/menu/splash_animation_base.h"

#include "engine/render/particle_system.h"

void SplashAnimationBase::StartParticle_1() {
    for (eng::ParticleSystem* p : {m_Particle1, m_Particle2, m_Particle3}) {
        if (p) p->play();
    }
}

std::span<const eng::Message> SplashAnimationBase::messages() const {
    static constexpr eng::Message kMessages[] = {
        eng::message<&SplashAnimationBase::StartParticle_1>("StartParticle_1")};
    return kMessages;
}
