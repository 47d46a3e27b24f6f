// The gate across the tube: a striped frame round the road and two sliding doors.
#include <cmath>

#include "content/dimensions.h"
#include "content/meshes/meshes.h"
#include "content/palette.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Vec3;
using namespace Palette;

// A ring of alternating yellow and black blocks just outside the road.
eng::MeshPtr gateFrame(const MeshKit& kit) {
    eng::MeshBuilder b;
    constexpr int kBlocks = 28;
    const float r = kRoadRadius + 0.25f;
    const float len = 2.0f * eng::kPi * r / kBlocks + 0.02f;
    for (int i = 0; i < kBlocks; ++i) {
        const float deg = 360.0f * (static_cast<float>(i) + 0.5f) / kBlocks;
        const float a = deg * eng::kDegToRad;
        kit.box(b, Vec3(r * std::sin(a), -r * std::cos(a), 0.0f), Vec3(len, 0.7f, 0.9f),
                i % 2 == 0 ? kHazardYellow : kBlack, Vec3(0.0f, 0.0f, deg));
    }
    return b.build("GateFrame");
}

// One door leaf, 6 wide and as tall as the tube; its inner edge (local -x) carries hazard stripes.
// The second leaf is the same model turned about y.
eng::MeshPtr gateDoor(const MeshKit& kit) {
    eng::MeshBuilder b;
    const float h = 2.0f * kRoadRadius + 0.6f;
    kit.box(b, Vec3(0.0f), Vec3(6.0f, h, 0.5f), kDoorGrey);
    for (float y = -h * 0.5f + 1.0f; y < h * 0.5f - 0.5f; y += 2.0f) {
        for (float face : {-1.0f, 1.0f}) kit.box(b, Vec3(0.3f, y, face * 0.26f), Vec3(4.6f, 0.12f, 0.04f), kDoorPanel);
    }
    constexpr int kStripes = 10;
    for (int i = 0; i < kStripes; ++i) {
        const float y = -0.5f * h + h * (static_cast<float>(i) + 0.5f) / kStripes;
        kit.box(b, Vec3(-2.75f, y, 0.0f), Vec3(0.5f, h / kStripes, 0.56f), i % 2 == 0 ? kHazardYellow : kBlack);
    }
    return b.build("GateDoor");
}

} // namespace

void buildGateMeshes(const MeshKit& kit, Meshes& out) {
    out.gateFrame = gateFrame(kit);
    out.gateDoor = gateDoor(kit);
}

} // namespace Quarnel::Skyvane::Content
