// The road and, per stage, the scenery around it.
#include <cmath>

#include "content/dimensions.h"
#include "content/meshes/meshes.h"
#include "content/palette.h"
#include "content/stages.h"
#include "engine/render/primitives.h"

namespace Quarnel::Skyvane::Content {

namespace {

using eng::Vec3;

// A point on the circle of radius r at `deg` degrees from the bottom toward +x.
Vec3 onCircle(float r, float deg, float z) {
    const float a = deg * eng::kDegToRad;
    return Vec3(r * std::sin(a), -r * std::cos(a), z);
}

// Floor and ceiling: two lane arcs, the ceiling the floor turned half a circle. One texture tile
// per lane, so the lane borders fall on the tile edges.
eng::MeshPtr roadSurface() {
    eng::TubeOptions o;
    o.radius = kRoadRadius;
    o.length = kRoadLength;
    o.segments = 72;
    o.lengthSegments = 4;
    o.arcDegrees = 2.0f * kRoadHalfArc;
    o.degreesPerTile = 25.0f;
    o.uOffset = 0.5f;
    o.lengthPerTile = 10.0f;
    const eng::MeshPtr arc = eng::makeTubeSegment(o);
    eng::MeshBuilder b;
    b.append(*arc);
    b.append(*arc, pose(Vec3(0.0f), Vec3(0.0f, 0.0f, 180.0f)));
    return b.build("Road");
}

// Glowing kerbs along both edges of both walls.
eng::MeshPtr roadRails(const MeshKit& kit) {
    eng::MeshBuilder b;
    for (float wall : {0.0f, 180.0f}) {
        for (float side : {-1.0f, 1.0f}) {
            const float deg = wall + side * kRoadHalfArc;
            kit.box(b, onCircle(kRoadRadius - 0.05f, deg, 0.5f * kRoadLength), Vec3(0.22f, 0.12f, kRoadLength),
                    Palette::kWhite, Vec3(0.0f, 0.0f, deg));
        }
    }
    return b.build("RoadRails");
}

// Girders across the open sides, every 10 units: they show the speed where the road does not.
eng::MeshPtr roadRibs(const MeshKit& kit) {
    eng::MeshBuilder b;
    constexpr int kPieces = 6;
    for (float z = 5.0f; z < kRoadLength; z += 10.0f) {
        for (float side : {90.0f, 270.0f}) {
            const float gap = 180.0f - 2.0f * kRoadHalfArc;
            for (int i = 0; i < kPieces; ++i) {
                const float deg = side - 0.5f * gap + gap * (static_cast<float>(i) + 0.5f) / kPieces;
                const float len = 2.0f * eng::kPi * (kRoadRadius + 0.3f) * gap / 360.0f / kPieces + 0.05f;
                kit.box(b, onCircle(kRoadRadius + 0.3f, deg, z), Vec3(len, 0.3f, 0.5f), Palette::kDarkSteel,
                        Vec3(0.0f, 0.0f, deg));
            }
        }
        // A ring of rivets where the girders meet the road edges.
        for (float deg : {kRoadHalfArc, 180.0f - kRoadHalfArc, 180.0f + kRoadHalfArc, 360.0f - kRoadHalfArc}) {
            kit.box(b, onCircle(kRoadRadius + 0.1f, deg, z), Vec3(0.5f, 0.5f, 0.7f), Palette::kSteel,
                    Vec3(0.0f, 0.0f, deg));
        }
    }
    return b.build("RoadRibs");
}

// The city seen through the open sides: a wide tube of lit windows.
eng::MeshPtr backgroundWall() {
    eng::TubeOptions o;
    o.radius = kBackgroundRadius;
    o.length = kBackgroundLength;
    o.segments = 40;
    o.lengthSegments = 2;
    o.arcDegrees = 360.0f;
    o.degreesPerTile = 45.0f;
    o.uOffset = 0.0f;
    o.lengthPerTile = kBackgroundLength;
    return eng::makeTubeSegment(o);
}

// Neon hoops spanning the city, two per segment.
eng::MeshPtr cityHoops(const StageLook& look) {
    const eng::MeshPtr hoop = eng::makeTorus(kBackgroundRadius - 4.0f, 0.35f, 48, 6);
    eng::MeshBuilder b;
    b.append(*hoop, pose(Vec3(0.0f, 0.0f, 0.0f), Vec3(90.0f, 0.0f, 0.0f)), look.decorA);
    b.append(*hoop, pose(Vec3(0.0f, 0.0f, 0.5f * kBackgroundLength), Vec3(90.0f, 0.0f, 0.0f)), look.decorB);
    return b.build("CityHoops");
}

// Lantern posts standing out of the sand toward the road, each with a glowing head.
eng::MeshPtr desertLanterns(const MeshKit& kit, const StageLook& look) {
    eng::MeshBuilder b;
    int n = 0;
    for (float z = 4.0f; z < kBackgroundLength; z += 12.0f) {
        for (float deg = 20.0f + 17.0f * static_cast<float>(n % 3); deg < 360.0f; deg += 72.0f) {
            const float r = kBackgroundRadius - 3.5f;
            kit.box(b, onCircle(r, deg, z), Vec3(0.6f, 7.0f, 0.6f), look.decorB, Vec3(0.0f, 0.0f, deg));
            kit.ball(b, onCircle(r - 3.8f, deg, z), Vec3(0.9f), look.decorA);
        }
        ++n;
    }
    return b.build("DesertLanterns");
}

// Ice crystals growing from the wall toward the axis.
eng::MeshPtr iceCrystals(const MeshKit& kit, const StageLook& look) {
    eng::MeshBuilder b;
    int n = 0;
    for (float z = 6.0f; z < kBackgroundLength; z += 10.0f) {
        for (float deg = 10.0f + 23.0f * static_cast<float>(n % 4); deg < 360.0f; deg += 60.0f) {
            const Vec3 base = onCircle(kBackgroundRadius - 0.5f, deg, z);
            // The cone grows along its pose's +y: turn +y from "up" to "toward the axis".
            const float height = 5.0f + 3.0f * static_cast<float>((n + static_cast<int>(deg)) % 3);
            kit.cone(b, pose(base, Vec3(0.0f, 0.0f, deg)), 1.3f, height, n % 2 ? look.decorA : look.decorB);
        }
        ++n;
    }
    return b.build("IceCrystals");
}

// A ringed planet far beyond the road and a thin orbit hoop.
eng::MeshPtr spaceRings(const MeshKit& kit, const StageLook& look) {
    eng::MeshBuilder b;
    const Vec3 planet = onCircle(kBackgroundRadius - 8.0f, 130.0f, 0.5f * kBackgroundLength);
    kit.ball(b, planet, Vec3(4.0f), look.decorB);
    const eng::MeshPtr ring = eng::makeTorus(6.5f, 0.25f, 40, 4);
    b.append(*ring, pose(planet, Vec3(70.0f, 20.0f, 0.0f)), look.decorA);
    const eng::MeshPtr hoop = eng::makeTorus(kBackgroundRadius - 5.0f, 0.15f, 48, 4);
    b.append(*hoop, pose(Vec3(0.0f), Vec3(90.0f, 0.0f, 0.0f)), look.decorA);
    return b.build("SpaceRings");
}

eng::MeshPtr decor(const MeshKit& kit, const StageLook& look) {
    switch (look.scenery) {
    case Scenery::City: return cityHoops(look);
    case Scenery::Dunes: return desertLanterns(kit, look);
    case Scenery::Peaks: return iceCrystals(kit, look);
    case Scenery::Stars: return spaceRings(kit, look);
    }
    return cityHoops(look);
}

} // namespace

void buildTrackMeshes(const MeshKit& kit, Meshes& out) {
    out.road = roadSurface();
    out.roadRails = roadRails(kit);
    out.roadRibs = roadRibs(kit);
    out.background = backgroundWall();
    for (std::size_t i = 0; i < kStages.size(); ++i) out.backgroundDecor[i] = decor(kit, kStages[i].look);
}

} // namespace Quarnel::Skyvane::Content
