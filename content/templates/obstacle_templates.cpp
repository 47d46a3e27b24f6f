// The spawners' objects. Colliders sit on the object that bears the contact tag, so a hit
// destroys exactly the tagged part.
#include "content/dimensions.h"
#include "content/templates/object_kit.h"
#include "content/templates/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/gate_switch.h"
#include "game/track/gear.h"
#include "game/track/laser.h"
#include "game/track/lift_pad.h"
#include "game/track/pickup_base.h"
#include "game/track/road_block_a.h"
#include "game/track/train.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Vec3;

// Contact depths along z are at least 0.8: at the top run speed the world moves 1.33 units a
// frame, and the bike's 0.5 query sphere must still meet every obstacle in some frame.
eng::GameObject& roadBlock(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("RoadBlock");
    o.setTag("RoadBlock");
    addMesh(o, lib.meshes.roadBlock, lib.looks.painted);
    addMesh(makeChild(e, o, "Lamps"), lib.meshes.roadBlockLamp, lib.looks.glowing);
    // The centre's height is half the box's, so the box stands on the object's origin, from y 0 to
    // 1.4. The depth is the minimum: 0.8 plus the query sphere's 0.5 on either side gives 1.8
    // units of contact, more than the 1.33 moved in a frame.
    addBox(o, Vec3(1.9f, 1.4f, 0.8f), Vec3(0.0f, 0.7f, 0.0f));
    o.addComponent<RoadBlockA>();
    return o;
}

eng::GameObject& liftPad(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("LiftPad");
    o.setTag("LiftPad");
    addMesh(o, lib.meshes.liftPadBase, lib.looks.painted);
    addMesh(makeChild(e, o, "Arrows"), lib.meshes.liftPadArrows, lib.looks.glowing);
    addBox(o, Vec3(2.0f, 1.6f, 2.6f), Vec3(0.0f, 0.8f, 0.0f));
    o.addComponent<LiftPad>();
    return o;
}

// The second road block: a column through the axis, blocking one lane on both walls. It
// travels like the first kind.
eng::GameObject& axisBlock(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("AxisBlock");
    // The axis block, train and gear carry the same tag as the plain road block, so code that goes
    // by the tag sees the four as one kind. The object's name is what tells them apart.
    o.setTag("RoadBlock");
    addMesh(o, lib.meshes.axisPillar, lib.looks.painted);
    addMesh(makeChild(e, o, "Bands"), lib.meshes.axisPillarBands, lib.looks.glowing);
    // No centre is passed, so the box is centred on the origin and spans -kRoadRadius to
    // +kRoadRadius in y, unlike the other boxes that stand on it. That is how it reaches both
    // walls.
    addBox(o, Vec3(1.1f, 2.0f * kRoadRadius, 1.1f));
    o.addComponent<RoadBlockA>();
    return o;
}

eng::GameObject& train(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("Train");
    o.setTag("RoadBlock");
    addMesh(o, lib.meshes.trainBody, lib.looks.painted);
    addMesh(makeChild(e, o, "Windows"), lib.meshes.trainWindows, lib.looks.glowing);
    // The length is centred too: the box runs from z -7 to 7, so the front reaches the bike 7
    // units before the train's origin does.
    addBox(o, Vec3(2.2f, 2.6f, 14.0f), Vec3(0.0f, 1.3f, 0.0f));
    // Silent until the train sets the volume from its distance.
    addSound(o, lib.sounds.trainRumble, true, true, 0.0f);
    o.addComponent<Train>();
    return o;
}

eng::GameObject& gear(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("Gear");
    o.setTag("RoadBlock");
    addMesh(o, lib.meshes.gear, lib.looks.painted);
    addMesh(makeChild(e, o, "Hub"), lib.meshes.gearHub, lib.looks.glowing);
    // A solid sphere around the origin, 3.2 across at its middle, which keeps the contact depth
    // there well over 0.8.
    addSphere(o, 1.6f, false);
    o.addComponent<Gear>();
    return o;
}

eng::GameObject& gateSwitch(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("GateSwitch");
    o.setTag("GateSwitch");
    addMesh(o, lib.meshes.switchBase, lib.looks.painted);
    // The renderer is kept because the switch component below needs the child's face, not the base
    // mesh on the root.
    eng::MeshRenderer& face = addMesh(makeChild(e, o, "Face"), lib.meshes.switchFace, lib.looks.switchIdle);
    addBox(o, Vec3(1.7f, 1.2f, 1.7f), Vec3(0.0f, 0.6f, 0.0f));
    auto& s = o.addComponent<GateSwitch>();
    // The pointer does not own the renderer: it is good only while the Face child keeps that
    // component. The face starts with switchIdle, and the component receives switchUsed as the
    // other material.
    s.QuadRenderer = &face;
    s.ActivateMat = lib.looks.switchUsed;
    return o;
}

eng::GameObject& laser(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("Laser");
    o.setTag("Laser");
    addMesh(o, lib.meshes.laserCore, lib.looks.laserCore);
    addMesh(makeChild(e, o, "Glow"), lib.meshes.laserGlow, lib.looks.laserGlow);
    addMesh(makeChild(e, o, "Emitters"), lib.meshes.laserEmitters, lib.looks.painted);
    // Centred on the origin and 0.8 shorter than the full diameter, so each end stops 0.4 short of
    // kRoadRadius. The depth is again the 0.8 minimum, while the width of 0.4 lies across the run
    // and is not bound by it.
    addBox(o, Vec3(0.4f, 2.0f * kRoadRadius - 0.8f, 0.8f));
    o.addComponent<Laser>().Swing = true;
    return o;
}

eng::GameObject& gold(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("Gold");
    o.setTag("PickupGold");
    addMesh(o, lib.meshes.coin, lib.looks.coin);
    // Made a trigger, where the gear's sphere is not. Its 1.4 depth through the middle also keeps
    // to the contact rule.
    addSphere(o, 0.7f, true);
    o.addComponent<PickupBase>();
    return o;
}

} // namespace

void buildObstacleTemplates(const Library& lib, Templates& out) {
    // Takes both the slot and the template's name from the same enum value, so the two cannot
    // drift apart. The lambda's references are used only during this call; what outlives it is the
    // library address that bindTemplate stores.
    const auto set = [&](RoadObject kind, TemplateBuilder build) {
        out.roadObject(kind) = bindTemplate(templateName(kind), lib, build);
    };
    set(RoadObject::RoadBlock, &roadBlock);
    set(RoadObject::LiftPad, &liftPad);
    set(RoadObject::AxisBlock, &axisBlock);
    set(RoadObject::Train, &train);
    set(RoadObject::Gear, &gear);
    set(RoadObject::GateSwitch, &gateSwitch);
    set(RoadObject::Laser, &laser);
    // Gold is written directly because it belongs to the pickup table, while the helper writes
    // only to the road objects.
    out.pickup(Pickup::Gold) = bindTemplate(templateName(Pickup::Gold), lib, &gold);
}

} // namespace Quarnel::Skyvane::Content
