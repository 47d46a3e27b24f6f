// What the run places on the road. Wall objects stand on their local y = 0 with +y toward the
// tube's axis and face the bike along -z; axis objects are centred on the axis.
#include <cmath>

#include "content/dimensions.h"
#include "content/meshes/meshes.h"
#include "content/palette.h"
#include "engine/render/primitives.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Vec3;
using namespace Palette;

// A red and white striped barrier on two legs.
eng::MeshPtr roadBlock(const MeshKit& kit) {
    eng::MeshBuilder b;
    for (float x : {-0.75f, 0.75f}) {
        kit.box(b, Vec3(x, 0.58f, 0.0f), Vec3(0.14f, 1.16f, 0.14f), kDarkSteel);
        kit.box(b, Vec3(x, 0.05f, 0.0f), Vec3(0.32f, 0.10f, 0.70f), kDarkSteel);
    }
    constexpr int kStripes = 6;
    constexpr float kWidth = 1.9f;
    for (int plank = 0; plank < 2; ++plank) {
        const float y = plank == 0 ? 0.98f : 0.52f;
        for (int i = 0; i < kStripes; ++i) {
            const bool red = (i + plank) % 2 == 0;
            const float x = -0.5f * kWidth + kWidth * (static_cast<float>(i) + 0.5f) / kStripes;
            kit.box(b, Vec3(x, y, -0.09f), Vec3(kWidth / kStripes, 0.34f, 0.12f), red ? kBarrierRed : kBarrierWhite);
        }
    }
    return b.build("RoadBlock");
}

// Warning lamps on top of the barrier's legs.
eng::MeshPtr roadBlockLamp(const MeshKit& kit) {
    eng::MeshBuilder b;
    for (float x : {-0.75f, 0.75f}) kit.box(b, Vec3(x, 1.24f, 0.0f), Vec3(0.2f, 0.14f, 0.2f), kWarningAmber);
    return b.build("RoadBlockLamp");
}

// A flat green pad with a bright border.
eng::MeshPtr liftPadBase(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.box(b, Vec3(0.0f, 0.05f, 0.0f), Vec3(2.0f, 0.10f, 2.6f), kLiftPadBase);
    for (float x : {-0.95f, 0.95f}) kit.box(b, Vec3(x, 0.11f, 0.0f), Vec3(0.10f, 0.04f, 2.6f), kLiftGreen);
    for (float z : {-1.25f, 1.25f}) kit.box(b, Vec3(0.0f, 0.11f, z), Vec3(2.0f, 0.04f, 0.10f), kLiftGreen);
    return b.build("LiftPadBase");
}

// Three chevrons stacked upward: the pad throws the bike across the tube.
eng::MeshPtr liftPadArrows(const MeshKit& kit) {
    eng::MeshBuilder b;
    for (int i = 0; i < 3; ++i) {
        const float y = 0.40f + 0.45f * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            kit.box(b, Vec3(0.27f * side, y, 0.0f), Vec3(0.66f, 0.14f, 0.06f), kLiftGreen,
                    Vec3(0.0f, 0.0f, -38.0f * side));
        }
    }
    kit.box(b, Vec3(0.0f, 0.12f, 0.0f), Vec3(1.2f, 0.02f, 1.6f), scaled(kLiftGreen, 0.6f));
    return b.build("LiftPadArrows");
}

// A concrete column right across the tube, through the axis.
eng::MeshPtr axisPillar(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.box(b, Vec3(0.0f), Vec3(1.1f, 2.0f * kRoadRadius, 1.1f), kConcrete);
    for (float y : {-kRoadRadius + 0.3f, kRoadRadius - 0.3f}) kit.box(b, Vec3(0, y, 0), Vec3(1.6f, 0.6f, 1.6f), kDarkSteel);
    return b.build("AxisPillar");
}

// Glowing hazard bands round the column where the bike would meet it.
eng::MeshPtr axisPillarBands(const MeshKit& kit) {
    eng::MeshBuilder b;
    for (float y : {-4.6f, -3.6f, 3.6f, 4.6f}) kit.box(b, Vec3(0, y, 0), Vec3(1.16f, 0.35f, 1.16f), kPillarOrange);
    return b.build("AxisPillarBands");
}

constexpr float kTrainLength = 14.0f;
constexpr float kTrainWidth = 2.2f;

