#pragma once
// Builds meshes from vertices, triangles and whole meshes.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/mesh.h"

namespace eng {

// Accumulates vertices and triangles, and merges whole meshes under a transform and a tint, so
// a model made of many parts (a bike, a train car) becomes one mesh and one draw.
class MeshBuilder {
public:
    std::uint32_t vertex(const Vec3& position, const Vec3& normal, const Vec2& uv = Vec2(0.0f),
                         const Color& color = Color{});
    // Front face: cross(b - a, c - a) along the outward normal.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Quad a-b-c-d in front-face order (a, b, c) and (a, c, d).
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // Appends `part` transformed by `transform` (normals by its inverse transpose), its vertex
    // colours multiplied by `tint`.
    void append(const Mesh& part, const Mat4& transform = Mat4(1.0f), const Color& tint = Color{});

    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(mesh_.positions.size()); }
    void clear() { mesh_ = Mesh{}; }
    // The finished mesh (see Mesh::finish); the builder is left empty.
    std::shared_ptr<const Mesh> build(std::string name);

private:
    Mesh mesh_;
    bool anyColor_ = false;
};

} // namespace eng
