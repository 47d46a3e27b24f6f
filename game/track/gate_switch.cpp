/*
 * Travels with the run each frame and passes the first OpenGate call on to the target gate.
 */
#include "game/track/gate_switch.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/gate.h"
#include "game/track/travel.h"

void GateSwitch::OpenGate() {
    if (Activated) return;
    if (eng::MeshRenderer* face = QuadRenderer.get()) face->setMaterial(ActivateMat);
    // Set before the gate is looked up, so a switch without one is used up too and warns once.
    Activated = true;
    if (Gate* gate = TargetGate.get()) {
        gate->OpenGate();
    } else {
        eng::logWarning("GateSwitch '" + gameObject().name() + "' has no gate to open");
    }
}

void GateSwitch::update() { travel(*this, currentRunSpeed(warned_, "GateSwitch"), kLimitZ); }
