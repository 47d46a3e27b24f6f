// The spawners' objects. Colliders sit on the object that bears the contact tag, so a hit
// destroys exactly the tagged part.
#include "content/dimensions.h"
#include "content/templates/object_kit.h"
#include "content/templates/road_object_templates.h"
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

using eng::Vec3;

// Contact depths along z are at least 0.8: at the top run speed the world moves 1.33 units a
// frame, and the bike's 0.5 query sphere must still meet every obstacle in some frame.
eng::GameObject& roadBlockTemplate(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("RoadBlock");
    o.setTag("RoadBlock");
    addMesh(o, lib.meshes.roadBlock, lib.looks.painted);
    addMesh(makeChild(e, o, "Lamps"), lib.meshes.roadBlockLamp, lib.looks.glowing);
    addBox(o, Vec3(1.9f, 1.4f, 0.8f), Vec3(0.0f, 0.7f, 0.0f));
    o.addComponent<RoadBlockA>();
    return o;
}

eng::GameObject& liftPadTemplate(eng::Engine& e, const Library& lib) {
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
eng::GameObject& axisBlockTemplate(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("AxisBlock");
    o.setTag("RoadBlock");
    addMesh(o, lib.meshes.axisPillar, lib.looks.painted);
    addMesh(makeChild(e, o, "Bands"), lib.meshes.axisPillarBands, lib.looks.glowing);
    addBox(o, Vec3(1.1f, 2.0f * kRoadRadius, 1.1f));
    o.addComponent<RoadBlockA>();
    return o;
}

eng::GameObject& trainTemplate(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("Train");
    o.setTag("RoadBlock");
    addMesh(o, lib.meshes.trainBody, lib.looks.painted);
    addMesh(makeChild(e, o, "Windows"), lib.meshes.trainWindows, lib.looks.glowing);
    addBox(o, Vec3(2.2f, 2.6f, 14.0f), Vec3(0.0f, 1.3f, 0.0f));
    // Silent until the train sets the volume from its distance.
    addSound(o, lib.sounds.trainRumble, true, true, 0.0f);
    o.addComponent<Train>();
    return o;
}

eng::GameObject& gearTemplate(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("Gear");
    o.setTag("RoadBlock");
    addMesh(o, lib.meshes.gear, lib.looks.painted);
    addMesh(makeChild(e, o, "Hub"), lib.meshes.gearHub, lib.looks.glowing);
    addSphere(o, 1.6f, false);
    o.addComponent<Gear>();
    return o;
}

eng::GameObject& gateSwitchTemplate(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("GateSwitch");
    o.setTag("GateSwitch");
    addMesh(o, lib.meshes.switchBase, lib.looks.painted);
    eng::MeshRenderer& face = addMesh(makeChild(e, o, "Face"), lib.meshes.switchFace, lib.looks.switchIdle);
    addBox(o, Vec3(1.7f, 1.2f, 1.7f), Vec3(0.0f, 0.6f, 0.0f));
    auto& s = o.addComponent<GateSwitch>();
    s.QuadRenderer = &face;
    s.ActivateMat = lib.looks.switchUsed;
    return o;
}

eng::GameObject& laserTemplate(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("Laser");
    o.setTag("Laser");
    addMesh(o, lib.meshes.laserCore, lib.looks.laserCore);
    addMesh(makeChild(e, o, "Glow"), lib.meshes.laserGlow, lib.looks.laserGlow);
    addMesh(makeChild(e, o, "Emitters"), lib.meshes.laserEmitters, lib.looks.painted);
    addBox(o, Vec3(0.4f, 2.0f * kRoadRadius - 0.8f, 0.8f));
    o.addComponent<Laser>().Swing = true;
    return o;
}

eng::GameObject& goldTemplate(eng::Engine& e, const Library& lib) {
    eng::GameObject& o = e.createObject("Gold");
    o.setTag("PickupGold");
    addMesh(o, lib.meshes.coin, lib.looks.coin);
    addSphere(o, 0.7f, true);
    o.addComponent<PickupBase>();
    return o;
}

void buildObstacleTemplates(const Library& lib, Templates& out) {
    // Every row of road_objects.h, with the builder its row names.
#define SKYVANE_SET_ROAD_OBJECT(kind, mount, builder) \
    out.roadObject(RoadObject::kind) = bindTemplate(templateName(RoadObject::kind), lib, &builder);
#define SKYVANE_SET_PICKUP(kind, builder) out.pickup(Pickup::kind) = bindTemplate(templateName(Pickup::kind), lib, &builder);
    SKYVANE_ROAD_OBJECTS(SKYVANE_SET_ROAD_OBJECT)
    SKYVANE_PICKUPS(SKYVANE_SET_PICKUP)
#undef SKYVANE_SET_ROAD_OBJECT
#undef SKYVANE_SET_PICKUP
}

} // namespace Quarnel::Skyvane::Content