// A long blue carriage; it comes at the bike front first (-z).
eng::MeshPtr trainBody(const MeshKit& kit) {
    eng::MeshBuilder b;
    const float half = 0.5f * kTrainLength;
    kit.box(b, Vec3(0.0f, 0.18f, 0.0f), Vec3(1.8f, 0.36f, kTrainLength - 0.6f), kDarkSteel);       // underframe
    kit.box(b, Vec3(0.0f, 1.40f, 0.3f), Vec3(kTrainWidth, 2.1f, kTrainLength - 0.6f), kTrainBlue);  // body
    kit.box(b, Vec3(0.0f, 2.55f, 0.3f), Vec3(2.0f, 0.22f, kTrainLength - 0.8f), kTrainRoof);        // roof
    kit.box(b, Vec3(0.0f, 0.95f, 0.3f), Vec3(kTrainWidth + 0.02f, 0.14f, kTrainLength - 0.58f), kBarrierWhite);
    // The cab: a sloped nose with a dark windscreen.
    kit.box(b, Vec3(0.0f, 1.05f, -half + 0.35f), Vec3(kTrainWidth, 1.4f, 0.7f), kTrainBlue);
    kit.box(b, Vec3(0.0f, 1.95f, -half + 0.55f), Vec3(kTrainWidth - 0.1f, 0.9f, 0.5f), kTrainRoof, Vec3(-30, 0, 0));
    kit.box(b, Vec3(0.0f, 0.45f, -half + 0.12f), Vec3(kTrainWidth - 0.2f, 0.3f, 0.24f), kHazardYellow);
    for (float z : {-half + 2.5f, half - 2.5f}) {
        for (float x : {-0.6f, 0.6f}) kit.cylinder(b, 0, Vec3(x, 0.22f, z), 0.28f, 0.3f, kTyre); // bogies
    }
    return b.build("TrainBody");
}

// Lit windows down both sides, headlights in front, tail lights behind.
eng::MeshPtr trainWindows(const MeshKit& kit) {
    eng::MeshBuilder b;
    const float half = 0.5f * kTrainLength;
    for (int i = 0; i < 5; ++i) {
        const float z = -half + 2.6f + 2.2f * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            kit.box(b, Vec3(side * (0.5f * kTrainWidth + 0.01f), 1.75f, z), Vec3(0.04f, 0.6f, 1.5f), kTrainWindow);
        }
    }
    kit.box(b, Vec3(0.0f, 1.98f, -half + 0.24f), Vec3(kTrainWidth - 0.4f, 0.5f, 0.04f), kWindowCool, Vec3(-30, 0, 0));
    for (float x : {-0.7f, 0.7f}) {
        kit.cylinder(b, 2, Vec3(x, 0.75f, -half - 0.01f), 0.16f, 0.05f, kHeadlight);
        kit.box(b, Vec3(x, 0.8f, half + 0.01f), Vec3(0.3f, 0.2f, 0.04f), kTailLight);
    }
    return b.build("TrainWindows");
}

// A toothed steel disc with spikes on its teeth, facing the bike (its axis along z).
eng::MeshPtr gear(const MeshKit& kit) {
    eng::GearOptions o;
    o.outerRadius = 1.55f;
    o.rootRadius = 1.25f;
    o.holeRadius = 0.0f;
    o.thickness = 0.45f;
    o.teeth = 10;
    o.toothFraction = 0.45f;
    eng::MeshBuilder b;
    MeshKit::part(b, *eng::makeGear(o), pose(Vec3(0.0f), Vec3(90.0f, 0.0f, 0.0f)), kSteel);
    for (int i = 0; i < o.teeth; ++i) {
        const float deg = 360.0f * static_cast<float>(i) / static_cast<float>(o.teeth);
        const float a = deg * eng::kDegToRad;
        // Spike base on the tooth tip, pointing outward.
        const Vec3 tip(-std::sin(a) * o.outerRadius, std::cos(a) * o.outerRadius, 0.0f);
        kit.cone(b, pose(tip, Vec3(0.0f, 0.0f, deg)), 0.16f, 0.32f, kChrome);
    }
    kit.cylinder(b, 2, Vec3(0.0f), 0.55f, 0.6f, kDarkSteel);
    return b.build("Gear");
}

// The gear's glowing red hub.
eng::MeshPtr gearHub(const MeshKit& kit) {
    eng::MeshBuilder b;
    MeshKit::part(b, *eng::makeTorus(0.85f, 0.07f, 24, 6), pose(Vec3(0.0f, 0.0f, -0.24f), Vec3(90.0f, 0.0f, 0.0f)),
                  kLaserRed);
    kit.cylinder(b, 2, Vec3(0.0f, 0.0f, -0.31f), 0.28f, 0.04f, kLaserRed);
    return b.build("GearHub");
}

