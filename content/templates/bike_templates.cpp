// The four bikes, each its own body and paint, with its own handling and life.
#include "content/bikes.h"
#include "content/dimensions.h"
#include "content/palette.h"
#include "content/templates/object_kit.h"
#include "content/templates/particle_kit.h"
#include "content/templates/templates.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/bike/bike.h"
#include "game/bike/life_bar_look.h"
#include "game/track/spin.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Vec3;
using namespace Palette;

// A light trail from under the tail; the bike points it backward and turns it with the lean.
Burst trail(const eng::Color& color) {
    return {.color = color, .count = 0, .lifetime = {0.25f, 0.4f}, .speed = {3.0f, 5.0f}, .size = {0.22f, 0.32f},
            .endSize = 0.1f, .shape = eng::EmitShape::Cone, .radius = 0.05f, .coneAngle = 6.0f,
            .gravity = Vec3(0.0f, 0.0f, -40.0f), .stretch = 0.05f, .duration = 1.0f, .rate = 90.0f, .looping = true,
            .maxParticles = 96};
}

// Black smoke from the engine, shown while the bike is nearly done for.
constexpr Burst kEngineSmoke{.color = kSmoke, .count = 0, .lifetime = {0.6f, 1.0f}, .speed = {1.0f, 2.0f},
                             .size = {0.3f, 0.5f}, .endSize = 3.0f, .shape = eng::EmitShape::Cone, .radius = 0.0f,
                             .coneAngle = 20.0f, .gravity = Vec3(0.0f, 0.0f, -25.0f), .duration = 1.0f,
                             .rate = 30.0f, .looping = true, .maxParticles = 64};

eng::GameObject& bike(eng::Engine& e, const Library& lib, std::size_t index) {
    const BikeEntry& entry = kBikes[index];
    const Templates& t = lib.templates;
    eng::GameObject& o = e.createObject(entry.key);
    o.setTag("PlayerCar");
    // The engine hum loops from the start; the bike fades it in and sets its pitch.
    addSound(o, lib.sounds.engineHum, true, true, 0.0f);
    // Lets the gold's trigger see the bike; collecting is done by the bike's own queries.
    addSphere(o, 0.45f, false);

    eng::GameObject& body = makeChild(e, o, BikeParts::kBody);
    eng::MeshRenderer& paint = addMesh(body, lib.meshes.bikeShells[index], lib.looks.bikePaints[index]);
    addMesh(makeChild(e, body, "Frame"), lib.meshes.bikeFrame, lib.looks.painted);
    addMesh(makeChild(e, body, "Lights"), lib.meshes.bikeLights[index], lib.looks.glowing);
    const float wheelY = kWheelRadius - kBikeRideHeight;
    eng::GameObject& front = makeChild(e, body, "WheelFront", Vec3(0.0f, wheelY, 0.68f));
    eng::GameObject& back = makeChild(e, body, "WheelBack", Vec3(0.0f, wheelY, -0.66f));
    addMesh(front, lib.meshes.wheel, lib.looks.painted);
    addMesh(back, lib.meshes.wheel, lib.looks.painted);

    eng::GameObject& shield = makeChild(e, body, BikeParts::kShield, Vec3(0.0f, 0.1f, 0.0f));
    addMesh(shield, lib.meshes.shield, lib.looks.shield);
    shield.addComponent<Spin>().AngularVelocity = Vec3(0.0f, 90.0f, 0.0f);
    shield.setActive(false);

    eng::GameObject& smokeObject =
        makeChild(e, body, BikeParts::kSmoke, Vec3(0.0f, -0.2f, -0.5f), Vec3(-30.0f, 180.0f, 0.0f));
    addBurst(smokeObject, kEngineSmoke, lib.looks.smoke);
    smokeObject.setActive(false);

    addBurst(makeChild(e, body, BikeParts::kTrail, Vec3(0.0f, -0.32f, -0.86f), Vec3(180.0f, 0.0f, 0.0f)),
             trail(entry.trail), lib.looks.sparks);

    addMesh(makeChild(e, o, BikeParts::kShadow, Vec3(0.0f, 0.02f - kBikeRideHeight, 0.0f)), lib.meshes.shadow,
            lib.looks.shadow);
    // The life bar rides well above the helmet, tilted to face the chase camera, so it reads
    // against the road ahead rather than on the rider.
    eng::GameObject& lifePack =
        makeChild(e, o, BikeParts::kLifePack, Vec3(0.0f, 2.05f, -0.2f), Vec3(-75.0f, 0.0f, 0.0f));

    auto& b = o.addComponent<Bike>();
    b.TeleportParticlePrefabs =
        eng::enumList<TeleportEffect, const eng::ObjectTemplate*>({&t.teleportPad, &t.teleportBike});
    b.PickupParticlePrefabs =
        eng::enumList<PickupEffect, const eng::ObjectTemplate*>({&t.pickupSpark, &t.pickupGold, &t.pickupSwitch});
    b.ImpactParticlePrefabs = &t.impact;
    b.ExplodeParticlePrefabs = &t.explode;
    b.LifeSegmentPrefabs = &t.lifeSegment;
    b.Wheels = {&front.transform(), &back.transform()};
    b.LifePack = &lifePack.transform();
    b.LifePartMats = eng::enumList<LifePartMat, eng::MaterialPtr>({lib.looks.lifeEmpty, lib.looks.lifeFull});
    o.addComponent<LifeBarLook>();
    b.BikeMats.assign(lib.looks.bikePaints.begin(), lib.looks.bikePaints.end());
    b.MainRenderer = &paint;
    b.MaxLife = entry.maxLife;
    b.TurnSpeed = entry.turnSpeed;
    b.AbsorbRadius = entry.absorbRadius;
    return o;
}

} // namespace

void buildBikeTemplates(const Library& lib, Templates& out) {
    const Library* l = &lib;
    for (std::size_t i = 0; i < out.bikes.size(); ++i) {
        out.bikes[i] = {kBikes[i].key, [l, i](eng::Engine& e) -> eng::GameObject& { return bike(e, *l, i); }};
    }
}

} // namespace Quarnel::Skyvane::Content
