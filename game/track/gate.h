#pragma once
// Gates across the tube.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class Transform;
} // namespace eng

// A gate across the tube: shut until one of its switches opens it; the doors then slide apart.
// The object also carries the audio source of the opening sound.
class Gate : public eng::Component {
public:
    // The gate has been told to open.
    bool Open = false;
    // How far the doors are open, 0 (shut) … 1 (open).
    float slide = 0.0f;
    // The two door leaves (children), moved along their local x.
    // Refs: a leaf can be destroyed on its own (the bike destroys what it touches). From the pool,
    // as a gate is made with every stretch that has one.
    std::vector<eng::Ref<eng::Transform>, eng::PoolAllocator<eng::Ref<eng::Transform>>> Doors;
    // Played on every opening.
    eng::Ref<eng::ParticleSystem> DustParticle;
    // The gate's frame (a child), turned to a random angle at start.
    eng::Ref<eng::Transform> BaseGate;

    // Opens the gate with dust and sound; an open gate plays them again.
    void OpenGate();

    void start() override;
    void update() override;

private:
    eng::AudioSource* audioSource() const;

    bool warned_ = false;
};