// A steel plate with yellow trim; the face above it is the part that lights up.
eng::MeshPtr switchBase(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.box(b, Vec3(0.0f, 0.07f, 0.0f), Vec3(1.7f, 0.14f, 1.7f), kDarkSteel);
    for (float x : {-0.8f, 0.8f}) kit.box(b, Vec3(x, 0.15f, 0.0f), Vec3(0.1f, 0.04f, 1.7f), kHazardYellow);
    for (float z : {-0.8f, 0.8f}) kit.box(b, Vec3(0.0f, 0.15f, z), Vec3(1.7f, 0.04f, 0.1f), kHazardYellow);
    // The wedge under the sloped face.
    kit.box(b, Vec3(0.0f, 0.36f, 0.12f), Vec3(1.3f, 0.08f, 1.05f), kSteel, Vec3(-45.0f, 0.0f, 0.0f));
    return b.build("SwitchBase");
}

// The switch's face: a panel sloped toward the oncoming bike.
eng::MeshPtr switchFace() {
    eng::MeshBuilder b;
    b.append(*eng::makeQuad(eng::Vec2(1.3f, 1.0f)), pose(Vec3(0.0f, 0.42f, 0.07f), Vec3(45.0f, 0.0f, 0.0f)));
    return b.build("SwitchFace");
}

// The laser beam runs along local y right across the tube.
eng::MeshPtr laserCore(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.box(b, Vec3(0.0f), Vec3(0.12f, 2.0f * kRoadRadius - 0.6f, 0.12f), kWhite);
    return b.build("LaserCore");
}

eng::MeshPtr laserGlow(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.box(b, Vec3(0.0f), Vec3(0.45f, 2.0f * kRoadRadius - 0.6f, 0.45f), kWhite);
    return b.build("LaserGlow");
}

// The two emitters the beam runs between, one on each wall.
eng::MeshPtr laserEmitters(const MeshKit& kit) {
    eng::MeshBuilder b;
    for (float s : {-1.0f, 1.0f}) {
        kit.box(b, Vec3(0.0f, s * (kRoadRadius - 0.2f), 0.0f), Vec3(0.8f, 0.4f, 0.8f), kDarkSteel);
        kit.box(b, Vec3(0.0f, s * (kRoadRadius - 0.42f), 0.0f), Vec3(0.4f, 0.06f, 0.4f), kLaserRed);
    }
    return b.build("LaserEmitters");
}

// A coin facing the bike with a raised star, so its spin about z shows.
eng::MeshPtr coin(const MeshKit& kit) {
    eng::MeshBuilder b;
    kit.cylinder(b, 2, Vec3(0.0f), 0.55f, 0.12f, kGold);
    MeshKit::part(b, *eng::makeTorus(0.53f, 0.06f, 20, 6), pose(Vec3(0.0f), Vec3(90.0f, 0.0f, 0.0f)), kGoldDeep);
    for (int i = 0; i < 5; ++i) {
        const float deg = 72.0f * static_cast<float>(i);
        for (float face : {-1.0f, 1.0f}) {
            const float a = deg * eng::kDegToRad;
            kit.box(b, Vec3(-std::sin(a) * 0.17f, std::cos(a) * 0.17f, face * 0.07f), Vec3(0.12f, 0.34f, 0.03f),
                    kGoldDeep, Vec3(0.0f, 0.0f, deg));
        }
    }
    return b.build("Coin");
}

} // namespace

void buildObstacleMeshes(const MeshKit& kit, Meshes& out) {
    out.roadBlock = roadBlock(kit);
    out.roadBlockLamp = roadBlockLamp(kit);
    out.liftPadBase = liftPadBase(kit);
    out.liftPadArrows = liftPadArrows(kit);
    out.axisPillar = axisPillar(kit);
    out.axisPillarBands = axisPillarBands(kit);
    out.trainBody = trainBody(kit);
    out.trainWindows = trainWindows(kit);
    out.gear = gear(kit);
    out.gearHub = gearHub(kit);
    out.switchBase = switchBase(kit);
    out.switchFace = switchFace();
    out.laserCore = laserCore(kit);
    out.laserGlow = laserGlow(kit);
    out.laserEmitters = laserEmitters(kit);
    out.coin = coin(kit);
}

} // namespace Quarnel::Skyvane::Content
