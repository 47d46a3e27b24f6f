#pragma once
// Low-poly meshes generated in code. Shapes of revolution (cylinder, cone, sphere, capsule,
// torus, gear) share the y axis and are centred on the origin; the tube segment runs along z,
// like the road. uv: u goes around (or across), v along the axis (or up).
#include <memory>

#include "engine/render/mesh.h"

namespace eng {

std::shared_ptr<const Mesh> makeBox(const Vec3& size = Vec3(1.0f));
// In the xy plane, facing -z (toward a camera that looks along +z); uv (0,0) lower left.
std::shared_ptr<const Mesh> makeQuad(const Vec2& size = Vec2(1.0f));
// In the xz plane, facing +y, with `subdivisions` cells per side; uv spans [0,1] on each side.
std::shared_ptr<const Mesh> makePlane(const Vec2& size = Vec2(1.0f), int subdivisions = 1);

struct CylinderOptions {
    float radius = 0.5f;
    float height = 1.0f;
    int segments = 16;
    bool caps = true;
    // Faces (and caps) point toward the axis: the inside of a pipe.
    bool inward = false;
};
std::shared_ptr<const Mesh> makeCylinder(const CylinderOptions& o = {});
// Base at y = -height/2, apex at +height/2.
std::shared_ptr<const Mesh> makeCone(float radius = 0.5f, float height = 1.0f, int segments = 16, bool cap = true);
std::shared_ptr<const Mesh> makeSphere(float radius = 0.5f, int rings = 8, int segments = 16);
// Total height includes both hemispheres (at least 2 * radius).
std::shared_ptr<const Mesh> makeCapsule(float radius = 0.5f, float height = 2.0f, int rings = 4, int segments = 12);
// Ring of radius `radius` in the xz plane, tube of radius `tubeRadius`.
std::shared_ptr<const Mesh> makeTorus(float radius = 0.5f, float tubeRadius = 0.15f, int segments = 24, int sides = 8);

struct GearOptions {
    float outerRadius = 1.0f;   // tip of the teeth
    float rootRadius = 0.8f;    // between teeth
    float holeRadius = 0.0f;    // 0: solid disc
    float thickness = 0.25f;    // along y
    int teeth = 12;
    float toothFraction = 0.5f; // share of each tooth pitch taken by the tooth
};
std::shared_ptr<const Mesh> makeGear(const GearOptions& o = {});

// The road: the inside wall of a tube around the z axis, from z = 0 to z = length.
// Angles are measured from the bottom (-y) toward +x. u = angle / degreesPerTile + uOffset, so a
// texture repeated once per lane (25 degrees) with uOffset 0.5 centres each lane in the texture
// and puts the texture's left/right edge on the lane borders; v = z / lengthPerTile.
struct TubeOptions {
    float radius = 5.8f;
    float length = 20.0f;
    int segments = 48;         // around the full circle
    int lengthSegments = 1;
    float arcDegrees = 360.0f; // centred on the bottom
    float degreesPerTile = 25.0f;
    float uOffset = 0.5f;
    float lengthPerTile = 10.0f;
    bool inward = true;
};
std::shared_ptr<const Mesh> makeTubeSegment(const TubeOptions& o = {});

} // namespace eng
