/*
 * Collects geometry in one growing mesh and hands it over through Mesh::finish(). Corners are
 * added first and give back the indices that triangles use; append() sends a whole part through
 * the same two calls. Indices are not checked here, since finish() drops triangles that are out of
 * range.
 */
#include "engine/render/mesh_builder.h"

#include <utility>

namespace eng {

namespace {
bool isWhite(const Color& c) { return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f; }
Color mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
} // namespace

// The colour array stays empty until the first non-white vertex, which back-fills white for those
// before it. If the third vertex is red, two whites go in, then red. The fill must precede the
// position push, or the array would be one too long.
std::uint32_t MeshBuilder::vertex(const Vec3& position, const Vec3& normal, const Vec2& uv, const Color& color) {
    if (!isWhite(color) && !anyColor_) {
        anyColor_ = true;
        mesh_.colors.assign(mesh_.positions.size(), Color{});
    }
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    if (anyColor_) mesh_.colors.push_back(color);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.push_back(a);
    mesh_.indices.push_back(b);
    mesh_.indices.push_back(c);
}

void MeshBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshBuilder::append(const Mesh& part, const Mat4& transform, const Color& tint) {
    // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, (1, 1,
    // 0) becomes (0.5, 1, 0) before normalising.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));
    // A mirroring transform turns the winding inside out; swap two corners to keep faces front.
    const bool mirrored = glm::determinant(Mat3(transform)) < 0.0f;
    // Taken before any vertex is added: with 10 vertices present, the part's index 2 becomes 12.
    const std::uint32_t base = vertexCount();
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        const Vec3 p = Vec3(transform * Vec4(part.positions[i], 1.0f));
        const Vec3 n = i < part.normals.size() ? normalizeSafe(normalMatrix * part.normals[i]) : Vec3(0, 1, 0);
        const Vec2 uv = i < part.uvs.size() ? part.uvs[i] : Vec2(0.0f);
        const Color c = i < part.colors.size() ? mul(part.colors[i], tint) : tint;
        vertex(p, n, uv, c);
    }
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        if (mirrored) {
            triangle(base + part.indices[i], base + part.indices[i + 2], base + part.indices[i + 1]);
        } else {
            triangle(base + part.indices[i], base + part.indices[i + 1], base + part.indices[i + 2]);
        }
    }
}

std::shared_ptr<const Mesh> MeshBuilder::build(std::string name) {
    Mesh m = std::move(mesh_);
    m.name = std::move(name);
    mesh_ = Mesh{};
    // Reset with the mesh, so an all-white next mesh carries no colours.
    anyColor_ = false;
    return Mesh::finish(std::move(m));
}

} // namespace eng
