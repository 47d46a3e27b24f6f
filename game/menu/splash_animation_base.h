#pragma once
// The splash's particle bursts, started by its animation through StartParticle_1.
#include <span>

#include "engine/core/component.h"

namespace eng {
class ParticleSystem;
}

class SplashAnimationBase : public eng::Component {
public:
    eng::ParticleSystem* m_Particle1 = nullptr;
    eng::ParticleSystem* m_Particle2 = nullptr;
    eng::ParticleSystem* m_Particle3 = nullptr;

    void StartParticle_1();
    std::span<const eng::Message> messages() const override;
};
