/*
 * Builds models by stretching four shared primitives, each one unit across, into place and
 * appending them to the caller's MeshBuilder. Because of that unit size, the scale passed to pose
 * is the part's full size, so changing a primitive's dimensions in the constructor would resize
 * every part made from it.
 */
#include "content/meshes/mesh_kit.h"

#include "engine/render/primitives.h"

namespace Quarnel::Skyvane::Content {

eng::Mat4 pose(const eng::Vec3& position, const eng::Vec3& eulerDeg, const eng::Vec3& scale) {
    return eng::trs(position, eng::euler(eulerDeg), scale);
}

MeshKit::MeshKit()
    : box_(eng::makeBox(eng::Vec3(1.0f))),
      cylinder_(eng::makeCylinder({.radius = 0.5f, .height = 1.0f, .segments = 14, .caps = true, .inward = false})),
      ball_(eng::makeSphere(0.5f, 8, 14)),
      cone_(eng::makeCone(0.5f, 1.0f, 12, true)) {}

void MeshKit::box(eng::MeshBuilder& b, const eng::Vec3& center, const eng::Vec3& size, const eng::Color& c,
                  const eng::Vec3& eulerDeg) const {
    b.append(*box_, pose(center, eulerDeg, size), c);
}

void MeshKit::cylinder(eng::MeshBuilder& b, int axis, const eng::Vec3& center, float radius, float length,
                       const eng::Color& c) const {
    // The primitive stands along y; lay it down for the other axes.
    eng::Vec3 turn(0.0f);
    if (axis == 0) turn = eng::Vec3(0.0f, 0.0f, 90.0f);
    if (axis == 2) turn = eng::Vec3(90.0f, 0.0f, 0.0f);
    // The scale acts along the primitive's own axes before the turn, so length stays on y. A
    // radius of 0.10 and length of 0.16 scale by 0.20, 0.16, 0.20.
    b.append(*cylinder_, pose(center, turn, eng::Vec3(2.0f * radius, length, 2.0f * radius)), c);
}

void MeshKit::ball(eng::MeshBuilder& b, const eng::Vec3& center, const eng::Vec3& radii, const eng::Color& c) const {
    b.append(*ball_, pose(center, eng::Vec3(0.0f), 2.0f * radii), c);
}

void MeshKit::cone(eng::MeshBuilder& b, const eng::Mat4& posed, float radius, float height, const eng::Color& c) const {
    // The primitive's base sits at y = -0.5: lift it so the pose names the base centre.
    const eng::Mat4 local = eng::trs(eng::Vec3(0.0f, 0.5f * height, 0.0f), eng::kIdentity,
                                     eng::Vec3(2.0f * radius, height, 2.0f * radius));
    // local applies first, then the caller's pose. For height 2 the base moves from -1 to 0 and
    // the tip from 1 to 2.
    b.append(*cone_, posed * local, c);
}

void MeshKit::part(eng::MeshBuilder& b, const eng::Mesh& mesh, const eng::Mat4& posed, const eng::Color& c) {
    b.append(mesh, posed, c);
}

} // namespace Quarnel::Skyvane::Content
