// The bike, its rider and what rides with it. Local axes: x right, y up (toward the tube's
// axis), z forward; the origin is the bike's reference point, the road 0.8 below it.
#include "content/bikes.h"
#include "content/dimensions.h"
#include "content/meshes/meshes.h"
#include "content/palette.h"
#include "engine/render/primitives.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Vec3;
using namespace Palette;

// The painted shells, white so the skin material gives them their colour. Each bike has its own.

// A sport bike: tank, pointed fairing, chin and a raised tail.
eng::MeshPtr sportShell(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.box(b, Vec3(0.0f, -0.06f, 0.2f), Vec3(0.40f, 0.24f, 0.52f), kWhite);                        // tank
    kit.box(b, Vec3(0.0f, -0.10f, 0.58f), Vec3(0.44f, 0.34f, 0.34f), kWhite, Vec3(-18.0f, 0, 0));  // fairing
    kit.box(b, Vec3(0.0f, -0.28f, 0.62f), Vec3(0.36f, 0.16f, 0.30f), kWhite, Vec3(12.0f, 0, 0));   // chin
    kit.box(b, Vec3(0.0f, 0.02f, -0.62f), Vec3(0.32f, 0.14f, 0.40f), kWhite, Vec3(14.0f, 0, 0));   // tail
    kit.box(b, Vec3(0.23f, -0.22f, 0.05f), Vec3(0.06f, 0.26f, 0.70f), kWhite);                     // side panels
    kit.box(b, Vec3(-0.23f, -0.22f, 0.05f), Vec3(0.06f, 0.26f, 0.70f), kWhite);
    kit.ball(b, Vec3(0.0f, 0.56f, 0.10f), Vec3(0.17f, 0.16f, 0.19f), kWhite);                     // helmet
    kit.box(b, Vec3(0.0f, 0.36f, -0.12f), Vec3(0.36f, 0.10f, 0.30f), kWhite, Vec3(30.0f, 0, 0));  // jacket stripe
    return b.build("BikeShellSport");
}

// A naked bike: a tall rounded tank, bare engine, short stubby tail and a round lamp housing.
eng::MeshPtr nakedShell(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.ball(b, Vec3(0.0f, 0.0f, 0.18f), Vec3(0.24f, 0.17f, 0.32f), kWhite);                      // tank
    kit.box(b, Vec3(0.0f, 0.03f, 0.38f), Vec3(0.30f, 0.12f, 0.10f), kWhite, Vec3(-25.0f, 0, 0));  // tank front
    kit.cylinder(b, 2, Vec3(0.0f, -0.02f, 0.74f), 0.13f, 0.14f, kWhite);                          // lamp housing
    kit.box(b, Vec3(0.0f, 0.06f, -0.56f), Vec3(0.26f, 0.10f, 0.26f), kWhite, Vec3(20.0f, 0, 0));  // stub tail
    for (float x : {-0.2f, 0.2f}) {
        kit.box(b, Vec3(x, -0.02f, 0.15f), Vec3(0.04f, 0.20f, 0.36f), kWhite, Vec3(0.0f, 0, x * 40.0f)); // tank wings
        kit.box(b, Vec3(x * 1.1f, 0.10f, 0.60f), Vec3(0.05f, 0.16f, 0.05f), kWhite);                     // mirror stalks
    }
    kit.ball(b, Vec3(0.0f, 0.56f, 0.10f), Vec3(0.18f, 0.17f, 0.19f), kWhite);                     // helmet
    return b.build("BikeShellNaked");
}

// A cruiser: a long low teardrop tank, deep swept fenders front and back, saddlebags.
eng::MeshPtr cruiserShell(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.ball(b, Vec3(0.0f, -0.04f, 0.22f), Vec3(0.20f, 0.14f, 0.40f), kWhite);                    // teardrop tank
    kit.box(b, Vec3(0.0f, 0.06f, 0.80f), Vec3(0.18f, 0.06f, 0.34f), kWhite, Vec3(30.0f, 0, 0));   // front fender
    kit.box(b, Vec3(0.0f, 0.02f, -0.74f), Vec3(0.24f, 0.08f, 0.44f), kWhite, Vec3(-24.0f, 0, 0)); // rear fender
    for (float x : {-0.26f, 0.26f}) {
        kit.box(b, Vec3(x, -0.14f, -0.48f), Vec3(0.12f, 0.24f, 0.36f), kWhite);                  // saddlebags
    }
    kit.box(b, Vec3(0.0f, 0.30f, -0.50f), Vec3(0.22f, 0.34f, 0.06f), kWhite, Vec3(-15.0f, 0, 0)); // sissy bar
    kit.ball(b, Vec3(0.0f, 0.56f, 0.08f), Vec3(0.17f, 0.15f, 0.18f), kWhite);                     // open helmet
    return b.build("BikeShellCruiser");
}

