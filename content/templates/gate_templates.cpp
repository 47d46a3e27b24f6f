// The gate: a frame turned to a random angle with two door leaves that slide apart along it.
#include "content/templates/object_kit.h"
#include "content/templates/particle_kit.h"
#include "content/templates/road_object_templates.h"
#include "content/palette.h"
#include "engine/render/particle_system.h"
#include "game/track/gate.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Vec3;

eng::GameObject& door(eng::Engine& e, eng::GameObject& frame, const Library& lib, const char* name, float side) {
    // The second leaf is the first turned about y, so both carry their stripes on the inner edge.
    eng::GameObject& d = makeChild(e, frame, name, Vec3(3.0f * side, 0.0f, 0.0f), Vec3(0.0f, side > 0 ? 0.0f : 180.0f, 0.0f));
    d.setTag("RoadBlock");
    addMesh(d, lib.meshes.gateDoor, lib.looks.painted);
    addBox(d, Vec3(6.0f, 12.2f, 0.8f));
    return d;
}

eng::ParticleSystem& dust(eng::Engine& e, eng::GameObject& gate, const Library& lib) {
    eng::GameObject& o = makeChild(e, gate, "Dust");
    return addBurst(o,
                    {.color = Palette::kDust, .count = 60, .lifetime = {0.8f, 1.4f}, .speed = {1.5f, 4.0f},
                     .size = {0.8f, 1.8f}, .endSize = 2.0f, .radius = 4.0f, .gravity = Vec3(0.0f), .drag = 1.5f,
                     .duration = 0.4f, .playOnAwake = false, .maxParticles = 128},
                    lib.looks.dust);
}

} // namespace

eng::GameObject& gateTemplate(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("Gate");
    addSound(o, lib.sounds.gateSlide, false, false, 1.0f);
    eng::GameObject& frame = makeChild(e, o, "BaseGate");
    addMesh(frame, lib.meshes.gateFrame, lib.looks.painted);
    eng::GameObject& a = door(e, frame, lib, "DoorA", 1.0f);
    eng::GameObject& b = door(e, frame, lib, "DoorB", -1.0f);
    eng::ParticleSystem& d = dust(e, o, lib);
    auto& g = o.addComponent<Gate>();
    g.Doors = {&a.transform(), &b.transform()};
    g.DustParticle = &d;
    g.BaseGate = &frame.transform();
    return o;
}

} // namespace Quarnel::Skyvane::Content
