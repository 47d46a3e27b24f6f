#pragma once
// The road switches that open gates.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace eng {
class MeshRenderer;
}
class Gate;

// A switch on the road that opens its gate when the bike runs over it, once.
class GateSwitch : public eng::Component {
public:
    // The gate this switch opens; set by the gate patterns.
    eng::Ref<Gate> TargetGate;
    // The switch has been used.
    bool Activated = false;
    // The switch's visible face.
    eng::Ref<eng::MeshRenderer> QuadRenderer;
    // The face's material once used.
    eng::MaterialPtr ActivateMat;

    // Marks the switch used and opens its gate; a used switch does nothing.
    void OpenGate();

    void update() override;

private:
    bool warned_ = false;
};