// A streamliner: one long enclosed body over both wheels, a bubble nose and twin tail fins.
eng::MeshPtr streamlinerShell(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.ball(b, Vec3(0.0f, -0.12f, 0.05f), Vec3(0.27f, 0.30f, 0.95f), kWhite);                    // hull
    kit.ball(b, Vec3(0.0f, -0.06f, 0.72f), Vec3(0.22f, 0.22f, 0.30f), kWhite);                    // nose
    for (float x : {-0.16f, 0.16f}) {
        kit.box(b, Vec3(x, 0.22f, -0.72f), Vec3(0.03f, 0.34f, 0.30f), kWhite, Vec3(-30.0f, 0, x * 60.0f)); // fins
    }
    kit.box(b, Vec3(0.0f, -0.42f, 0.0f), Vec3(0.36f, 0.06f, 1.5f), kWhite);                       // skirt
    kit.ball(b, Vec3(0.0f, 0.54f, 0.12f), Vec3(0.17f, 0.16f, 0.20f), kWhite);                     // helmet
    return b.build("BikeShellStreamliner");
}

eng::MeshPtr shell(const MeshKit& kit, BikeBody body) {
    switch (body) {
    case BikeBody::Sport: return sportShell(kit);
    case BikeBody::Naked: return nakedShell(kit);
    case BikeBody::Cruiser: return cruiserShell(kit);
    case BikeBody::Streamliner: return streamlinerShell(kit);
    }
    return sportShell(kit);
}

// Frame, engine, seat, rider: the parts every skin shares.
eng::MeshPtr bikeFrame(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.box(b, Vec3(0.0f, -0.34f, 0.0f), Vec3(0.30f, 0.28f, 0.62f), kDarkSteel);                  // engine block
    kit.box(b, Vec3(0.0f, -0.46f, 0.0f), Vec3(0.22f, 0.10f, 0.50f), kSteel);                      // sump
    kit.box(b, Vec3(0.0f, 0.04f, -0.30f), Vec3(0.30f, 0.10f, 0.46f), kBlack);                     // seat
    kit.cylinder(b, 2, Vec3(0.20f, -0.36f, -0.52f), 0.06f, 0.55f, kChrome);                       // exhaust
    kit.cylinder(b, 2, Vec3(0.20f, -0.36f, -0.82f), 0.075f, 0.08f, kBlack);
    for (float x : {-0.14f, 0.14f}) {
        kit.box(b, Vec3(x, -0.18f, 0.62f), Vec3(0.045f, 0.50f, 0.045f), kChrome, Vec3(22.0f, 0, 0)); // forks
        kit.box(b, Vec3(x, -0.38f, -0.34f), Vec3(0.045f, 0.07f, 0.62f), kSteel);                      // swingarm
    }
    kit.box(b, Vec3(0.0f, 0.17f, 0.44f), Vec3(0.62f, 0.04f, 0.04f), kChrome);                     // handlebar
    kit.box(b, Vec3(0.0f, 0.14f, 0.62f), Vec3(0.34f, 0.16f, 0.04f), kWindowCool, Vec3(-35.0f, 0, 0)); // screen
    // Rider, crouched over the tank.
    kit.box(b, Vec3(0.0f, 0.32f, -0.10f), Vec3(0.34f, 0.44f, 0.24f), kRiderSuit, Vec3(40.0f, 0, 0)); // torso
    kit.box(b, Vec3(0.0f, 0.56f, 0.26f), Vec3(0.22f, 0.08f, 0.05f), kBlack);                         // visor
    for (float x : {-1.0f, 1.0f}) {
        kit.box(b, Vec3(0.2f * x, 0.30f, 0.22f), Vec3(0.09f, 0.09f, 0.40f), kRiderSuit, Vec3(25.0f, 0, 0)); // arms
        kit.box(b, Vec3(0.22f * x, -0.08f, -0.16f), Vec3(0.11f, 0.12f, 0.42f), kRiderSuit, Vec3(-30.0f, 0, 0)); // thighs
        kit.box(b, Vec3(0.23f * x, -0.26f, 0.02f), Vec3(0.09f, 0.30f, 0.10f), kRiderSuit, Vec3(20.0f, 0, 0)); // shins
        kit.box(b, Vec3(0.23f * x, -0.40f, 0.08f), Vec3(0.10f, 0.06f, 0.16f), kBlack);                          // boots
    }
    return b.build("BikeFrame");
}

