#pragma once
// Small helpers for putting models together from primitives: each call merges one scaled,
// posed and tinted primitive into a MeshBuilder, so a model is one mesh and one draw.
#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace Quarnel::Skyvane::Content {

// Position, Euler angles in degrees and scale as one matrix.
eng::Mat4 pose(const eng::Vec3& position, const eng::Vec3& eulerDeg = eng::Vec3(0.0f),
               const eng::Vec3& scale = eng::Vec3(1.0f));

// Unit primitives built once per kit and reused for every part.
class MeshKit {
public:
    MeshKit();

    // A box of `size` centred on `center`.
    void box(eng::MeshBuilder& b, const eng::Vec3& center, const eng::Vec3& size, const eng::Color& c,
             const eng::Vec3& eulerDeg = eng::Vec3(0.0f)) const;
    // A cylinder whose axis runs along x, y or z (axis 0, 1, 2) through `center`.
    void cylinder(eng::MeshBuilder& b, int axis, const eng::Vec3& center, float radius, float length,
                  const eng::Color& c) const;
    // An ellipsoid with the given half-extents.
    void ball(eng::MeshBuilder& b, const eng::Vec3& center, const eng::Vec3& radii, const eng::Color& c) const;
    // A cone from its base centre along +y of the pose.
    void cone(eng::MeshBuilder& b, const eng::Mat4& posed, float radius, float height, const eng::Color& c) const;
    // Any mesh, posed and tinted.
    static void part(eng::MeshBuilder& b, const eng::Mesh& mesh, const eng::Mat4& posed, const eng::Color& c);

private:
    eng::MeshPtr box_;
    eng::MeshPtr cylinder_;
    eng::MeshPtr ball_;
    eng::MeshPtr cone_;
};

} // namespace Quarnel::Skyvane::Content
