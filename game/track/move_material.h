#pragma once
// Scrolls a mesh's texture.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class MeshRenderer;
}

// Scrolls the main texture of the object's mesh renderer, on a copy of its material so the
// other objects sharing it stay still.
class MoveMaterial : public eng::Component {
public:
    // Texture offset change per second.
    eng::Vec2 delta{0.0f, 0.0f};

    void start() override;
    void update() override;

private:
    eng::MeshRenderer* renderer_ = nullptr; // on this object
};