// Head and tail lights, drawn unlit so they glow in the tunnel; each body has its own.
eng::MeshPtr lights(const MeshKit& kit, BikeBody body) {
    eng::MeshBuilder b;
    switch (body) {
    case BikeBody::Sport:
        kit.cylinder(b, 2, Vec3(0.0f, -0.08f, 0.76f), 0.075f, 0.04f, kHeadlight);
        kit.box(b, Vec3(0.0f, 0.04f, -0.83f), Vec3(0.22f, 0.06f, 0.03f), kTailLight, Vec3(14.0f, 0, 0));
        break;
    case BikeBody::Naked:
        kit.cylinder(b, 2, Vec3(0.0f, -0.02f, 0.82f), 0.11f, 0.03f, kHeadlight);
        kit.cylinder(b, 2, Vec3(0.0f, 0.06f, -0.70f), 0.05f, 0.03f, kTailLight);
        break;
    case BikeBody::Cruiser:
        kit.cylinder(b, 2, Vec3(0.0f, 0.12f, 0.86f), 0.09f, 0.04f, kHeadlight);
        for (float x : {-0.12f, 0.12f}) kit.cylinder(b, 2, Vec3(x, 0.02f, 0.84f), 0.04f, 0.03f, kHeadlight);
        kit.box(b, Vec3(0.0f, -0.08f, -0.96f), Vec3(0.14f, 0.05f, 0.03f), kTailLight);
        break;
    case BikeBody::Streamliner:
        kit.box(b, Vec3(0.0f, -0.06f, 1.01f), Vec3(0.30f, 0.04f, 0.03f), kHeadlight);
        kit.box(b, Vec3(0.0f, -0.12f, -0.95f), Vec3(0.40f, 0.05f, 0.03f), kTailLight);
        break;
    }
    return b.build("BikeLights");
}

// A wheel turning about its own x axis: tyre, rim and spokes, so the spin shows.
eng::MeshPtr wheel(const MeshKit& kit) {
    eng::MeshBuilder b;
    const eng::MeshPtr tyre = eng::makeTorus(kWheelRadius - 0.09f, 0.09f, 20, 8);
    MeshKit::part(b, *tyre, pose(Vec3(0.0f), Vec3(0.0f, 0.0f, 90.0f)), kTyre);
    kit.cylinder(b, 0, Vec3(0.0f), 0.10f, 0.16f, kChrome);
    for (float a : {0.0f, 60.0f, 120.0f}) {
        kit.box(b, Vec3(0.0f), Vec3(0.04f, 2.0f * (kWheelRadius - 0.12f), 0.05f), kSteel, Vec3(a, 0.0f, 0.0f));
    }
    return b.build("Wheel");
}

// One life-bar piece: its local x runs outward from the bar's centre, y along the bar.
eng::MeshPtr lifeSegment(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.box(b, Vec3(0.0f), Vec3(0.5f, 0.78f, 0.2f), kWhite);
    return b.build("LifeSegment");
}

// A dark rim round a segment: wider and longer, thinner, so the segment shows through it front
// and back and the rim frames it against the bright road lines and the bike alike.
eng::MeshPtr lifeOutline(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.box(b, Vec3(0.0f), Vec3(0.72f, 0.98f, 0.14f), kWhite);
    return b.build("LifeOutline");
}

} // namespace

void buildBikeMeshes(const MeshKit& kit, Meshes& out) {
    for (std::size_t i = 0; i < kBikes.size(); ++i) {
        out.bikeShells[i] = shell(kit, kBikes[i].body);
        out.bikeLights[i] = lights(kit, kBikes[i].body);
    }
    out.bikeFrame = bikeFrame(kit);
    out.wheel = wheel(kit);
    out.shield = eng::makeSphere(1.15f, 10, 20);
    out.shadow = eng::makePlane(eng::Vec2(0.9f, 2.1f), 1);
    out.lifeSegment = lifeSegment(kit);
    out.lifeOutline = lifeOutline(kit);
}

} // namespace Quarnel::Skyvane::Content
